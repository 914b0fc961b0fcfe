#pragma once
// The end screen: the place, kills and battle time, the performance slider counting the reward up
// with stars and coins flying into the counters (a tap lands them at once), a mini chest for every
// performance level with a box (the one reached glows and opens the box panel), a badge per
// achievement, the double-reward button (rewarded ad, once) and home (with an interstitial first when
// one may be shown). The reward was granted before this screen opens; it only shows it, so leaving at
// any moment loses nothing.

#include "combat/modes/ECombatMode.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "meta/ProgressConfigSO.h"
#include "ui/Panel.h"
#include "ui/UISmallShopPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class UICombatEndSlider;
class LootboxInCombatPanel;
class OpenedBoxPanel;

class UICombatEnd : public Lumo::Panel {
public:
    static constexpr const char* DoublePlacement = "double_combat_reward";
    static constexpr const char* InterPlacement = "inter";
    static constexpr float ChestGlowSeconds = 0.6f;
    static constexpr float BadgePopSeconds = 0.3f;
    static constexpr float ChestFlySeconds = 0.6f;

    engine::Ref<UICombatEndSlider> Slider;
    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> KillsText;
    engine::Ref<engine::Text> PlaceStat;
    engine::Ref<engine::GameObject> BadgesParent;
    std::vector<engine::Vec2> BadgesPositions;
    engine::Ref<engine::GameObject> ChestsParent;
    engine::Ref<engine::GameObject> ChestDest;
    engine::Ref<engine::GameObject> EmotyChestParent;
    engine::Ref<engine::GameObject> FullSlotsGO;
    engine::Ref<engine::Button> DoubleRewardButton;
    engine::Ref<engine::Button> HomeButton;
    // Full-screen, under the buttons: a tap lands the flying reward at once.
    engine::Ref<engine::Button> SkipTap;
    engine::Ref<engine::GameObject> LootParent;
    bool bSlotsFull = false;
    std::shared_ptr<ProgressConfigSO> PerfRewards;
    std::string LootboxWonUID;
    int LootboxIndex = -1;
    engine::Ref<engine::GameObject> UIMiniChestWon;
    std::optional<std::vector<std::string>> Achieves;
    float Delay = 0.35f; // between badges
    // The battle's small shop, for the box panel when HARD is short (set by the combat UI).
    SmallShopOpener OpenSmallShop;

    // The panels the slider's end opens, while they are up.
    engine::Ref<LootboxInCombatPanel> LootboxRef;
    engine::Ref<OpenedBoxPanel> OpenedLootboxRef;

    void Init(const CombatResult& Result, ECombatMode Mode);
    void OnDoubleRewardClick();
    void OnHomeClick();
    void OnSkipTap();

    bool IsDoubled() const { return bDoubled; }
    bool IsLeaving() const { return bLeaving; }
    const std::vector<engine::Ref<engine::GameObject>>& Chests() const { return chests_; }
    const std::vector<engine::Ref<engine::Image>>& Badges() const { return badges_; }

    static UICombatEnd* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    void OnSliderComplete(float Perfomance);
    void PlaceChests();
    engine::Routine OpenWonBox(int Index);
    engine::Routine ShowBadges();
    void OnBoxPanelClosed(bool bOpened);
    // The won chest along a curve into its holder (at once when there is no screen to fly over).
    engine::Routine FlyChest(engine::Ref<engine::GameObject> Chest, engine::Ref<engine::GameObject> To);
    void GoHome();

    bool bDoubled = false;
    bool bDoubleAsked = false;
    bool bLeaving = false;
    bool bHomeDone = false;
    bool bSkipped = false;
    std::vector<engine::Ref<engine::GameObject>> chests_;
    std::vector<engine::Ref<engine::Image>> badges_;
    std::vector<engine::Connection> clicks_;
    engine::Connection boxOpened_;
};

} // namespace Orb
