#include "combat/modes/CombatState.h"

#include "combat/actors/AIController.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/PlayerController.h"
#include "combat/modes/CombatGameMode.h"

#include <algorithm>

namespace Orb {

void CombatState::OnCombatInitComplete(const std::vector<engine::Ref<CombatPawnController>>& Controllers) {
    Player = nullptr;
    AIControllers.clear();
    Pawns.clear();
    for (const engine::Ref<CombatPawnController>& Controller : Controllers) {
        CombatPawnController* C = Controller.Get();
        if (!C) {
            continue;
        }
        if (auto* User = dynamic_cast<PlayerController*>(C)) {
            Player = engine::MakeRef(User);
        } else if (auto* Bot = dynamic_cast<AIController*>(C)) {
            AIControllers.push_back(engine::MakeRef(Bot));
        }
        Pawns.push_back(C->Pawn);
    }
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

CombatPawn* CombatState::GetPlayerHero() const {
    PlayerController* User = Player.Get();
    return User ? User->Pawn.Get() : nullptr;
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

void CombatState::OnHeroDead(int PlayerID) {
    int LivePlayers = RemainedPlayersCount();
    CombatPawn* User = GetPlayerHero();
    if (LivePlayers == 1 && User) {
        LivePlayers = User->Live() ? 0 : 1;
    }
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
    if (!bRunning || bPlayerReviveIsInProgress || (RemainedPlayersCount() > 1 && UserAlive)) {
        return CombatResult::EResult::NONE;
    }
    return UserAlive ? CombatResult::EResult::WIN : CombatResult::EResult::LOSE;
}

CombatPlayerStatistics CombatState::GetPlayerStatistics() {
    CombatPlayerStatistics Stats;
    Stats.PlayerUID = 0;
    CombatPlayerStatistics* Stored = nullptr;
    if (CStatistics) {
        if (auto It = CStatistics->Data.find(0); It != CStatistics->Data.end()) {
            Stored = &It->second;
            Stats = *Stored;
        }
    }
    const int M = ActiveMaxPlayers.y;
    Stats.Perfomance = CombatGameMode::Exist() ? CombatGameMode::I()->CalculatePerfomance(Stats, M)
                                               : CombatGameMode::BasePerfomance(Stats, M);
    if (Stored) {
        Stored->Perfomance = Stats.Perfomance;
    }
    return Stats;
}

} // namespace Orb
