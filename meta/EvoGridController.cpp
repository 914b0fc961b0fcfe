/*
 * Keeps the lobby's chosen evolution form in step with the user's active branch. A grid click
 * stores a copy of the clicked form, and confirming it writes that form's branch into the user
 * data and tells the grid screen. Closing the inventory drops an unconfirmed choice by going back
 * to the active branch's base form. Stage and screen are looked up at each use, so a missing one
 * just skips its step.
 */
#include "meta/EvoGridController.h"

#include "core/game/LobbyGameMode.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "items/FUser.h"

namespace EVO {

using engine::Log;

EvoWorld EvoGridController::World() const {
    return WorldSource ? WorldSource() : EvoWorld::Current();
}

// Null when the component does not implement the stage interface, so callers test the result
// before use.
IEvoFormsStage* EvoGridController::Stage() const {
    return dynamic_cast<IEvoFormsStage*>(LobbyFormsVisual.Get());
}

IEvoGridScreen* EvoGridController::Screen() const {
    return dynamic_cast<IEvoGridScreen*>(UIGrid.Get());
}

void EvoGridController::Start() {
    // A grid assigned beforehand wins over the search.
    if (UIGrid) {
        return;
    }
    if (auto* Found = engine().FindObjectOfType<IEvoGridScreen>(true)) {
        // The interface is not itself a component, so this casts across to the component base of
        // the same object.
        UIGrid = engine::MakeRef(dynamic_cast<engine::Component*>(Found));
        return;
    }
    Log::Error("Unable to find UIEvolutionGrid object on the map!");
}

void EvoGridController::BeginPlay() {
    // Dropping the old connection first keeps a repeated BeginPlay from relaying each switch
    // twice.
    stageSwitch_.Disconnect();
    if (IEvoFormsStage* S = Stage()) {
        // Subscribed before the refresh below, so the switch event that refresh raises is relayed
        // too.
        stageSwitch_ = S->UnitSwitchEvent().Add([this](const FEvoForm& Form) { OnUnitSwitchEvent(Form); });
    }
    SelectActiveBranchBase(World());
    RefreshToCurrentBranch();
    Log::Warning("Init Evo grid controller");
}

int EvoGridController::GetCurrentSelectedBranch() const {
    const EvoWorld W = World();
    if (!W.bGameInstance) {
        return 0;
    }
    return W.UserData ? W.UserData->CurrentActiveEvoBranch : 0;
}

void EvoGridController::SelectActiveBranchBase(const EvoWorld& W) {
    const FEvoForm* Base = Evolution::GetBaseFormForBranch(W, GetCurrentSelectedBranch());
    // A branch without a base form clears the selection, and SetNewActiveEvoBranch then returns
    // false.
    CurrentSelectedForm = Base ? std::optional<FEvoForm>(*Base) : std::nullopt;
}

void EvoGridController::RefreshToCurrentBranch() {
    if (IEvoFormsStage* S = Stage()) {
        S->RefreshBranch(GetCurrentSelectedBranch());
    }
}

void EvoGridController::OnInventoryOpen() {
    if (IEvoFormsStage* S = Stage()) {
        S->ToggleOtherForms(false);
    }
    EventOnInventoryOpen.Invoke(true);
}

void EvoGridController::OnInventoryClose() {
    RefreshToCurrentBranch();
    SelectActiveBranchBase(World());
    EventOnInventoryOpen.Invoke(false);
}

void EvoGridController::OnEvoGridEntryClick(const FEvoForm* Data) {
    if (!Data) {
        return;
    }
    CurrentSelectedForm = *Data;
    // The selection is stored either way; only the hero visual needs the lobby mode.
    if (Orb::LobbyGameMode::Exist()) {
        if (IEvoFormsStage* S = Stage()) {
            S->InventorySwitchHeroVisual(*Data);
        }
    }
}

bool EvoGridController::SetNewActiveEvoBranch() {
    if (!CurrentSelectedForm) {
        return false;
    }
    const EvoWorld W = World();
    const int Branch = CurrentSelectedForm->EvoBranch;
    if (!Evolution::UserHasBranch(W, Branch)) {
        Log::Info("user doesn't have this evo branch base evolution form!");
        return false;
    }
    // Without a user UserHasBranch answers true, so this point is reached with no profile to write
    // and only the screen hears of the branch.
    if (W.HasUser()) {
        W.UserData->CurrentActiveEvoBranch = Branch;
    }
    if (IEvoGridScreen* G = Screen()) {
        G->OnSetActiveBranch(Branch);
    }
    return true;
}

void EvoGridController::OnUnitSwitchEvent(const FEvoForm& Form) {
    EventOnUnitSwitch.Invoke(Form);
}

} // namespace EVO
