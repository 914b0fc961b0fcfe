#pragma once
// The battle's live state: the fighters in the order the initialisation made them, the statistics,
// who is left and whether the battle is running. Owned by the combat game mode.

#include "combat/modes/CombatStatistics.h"
#include "combat/modes/ECombatMode.h"
#include "core/ConfigJson.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace Orb {

class CombatPawnController;
class PlayerController;
class AIController;
class CombatPawn;

struct CombatState {
    // The user's fighter (UID 0): its controller whatever drives it, and the PlayerController when the
    // player's input does (none when the balance lab gives the user's fighter the bots' brain).
    engine::Ref<CombatPawnController> UserController;
    engine::Ref<PlayerController> Player;
    // The bots: every AIController but the user's.
    std::vector<engine::Ref<AIController>> AIControllers;
    std::vector<engine::Ref<CombatPawnController>> AllControllers;
    std::vector<engine::Ref<CombatPawn>> Pawns;
    std::unique_ptr<CombatStatistics> CStatistics;
    // x grows by one each time a dead bot comes back as a new fighter.
    Vector2Int ActiveMaxPlayers;
    bool bRunning = false;
    bool bPlayerReviveIsInProgress = false;
    CombatResult CResult;

    // Fills the lists from the initialisation's controllers and starts new statistics.
    void OnCombatInitComplete(const std::vector<engine::Ref<CombatPawnController>>& Controllers);

    // First pawn whose fighter UID is ID, or none.
    CombatPawn* GetHero(int ID) const;
    CombatPawn* GetPlayerHero() const;
    // The user's controller: UserController, else the PlayerController (a state filled by hand).
    CombatPawnController* User() const;
    bool IsUser(const CombatPawnController* Controller) const { return Controller && Controller == User(); }
    // First controller that exists, has a pawn and whose pawn's UID is PlayerID.
    CombatPawnController* GetController(int PlayerID) const;
    std::vector<engine::Ref<CombatPawn>> GetLiveHeroes() const;
    // Fighters still to come: clamp(y - x, 0, y).
    int ToSpawnAmount() const;
    // Live pawns plus the fighters still to come.
    int RemainedPlayersCount() const;
    // Sets the places of the fighter that went out and of everyone still alive.
    void OnHeroDead(int PlayerID);
    CombatResult::EResult IsCombatEnd() const;
    // The user's record (or a fresh one: no kills, place 99) with its performance recomputed by the
    // running mode against ActiveMaxPlayers.y.
    CombatPlayerStatistics GetPlayerStatistics();
};

} // namespace Orb
