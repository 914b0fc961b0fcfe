#pragma once
// Who drives the user's fighter (UID 0) in this engine's battles: the player's input (the default) or
// the bots' brain, for the balance lab's `--simulate --player bot`. The battle's initialisation asks
// ControllerTemplateFor when it makes each fighter's controller, so the user's pawn gets an
// AIController in place of the PlayerController when the bots' brain is asked for.

#include "combat/actors/FighterTemplates.h"
#include "engine/Engine.h"

#include <string>

namespace Orb {

class UserPilot {
public:
    enum class EPilot { Player, BotBrain };

    static EPilot Get() { return engine::PerEngine<State>().Pilot; }
    static void Set(EPilot Pilot) { engine::PerEngine<State>().Pilot = Pilot; }
    static bool BotDrivesUser() { return Get() == EPilot::BotBrain; }

    // The controller template for the fighter with this UID.
    static std::string ControllerTemplateFor(int FighterUID) {
        return FighterUID != 0 || BotDrivesUser() ? FighterTemplates::AIControllerAddress
                                                  : FighterTemplates::PlayerControllerAddress;
    }

private:
    struct State {
        EPilot Pilot = EPilot::Player;
    };
};

} // namespace Orb
