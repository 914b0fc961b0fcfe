#pragma once
// The loading scene's screen: the game's title over a background, the progress bar and its label.

#include "ui/ScreenLayout.h"

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

namespace Orb {

struct LoadingScreen {
    engine::Slider* Bar = nullptr;
    engine::Text* Label = nullptr;

    // Under the scene's canvas root.
    static LoadingScreen Build(engine::GameObject* Root);
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();
};

} // namespace Orb
