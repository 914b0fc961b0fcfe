/*
 * Builds the fighters of a quick match and works out how far bots are raised. TeamCounter is
 * shared by GenerateStartData and NewBot, so fighters added later continue the team numbers of the
 * starting line-up. The level functions are static and use no roster state.
 */
#include "combat/modes/QuickMatchRoster.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>

namespace Orb {

QuickMatchRoster::QuickMatchRoster(const RandomNames& Names, const EVO::EvoFormsSO* Forms)
    : forms_(Forms), names_(Names) {}

CombatStartData QuickMatchRoster::GenerateStartData(const std::string& UserName,
                                                    const EVO::FEvoForm& UserForm,
                                                    Vector2Int ActiveMaxPlayers, engine::Random& Rng) {
    CombatStartData Data;
    // Only the team numbers start over; the name draw keeps its state, so one roster is meant to
    // serve one battle.
    TeamCounter = 0;
    Data.ActiveMaxPlayers = ActiveMaxPlayers;
    FCombatPlayer User;
    User.UID = 0;
    User.TeamID = TeamCounter++;
    User.HeroName = UserName;
    User.CurrentEvoForm = UserForm;
    Data.Players.push_back(std::move(User));
    for (int Id = 1; Id < ActiveMaxPlayers.x; ++Id) {
        Data.Players.push_back(NewBot(Id, Rng));
    }
    return Data;
}

FCombatPlayer QuickMatchRoster::NewBot(int ID, engine::Random& Rng) {
    FCombatPlayer Bot;
    Bot.UID = ID;
    // Taken from the counter and not from ID: after a start with teams 0 to 3, the next bot gets
    // team 4 even if its ID is reused.
    Bot.TeamID = TeamCounter++;
    Bot.HeroName = names_.Next(Rng);
    const EVO::FEvoForm* Form = forms_ != nullptr ? forms_->GetRandomFromBranch(0, Rng) : nullptr;
    if (Form != nullptr) {
        Bot.CurrentEvoForm = *Form;
    } else {
        engine::Log::Warning("No evolution form for bot " + std::to_string(ID));
    }
    return Bot;
}

int QuickMatchRoster::BotTargetLevel(engine::Vec2 Scale, float AvPerfomance, int UserLevel) {
    // Single precision, as the scale is authored.
    const float P = std::clamp(AvPerfomance, 0.f, 1.f);
    const float Mf = Scale.x + (Scale.y - Scale.x) * P;
    return engine::math::RoundToEven(Mf * static_cast<float>(UserLevel));
}

int QuickMatchRoster::BotLevelGain(int BotLevel, int UserLevel, float AvPerfomance,
                                   const QuickMatchCombatSettingsSO& Settings) {
    const int Target = BotTargetLevel(Settings.AILevelScaleByPerfomance, AvPerfomance, UserLevel);
    // For a target of 8, a bot at 5 gains 3 and a bot at 9 gains 0.
    return std::max(0, Target - BotLevel);
}

} // namespace Orb
