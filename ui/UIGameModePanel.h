#pragma once
// The mode choice: a full-screen panel with one card per mode, each in its own colour; picking one
// selects it for the play button, remembers it ("ModeChosen") and closes the panel.

#include "combat/modes/ECombatMode.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "ui/BigPanel.h"
#include "ui/ScreenLayout.h"

#include <array>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Orb {

class UIGameModeView;
class UILobby;

class UIGameModePanel : public BigPanel {
public:
    std::array<engine::Color, 3> ModeColors{engine::Color{1.f, 0.78f, 0.25f, 1},
                                            engine::Color{0.45f, 0.85f, 0.5f, 1},
                                            engine::Color{0.85f, 0.5f, 1.f, 1}};
    std::vector<engine::Ref<UIGameModeView>> Views;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<UILobby> Lobby;

    void Open() override;
    void OnModeClick(int ModeInt);
    // The mode's colour; white past the table.
    engine::Color GetColor(int Mode) const;
    void OnCloseClick();

    static UIGameModePanel* Build(engine::GameObject* Parent, UILobby* Lobby);
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();

protected:
    void Start() override;

private:
    engine::Connection closeClick_;
    engine::Connection languageChanged_;
};

} // namespace Orb
