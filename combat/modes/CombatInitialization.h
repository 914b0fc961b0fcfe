#pragma once
// Turns the start data into live fighters: for each participant a controller, a pawn and (for bots) a
// navigation agent from their templates, the form's gun, a spawn point; then reports the controllers.

#include "combat/modes/CombatStartData.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class VirtualCamera;
} // namespace engine

namespace Orb {

class CombatEnvironment;
class CombatPawnController;

class CombatInitialization : public engine::Component {
public:
    // Raised once, with every fighter's controller in start-data order.
    engine::Event<const std::vector<engine::Ref<CombatPawnController>>&> EventOnInitComplete;

    engine::Ref<engine::GameObject> HeroesContainer;
    engine::Ref<engine::GameObject> ControllerContainer;
    engine::Ref<engine::GameObject> AIAgentsContainer;
    engine::Ref<engine::VirtualCamera> StartVCam;
    engine::Ref<engine::VirtualCamera> MainVCam;
    engine::Ref<CombatEnvironment> Environment;

    void InitializePlease(const CombatStartData& StartData, engine::Ref<CombatEnvironment> Env);

protected:
    void Awake() override;
};

} // namespace Orb
