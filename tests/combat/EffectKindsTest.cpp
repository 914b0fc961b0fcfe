// Each effect kind against the small fixture fighter, and the factory that makes them.

#include "combat/actors/ApplyEffectTrigger.h"
#include "combat/actors/EffectAddLife.h"
#include "combat/actors/EffectAddXP.h"
#include "combat/actors/EffectArmor.h"
#include "combat/actors/EffectDeltaHP.h"
#include "combat/actors/EffectMaxHPMF.h"
#include "combat/modes/CombatGameMode.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"
#include "tests/combat/EffectsFixture.h"
#include "ui/Follower.h"

#include <limits>
#include <typeinfo>

namespace Orb::test {
namespace {

using engine::LogLevel;

// Walking the factory's own key list brings a newly listed kind under the same checks. Two numbers
// are given because some kinds read a second one, as MAXHP_MF does with its mode and amount.
TEST_F(EffectsTest, TheFactoryMakesEveryKindByItsKeyAndNothingForAnUnknownOne) {
    for (std::string_view Key : EffectImpl::All) {
        const FEffect Data = Record("X", std::string(Key), 3, {2, 3}, false, true);
        const std::unique_ptr<EffectBase> Effect = EffectsFactory::GetImplementation(&Data);
        ASSERT_NE(Effect, nullptr) << Key;
        EXPECT_EQ(Effect->Data, Data) << Key;
        EXPECT_TRUE(Effect->bTicking) << Key;
        EXPECT_FLOAT_EQ(Effect->DurationLeft, 3.f) << Key;
        EXPECT_FLOAT_EQ(Effect->OverallDuration, 3.f) << Key;
    }

    engine::LogCapture Log;
    const FEffect Unknown = Record("Mystery", "TELEPORT", 0);
    EXPECT_EQ(EffectsFactory::GetImplementation(&Unknown), nullptr);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unknown effect implementation TELEPORT of effect Mystery"));
    const FEffect Empty = Record("Blank", "", 0);
    EXPECT_EQ(EffectsFactory::GetImplementation(&Empty), nullptr);
    // A null record gives a null effect, just as an empty or unknown key does.
    EXPECT_EQ(EffectsFactory::GetImplementation(nullptr), nullptr);

    // Nothing reaches the pawn.
    Effects->ApplyEffect(EffectsFactory::GetImplementation(&Unknown));
    // The null effect goes through the queue like a real one; the frame gives the controller the
    // chance to take it up before the list is checked.
    Frame();
    EXPECT_TRUE(Effects->AllEffects.empty());
}

// Both fractions end at 2: 2.7 lives lose their fraction instead of rounding to 3, and 2.5 XP does
// not round up to 3.
TEST_F(EffectsTest, ParametersAreTruncatedOrRoundedAsEachKindReadsThem) {
    const FEffect Lives = Record("L", "ADD_LIFE", 0, {2.7f});
    const FEffect XP = Record("X", "ADD_XP", 0, {2.5f});
    auto L = EffectsFactory::GetImplementation(&Lives);
    auto X = EffectsFactory::GetImplementation(&XP);
    EXPECT_EQ(dynamic_cast<EffectAddLife&>(*L).AddLives, 2);
    EXPECT_EQ(dynamic_cast<EffectAddXP&>(*X).XPToAdd, 2);
    // Without values the defaults stand.
    const FEffect Bare = Record("L", "ADD_LIFE", 0);
    EXPECT_EQ(dynamic_cast<EffectAddLife&>(*EffectsFactory::GetImplementation(&Bare)).AddLives, 1);
}

// Kinds whose action is one number on the fighter: applied for a while, then reversed.
struct MultiplierCase {
    const char* ImplUID;
    float Factor;
    std::function<float()> Read;
    float Start;
    float During;
};

TEST_F(EffectsTest, MultipliersApplyWhileTheyLastAndAreDividedOutAfter) {
    // The reload coefficient is divided by its factor, so 2 turns 1 into 0.5; the other rows
    // multiply, as in 5 * 1.5 = 7.5 for speed.
    const std::vector<MultiplierCase> Cases{
        {"SPEED_MF", 1.5f, [this] { return Move->Speed; }, 5, 7.5f},
        {"ARMOR_MF", 0.5f, [this] { return HP->ArmorMF; }, 1, 0.5f},
        {"DMG_MF", 1.5f, [this] { return Fire->DMGMF; }, 1, 1.5f},
        {"RELOAD_MF", 2, [this] { return Fire->ReloadSpeedCoef; }, 1, 0.5f},
        {"RANGE_MF", 1.5f, [this] { return Gun->Range; }, 10, 15},
    };
    for (const MultiplierCase& C : Cases) {
        SCOPED_TRACE(C.ImplUID);
        EXPECT_FLOAT_EQ(C.Read(), C.Start);
        Apply(Record(std::string("E_") + C.ImplUID, C.ImplUID, 1, {C.Factor}));
        Frame();
        EXPECT_FLOAT_EQ(C.Read(), C.During);
        // A tenth of a second beyond the duration leaves room for rounding in the summed frame
        // times.
        Seconds(1.1);
        EXPECT_FLOAT_EQ(C.Read(), C.Start);
    }
}

// Neither record is unique, so two effects with the same UID run side by side: 5 * 2 * 2 = 20. The
// shorter one ends first and leaves 20 / 2 = 10, and the longer one then leaves 10 / 2 = 5.
TEST_F(EffectsTest, StackedSpeedFactorsCompoundAndComeBackToTheStart) {
    Apply(Record("Haste", "SPEED_MF", 2, {2}));
    Apply(Record("Haste", "SPEED_MF", 3, {2}));
    Frame();
    EXPECT_FLOAT_EQ(Move->Speed, 20.f);
    Seconds(2.1);
    EXPECT_FLOAT_EQ(Move->Speed, 10.f);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(Move->Speed, 5.f);
}

// Zero and negative durations both act once and leave the list at once, so no later removal
// divides the factor out: 1 * 1.15 * 2 = 2.3 still holds after five seconds.
TEST_F(EffectsTest, ADamageFactorWithoutDurationLastsTheWholeBattle) {
    Apply(Record("Evolved", "DMG_MF", 0, {1.15f}));
    Apply(Record("EvolvedToo", "DMG_MF", -1, {2}));
    Seconds(5);
    EXPECT_FLOAT_EQ(Fire->DMGMF, 2.3f);
    EXPECT_TRUE(Effects->AllEffects.empty());
}

// Once a value has been multiplied by 0, no division brings it back, and a reload factor of 0
// could not even be divided by. The values must therefore be untouched after the effects' two
// seconds have passed.
TEST_F(EffectsTest, FactorsThatCouldNeverBeDividedOutAreRefused) {
    engine::LogCapture Log;
    Apply(Record("Zero", "DMG_MF", 2, {0}));
    Apply(Record("Frozen", "SPEED_MF", 2, {0}));
    Apply(Record("NoReload", "RELOAD_MF", 2, {0}));
    Seconds(3);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Damage MF is 0! Not allowed yet)"));
    EXPECT_FLOAT_EQ(Fire->DMGMF, 1.f);
    EXPECT_FLOAT_EQ(Move->Speed, 5.f);
    EXPECT_FLOAT_EQ(Fire->ReloadSpeedCoef, 1.f);
}

TEST_F(EffectsTest, ArmourOnTopOfInvulnerabilityKeepsItAndRestoresWhatItFound) {
    Apply(Record("Invulnerable", "ARMOR_MF", 2, {0}));
    // The first effect must be active before the second is queued, so that the second meets a
    // factor of 0.
    Frame();
    Apply(Record("Armour", "ARMOR_MF", 5, {0.5f}));
    Frame();
    EXPECT_FLOAT_EQ(HP->ArmorMF, 0.f);
    Seconds(2);
    // The first ends and puts back the 1 it found while the second still runs.
    EXPECT_EQ(Effects->GetEffect("Invulnerable"), nullptr);
    EXPECT_NE(Effects->GetEffect("Armour"), nullptr);
    EXPECT_FLOAT_EQ(HP->ArmorMF, 1.f);
    Seconds(3.1);
    // The end of the second effect leaves 1 as it is: dividing by its 0.5 would give 2, and
    // putting back the 0 it met would make the pawn invulnerable for good.
    EXPECT_FLOAT_EQ(HP->ArmorMF, 1.f);
}

TEST_F(EffectsTest, InstantKindsActOnceOnThePawnAndItsController) {
    std::vector<std::string> Anims;
    auto Connection = Pawn->EventOnAnimTrigger.Add([&](const std::string& UID) { Anims.push_back(UID); });
    // The gun is put in the middle of a reload, so that the instant reload has something to cut
    // short.
    Gun->CanFire = false;
    Gun->CurrentFireCooldown = 5;
    Apply(Record("Life", "ADD_LIFE", 0, {2}));
    Apply(Record("XP", "ADD_XP", 0, {10}));
    Apply(Record("Skills", "ADD_SKILL", 0, {2}));
    Apply(Record("Cheer", "ANIM_TRIGGER", 0, {}, false, false, {"Cheer"}));
    // Without a string there is no trigger to send, which is why only the one cheer is heard.
    Apply(Record("Silent", "ANIM_TRIGGER", 0));
    Apply(Record("Reload", "INSTANT_RELOADING", 0));
    Frame();
    EXPECT_EQ(Pawn->Revives, 2);
    EXPECT_EQ(Ctrl->XPCalls, (std::vector<int>{10}));
    EXPECT_EQ(Ctrl->SkillCalls, (std::vector<int>{2}));
    EXPECT_EQ(Anims, (std::vector<std::string>{"Cheer"}));
    // A single frame takes only a sixtieth of a second off a cooldown of 5, so a value of -1 or
    // less can come only from the effect.
    EXPECT_LE(Gun->CurrentFireCooldown, -1.f);
    EXPECT_TRUE(Effects->AllEffects.empty());
    // The extra time shows that effects without duration do not act again on later frames.
    Seconds(2);
    EXPECT_EQ(Pawn->Revives, 2);
    EXPECT_EQ(Ctrl->XPCalls.size(), 1u);
}

TEST_F(EffectsTest, DeltaHPIsAShareOfTheMaximumUpToOneAndHitPointsAbove) {
    struct Case {
        float Value;
        int Expected;
    };
    // With a maximum of 250, -0.1 means -25, 1 still counts as a share and means 250, and 1.5 is
    // already plain hit points. Halves go to the even neighbour: 1.5 becomes 2, -3.5 becomes -4
    // and 0.25 * 250 = 62.5 becomes 62.
    for (const Case C : {Case{-0.1f, -25}, Case{1, 250}, Case{1.5f, 2}, Case{-3.5f, -4}, Case{0.25f, 62}}) {
        SCOPED_TRACE(C.Value);
        const auto Effect =
            std::dynamic_pointer_cast<EffectDeltaHP>(Apply(Record("D", "DELTA_HP", 0, {C.Value})));
        ASSERT_NE(Effect, nullptr);
        Frame();
        // The wanted change is compared, not the health gained: the share of 1 gives 250 although
        // the pawn lacks only 25 hit points by then.
        EXPECT_EQ(Effect->DeltaHP, C.Expected);
    }
}

TEST_F(EffectsTest, SharesAndHugeValuesAreTakenInFloatAndSaturate) {
    struct Case {
        int MaxHP, StartHP;
        float Value;
        int WantDelta, WantHP;
    };
    // Ties go to the even number, so -6.5 becomes -6 and 130 drops to 124; worked out in double,
    // the product would lie just past the tie and give -7. The lowest int is written as a
    // subtraction because 2147483648 itself does not fit an int.
    const std::vector<Case> Cases = {
        {130, 130, -0.05f, -6, 124},        // the float tie -6.5, not -6.5000001
        {250, 250, -0.05f, -12, 238},       // -12.5 in float
        {200, 100, 1e10f, 2147483647, 200}, // a huge heal heals to the maximum
        {200, 100, -1e10f, -2147483647 - 1, 0},
        {200, 100, std::numeric_limits<float>::infinity(), 2147483647, 200},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Value << " of " << C.MaxHP);
        HP->MaxHP = C.MaxHP;
        HP->HP = C.StartHP;
        const auto Effect =
            std::dynamic_pointer_cast<EffectDeltaHP>(Apply(Record("D", "DELTA_HP", 0, {C.Value})));
        ASSERT_NE(Effect, nullptr);
        Frame();
        EXPECT_EQ(Effect->DeltaHP, C.WantDelta);
        // Adding the largest int to 100 would overflow an int, so the sum has to be limited as
        // well as the change.
        EXPECT_EQ(HP->HP, C.WantHP);
    }
}

