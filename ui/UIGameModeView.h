#pragma once
// One mode's card in the mode choice: unlocked it picks the mode; locked it shows the battles still
// to play ("2/5 battles" and a fill); a freshly opened mode first hands out its gems.

#include "combat/modes/ECombatMode.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Lumo {
class NeedClickButton;
}

namespace Orb {

class UIGameModePanel;
class UILobby;

class UIGameModeView : public engine::Component {
public:
    engine::Ref<UIGameModePanel> Panel;
    engine::Ref<UILobby> Lobby;
    ECombatMode Mode = ECombatMode::QUICK_MATCH;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> LockedGO;
    engine::Ref<engine::Text> ReqText;
    engine::Ref<engine::Image> FillImage;
    engine::Ref<Lumo::NeedClickButton> NeedClickButton;
    engine::Ref<engine::GameObject> NewGMOpened;
    engine::Ref<engine::GameObject> SelectedMark;
    int GemsPerGameModeOpened = 5;

    bool IsLocked() const { return bLocked; }
    // "{battles}/{requirement} {battles word}" with the battles rounded half to even.
    static std::string LockedText(float Battles, int Requirement);
    // Redraws from the statistics and the saved flags.
    void Refresh();
    void OnGameModeButtonClick();

protected:
    void Start() override;

private:
    void TakeNewModeReward();
    bool bLocked = false;
    engine::Connection click_;
    friend class UIGameModePanel;
};

} // namespace Orb
