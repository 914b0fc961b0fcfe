#pragma once
// The lobby scene: starts the lobby's screens, turns the play button into a battle of the selected
// mode (with a simulated opponent search for quick match), and covers the screen before an arena.

#include "core/AManager.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

namespace engine {
class GameObject;
}

namespace Lumo {
class UILoaderBetween;
}

namespace EVO {
struct FEvoForm;
class EvoGridController;
} // namespace EVO

namespace Orb {

class DragRotateTag;
class MatchSearchController;
class SaleController;
class UILobby;

class LobbyGameMode : public Lumo::AManager<LobbyGameMode> {
public:
    engine::Event<const EVO::FEvoForm&> EventOnUnitSwitch;
    engine::Event<const Lumo::Item&> EventOnUnitUpgrade;
    engine::Ref<Orb::DragRotateTag> DragRotation;
    engine::Ref<Orb::UILobby> UILobby;
    engine::Ref<Orb::SaleController> Sales;
    engine::Ref<Orb::MatchSearchController> MSearch;
    engine::Ref<Lumo::UILoaderBetween> Loader;
    // Shortest and longest simulated search, in seconds.
    engine::Vec2 SearchTime{3.f, 6.f};
    bool bMatchSearching = false;
    int ArcadeResult = 0;
    engine::Ref<engine::GameObject> UpgradeVFX;
    engine::Vec3 UpgradeVFXOffset;
    engine::Ref<EVO::EvoGridController> EGridCTR;

    void BeginPlay();
    void PlayButtonClicked();
    void OnModeTypeClick();
    void LoadCombat();
    // Raised for the evolution upgrade; nothing happens for a missing item.
    void SendUnitUpgradEvent(const Lumo::Item* UpgradedUnit);
    void Rotate(float Degree);
    void PlayUpgradeVFX();
    void OnAdsFreeClick();

    bool IsStarted() const { return bStarted; }

protected:
    void Init() override;
    void Start() override;

private:
    engine::Routine StartRoutineImpl();
    engine::Routine QuickMatchRoutine();
    engine::Routine DelayedLoadCombat(float seconds);
    void OnSearchResult(bool bSuccess);
    void OnUnitClick();
    void OnUnitSwitchEvent(const EVO::FEvoForm& Form);
    void OnPurchaseResult(bool bSuccess, const std::string& OfferId);

    bool bStarted = false;
    bool bLoadingCombat = false;
    engine::Connection playClick_;
    engine::Connection adsFreeClick_;
    engine::Connection pointerUp_;
    engine::Connection unitSwitch_;
    engine::Connection searchResult_;
    engine::Connection purchaseResult_;
};

} // namespace Orb
