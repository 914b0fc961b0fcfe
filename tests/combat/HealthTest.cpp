/*
 * Puts a fighter's health through direct hits, plain HP deltas and physics contacts, and checks
 * both the resulting state and what gets announced. A test takes a fighter from its arena,
 * subscribes to the change event, then hurts or heals it and compares HP, events and side effects
 * such as the collider, the push, the damage numbers or the screen flash. Hits given by calling
 * TakeDamage or DeltaHP resolve at once, while contacts, flying numbers and the flash need the
 * arena stepped before they can be checked. Subscribing comes before the hit, because a recorder
 * sees only the changes made after it was attached.
 */
#include "combat/actors/Health.h"

#include "combat/actors/Damage.h"
#include "combat/actors/DamageVisual.h"
#include "core/PostProcessEffects.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/TextRenderer.h"
#include "tests/combat/CombatArena.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using combattest::CombatArena;
using combattest::Fighter;
using engine::LogLevel;

// One change event, with its fields in the order the event passes them: HP after the change,
// maximum, delta, instigator.
struct Change {
    int HP, Max, Delta, Instigator;
    bool operator==(const Change&) const = default;
};

// Records every change event of a health.
struct Recorder {
    std::vector<Change> Changes;
    // Declared after Changes so that the list exists before the subscription does. The callback
    // captures this, so a Recorder must stay where it was constructed while the health can still
    // fire.
    engine::Connection C;
    explicit Recorder(Orb::Health& H)
        : C(H.EventOnChange.Add([this](int HP, int Max, int D, int I) {
              Changes.push_back({HP, Max, D, I});
          })) {}
};

// A damage object with its own trigger, away from every fighter until moved.
Orb::Damage* MakeDamage(CombatArena& A, int Amount, int Instigator, bool bFriendlyFire) {
    engine::GameObject* GO = A.Eng.CreateObject("Hurt");
    GO->transform().SetPosition({100, 100, 0});
    auto* D = GO->AddComponent<Orb::Damage>();
    // Amounts are signed HP deltas: -30 takes 30 HP at armour 1.
    D->Amount = Amount;
    D->BeginPlay(Instigator, bFriendlyFire);
    return D;
}

class HealthTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no fighter or pooled number carries over
    // from one test to the next.
    CombatArena A;
};

TEST_F(HealthTest, DamageIsScaledByArmourAndRoundedToEven) {
    struct Case {
        // A factor on the amount, not a reduction: 0 is immunity and 2 doubles the hit.
        float Armor;
        int Amount;
        int StartHP;
        int WantHP;
        size_t WantEvents;
        int WantDelta;
    };
    // In the 0.85 row, -10 gives exactly -8.5 as a float and rounds to the even -8, leaving 92.
    // Computed in double, the product would lie just beyond the tie, round to -9 and leave 91.
    const std::vector<Case> Cases = {
        {1.f, -30, 20, 0, 1, -30},  // more than is left: clamped to 0, the event keeps the full delta
        {0.5f, -5, 100, 98, 1, -2}, // -2.5 rounds to -2
        {0.5f, -7, 100, 96, 1, -4}, // -3.5 rounds to -4
        {0.f, -50, 100, 100, 0, 0}, // immune at full HP: nothing at all
        {0.f, -50, 60, 60, 1, 0},   // immune below full: a zero change is still announced
        {2.f, -10, 100, 80, 1, -20},
        // Factors with no exact binary form: the float product is an exact tie, so it goes to even.
        {0.85f, -10, 100, 92, 1, -8},             // ArmorUp
        {0.1f, -25, 100, 98, 1, -2},              // ArmorMF
        {1e30f, -10, 100, 0, 1, -2147483647 - 1}, // saturates instead of wrapping
    };
    for (const Case& C : Cases) {
        Fighter F = A.AddFighter(1, {0, 0}, 100);
        // Written straight to the field, so no event is raised for it and the recorder below
        // starts empty.
        F.HP->HP = C.StartHP;
        F.HP->ArmorMF = C.Armor;
        Recorder R(*F.HP);
        Orb::Damage* D = MakeDamage(A, C.Amount, 7, true);
        F.HP->TakeDamage(*D);
        SCOPED_TRACE(testing::Message() << "armour " << C.Armor << " amount " << C.Amount);
        EXPECT_EQ(F.HP->HP, C.WantHP);
        // Fatal on a mismatch, because the next check reads Changes[0].
        ASSERT_EQ(R.Changes.size(), C.WantEvents);
        if (C.WantEvents) {
            EXPECT_EQ(R.Changes[0], (Change{C.WantHP, 100, C.WantDelta, 7}));
        }
        // The 60 HP row expects 0.6 although its change was zero, so announcing a change also
        // refreshes Percent.
        EXPECT_FLOAT_EQ(F.HP->Percent, C.WantEvents ? C.WantHP / 100.f : 1.f);
        EXPECT_EQ(F.HP->HPCollider->enabled(), C.WantHP > 0);
    }
}