// Values of 3e9 lie outside the int range and must stop at its ends, and five more lives on a full
// counter must not wrap it to a negative number.
TEST_F(EffectsTest, HugeLivesSkillsAndMaximumsSaturate) {
    Apply(Record("Life", "ADD_LIFE", 0, {3e9f}));
    Apply(Record("Skills", "ADD_SKILL", 0, {-3e9f}));
    Frame();
    EXPECT_EQ(Pawn->Revives, 2147483647);
    EXPECT_EQ(Ctrl->SkillCalls, (std::vector<int>{-2147483647 - 1}));
    Apply(Record("Life", "ADD_LIFE", 0, {5}));
    Frame();
    EXPECT_EQ(Pawn->Revives, 2147483647);

    HP->MaxHP = 100;
    HP->HP = 100;
    // Health and its maximum are written directly here, so the percentage that the effect
    // preserves has to be set to match by hand.
    HP->Percent = 1;
    // The first number is the mode and the second the amount: mode 0 adds hit points, mode 1
    // multiplies.
    Apply(Record("Plus", "MAXHP_MF", 1, {0, 1e20f}));
    Frame();
    EXPECT_EQ(HP->MaxHP, 2147483647);
    EXPECT_EQ(HP->HP, 2147483647);
    Seconds(1.1);
    // The amount taken away again is the saturated one, so the earlier 100 is not recovered; the
    // maximum stops at 1 rather than reaching 0.
    EXPECT_EQ(HP->MaxHP, 1);
}

