#pragma once
// The lobby screen, for now: a title, the play button labelled with the selected mode, a text block
// for the player's profile and the ads-free icon. The meta screens open from here once they exist.

#include "combat/modes/ECombatMode.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace Lumo {
struct FLootBox;
}

namespace Orb {

class UILobby : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::Text> PlayLabel;
    engine::Ref<engine::Text> ProfileText;
    engine::Ref<engine::Text> ResourcesText;
    // Under the displayed form: its name, level, health and damage.
    engine::Ref<engine::Text> FormText;
    engine::Ref<engine::GameObject> AdsFreeIcon;
    engine::Ref<engine::Button> AdsFreeButton;
    // The menu that slides away during a match search.
    engine::Ref<engine::CanvasGroup> MenuGroup;

    void BeginPlay();
    void Show();
    void Hide(bool bHideRess);
    bool IsMenuShown() const { return bMenuShown; }

    // Labels the play button with the selected mode.
    void RefreshPlayButton();
    // The profile block's text (name, statistics, resources).
    void SetProfileText(const std::string& text);
    // Re-reads the name, resources and active form into their labels.
    void RefreshProfile();
    void HideAdsFreeIcon();

    // Screens that are not built yet.
    void ShowCombatReward() {}
    void ShowOpenedBoxReward(const Lumo::FLootBox& Box, const std::vector<Lumo::Item>& Reward);
    void ShowGameModePanel();
    void OpenHeroInventory();
    // Until the chapter screen exists, the current arcade stage starts at once.
    void ShowArcadePanel();

    static std::string ModeLabel(ECombatMode mode);

private:
    bool bMenuShown = true;
    engine::Connection resourcesChanged_;
    engine::Connection formsChanged_;
};

} // namespace Orb