TEST_F(HealthTest, HealsAndHurtsFollowTheLifeRules) {
    Fighter F = A.AddFighter(1, {0, 0}, 100);
    Recorder R(*F.HP);
    F.HP->DeltaHP(10, 1); // full: nothing
    F.HP->DeltaHP(0, 1);  // full: nothing
    EXPECT_TRUE(R.Changes.empty());

    // Brings HP to 95, so that the heal after it has only 5 to restore.
    F.HP->DeltaHP(-5, 2);
    F.HP->DeltaHP(10, 1); // 95 + 10 is capped at 100, the event carries +10
    EXPECT_EQ(F.HP->HP, 100);
    ASSERT_EQ(R.Changes.size(), 2u);
    EXPECT_EQ(R.Changes[1], (Change{100, 100, 10, 1}));

    F.HP->DeltaHP(-1000, 3);
    F.HP->DeltaHP(-10, 4); // dead: cannot be hurt again
    EXPECT_EQ(F.HP->HP, 0);
    // The third event is the lethal -1000; the blow at 0 HP adds none.
    EXPECT_EQ(R.Changes.size(), 3u);
    EXPECT_FALSE(F.HP->HPCollider->enabled());

    F.HP->Revive();
    EXPECT_EQ(F.HP->HP, 100);
    EXPECT_TRUE(F.HP->HPCollider->enabled());
    // A revival is announced with a zero delta and instigator -1, which is no fighter's number.
    EXPECT_EQ(R.Changes.back(), (Change{100, 100, 0, -1}));
}

TEST_F(HealthTest, FriendlyFireAndADisabledHealthAreRespected) {
    Fighter F = A.AddFighter(3, {0, 0});
    Recorder R(*F.HP);
    // The instigator equals the fighter's own number, 3, and friendly fire is off, which together
    // spare it.
    F.HP->TakeDamage(*MakeDamage(A, -10, 3, false)); // its own team's trap: spared
    EXPECT_EQ(F.HP->HP, 100);
    F.HP->TakeDamage(*MakeDamage(A, -10, 3, true)); // its own explosion: hurt
    EXPECT_EQ(F.HP->HP, 90);
    F.HP->TakeDamage(*MakeDamage(A, -10, 4, false)); // someone else's trap
    EXPECT_EQ(F.HP->HP, 80);
    F.HP->SetEnabled(false);
    // Another fighter's hit with friendly fire on, so only the disabled component can be what
    // stops it.
    F.HP->TakeDamage(*MakeDamage(A, -10, 4, true));
    EXPECT_EQ(F.HP->HP, 80);
    // The two hits that landed; the spared one and the one on the disabled health raise nothing.
    EXPECT_EQ(R.Changes.size(), 2u);
}

TEST_F(HealthTest, ContactHurtsThroughTheTriggerAndDeathIsAnnouncedOnce) {
    Fighter F = A.AddFighter(1, {0, 0}, 25);
    int Deaths = 0;
    int Killer = -1;
    engine::Connection C = F.HP->EventOnChange.Add([&](int HP, int, int, int I) {
        if (HP <= 0) {
            ++Deaths;
            Killer = I;
        }
    });
    // At one hit each, 25 HP falls to 15, 5 and 0, and the fourth object meets a dead fighter. A
    // second event at 0 HP would raise Deaths to 2.
    for (int I = 0; I < 4; ++I) {
        Orb::Damage* D = MakeDamage(A, -10, 5, true);
        auto* Body = D->gameObject().AddComponent<engine::Rigidbody2D>();
        Body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        D->gameObject().AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        // Moved into the fighter only once body and trigger are set up; the steps that follow let
        // physics report the overlap.
        D->gameObject().transform().SetPosition({0.2f, 0, 0});
        A.Step(2);
    }
    EXPECT_EQ(F.HP->HP, 0);
    EXPECT_EQ(Deaths, 1);
    EXPECT_EQ(Killer, 5);
}

