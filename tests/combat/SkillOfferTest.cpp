// The level-up offer: weighted draws without repeats, filtered by unlock level, times taken,
// forbidden skills and the active-skill limit; and the offer a fighter gets from the engine's seed.

#include "combat/actors/SkillOffer.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/FSkill.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/combat/FighterArena.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orb::test {
namespace {

// Hand-made catalogues are drawn from with seeded generators, often hundreds of times, so that
// rules about chance become checks on what turns up and how often. The later tests repeat this on
// fighters in an arena with the shipped catalogue, where the filters come from the fighter's own
// state and the randomness from the engine. The last ones follow a choice from the experience that
// earns it to the skill table where the pick is counted.
FSkill Skill(std::string UID, int Weight, int UnlockLevel = 0, int MaxAmount = 1,
             FSkill::EType Type = FSkill::EType::A) {
    FSkill S;
    S.UID = std::move(UID);
    S.Weight = Weight;
    S.UnlockLevel = UnlockLevel;
    S.MaxAmount = MaxAmount;
    S.Type = Type;
    // Derived from the type, so a test skill cannot be active by one field and passive by the
    // other. The default type A gives a passive skill.
    S.bActive = Type == FSkill::EType::D;
    return S;
}

AllSkillsSO Catalogue(std::vector<FSkill> Skills) {
    AllSkillsSO C;
    C.Skills = std::move(Skills);
    // Has to follow the filling of the list. Duplicates are reported while the catalogue is built,
    // so a test that checks for that message must start its log capture first.
    C.OnEnable();
    return C;
}

struct OfferCase {
    const char* Name;
    std::vector<FSkill> Skills;
    int Amount;
    int Level;
    // How often each skill has already been taken, compared with its MaxAmount.
    std::map<std::string, int> Owned;
    std::vector<std::string> Except;
    // Passed on its own and not counted from Owned, so a case can fill the active-skill limit
    // without listing any owned skill.
    int ActiveOwned;
    // Every offer has this many skills, all from Allowed, and over the seeds each of Allowed shows up.
    size_t Size;
    std::set<std::string> Allowed;
};

TEST(SkillOfferTest, TheDrawFollowsTheFilters) {
    using T = FSkill::EType;
    const std::vector<FSkill> Mixed = {Skill("A", 5), Skill("B", 10), Skill("C", 1), Skill("D", 3),
                                       Skill("E", 7)};
    // Several cases come in pairs around a limit. A skill unlocked at level 5 is out at level 4
    // and in at 5, so the level itself counts as reached. Four active skills close the offer to
    // another one, three do not. Where fewer candidates remain than were asked for, the offer is
    // simply shorter: three asked from a list of two gives two.
    const OfferCase Cases[] = {
        {"no repeats", Mixed, 3, 0, {}, {}, 0, 3, {"A", "B", "C", "D", "E"}},
        {"all of a short list", {Skill("A", 5), Skill("B", 10)}, 3, 0, {}, {}, 0, 2, {"A", "B"}},
        {"unlock level not reached", {Skill("EARLY", 5), Skill("LATE", 5, 5)}, 3, 4, {}, {}, 0, 1, {"EARLY"}},
        {"unlock level reached",
         {Skill("EARLY", 5), Skill("LATE", 5, 5)},
         3,
         5,
         {},
         {},
         0,
         2,
         {"EARLY", "LATE"}},
        {"a negative level ignores unlocking", {Skill("LATE", 5, 50)}, 3, -1, {}, {}, 0, 1, {"LATE"}},
        {"maximum amount reached",
         {Skill("TWICE", 5, 0, 2), Skill("OTHER", 5)},
         3,
         0,
         {{"TWICE", 2}},
         {},
         0,
         1,
         {"OTHER"}},
        {"below the maximum amount",
         {Skill("TWICE", 5, 0, 2), Skill("OTHER", 5)},
         3,
         0,
         {{"TWICE", 1}},
         {},
         0,
         2,
         {"TWICE", "OTHER"}},
        {"forbidden", Mixed, 3, 0, {}, {"B", "E"}, 0, 3, {"A", "C", "D"}},
        {"active-skill limit full",
         {Skill("DASH", 10, 0, 1, T::D), Skill("UP", 5)},
         3,
         0,
         {},
         {},
         4,
         1,
         {"UP"}},
        {"active-skill limit not full",
         {Skill("DASH", 10, 0, 1, T::D), Skill("UP", 5)},
         3,
         0,
         {},
         {},
         3,
         2,
         {"DASH", "UP"}},
        {"zero weight is never offered", {Skill("NONE", 0), Skill("UP", 5)}, 3, 0, {}, {}, 0, 1, {"UP"}},
        {"amount below one", Mixed, 0, 0, {}, {}, 0, 0, {}},
        {"everything filtered out", {Skill("LATE", 5, 9)}, 3, 1, {}, {}, 0, 0, {}},
        {"no catalogue", {}, 3, 0, {}, {}, 0, 0, {}},
        {"one of two", {Skill("A", 5), Skill("B", 10)}, 1, 0, {}, {}, 0, 1, {"A", "B"}},
    };
    for (const OfferCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        engine::LogCapture Log;
        const AllSkillsSO C = Catalogue(Case.Skills);
        std::set<std::string> Seen;
        // Many seeds are needed for the rare skills: C has weight 1 out of a total of 26 in the
        // mixed list. A new generator for each seed keeps every draw repeatable on its own.
        for (uint64_t Seed = 1; Seed <= 200; ++Seed) {
            engine::Random Rng(Seed);
            const std::vector<FSkill> Offer =
                C.GetRandom(Case.Amount, Case.Level, Case.Owned, Case.Except, Case.ActiveOwned, Rng);
            // Stops at the first offer of the wrong size, so the same failure is not repeated for
            // the remaining seeds.
            ASSERT_EQ(Offer.size(), Case.Size);
            std::set<std::string> InOffer;
            for (const FSkill& S : Offer) {
                EXPECT_TRUE(Case.Allowed.count(S.UID)) << S.UID;
                EXPECT_TRUE(InOffer.insert(S.UID).second) << "repeated " << S.UID;
                Seen.insert(S.UID);
            }
        }
        // Equality works both ways: the loop has already ruled out skills that are not allowed,
        // and this catches an allowed one that never came up.
        EXPECT_EQ(Seen, Case.Allowed);
    }
}

TEST(SkillOfferTest, TheFirstCandidateHasOneChanceMoreThanItsWeight) {
    // Weights 5 and 10: r in 0..15, the first wins for r in 0..5 (6 of 16), the second for 10 of 16.
    const AllSkillsSO C = Catalogue({Skill("FIVE", 5), Skill("TEN", 10)});
    engine::Random Rng(7);
    constexpr int kDraws = 32000;
    int FirstIsFive = 0;
    for (int I = 0; I < kDraws; ++I) {
        // Both skills are in every offer, so only their order tells which one won the first draw.
        const std::vector<FSkill> Offer = C.GetRandom(2, 0, {}, {}, 0, Rng);
        ASSERT_EQ(Offer.size(), 2u);
        FirstIsFive += Offer[0].UID == "FIVE" ? 1 : 0;
    }
    // Plain weights would give 5 / 15 = 0.333 instead of 0.375, well outside the tolerance. The
    // random spread over 32000 draws is about 0.003, so 0.01 leaves room for chance.
    EXPECT_NEAR(static_cast<double>(FirstIsFive) / kDraws, 6.0 / 16.0, 0.01);
}

TEST(SkillOfferTest, AZeroWeightWarnsAndADuplicateKeepsTheFirst) {
    engine::LogCapture Log;
    AllSkillsSO C = Catalogue({Skill("SAME", 5), Skill("SAME", 9), Skill("NONE", 0)});
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Duplicated Skill! SAME"));
    ASSERT_NE(C.Get("SAME"), nullptr);
    // The weight tells the two apart: 5 belongs to the first entry and 9 to the second.
    EXPECT_EQ(C.Get("SAME")->Weight, 5);
    EXPECT_EQ(C.Get(""), nullptr);
    engine::Random Rng(1);
    (void)C.GetRandom(3, 0, {}, {}, 0, Rng);
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Warning, "Skill Weight is ZERO! -> Ignore skill NONE"));
}