// Each hit is a tenth of the maximum, not of the health left, so activation and two ticks take 25
// each: 250 - 75 = 175. The instigator reported each time is 3, the UID of the fixture's pawn.
TEST_F(EffectsTest, DamageOverTimeHurtsOnActivationAndOnEachTick) {
    std::vector<int> Instigators;
    auto Connection =
        HP->EventOnChange.Add([&](int, int, int, int Instigator) { Instigators.push_back(Instigator); });
    Apply(Record("Poison", "DELTA_HP", 2.5f, {-0.1f}, false, true));
    Frame();
    EXPECT_EQ(HP->HP, 225);
    Seconds(3);
    // Ticks at 1 s and 2 s; gone before 3 s.
    EXPECT_EQ(HP->HP, 175);
    EXPECT_EQ(Instigators, (std::vector<int>{3, 3, 3}));
}

// At 80 percent health a factor of 1.5 gives 150 and 0.8 * 150 = 120; removal divides the maximum
// back to 100 and the same percentage gives 80.
TEST_F(EffectsTest, MaxHPFactorKeepsTheHealthPercentageBothWays) {
    HP->MaxHP = 100;
    HP->HP = 80;
    HP->Percent = 0.8f;
    Apply(Record("Grow", "MAXHP_MF", 2, {1, 1.5f}));
    Frame();
    EXPECT_EQ(HP->MaxHP, 150);
    EXPECT_EQ(HP->HP, 120);
    Seconds(2.1);
    EXPECT_EQ(HP->MaxHP, 100);
    EXPECT_EQ(HP->HP, 80);
}

