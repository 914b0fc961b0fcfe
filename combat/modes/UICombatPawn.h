#pragma once
// The overhead name and health badge of a fighter. The battle screen's badge derives from it.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Orb {

class CombatPawn;

class UICombatPawn : public engine::Component {
public:
    virtual void BeginPlay(engine::Ref<CombatPawn> /*Pawn*/) {}
    virtual void EndPlay() {}
};

} // namespace Orb
