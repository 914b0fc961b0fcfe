/*
 * Hooks one shared boss script, BossFight, into two modes: the standalone duel and the arcade's
 * boss stage. Most overrides run the parent mode's step first and then pass themselves to Fight,
 * while bot levels and performance come from Fight alone. The modes differ in their start data and
 * in the flag given to PostInit.
 */
#include "combat/modes/BossDuelGameMode.h"

#include "combat/actors/CombatPawnController.h"
#include "combat/modes/ArcadeBossGameMode.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace Orb {

namespace {
// The boss is always fighter 1: one more fighter when the start data has none yet.
void AddBoss(CombatGameMode& Mode, CombatStartData& Data) {
    // BossUID also serves as the index into Players. A list holding just the user gets the boss
    // appended; a longer one already has a fighter at that index, who becomes the boss.
    if (Data.Players.size() <= static_cast<size_t>(BossFight::BossUID)) {
        Data.Players.push_back(Mode.MakeBotFighter(BossFight::BossUID));
    }
    const int Count = static_cast<int>(Data.Players.size());
    // The limits must leave room for everyone listed: two fighters with limits of 1 and 1 end up
    // with 2 and 2.
    Data.ActiveMaxPlayers.x = std::max(Data.ActiveMaxPlayers.x, Count);
    Data.ActiveMaxPlayers.y = std::max(Data.ActiveMaxPlayers.y, Data.ActiveMaxPlayers.x);
}

engine::VirtualCamera* DuelCamOr(BossFight& Fight, engine::VirtualCamera* Follow) {
    // The follow camera's field of view eases with the user's size until the duel camera takes over.
    return Fight.Stage == BossFight::EStage::ACTIVE && Fight.BossDuelCam ? Fight.BossDuelCam.Get() : Follow;
}
} // namespace

// ---------------------------------------------------------------------------------- the duel

engine::VirtualCamera* BossDuelGameMode::MainCombatCam() {
    return DuelCamOr(Fight, CombatGameMode::MainCombatCam());
}

CombatStartData BossDuelGameMode::GenerateStartData() {
    CombatStartData Data = CombatGameMode::GenerateStartData();
    // With a limit of 2 or more this loop already makes fighter 1, and AddBoss then adds nobody.
    for (int ID = 1; ID < Data.ActiveMaxPlayers.x; ++ID) {
        Data.Players.push_back(MakeBotFighter(ID));
    }
    AddBoss(*this, Data);
    return Data;
}

void BossDuelGameMode::AdjustLevelForAI(CombatPawnController& Controller) {
    Fight.AdjustLevelForAI(*this, Controller);
}

void BossDuelGameMode::CombatPreInit() {
    CombatGameMode::CombatPreInit();
    Fight.PreInit(*this);
}

void BossDuelGameMode::CombatPostInit() {
    CombatGameMode::CombatPostInit();
    // True raises the user to the duel level with the matching picks.
    Fight.PostInit(*this, true);
}

float BossDuelGameMode::CalculatePerfomance(const CombatPlayerStatistics& Stats, int /*M*/) {
    return Fight.Perfomance(*this, Stats);
}

void BossDuelGameMode::EndPlay(const CombatResult& Result) {
    CombatGameMode::EndPlay(Result);
    Fight.EndPlay(*this);
}

void BossDuelGameMode::Update() {
    CombatGameMode::Update();
    Fight.Update(*this);
}

// ---------------------------------------------------------------------------------- the arcade stage

engine::VirtualCamera* ArcadeBossGameMode::MainCombatCam() {
    return DuelCamOr(Fight, ArcadeGameMode::MainCombatCam());
}

CombatStartData ArcadeBossGameMode::GenerateStartData() {
    CombatStartData Data = ArcadeStartData();
    AddBoss(*this, Data);
    return Data;
}

// Replaces the arcade's coefficient rule: here bot levels are drawn from the boss settings'
// interval.
void ArcadeBossGameMode::AdjustLevelForAI(CombatPawnController& Controller) {
    Fight.AdjustLevelForAI(*this, Controller);
}

void ArcadeBossGameMode::CombatPreInit() {
    ArcadeGameMode::CombatPreInit();
    Fight.PreInit(*this);
}

void ArcadeBossGameMode::CombatPostInit() {
    ArcadeGameMode::CombatPostInit();
    // False, because the fighter keeps the level carried from the earlier stages.
    Fight.PostInit(*this, false);
}

float ArcadeBossGameMode::CalculatePerfomance(const CombatPlayerStatistics& Stats, int /*M*/) {
    return Fight.Perfomance(*this, Stats);
}

void ArcadeBossGameMode::EndPlay(const CombatResult& Result) {
    ArcadeGameMode::EndPlay(Result);
    Fight.EndPlay(*this);
}

void ArcadeBossGameMode::Update() {
    ArcadeGameMode::Update();
    Fight.Update(*this);
}

} // namespace Orb