// Adds nothing to the arena, but gives these tests a suite name of their own, since one suite
// cannot mix TEST and TEST_F.
class FighterSkillOfferTest : public FighterArena {};

TEST_F(FighterSkillOfferTest, AFightersOfferComesFromItsOwnStateAndTheEnginesSeed) {
    PlayerController& Player = SpawnPlayer();
    // At the first level no active skill is unlocked in the shipped catalogue.
    for (int I = 0; I < 50; ++I) {
        for (const FSkill& S : SkillOfferFor(Player)) {
            EXPECT_FALSE(S.bActive) << S.UID;
            EXPECT_LE(S.UnlockLevel, Player.Pawn->CurrentLevel());
        }
    }
    // Forbidden and maxed-out skills stay out; at most three, never repeated.
    Player.ForbiddenSkills = {"DAMAGE_UP", "SPEED_UP"};
    // Writes the times taken directly instead of picking five times. The check below relies on the
    // shipped maximum for this skill being no higher than 5.
    Player.SkillsTable["MAX_HP_UP"] = 5;
    for (int I = 0; I < 50; ++I) {
        const std::vector<FSkill> Offer = SkillOfferFor(Player);
        // With three skills shut out, the catalogue still has to hold at least three others that
        // are open at the first level.
        ASSERT_EQ(Offer.size(), 3u);
        std::set<std::string> UIDs;
        for (const FSkill& S : Offer) {
            UIDs.insert(S.UID);
            EXPECT_NE(S.UID, "DAMAGE_UP");
            EXPECT_NE(S.UID, "SPEED_UP");
            EXPECT_NE(S.UID, "MAX_HP_UP");
        }
        EXPECT_EQ(UIDs.size(), 3u);
    }
    // The same engine seed gives the same offer.
    auto OfferAfterSeed = [&](uint64_t Seed) {
        // The engine's generator is shared, so no frame may run between seeding and drawing: any
        // other draw would shift the offers.
        eng().random().Seed(Seed);
        std::vector<std::string> UIDs;
        for (int I = 0; I < 5; ++I) {
            for (const FSkill& S : SkillOfferFor(Player)) {
                UIDs.push_back(S.UID);
            }
        }
        return UIDs;
    };
    EXPECT_EQ(OfferAfterSeed(42), OfferAfterSeed(42));
    // A single offer could match by chance under two seeds. Five offers in a row, 15 skills with
    // their order, make that very unlikely.
    EXPECT_NE(OfferAfterSeed(42), OfferAfterSeed(43));
}

