#pragma once
// The lobby's evolution controller: which form is selected on the hero inventory grid, which branch
// is active, and the stage that shows the active branch's chain. Found by the lobby as its EGridCTR.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "meta/Evolution.h"
#include "meta/FEvoForm.h"

#include <functional>
#include <optional>

namespace EVO {

// The lobby stage (LobbyCurrentEvoForms) as the controller drives it.
class IEvoFormsStage {
public:
    virtual ~IEvoFormsStage() = default;
    // Raised with the form shown first after a refresh or a switch.
    virtual engine::Event<const FEvoForm&>& UnitSwitchEvent() = 0;
    virtual void RefreshBranch(int BranchIndex) = 0;
    virtual void ToggleOtherForms(bool bEnable) = 0;
    virtual void InventorySwitchHeroVisual(const FEvoForm& Form) = 0;
};

// The hero inventory grid screen (UIEvolutionGrid) as the controller tells it about the branch.
class IEvoGridScreen {
public:
    virtual ~IEvoGridScreen() = default;
    virtual void OnSetActiveBranch(int Branch) = 0;
};

class EvoGridController : public engine::Component {
public:
    engine::Event<bool> EventOnInventoryOpen;
    engine::Event<const FEvoForm&> EventOnUnitSwitch;
    // A copy: forms of the shared asset are not held across frames.
    std::optional<FEvoForm> CurrentSelectedForm;
    // Components implementing IEvoGridScreen and IEvoFormsStage.
    engine::Ref<engine::Component> UIGrid;
    engine::Ref<engine::Component> LobbyFormsVisual;
    // Where the rules read the game; unset reads the running game (EvoWorld::Current).
    std::function<EvoWorld()> WorldSource;

    void BeginPlay();
    // The user's active branch; 0 without a game instance.
    int GetCurrentSelectedBranch() const;
    void RefreshToCurrentBranch();
    void OnInventoryOpen();
    void OnInventoryClose();
    void OnEvoGridEntryClick(const FEvoForm* Data);
    // Makes the selected form's branch the active one; false without a selection or when the user does
    // not own the branch. The profile's next save writes it.
    bool SetNewActiveEvoBranch();
    void OnUnitSwitchEvent(const FEvoForm& Form);

protected:
    void Start() override;

private:
    EvoWorld World() const;
    IEvoFormsStage* Stage() const;
    IEvoGridScreen* Screen() const;
    void SelectActiveBranchBase(const EvoWorld& W);

    engine::Connection stageSwitch_;
};

} // namespace EVO