// The amount loses its fraction, so 50.9 adds 50 and the same 50 is taken off at the end. A record
// with a mode but no amount is logged and changes nothing.
TEST_F(EffectsTest, MaxHPAmountAddsAndTakesAwayHitPoints) {
    HP->MaxHP = 100;
    HP->HP = 100;
    Apply(Record("Plus", "MAXHP_MF", 1, {0, 50.9f}));
    Frame();
    EXPECT_EQ(HP->MaxHP, 150);
    Seconds(1.1);
    EXPECT_EQ(HP->MaxHP, 100);

    engine::LogCapture Log;
    Apply(Record("Half", "MAXHP_MF", 0, {1}));
    Frame();
    EXPECT_EQ(HP->MaxHP, 100);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "MAXHP_MF needs a mode and an amount: Half"));
}

TEST_F(EffectsTest, InvisibilityHidesThePawnAndWearsOffWhenItEnds) {
    Apply(Record("Hidden", "INVISIBILITY", 1));
    Frame();
    EXPECT_FALSE(Pawn->bVisible);
    Seconds(1.1);
    EXPECT_TRUE(Pawn->bVisible);
}

// Adds an object pool to the fighter, for kinds that spawn traps or visuals by pool key.
class PooledEffectsTest : public EffectsTest {
protected:
    Lumo::TheObjectPool* Pool = nullptr;

    static engine::ObjectTemplate Pooled(const std::string& Address, bool bTrap) {
        // The flag is captured by value because the template builds its objects after this
        // function has returned.
        return engine::ObjectTemplate(Address, [bTrap](engine::Engine& E, engine::GameObject* Parent) {
            engine::GameObject* GO = E.CreateObject("Pooled", Parent);
            GO->AddComponent<Lumo::PoolObject>();
            if (bTrap) {
                GO->AddComponent<ApplyEffectTrigger>()->EffectUIDs = {"Slowdown"};
            }
            return GO;
        });
    }

