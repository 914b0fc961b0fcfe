// Effects at a battle's scale: the frame of 10 and 100 fighters that each carry running effects
// (countdowns and the one-second tick), and the churn of short effects applied and expiring.

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/EffectsFactory.h"
#include "combat/actors/Health.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Times Engine::Tick over pawns assembled by hand, with no templates or arena involved. Fighter
// builds a pawn and returns its effects controller, Effect fills in a plain data record, and Apply
// turns such a record into a running effect on that controller. One benchmark applies its effects
// before the timed loop, so the loop holds only ticks; the other applies one per fighter inside
// it, so creating effects is part of the measured cost.
constexpr float kFrame = 1.f / 60.f;

Orb::FEffect Effect(const char* UID, const char* ImplUID, float Duration, std::vector<float> FVals,
                    bool bTicking = false) {
    Orb::FEffect E;
    E.UID = UID;
    E.ImplUID = ImplUID;
    E.Duration = Duration;
    E.FVals = std::move(FVals);
    E.bTicking = bTicking;
    return E;
}

Orb::EffectsController* Fighter(engine::Engine& Eng) {
    engine::GameObject* GO = Eng.CreateObject("Pawn");
    auto* Pawn = GO->AddComponent<Orb::CombatPawn>();
    auto* HP = GO->AddComponent<Orb::Health>();
    // Both are set, as this pawn takes no health from a config.
    HP->MaxHP = HP->HP = 1000;
    Pawn->Health = engine::MakeRef(HP);
    Pawn->MoveComp = engine::MakeRef(GO->AddComponent<Orb::CombatMovement2D>());
    Pawn->FirePower = engine::MakeRef(GO->AddComponent<Orb::CombatFirePower>());
    auto* Effects = GO->AddComponent<Orb::EffectsController>();
    Pawn->Effects = engine::MakeRef(Effects);
    // The pawn's health, movement, fire power and effects references are filled in by now, so code
    // reached from BeginPlay or Revive can follow them.
    Effects->BeginPlay(engine::MakeRef(Pawn));
    Effects->Revive();
    return Effects;
}

void Apply(Orb::EffectsController& Effects, const Orb::FEffect& Data) {
    Effects.ApplyEffect(Orb::EffectsFactory::GetImplementation(&Data));
}

// Six long effects per fighter, two of them ticking.
void BM_EffectsFrame(benchmark::State& state) {
    engine::Engine Eng;
    // At 60 frames a second, 1e6 s is 60 million frames, so these effects outlast the run and the
    // load stays constant. The ticking amounts, +1 and -1, sum to zero.
    const std::vector<Orb::FEffect> Carried{
        Effect("Speed", "SPEED_MF", 1e6f, {1.1f}),    Effect("Armour", "ARMOR_MF", 1e6f, {0.9f}),
        Effect("Damage", "DMG_MF", 1e6f, {1.1f}),     Effect("Reload", "RELOAD_MF", 1e6f, {1.1f}),
        Effect("Regen", "DELTA_HP", 1e6f, {1}, true), Effect("Poison", "DELTA_HP", 1e6f, {-1}, true)};
    for (int64_t i = 0; i < state.range(0); ++i) {
        Orb::EffectsController* Effects = Fighter(Eng);
        for (const Orb::FEffect& Data : Carried) {
            Apply(*Effects, Data);
        }
    }
    // One untimed frame keeps first-tick work out of the measurement.
    Eng.Tick(kFrame);
    for (auto _ : state) {
        Eng.Tick(kFrame);
    }
    // Items are fighter-frames: 1000 iterations with 100 fighters count as 100000, which makes the
    // two sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EffectsFrame)->Arg(10)->Arg(100)->ArgName("fighters")->Unit(benchmark::kMicrosecond);

// Every frame each fighter gets a 0.1 s effect, so about six start and six end per fighter and frame.
void BM_EffectsChurn(benchmark::State& state) {
    engine::Engine Eng;
    std::vector<Orb::EffectsController*> All;
    for (int64_t i = 0; i < state.range(0); ++i) {
        All.push_back(Fighter(Eng));
    }
    // Built once outside the loop, so filling the record isn't timed. Its 0.1 s spans six frames
    // of 1/60 s.
    const Orb::FEffect Short = Effect("Burst", "SPEED_MF", 0.1f, {1.2f});
    for (auto _ : state) {
        for (Orb::EffectsController* Effects : All) {
            Apply(*Effects, Short);
        }
        Eng.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EffectsChurn)->Arg(10)->Arg(100)->ArgName("fighters")->Unit(benchmark::kMicrosecond);

} // namespace
