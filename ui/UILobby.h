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
class Image;
class Text;
} // namespace engine

namespace Lumo {
struct FLootBox;
}

namespace Orb {

class SettingsPanel;
class UILootBoxes;

class UILobby : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::Text> PlayLabel;
    engine::Ref<engine::Text> ProfileText;
    engine::Ref<engine::Text> ResourcesText;
    // Under the displayed form: its name, level, health and damage.
    engine::Ref<engine::Text> FormText;
    // The active form's creature, drawn from its art.
    engine::Ref<engine::Image> FormPicture;
    engine::Ref<engine::GameObject> AdsFreeIcon;
    engine::Ref<engine::Button> AdsFreeButton;
    // The menu that slides away during a match search.
    engine::Ref<engine::CanvasGroup> MenuGroup;
    // The loot box slots, the parent of panels made at run time, and the message banner.
    engine::Ref<Orb::UILootBoxes> UIBoxes;
    engine::Ref<engine::GameObject> UIPanels;
    engine::Ref<engine::GameObject> InfoPanel;
    engine::Ref<engine::Text> InfoText;
    engine::Ref<engine::Button> SettingsButton;
    engine::Ref<SettingsPanel> Settings;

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

    // New boxes from the battle settle into their slots.
    void ShowCombatReward();
    void ShowOpenedBoxReward(const Lumo::FLootBox& Box, const std::vector<Lumo::Item>& Reward);
    void ShowLootboxPanel(int SlotNum);
    // A short banner: a supply box's time left, no ads, not enough HARD.
    void ShowInfo(const std::string& Text);
    void ShowComingSoon(int Seconds);
    void ShowNoAds();
    void ShowNoResources();
    void ShowGameModePanel();
    // The settings dialog.
    void OnSettingsClick();
    void OpenHeroInventory();
    // Until the chapter screen exists, the current arcade stage starts at once.
    void ShowArcadePanel();

    static std::string ModeLabel(ECombatMode mode);

private:
    engine::Routine HideInfoLater(int Serial);
    engine::GameObject* PanelsParent();
    int infoSerial_ = 0;
    bool bMenuShown = true;
    engine::Connection resourcesChanged_;
    engine::Connection formsChanged_;
    engine::Connection settingsClick_;
    engine::Connection languageChanged_;
};

} // namespace Orb