    void SetUp() override {
        EffectsTest::SetUp();
        engine::GameObject* Cam = Eng.CreateObject("Main Camera");
        Cam->tag = engine::Camera::kMainTag;
        Cam->AddComponent<engine::Camera>();
        Pool = Eng.CreateObject("ObjectPool")
                   ->AddComponent<Lumo::TheObjectPool>(std::vector<Lumo::Pool>{
                       {"Mine", {Pooled("Mine", true)}, 2, Lumo::ResizePolicy::LIMIT},
                       {"VFX_Invulnerability",
                        {Pooled("VFX_Invulnerability", false)},
                        1,
                        Lumo::ResizePolicy::LIMIT},
                       {"VFX_Dash", {Pooled("VFX_Dash", false)}, 1, Lumo::ResizePolicy::LIMIT}});
        Frame();
        // A position and scale unlike the defaults make it visible whether a spawned object took
        // them from the pawn.
        PawnGO->transform().SetPosition({4, 2, 0});
        PawnGO->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    }
};

// The empty name between the two mines is skipped, so three entries spawn two objects. Each trap
// carries the pawn's UID as instigator, which is how it can tell its owner.
TEST_F(PooledEffectsTest, SpawnedTrapsLieWherethePawnStandsAndSpareTheirOwner) {
    Apply(Record("Mines", "SPAWN_OBJECT", 0, {}, false, false, {"Mine", "", "Mine"}));
    Frame();
    std::vector<engine::GameObject*> Mines;
    for (const auto& Slot : Pool->PoolDict.at("Mine")->ObjectsInUse) {
        Mines.push_back(&Slot->gameObject());
    }
    ASSERT_EQ(Mines.size(), 2u);
    for (engine::GameObject* Mine : Mines) {
        EXPECT_EQ(Mine->transform().Position(), (engine::Vec3{4, 2, 0}));
        EXPECT_EQ(Mine->GetComponent<ApplyEffectTrigger>()->InstigatorID, 3);
    }
}

TEST_F(PooledEffectsTest, InvulnerabilityShowsABubbleThatRidesOnThePawnAndGrowsWithAnExtension) {
    Apply(Record("Shield", "ARMOR_MF", 5, {0}, true));
    Frame();
    auto* Armour = dynamic_cast<EffectArmor*>(Effects->GetEffect("Shield"));
    ASSERT_NE(Armour, nullptr);
    engine::GameObject* Bubble = Armour->VFX.Get();
    ASSERT_NE(Bubble, nullptr);
    // The bubble is twice the pawn's scale: 1.5 * 2 = 3 on each axis.
    EXPECT_EQ(Bubble->transform().LocalScale(), (engine::Vec3{3, 3, 3}));
    EXPECT_FLOAT_EQ(Bubble->GetComponent<Lumo::PoolObject>()->Lifetime, 5.f);
    PawnGO->transform().SetPosition({-1, 7, 0});
    Frame();
    EXPECT_EQ(Bubble->transform().Position(), (engine::Vec3{-1, 7, 0}));

    Seconds(2);
    // The record is unique and its UID is already running, so this extends the first effect
    // instead of adding a second.
    Apply(Record("Shield", "ARMOR_MF", 5, {0}, true));
    Frame();
    // The lifetime is a total and not the time left: 5 + 5 = 10, although two seconds have already
    // gone by.
    EXPECT_FLOAT_EQ(Bubble->GetComponent<Lumo::PoolObject>()->Lifetime, 10.f);
    EXPECT_FLOAT_EQ(HP->ArmorMF, 0.f);
}

TEST_F(PooledEffectsTest, ADashTakesItsTrailForItsDuration) {
    Apply(Record("Dash", "SPEED_MF", 1.5f, {3}));
    Frame();
    const auto& InUse = Pool->PoolDict.at("VFX_Dash")->ObjectsInUse;
    ASSERT_EQ(InUse.size(), 1u);
    engine::GameObject* Trail = &InUse.front()->gameObject();
    EXPECT_NEAR(Trail->GetComponent<Lumo::PoolObject>()->Lifetime, 1.5f, 1e-4);
    // The pooled template has no such component, so it is added when the trail is taken.
    EXPECT_NE(Trail->GetComponent<Follower>(), nullptr);
}

} // namespace
} // namespace Orb::test
