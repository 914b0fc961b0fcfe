#pragma once
// The look shared by the game's dialogs: a dimming background over the whole screen, a rounded
// window with a title and a close button in its corner. Builds the widgets and wires them into a
// PopupPanel.

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Lumo {

class PopupPanel;

struct PopupFrame {
    engine::GameObject* Root = nullptr;   // full screen, carries the panel
    engine::GameObject* Window = nullptr; // the dialog box; put the content here
    engine::Text* Title = nullptr;
    engine::Button* CloseButton = nullptr;
};

// The frame under parent, inactive until the panel shows. The panel is added to the root with T.
PopupFrame BuildPopupFrame(engine::GameObject* parent, const std::string& name, engine::Vec2 windowSize,
                           const std::string& title, bool withCloseButton = true);
// Sets the panel's widget references from the frame.
void WirePopup(PopupPanel& panel, const PopupFrame& frame);

} // namespace Lumo