TEST_F(HealthTest, ImpulsePushesTheVictimAwayFromTheHit) {
    Fighter F = A.AddFighter(1, {0, 0});
    Orb::Damage* D = MakeDamage(A, -1, 2, true);
    D->bApplyImpulse = true;
    D->transform().SetPosition({-3, 0, 0});
    F.HP->TakeDamage(*D);
    // The push runs from the damage to the victim: from (-3, 0) to the origin, normalised, is (1,
    // 0).
    EXPECT_NEAR(F.Move->ImpulseDirection.x, 1.f, 1e-5f);
    EXPECT_NEAR(F.Move->ImpulseDirection.y, 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(F.Move->ImpulseSpeed, 35.f);
    EXPECT_FLOAT_EQ(F.Move->ImpulseRemainedTime, 0.15f);
}

TEST_F(HealthTest, DamageNumbersCycleThroughEightDirectionsAndHealsShowAPlus) {
    // Enough HP to outlive nine hits, which leave 991.
    Fighter F = A.AddFighter(1, {0, 0}, 1000);
    for (int I = 0; I < 9; ++I) {
        F.HP->DeltaHP(-1, 2);
    }
    // The index keeps counting past 8; only the direction wraps, so number 8 flies straight up
    // like number 0.
    EXPECT_EQ(F.HP->DirectionIndex, 9);
    const std::vector<engine::GameObject*> Numbers = A.InUse(Orb::WeaponPoolObjects::DamageNumberTag);
    ASSERT_EQ(Numbers.size(), 9u);
    A.StepSeconds(0.8f);
    // Number k flew toward clock direction k mod 8, clockwise from straight up.
    const auto Offset = [](engine::GameObject* N) {
        return N->GetComponent<Orb::DamageVisual>()->TweenTransform->transform().LocalPosition();
    };
    EXPECT_NEAR(Offset(Numbers[0]).y, 140, 1e-2);
    EXPECT_NEAR(Offset(Numbers[2]).x, 140, 1e-2);
    EXPECT_NEAR(Offset(Numbers[4]).y, -140, 1e-2);
    EXPECT_NEAR(Offset(Numbers[6]).x, -140, 1e-2);
    EXPECT_NEAR(Offset(Numbers[8]).y, 140, 1e-2);

    // Only 9 HP are missing, yet the label below reads +10: it shows the requested heal, not the
    // part that fitted.
    F.HP->DeltaHP(10, 1);
    EXPECT_EQ(F.HP->DirectionIndex, 9); // heals do not take a direction
    const auto* Label = A.InUse(Orb::WeaponPoolObjects::DamageNumberTag)
                            .back()
                            ->GetComponentInChildren<engine::TextRenderer>();
    ASSERT_NE(Label, nullptr);
    EXPECT_EQ(Label->text, "+10");
}

TEST_F(HealthTest, OnlyTheLocalPlayerFeelsAndSeesItsHurt) {
    auto Volume = A.Eng.CreateObject("PostProcess");
    Volume->AddComponent<engine::PostProcessVolume>()->AddEffect(engine::PostProcessEffect::kVignette);
    Volume->AddComponent<Lumo::PostProcessEffects>();
    struct Haptics : engine::IHapticsService {
        int Pulses = 0;
        void Play(engine::HapticStrength) override { ++Pulses; }
    };
    // The test keeps its own share of the service so that it can read the pulse count after
    // handing it to the platform.
    auto Pad = std::make_shared<Haptics>();
    engine::Platform::Get().haptics = Pad;
    A.StepSeconds(1);

    Fighter Bot = A.AddFighter(1, {0, 0});
    // UID 0 marks the local player, whose hurt is felt; the bot's is not, even with the player as
    // instigator.
    Fighter Player = A.AddFighter(0, {3, 0});
    auto Vignette =
        Volume->GetComponent<engine::PostProcessVolume>()->Find(engine::PostProcessEffect::kVignette);
    Bot.HP->DeltaHP(-5, 0);
    A.Step();
    EXPECT_EQ(Pad->Pulses, 0);
    EXPECT_FALSE(Vignette->active);

    Player.HP->DeltaHP(-5, 1);
    A.Step(5);
    EXPECT_EQ(Pad->Pulses, 1);
    EXPECT_TRUE(Vignette->active);
    EXPECT_GT(Vignette->intensity, 0.f);
    A.StepSeconds(0.5f);
    EXPECT_FALSE(Vignette->active);
    EXPECT_FLOAT_EQ(Vignette->intensity, 0.f);
    // The platform object is global, so the counting service must be removed before another test
    // runs.
    engine::Platform::Get().Reset();
}

TEST_F(HealthTest, BadSetUpIsLoggedWithTheGameTexts) {
    // Must exist before the component is added, since that is when the missing collider is logged.
    engine::LogCapture Log;
    engine::GameObject* Bare = A.Eng.CreateObject("NoCollider");
    Orb::Health* H = Bare->AddComponent<Orb::Health>();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Health! Something went wrong here!"));
    // No form: the maximum falls back to 1.
    H->MaxHP = H->GetMaxHealth();
    EXPECT_EQ(H->MaxHP, 1);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Something went wrong with HP init! 0"));
    H->Revive();
    H->DeltaHP(-3, 1); // no owner, no collider: still counts
    // Revive fills HP to the fallback maximum of 1, and -3 then clamps it to 0.
    EXPECT_EQ(H->HP, 0);
}

} // namespace
