#pragma once
// The in-battle UI root the game mode drives: the overlay (HUD), the elapsed-time display, the corner
// counters, the kill feed and streak banner, and the revive and end panels.

#include "combat/modes/ECombatMode.h"
#include "combat/modes/FCombatPlayer.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

struct CombatState;
class CombatPawn;
class KillStreak;
class UICombatEvents;
class KillsStatLabel;
class SettingsPanel;
class SupplyPointInfoPanel;
class StageUnlockedPanel;
struct ArcadeChapter;

class CombatUI : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> OverlayGroup;
    engine::Ref<SettingsPanel> SettingsPanelRef;
    engine::Ref<engine::GameObject> RevivePanel;
    engine::Ref<engine::GameObject> UICombatEnd;
    engine::Ref<Orb::UICombatEvents> UICombatEventsRef;
    engine::Ref<engine::GameObject> InCombatUI;
    engine::Ref<engine::Canvas> SSCanvas;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::GameObject> DangerZoneAlert;
    int TimerTime = 0;
    engine::Ref<Orb::KillStreak> KillStreakRef;
    engine::Ref<Orb::KillsStatLabel> KillsStatLabelRef;
    engine::Ref<Orb::KillsStatLabel> LeftStatLabel;
    // The top row's settings button; its click opens the settings panel.
    engine::Ref<engine::Button> MenuButton;
    engine::Connection MenuClick;

    // The elapsed-time display restarts at 0; the corner counters are refreshed.
    void OnCombatInitComplete();
    void UpdateStatsCorner(const CombatState& State);
    // A credited kill: a feed line, the corner counters, a streak banner.
    void HandleKill(const CombatState& State, const FCombatPlayer& Dead, CombatPawn* Killer, int KillerID);
    void ShowRevivePanel(const Lumo::Item& Cost, std::function<void()> ReviveCallback,
                         std::function<void()> ExitCallback);
    // The overlay visible, interactive and opaque again.
    void ShowCombatUI();
    void OnMenuClick();
    void OnCombatEnd(const CombatResult& Result, ECombatMode Mode);
    // The end screen is up and has counted its reward up (or the count was skipped): a prompt may
    // come over it now without covering the result as it arrives.
    bool IsEndScreenSettled() const;
    // The small shop over the battle's panels, loaded by address. CloseCallback runs once when it has
    // closed, or at once (false) when it cannot be shown.
    void ShowSmallShopPanel(std::function<void(bool)> CloseCallback);
    // The small shop while it is up.
    engine::Ref<engine::GameObject> SmallShopPanel;
    engine::Canvas* ScreenSpaceCanvas() const { return SSCanvas.Get(); }
    // The arcade supply point's offer, made on first use, wired to the small shop.
    SupplyPointInfoPanel* SupplyPointPanel();
    // The arcade's stage track over the HUD; NextIndex is the stage to play next.
    void ShowStageTrack(const ArcadeChapter& Chapter, int NextIndex);
    engine::Ref<Orb::StageUnlockedPanel> StageTrack;

protected:
    // Shows TimerTime once a second and counts it up while it is not negative.
    engine::Routine TimerRoutine();
    engine::RoutineId TimerRoutineId = 0;
};

} // namespace Orb
