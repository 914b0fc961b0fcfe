#pragma once
// Turns the start data into live fighters: for each participant a controller, a pawn and (for bots) a
// navigation agent from their templates, the form's gun, a spawn point; then reports the controllers.
// The containers are found by name when the component is created: a child "Containers" of its
// object with the children "Heroes", "Controllers" and "AIAgents".

#include "combat/actors/FighterTemplates.h"
#include "combat/modes/CombatStartData.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <string>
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
    static constexpr const char* ContainersName = "Containers";
    static constexpr const char* HeroesName = "Heroes";
    static constexpr const char* ControllersName = "Controllers";
    static constexpr const char* AIAgentsName = "AIAgents";
    // Priorities that hand the view from the start camera to the battle camera.
    static constexpr int StartCamPriorityAfterInit = 0;
    static constexpr int MainCamPriorityAfterInit = 100;

    // Raised once, with every fighter's controller in start-data order.
    engine::Event<const std::vector<engine::Ref<CombatPawnController>>&> EventOnInitComplete;

    engine::Ref<engine::GameObject> HeroesContainer;
    engine::Ref<engine::GameObject> ControllerContainer;
    engine::Ref<engine::GameObject> AIAgentsContainer;
    engine::Ref<engine::VirtualCamera> StartVCam;
    engine::Ref<engine::VirtualCamera> MainVCam;
    engine::Ref<CombatEnvironment> Environment;

    // The fighters' template addresses (an arena may bring its own).
    std::string PlayerControllerTemplate = FighterTemplates::PlayerControllerAddress;
    std::string AIControllerTemplate = FighterTemplates::AIControllerAddress;
    std::string PawnTemplate = FighterTemplates::PawnAddress;
    std::string AIAgentTemplate = FighterTemplates::AIAgentAddress;

    // Stores the environment and starts building; a second call while building is refused.
    void InitializePlease(const CombatStartData& StartData, engine::Ref<CombatEnvironment> Env);
    bool IsInitializing() const { return bInitializing; }

protected:
    void Awake() override;

private:
    void FindContainers();
    engine::Routine InitializationRoutine(CombatStartData StartData);
    // One fighter; appends its controller to Out when it was made.
    engine::Routine FighterRoutine(FCombatPlayer Player, bool bUser,
                                   std::vector<engine::Ref<CombatPawnController>>& Out);

    bool bInitializing = false;
};

} // namespace Orb