TEST_F(FighterSkillOfferTest, EachLevelEarnsAChoiceAndABotPicksAtOnce) {
    AIController& Bot = SpawnBot(1);
    const int Before = Bot.Pawn->CurrentLevel();
    const int Gained = Bot.AddXP(1000, {});
    ASSERT_GT(Gained, 1);
    EXPECT_EQ(Bot.Pawn->CurrentLevel(), Before + Gained);
    // No frame has been stepped since the experience was added, so the bot made all its picks
    // inside AddXP.
    EXPECT_EQ(Bot.UnselectedSkills, 0);
    int Taken = 0;
    for (const auto& [UID, Count] : Bot.SkillsTable) {
        // Sums the counts and not the entries, because a skill may be taken more than once: two of
        // one and one of another make three picks.
        Taken += Count;
    }
    // Level-up skills of the level table may come on top of the choices.
    EXPECT_GE(Taken, Gained);
}

TEST_F(FighterSkillOfferTest, APickWithoutAChoiceLeftTakesNothing) {
    PlayerController& Player = SpawnPlayer();
    const FSkill* Up = Configs::GetSkill("DAMAGE_UP");
    ASSERT_NE(Up, nullptr);
    Player.OnSkillSelected(Up);
    // The counter stays at 0 and does not drop to -1, which would swallow the next earned choice.
    EXPECT_EQ(Player.UnselectedSkills, 0);
    // Uses count, because the index operator would create the entry whose absence is being
    // checked.
    EXPECT_EQ(Player.SkillsTable.count("DAMAGE_UP"), 0u);
    Player.UnselectedSkills = 1;
    Player.OnSkillSelected(nullptr);
    // A null pick is ignored and the choice is kept, so the valid pick that follows can still
    // spend it.
    EXPECT_EQ(Player.UnselectedSkills, 1);
    Player.OnSkillSelected(Up);
    EXPECT_EQ(Player.UnselectedSkills, 0);
    EXPECT_EQ(Player.SkillsTable["DAMAGE_UP"], 1);
}

} // namespace
} // namespace Orb::test
