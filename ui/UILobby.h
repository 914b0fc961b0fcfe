#pragma once
// The lobby screen's root: the resource bar and the user panel at the top, the form in the middle, the
// box slots, the mode and play buttons and the entry bar at the bottom, the message banners and the
// panels made at run time. The lobby game mode drives it; feature screens add their entry buttons to
// BottomButtons (or SideButtons) when they are built.

#include "combat/modes/ECombatMode.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "ui/InfoPanel.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class AssetLoader;
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Lumo {
struct FLootBox;
struct FSaleData;
class ShowHideElement;
class Panel;
} // namespace Lumo

namespace EVO {
class UIEvolutionGrid;
}

namespace Orb {

class BottomButtons;
class SaleController;
class SettingsPanel;
class CanUpgradeLabel;
class LobbyCamera;
class TapToModifyElement;
class LobbyFormModel;
class UIChooseModeButton;
class UIStatsPanel;
class UIEvoFormRewardView;
class UIUpgradePopup;
class UIGameModePanel;
class UINameEditPanel;
class UISalesButton;
class UIShop;
class UILobbyRess;
class UILootBoxes;
class UIRatingRoadmap;
class UIArcadePanel;
class UIUnitInfo;
class UIUserPanel;

class UILobby : public engine::Component {
public:
    static constexpr size_t MaxInfoPanels = 3;

    // Screens and controllers.
    engine::Ref<UILobbyRess> LobbyRess;
    engine::Ref<Orb::BottomButtons> BottomButtons;
    // The column at the right edge for small entries (settings, offers).
    engine::Ref<Orb::BottomButtons> SideButtons;
    engine::Ref<Orb::UILootBoxes> UIBoxes;
    engine::Ref<Orb::UIUserPanel> UIUserPanel;
    engine::Ref<Orb::UIUnitInfo> UnitInfo;
    engine::Ref<Orb::UIChooseModeButton> ChooseModeButton;
    engine::Ref<Orb::UIGameModePanel> GameModePanel;
    engine::Ref<Orb::UINameEditPanel> NameEditPanel;
    // The form inventory and the rating road, over the lobby.
    engine::Ref<EVO::UIEvolutionGrid> EvoGrid;
    engine::Ref<Orb::UIRatingRoadmap> RatingRoadmap;
    // The arcade chapter screen while it is open.
    engine::Ref<Orb::UIArcadePanel> ArcadePanel;
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::Text> PlayLabel;
    // The lobby's world camera and the form on its stage.
    engine::Ref<Orb::LobbyCamera> LobbyCamera;
    engine::Ref<Orb::LobbyFormModel> FormModel;
    // The box the form stands in: its picture when there is no stage, and the area a drag turns it
    // and a tap opens the form inventory.
    engine::Ref<engine::Image> FormPicture;
    // The hint that tapping the form opens the inventory, and the count of forms to upgrade beside
    // the inventory's entry.
    engine::Ref<Orb::TapToModifyElement> TapToModifyElement;
    engine::Ref<Orb::CanUpgradeLabel> CanUpgradeLabel;
    // The player's battle record, opened from the side column.
    engine::Ref<Orb::UIStatsPanel> StatsPanel;
    // A won form's upgrade, opened by a tap on its card in a reward.
    engine::Ref<Orb::UIUpgradePopup> UpgradePopup;
    engine::Ref<engine::GameObject> AdsFreeIcon;
    engine::Ref<engine::Button> AdsFreeButton;
    // Parent of the panels made at run time, of the banners and of the flying rewards.
    engine::Ref<engine::GameObject> UIPanels;
    engine::Ref<engine::GameObject> BannerLayer;
    engine::Ref<SettingsPanel> Settings;
    engine::Ref<engine::GameObject> FlyLayer;
    // Where flying rewards land: the counters of the resource bar, the rating bar, the inventory.
    engine::Ref<engine::GameObject> HardT;
    engine::Ref<engine::GameObject> SoftT;
    engine::Ref<engine::GameObject> RatingT;
    engine::Ref<engine::GameObject> FactoryT;

    // The slide-in elements among the root's children, collected at BeginPlay.
    std::vector<engine::Ref<Lumo::ShowHideElement>> ShowHideElems;
    // Panels made at run time from templates the asset loader holds by address (the box panels, the
    // banners, the arcade's new chapter); each goes back to the loader when it is destroyed.
    static constexpr const char* OpenedBoxPanelAddress = "UI/OpenedBoxPanel";
    static constexpr const char* LootboxPanelAddress = "UI/LootboxPanel";
    static constexpr const char* NewChapterPanelAddress = "UI/NewChapterPanel";
    static constexpr const char* InfoPanelAddress = "UI/InfoPanel";
    std::string OpenedBoxPanelRef = OpenedBoxPanelAddress;
    std::string LootboxPanelRef = LootboxPanelAddress;
    std::string NewChapterPanelRef = NewChapterPanelAddress;
    std::string InfoPanelRef = InfoPanelAddress;
    std::vector<engine::Ref<Lumo::Panel>> SpawnedInstances;
    // The message banners made so far (three at most), oldest first.
    std::deque<engine::Ref<Lumo::InfoPanel>> InfoPanels;

    void BeginPlay();
    void Show();
    void Hide(bool bHideRess);
    bool IsMenuShown() const { return bMenuShown; }

    // Labels the play button with the selected mode.
    void RefreshPlayButton();
    // Re-reads the active form into the middle of the screen.
    void RefreshForm();
    void HideAdsFreeIcon();
    void DisableAdsFreeIcon() { HideAdsFreeIcon(); }

