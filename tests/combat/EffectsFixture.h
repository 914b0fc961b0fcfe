/*
 * Drives effects through a real engine loop without loading content. A test describes an effect
 * with Record, Apply turns it into an object through the factory and queues it on the effects
 * controller, and Frame or Seconds then ticks the engine so that it acts on the pawn's components.
 * Results are therefore read after at least one frame. Probe goes round the factory and yields an
 * effect that logs its own life cycle in the fixture's Journal, for checks on order rather than on
 * numbers.
 */
#pragma once
// A small headless fighter for effect tests: a pawn with health, movement, one gun and an effects
// controller, owned by a controller that records what effects ask of it.

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/EffectBase.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/EffectsFactory.h"
#include "combat/actors/Health.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Orb::test {

class RecordingController : public CombatPawnController {
public:
    std::vector<int> XPCalls;
    std::vector<int> SkillCalls;
    // The base version is not called, so a call leaves only its entry in the list and the returned
    // 0 stands for no particular result.
    int AddXP(int XP, engine::Vec3 /*Pos*/) override {
        XPCalls.push_back(XP);
        return 0;
    }
    void AddNewSkill(int NewSkills) override { SkillCalls.push_back(NewSkills); }
};

// Writes what happens to it into a shared journal.
class ProbeEffect : public EffectBase {
public:
    // Must be set before the effect is activated, since every callback writes through it
    // unchecked; Probe points it at the fixture's journal.
    std::vector<std::string>* Journal = nullptr;
    std::function<void()> OnTick;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override {
        // The override does not call the base version, so it has to store the owner itself.
        Owner = OwnerPawn;
        Journal->push_back("activate " + Data.UID);
        return true;
    }
    void Tick() override {
        Journal->push_back("tick " + Data.UID);
        // The hook is optional and runs after the tick has been noted, so whatever it causes
        // appears later in the journal.
        if (OnTick) {
            OnTick();
        }
    }
    void OnEffectUpdate() override { Journal->push_back("extend " + Data.UID); }
    bool OnRemove() override {
        Journal->push_back("remove " + Data.UID);
        return true;
    }
};

// A kind that reads strings needs the numbers and both flags spelled out first, since SVals comes
// last. A duration of 0 describes an instant effect.
inline FEffect Record(std::string UID, std::string ImplUID, float Duration, std::vector<float> FVals = {},
                      bool bUnique = false, bool bTicking = false, std::vector<std::string> SVals = {}) {
    FEffect E;
    E.UID = std::move(UID);
    E.ImplUID = std::move(ImplUID);
    E.Duration = Duration;
    E.FVals = std::move(FVals);
    E.bUnique = bUnique;
    E.bTicking = bTicking;
    E.SVals = std::move(SVals);
    return E;
}

class EffectsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    engine::Engine Eng{};
    engine::GameObject* PawnGO = nullptr;
    CombatPawn* Pawn = nullptr;
    Health* HP = nullptr;
    CombatMovement2D* Move = nullptr;
    CombatFirePower* Fire = nullptr;
    CombatGun* Gun = nullptr;
    EffectsController* Effects = nullptr;
    RecordingController* Ctrl = nullptr;
    std::vector<std::string> Journal;

    void SetUp() override {
        engine::AddFrameSystems(Eng);
        PawnGO = Eng.CreateObject("Pawn");
        Pawn = PawnGO->AddComponent<CombatPawn>();
        // Tests recognise the pawn by this number when they check who caused a change or laid a
        // trap.
        Pawn->FCPlayer->UID = 3;
        HP = PawnGO->AddComponent<Health>();
        HP->HPCollider = engine::MakeRef(PawnGO->AddComponent<engine::CircleCollider2D>());
        HP->Owner = engine::MakeRef(Pawn);
        HP->MaxHP = 250;
        HP->HP = 250;
        Move = PawnGO->AddComponent<CombatMovement2D>();
        Move->Speed = 5;
        Fire = PawnGO->AddComponent<CombatFirePower>();
        Gun = Eng.CreateObject("Gun", PawnGO)->AddComponent<CombatGun>();
        Gun->GunData.FireCooldown = 2;
        Gun->Range = 10;
        Fire->Guns.push_back(engine::MakeRef(Gun));
        Effects = PawnGO->AddComponent<EffectsController>();
        Ctrl = Eng.CreateObject("Controller")->AddComponent<RecordingController>();

        Pawn->Health = engine::MakeRef(HP);
        Pawn->MoveComp = engine::MakeRef(Move);
        Pawn->FirePower = engine::MakeRef(Fire);
        Pawn->Effects = engine::MakeRef(Effects);
        // The template argument is spelled out so that the reference is made for the base
        // controller type and not for the recording one.
        Pawn->Controller = engine::MakeRef<CombatPawnController>(Ctrl);

        // Comes after the wiring above, so the pawn handed over already has its health, movement,
        // guns and controller in place.
        Effects->BeginPlay(engine::MakeRef(Pawn));
        Effects->Revive();
    }

    void Frame(int Frames = 1) {
        for (int i = 0; i < Frames; ++i) {
            Eng.Tick(kFrame);
        }
    }
    // Adding a half before the cast rounds to the nearest frame, so 1.1 s is 66 frames even if the
    // product falls slightly short of 66.
    void Seconds(double S) { Frame(static_cast<int>(S * 60.0 + 0.5)); }

    // Made by the factory and queued, as the pawn's controller does. The controller lets go of an
    // instant effect once it has acted; the returned share keeps it for a look afterwards.
    std::shared_ptr<EffectBase> Apply(const FEffect& Data) {
        // An unknown key gives null here, which is queued and returned all the same, so a caller
        // must check the result before using it.
        std::shared_ptr<EffectBase> Effect = EffectsFactory::GetImplementation(&Data);
        Effects->ApplyEffect(Effect);
        return Effect;
    }
    std::shared_ptr<ProbeEffect> Probe(const std::string& UID, float Duration, bool bTicking = false,
                                       bool bUnique = false) {
        // The effect is only built, not queued; the caller still has to hand it to ApplyEffect.
        // Its key is never looked up, because the factory is not involved.
        auto P = std::make_shared<ProbeEffect>();
        P->InitVals(Record(UID, "PROBE", Duration, {}, bUnique, bTicking));
        P->Journal = &Journal;
        return P;
    }

};

} // namespace Orb::test
