/*
 * Holds who is fighting and works out places, the end of the battle and the user's final record.
 * OnCombatInitComplete fills the lists, and the queries scan them afresh on each call, skipping
 * empty references. A death goes through OnHeroDead, which turns the number of fighters left into
 * places; IsCombatEnd reads the user's place back from the same statistics. UID 0 stands for the
 * user throughout.
 */
#include "combat/modes/CombatState.h"

#include "combat/actors/AIController.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/PlayerController.h"
#include "combat/modes/CombatGameMode.h"

#include <algorithm>

namespace Orb {

void CombatState::OnCombatInitComplete(const std::vector<engine::Ref<CombatPawnController>>& Controllers) {
    UserController = nullptr;
    Player = nullptr;
    AIControllers.clear();
    Pawns.clear();
    for (const engine::Ref<CombatPawnController>& Controller : Controllers) {
        CombatPawnController* C = Controller.Get();
        if (!C) {
            continue;
        }
        if (auto* Human = dynamic_cast<PlayerController*>(C)) {
            Player = engine::MakeRef(Human);
        }
        // Stored even when the controller has no pawn, so the scans over Pawns test each reference
        // before using it.
        Pawns.push_back(C->Pawn);
    }
    // The player's input marks the user; without one (the bots' brain drives it) fighter 0 is the user.
    if (Player) {
        UserController = engine::MakeRef(static_cast<CombatPawnController*>(Player.Get()));
    } else {
        for (const engine::Ref<CombatPawnController>& Controller : Controllers) {
            if (CombatPawnController* C = Controller.Get();
                C && C->Pawn && C->Pawn->FCPlayer && C->Pawn->FCPlayer->UID == 0) {
                UserController = Controller;
                break;
            }
        }
    }
    // A second pass, because IsUser compares with UserController and that is known only now. In
    // the first pass a user driven by the bots' brain would have been listed as a bot.
    for (const engine::Ref<CombatPawnController>& Controller : Controllers) {
        if (auto* Bot = dynamic_cast<AIController*>(Controller.Get()); Bot && !IsUser(Bot)) {
            AIControllers.push_back(engine::MakeRef(Bot));
        }
    }
    // The whole list is kept, empty references included, while Pawns has no entry for them. The
    // two lists can therefore differ in length, and an index into one must not be used on the
    // other.
    AllControllers = Controllers;
    CStatistics = std::make_unique<CombatStatistics>();
}

CombatPawn* CombatState::GetHero(int ID) const {
    for (const engine::Ref<CombatPawn>& Pawn : Pawns) {
        if (CombatPawn* P = Pawn.Get(); P && P->FCPlayer && P->FCPlayer->UID == ID) {
            return P;
        }
    }
    return nullptr;
}

CombatPawnController* CombatState::User() const {
    if (CombatPawnController* C = UserController.Get()) {
        return C;
    }
    return Player.Get();
}

CombatPawn* CombatState::GetPlayerHero() const {
    const CombatPawnController* C = User();
    return C ? C->Pawn.Get() : nullptr;
}

CombatPawnController* CombatState::GetController(int PlayerID) const {
    for (const engine::Ref<CombatPawnController>& Controller : AllControllers) {
        CombatPawnController* C = Controller.Get();
        if (C && C->Pawn && C->Pawn->FCPlayer && C->Pawn->FCPlayer->UID == PlayerID) {
            return C;
        }
    }
    return nullptr;
}

std::vector<engine::Ref<CombatPawn>> CombatState::GetLiveHeroes() const {
    std::vector<engine::Ref<CombatPawn>> Live;
    for (const engine::Ref<CombatPawn>& Pawn : Pawns) {
        if (Pawn && Pawn->Live()) {
            Live.push_back(Pawn);
        }
    }
    return Live;
}

int CombatState::ToSpawnAmount() const {
    // With x = 4 and y = 10 there are 6 still to come; once x has grown to 10 there are none. The
    // inner max keeps the upper bound from dropping below 0, as std::clamp requires ordered
    // bounds.
    return std::clamp(ActiveMaxPlayers.y - ActiveMaxPlayers.x, 0, std::max(ActiveMaxPlayers.y, 0));
}

int CombatState::RemainedPlayersCount() const {
    int Live = 0;
    for (const engine::Ref<CombatPawn>& Pawn : Pawns) {
        if (Pawn && Pawn->Live()) {
            ++Live;
        }
    }
    return Live + ToSpawnAmount();
}

// Expects the dead fighter's pawn to be no longer live, since the count is taken from the pawns.
// With 3 fighters left the dead one gets place 4. Those still alive get the same number as a
// provisional place, which the next death overwrites.
void CombatState::OnHeroDead(int PlayerID) {
    int LivePlayers = RemainedPlayersCount();
    CombatPawn* User = GetPlayerHero();
    // When the user is the last one left the count is lowered to 0, and UpdatePlace's plus one
    // then gives the user place 1.
    if (LivePlayers == 1 && User) {
        LivePlayers = User->Live() ? 0 : 1;
    }
    // A state that did not go through OnCombatInitComplete has no statistics yet.
    if (!CStatistics) {
        CStatistics = std::make_unique<CombatStatistics>();
    }
    CStatistics->UpdatePlace(PlayerID, LivePlayers);
    for (const engine::Ref<CombatPawn>& Pawn : Pawns) {
        if (Pawn && Pawn->Live() && Pawn->FCPlayer) {
            CStatistics->UpdatePlace(Pawn->FCPlayer->UID, LivePlayers);
        }
    }
}

CombatResult::EResult CombatState::IsCombatEnd() const {
    CombatPawn* User = GetPlayerHero();
    const bool UserAlive = User && User->Live();
    // Falls through in two cases: the user is no longer alive, however many bots remain, or at
    // most one fighter is left. Fighters still to spawn count as remaining, so a user alone on the
    // field has not won while bots are due. A revive in progress holds the decision back.
    if (!bRunning || bPlayerReviveIsInProgress || (RemainedPlayersCount() > 1 && UserAlive)) {
        return CombatResult::EResult::NONE;
    }
    // The user fell but its own death has not been counted yet (another fighter's death ends first):
    // wait for it, so the result carries the user's place (or its extra life brings it back).
    if (User && !UserAlive) {
        bool bPlaced = false;
        if (CStatistics) {
            // A kill or a revive also creates a record, so finding one proves nothing about the
            // place. It is compared with the default place of a fresh record instead.
            const auto It = CStatistics->Data.find(0);
            bPlaced = It != CStatistics->Data.end() && It->second.Place != CombatPlayerStatistics{}.Place;
        }
        if (!bPlaced) {
            return CombatResult::EResult::NONE;
        }
    }
    return UserAlive ? CombatResult::EResult::WIN : CombatResult::EResult::LOSE;
}

CombatPlayerStatistics CombatState::GetPlayerStatistics() {
    CombatPlayerStatistics Stats;
    Stats.PlayerUID = 0;
    CombatPlayerStatistics* Stored = nullptr;
    if (CStatistics) {
        // Looked up with find, so that asking for the record never creates one; OnKill's first
        // blood test depends on the number of records.
        if (auto It = CStatistics->Data.find(0); It != CStatistics->Data.end()) {
            Stored = &It->second;
            Stats = *Stored;
        }
    }
    const int M = ActiveMaxPlayers.y;
    // Without a running mode the static base formula is used. The result is written back only to a
    // record that already exists; the caller gets a copy either way.
    Stats.Perfomance = CombatGameMode::Exist() ? CombatGameMode::I()->CalculatePerfomance(Stats, M)
                                               : CombatGameMode::BasePerfomance(Stats, M);
    if (Stored) {
        Stored->Perfomance = Stats.Perfomance;
    }
    return Stats;
}

} // namespace Orb
