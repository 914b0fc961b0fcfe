#pragma once
// Who fights in a quick match: the user as fighter 0, then bots with fresh names and forms, and how far
// a bot is raised against the user's level and recent performance.
//
//   QuickMatchRoster Roster(Names, Configs.EvolutionConfig.get());
//   CombatStartData Data = Roster.GenerateStartData(UserName, UserForm, Settings.ActiveMaxPlayers, Rng);
//   FCombatPlayer Reused = Roster.NewBot(NextId, Rng);   // a dead bot brought back as a new fighter
//   int Gain = QuickMatchRoster::BotLevelGain(BotLevel, UserLevel, AvPerfomance, Settings);

#include "combat/modes/CombatStartData.h"
#include "combat/modes/RandomNames.h"
#include "core/CombatSettingsSO.h"
#include "engine/core/Random.h"
#include "meta/EvoFormsSO.h"

#include <string>

namespace Orb {

class QuickMatchRoster {
public:
    // Names must outlive the roster; Forms may be none (bots then fight without a form, logged).
    QuickMatchRoster(const RandomNames& Names, const EVO::EvoFormsSO* Forms);

    // The user (UID 0, team 0) and bots 1 .. ActiveMaxPlayers.x - 1; each fighter its own team.
    CombatStartData GenerateStartData(const std::string& UserName, const EVO::FEvoForm& UserForm,
                                      Vector2Int ActiveMaxPlayers, engine::Random& Rng);
    // A bot with the next team, a name no fighter of this battle has had yet and a random base form.
    FCombatPlayer NewBot(int ID, engine::Random& Rng);

    // (a + (b - a) * clamp(p, 0, 1)) * UserLevel rounded ties to even, (a, b) = AILevelScaleByPerfomance.
    static int BotTargetLevel(engine::Vec2 AILevelScaleByPerfomance, float AvPerfomance, int UserLevel);
    // Levels (and skill picks) a bot at BotLevel gains; never negative: a bot is never lowered.
    static int BotLevelGain(int BotLevel, int UserLevel, float AvPerfomance,
                            const QuickMatchCombatSettingsSO& Settings);

    int TeamCounter = 0;

private:
    const EVO::EvoFormsSO* forms_;
    BotNameDraw names_;
};

} // namespace Orb
