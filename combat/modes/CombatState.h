#pragma once
// The battle's live state: the fighters in the order the initialisation made them, and whether the
// battle is running. Owned by the combat game mode.

#include "engine/object/Ref.h"

#include <vector>

namespace Orb {

class CombatPawnController;
class PlayerController;
class AIController;
class CombatPawn;

struct CombatState {
    engine::Ref<PlayerController> Player;
    std::vector<engine::Ref<AIController>> AIControllers;
    std::vector<engine::Ref<CombatPawnController>> AllControllers;
    std::vector<engine::Ref<CombatPawn>> Pawns;
    bool bRunning = false;
    bool bPlayerReviveIsInProgress = false;
};

} // namespace Orb