    // Back from a battle: new boxes settle into their slots, then the won stars, coins and gems fly from
    // the middle of the screen into their counters (which start from before the battle), then the arcade's
    // new-chapter message and the sales pop-up get their turn.
    void ShowCombatReward();
    // The order rewards fly in: RATING, SOFT, HARD; other items do not fly.
    static std::vector<Lumo::Item> FlyingOrder(const std::vector<Lumo::Item>& Reward);
    bool IsShowingCombatReward() const { return bShowingReward; }
    void ShowOpenedBoxReward(const Lumo::FLootBox& Box, const std::vector<Lumo::Item>& Reward);
    void ShowLootboxPanel(int SlotNum);
    // The box panel in shop mode, over the shop.
    void ShowBuyLootboxPanel(const Lumo::FLootBox& Box, const Lumo::Item& Cost,
                             std::function<void(int)> BuyLootboxAction);

    // A message banner; a fourth request reuses the oldest of the three banners.
    void ShowInfoPanel(Lumo::InfoPanelType Type, int Seconds = -1, const std::string& LocaledText = "");
    // A skill's description banner.
    void ShowEffectPanel(const std::string& Effect);
    void ShowSilverLeaguePanel() { ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, -1, ""); }

    // Flying rewards: one resource from a point of FlyLayer (y up) into its counter (the HARD, SOFT or
    // rating target when Destination is none).
    void SetResVFXForItem(engine::Vec2 StartPos, const Lumo::Item& Item,
                          engine::GameObject* Destination = nullptr);
    // The same from a widget's centre on screen.
    void SetResVFXFromWidget(const engine::GameObject& From, const Lumo::Item& Item);

    // Won form cards fly from each card widget to the inventory's entry (or the form's name).
    void SetCardsVFX(const std::vector<const engine::GameObject*>& CardsList);
    // Each resource of a reward list flies from the widget that shows it (SOFT, HARD, RATING, TASK_POINTS).
    void SetResVFX(const std::vector<std::pair<const engine::GameObject*, Lumo::Item>>& ResList);

    // Upgrade markers: the user panel's and the count beside the inventory.
    void SetNotification(int Count);
    void SetCanUpgradeAmount(int Count);
    int CanUpgradeAmount() const { return canUpgrade_; }

    // The mode button shows Mode in Color; after a new mode's gems were taken it looks for another.
    void SetChooseModeButton(ECombatMode Mode, engine::Color Color);
    void OnNewGameModeCheckedOut(ECombatMode Mode);

    // Hooks for the screens that open from the lobby; each is harmless until its screen exists.
    void ShowGameModePanel();
    // Ignored during a match search; the inventory's close button closes it.
    void OpenHeroInventory();
    void CloseHeroInventory();
    bool IsHeroInventoryOpen() const { return bInventoryOpen; }
    void ShowRoadmap();
    void ShowStatsPanel();
    void ShowUpgradePopup(const UIEvoFormRewardView& Card);
    void OnSettingsClick();
    void ShowTasksPanel();
    void OnUpperRessClick();
    void ShowNewRewardPanel(const std::vector<Lumo::Item>& Reward);
    void ShowSalesPopupIfNeeded();
    // The offers' side entry and the shop follow this controller (the lobby game mode's).
    void AttachSales(SaleController& Sales);
    void OpenSalesPanel(const Lumo::FSaleData& SaleData, double SecondsLeft, int ActiveSales);
    // Shown, not searching, no panel of its own open: an offer may pop up.
    bool IsIdle();
    engine::Ref<Orb::SaleController> Sales;
    engine::Ref<Orb::UISalesButton> SalesButton;
    engine::Ref<Orb::UIShop> Shop;
    void ShowNewChapterPanel();
    // Until the chapter screen exists, the current arcade stage starts at once.
    void ShowArcadePanel();

    // Makes an instance of the panel template at Address under Parent (the run-time panels' layer when
    // null) through the asset loader; once it is ready, Step runs with its panel. An address that does
    // not load, or whose object has no panel, logs an error and makes nothing.
    void Spawn(const std::string& Address, std::function<void(Lumo::Panel&)> Step,
               engine::GameObject* Parent = nullptr);
    // Spawns in flight (not ready yet) for this address.
    int PendingSpawns(const std::string& Address) const;
    // A panel made at run time leaves SpawnedInstances, gives its instance back to the asset loader and
    // is destroyed (a made panel that destroys itself gives it back too).
    void Despawn(Lumo::Panel* P);
    // The templates of the run-time panels, by the addresses above.
    static void RegisterPanelTemplates(engine::AssetLoader& Loader);

    static std::string ModeLabel(ECombatMode mode);
    // Builds the whole screen under the canvas root; FormDisplay is the object the form's drag turns.
    static UILobby* Build(engine::GameObject* CanvasRoot);

protected:
    // Keeps the whole portrait layout on screen (the tighter axis decides the canvas scale) and
    // recounts the forms to upgrade after a change of cards.
    void LateUpdate() override;

private:
    engine::Routine CombatRewardRoutine(std::vector<Lumo::Item> Won);
    engine::GameObject* PanelsParent();
    void RefreshCanUpgrade();

    bool bMenuShown = true;
    bool bInventoryOpen = false;
    bool bShowingReward = false;
    bool bCanUpgradeStale = false;
    int canUpgrade_ = 0;
    std::map<std::string, int> pendingSpawns_;
    // Banner requests made while all three banners were still on their way.
    struct BannerRequest {
        Lumo::InfoPanelType Type;
        int Seconds;
        std::string Text;
    };
    std::deque<BannerRequest> waitingBanners_;
    engine::Connection roadClaims_;
    engine::Connection formsChanged_;
    engine::Connection languageChanged_;
    engine::Connection modeClick_;
    engine::Connection nameClick_;
};

} // namespace Orb
