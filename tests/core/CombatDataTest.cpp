// Combat records and their shipped content: parsing, look-ups, the skill offer draw and the quick match
// difficulty choice.

#include "combat/actors/CombatContentChecks.h"
#include "combat/actors/FEffect.h"
#include "combat/actors/FGun.h"
#include "combat/actors/FSkill.h"
#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/BossDuelConfigSO.h"
#include "combat/modes/ModeContentChecks.h"
#include "combat/modes/QuickMatchConfigSO.h"
#include "core/ConfigAssets.h"
#include "core/JsonDateTime.h"
#include "core/Persistence.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "meta/GachaConfigSO.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/MetaContentChecks.h"
#include "meta/SalesSO.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;
using namespace Orb;

// Fixture for tests that read through ConfigAssets. Its cache is static, so an asset loaded in one
// test, or a failure remembered there, would otherwise still be in place for the next one.
class CombatDataTest : public ::testing::Test {
protected:
    // Resetting on entry as well as on exit keeps a test independent of whatever another suite
    // left in the cache.
    void SetUp() override { ConfigAssets::Reset(); }
    void TearDown() override { ConfigAssets::Reset(); }
};

// Parses one content file through ConfigAssets::Parse, outside the shared cache, and records a
// failure with the file's name and error text. EXPECT does not stop the test, so the result can be
// null; tests that store it assert on it before dereferencing.
template <class T> std::shared_ptr<T> Shipped(const std::string& Name) {
    std::string Error;
    auto Asset = ConfigAssets::Parse<T>(ConfigAssets::ContentDir(), Name, Error);
    EXPECT_TRUE(Asset) << Name << ": " << Error;
    return Asset;
}

// The asset type is a template argument, so each file name is paired with a lambda that fixes the
// type and leaves the loop one uniform callable. A new content file needs its own entry here to be
// covered.
TEST_F(CombatDataTest, EveryShippedFileParsesWithoutErrors) {
    const std::vector<std::pair<std::string, std::function<bool()>>> Files = {
        {"AllEffects", [] { return Shipped<EffectsConfigSO>("AllEffects") != nullptr; }},
        {"AllSkills", [] { return Shipped<AllSkillsSO>("AllSkills") != nullptr; }},
        {"AllGuns", [] { return Shipped<GunsSO>("AllGuns") != nullptr; }},
        {"AllProjectiles", [] { return Shipped<ProjectilesSO>("AllProjectiles") != nullptr; }},
        {"QuickMatchConfig", [] { return Shipped<QuickMatchConfigSO>("QuickMatchConfig") != nullptr; }},
        {"QM_Easy", [] { return Shipped<QuickMatchCombatSettingsSO>("QM_Easy") != nullptr; }},
        {"QM_Medium", [] { return Shipped<QuickMatchCombatSettingsSO>("QM_Medium") != nullptr; }},
        {"QM_Hard", [] { return Shipped<QuickMatchCombatSettingsSO>("QM_Hard") != nullptr; }},
        {"QM_VeryHard", [] { return Shipped<QuickMatchCombatSettingsSO>("QM_VeryHard") != nullptr; }},
        {"ArcadeConfig", [] { return Shipped<ArcadeConfigSO>("ArcadeConfig") != nullptr; }},
        {"Arcade_Stage_Easy", [] { return Shipped<ArcadeCombatSettingsSO>("Arcade_Stage_Easy") != nullptr; }},
        {"Arcade_Stage_Medium",
         [] { return Shipped<ArcadeCombatSettingsSO>("Arcade_Stage_Medium") != nullptr; }},
        {"Arcade_Stage_Hard", [] { return Shipped<ArcadeCombatSettingsSO>("Arcade_Stage_Hard") != nullptr; }},
        {"Arcade_Boss_1", [] { return Shipped<BossDuelCombatSettingsSO>("Arcade_Boss_1") != nullptr; }},
        {"Arcade_Boss_2", [] { return Shipped<BossDuelCombatSettingsSO>("Arcade_Boss_2") != nullptr; }},
        {"BossDuelConfig", [] { return Shipped<BossDuelConfigSO>("BossDuelConfig") != nullptr; }},
        {"BossDuel_Settings",
         [] { return Shipped<BossDuelCombatSettingsSO>("BossDuel_Settings") != nullptr; }},
        {"LootBoxes", [] { return Shipped<LootBoxConfigSO>("LootBoxes") != nullptr; }},
        {"LootBoxGacha", [] { return Shipped<GachaConfigSO>("LootBoxGacha") != nullptr; }},
        {"DailyDeals", [] { return Shipped<GachaConfigSO>("DailyDeals") != nullptr; }},
        {"AllSales", [] { return Shipped<SalesSO>("AllSales") != nullptr; }},
    };
    for (const auto& [Name, Parse] : Files) {
        // A fresh capture for each file ties the counts to that file. Parsing can succeed and
        // still log something, for example about a reference that does not resolve, so both levels
        // must stay at zero.
        LogCapture Capture;
        EXPECT_TRUE(Parse()) << Name;
        EXPECT_EQ(Capture.CountAt(LogLevel::Error), 0u) << Name;
        EXPECT_EQ(Capture.CountAt(LogLevel::Warning), 0u) << Name;
    }
}

// Form UIDs of the shipped evolution grid; the starting form when there is none yet.
std::set<std::string> ShippedForms() {
    // Works on the raw JSON instead of a typed config, so it needs only the AllForms list and the
    // Unit.UID inside each entry.
    std::set<std::string> Forms;
    Json J;
    std::string Error;
    // An unreadable file is not reported from here: Error is dropped and the set ends up holding
    // just the starting form.
    if (ConfigAssets::ReadJson(ConfigAssets::FileOf(ConfigAssets::ContentDir(), "EvolutionConfig"), J,
                               Error)) {
        for (const auto& F : J.value("AllForms", Json::array())) {
            if (F.contains("Unit")) {
                Forms.insert(F["Unit"].value("UID", std::string()));
            }
        }
    }
    // Inserted whether or not the grid was read. The set ignores the duplicate when the grid
    // already names it.
    Forms.insert("WOLF_1");
    return Forms;
}

// Runs the validators of the combat and meta features over the shipped assets. The catalogues are
// loaded first because the later checks resolve skill, effect and reward UIDs against them.
TEST_F(CombatDataTest, ShippedContentPassesItsChecks) {
    auto Effects = Shipped<EffectsConfigSO>("AllEffects");
    auto Skills = Shipped<AllSkillsSO>("AllSkills");
    auto Guns = Shipped<GunsSO>("AllGuns");
    auto Projectiles = Shipped<ProjectilesSO>("AllProjectiles");
    auto Boxes = Shipped<LootBoxConfigSO>("LootBoxes");
    // Fatal on purpose of control flow: the lines below dereference all five pointers.
    ASSERT_TRUE(Effects && Skills && Guns && Projectiles && Boxes);

    // The catalogues hold raw pointers to Effects and Skills, so the shared pointers above must
    // outlive C. The reward vocabulary is built from the loot boxes and the form UIDs.
    ContentChecks::CombatCatalogues C{Effects.get(), Skills.get(),
                                      ContentChecks::RewardVocabulary::From(Boxes.get(), ShippedForms())};
    std::vector<std::string> Problems;
    // Gathers the lines of every check before any is reported, so one run shows all the problems
    // and not just those of the first failing check.
    auto Add = [&Problems](std::vector<std::string> More) {
        Problems.insert(Problems.end(), More.begin(), More.end());
    };
    Add(ContentChecks::CheckEffects(*Effects, "AllEffects"));
    Add(ContentChecks::CheckSkills(*Skills, Effects.get(), "AllSkills"));
    Add(ContentChecks::CheckGuns(*Guns, Projectiles.get(), "AllGuns"));
    Add(ContentChecks::CheckProjectiles(*Projectiles, "AllProjectiles"));
    Add(ContentChecks::CheckQuickMatchConfig(*Shipped<QuickMatchConfigSO>("QuickMatchConfig"), C,
                                             "QuickMatchConfig"));
    Add(ContentChecks::CheckArcadeConfig(*Shipped<ArcadeConfigSO>("ArcadeConfig"), C, "ArcadeConfig"));
    Add(ContentChecks::CheckBossDuelConfig(*Shipped<BossDuelConfigSO>("BossDuelConfig"), C,
                                           "BossDuelConfig"));
    Add(ContentChecks::CheckLootBoxes(*Boxes, C.Rewards, "LootBoxes"));
    // The draw tables are reached through the loot box asset's own reference, so this checks the
    // tables that LootBoxes really points to.
    Add(ContentChecks::CheckGacha(*Boxes->GACHAData, C.Rewards, "LootBoxGacha"));
    Add(ContentChecks::CheckDailyDeals(*Shipped<GachaConfigSO>("DailyDeals"), C.Rewards, "DailyDeals"));
    Add(ContentChecks::CheckSales(*Shipped<SalesSO>("AllSales"), C.Rewards, "AllSales"));
    // One failure per line keeps each problem separate in the test output.
    for (const std::string& P : Problems) {
        ADD_FAILURE() << P;
    }

    // At least ten passive skills beside the six active ones.
    int Passive = 0;
    for (const FSkill& S : Skills->Skills) {
        Passive += S.bActive ? 0 : 1;
    }
    EXPECT_GE(Passive, 10);
}

// Feeds the validators small hand-made catalogues with known mistakes and looks for the matching
// line. It is the counterpart of the shipped content test, which would also pass if a validator
// reported nothing at all.
TEST_F(CombatDataTest, ChecksReportBrokenReferences) {
    EffectsConfigSO Effects;
    // Known is well formed. Each of the others breaks one rule: an ImplUID that does not exist,
    // one value where MAXHP_MF needs two, and a SPEED_MF factor of 0.
    Effects.Data = {FEffect{.UID = "Known", .ImplUID = "DMG_MF", .FVals = {1.2f}},
                    FEffect{.UID = "BadKey", .ImplUID = "NOPE"},
                    FEffect{.UID = "OneValue", .ImplUID = "MAXHP_MF", .FVals = {1}},
                    FEffect{.UID = "ZeroFactor", .ImplUID = "SPEED_MF", .FVals = {0}}};
    // ConfigAssets calls OnEnable on the assets it loads. Assets built in code skip that path, so
    // the test calls it before the catalogue is used for look-ups.
    Effects.OnEnable();
    AllSkillsSO Skills;
    // Two mistakes in one record set: the effect Ghost is not among the effects above, and no
    // skill has the UID DASH, which the check requires.
    Skills.Skills = {FSkill{.UID = "S",
                            .MaxAmount = 1,
                            .Sprite = "T",
                            .Effects = {FEffect{.UID = "Ghost", .ImplUID = "ADD_XP", .FVals = {1}}}}};
    Skills.OnEnable();
    GunsSO Guns;
    Guns.Data = {FGun{.ID = "MELEE_GUN", .FireCooldown = 1, .Shots = {FShotData{.BulletUID = "Missing"}}}};
    // Left empty, so the projectile named by the gun above cannot be found.
    ProjectilesSO Projectiles;

    // Matches a fragment and not the whole line, so the tests depend on the part that identifies
    // the problem and not on the prefix.
    auto Has = [](const std::vector<std::string>& Lines, const std::string& Part) {
        for (const auto& L : Lines) {
            if (L.find(Part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    const auto EffectProblems = ContentChecks::CheckEffects(Effects, "E");
    EXPECT_TRUE(Has(EffectProblems, "BadKey has unknown ImplUID"));
    EXPECT_TRUE(Has(EffectProblems, "OneValue (MAXHP_MF) needs two values"));
    EXPECT_TRUE(Has(EffectProblems, "ZeroFactor (SPEED_MF) must not have the factor 0"));
    // Reports something absent: no entry of the catalogue is called Experience, so a check that
    // only looked at existing entries would miss it.
    EXPECT_TRUE(Has(EffectProblems, "the effect Experience is missing"));
    // The control case. A validator that complained about every entry would pass the expectations
    // above and fail here.
    EXPECT_FALSE(Has(EffectProblems, "effect Known"));

    const auto SkillProblems = ContentChecks::CheckSkills(Skills, &Effects, "K");
    EXPECT_TRUE(Has(SkillProblems, "effect Ghost is not in the effects catalogue"));
    EXPECT_TRUE(Has(SkillProblems, "the active skill DASH is missing"));

    EXPECT_TRUE(Has(ContentChecks::CheckGuns(Guns, &Projectiles, "G"), "shoots unknown projectile Missing"));

    // SceneNames is not set, and that is the first problem expected below.
    QuickMatchCombatSettingsSO Settings;
    Settings.MatchTimeSec = 100;
    Settings.ActiveMaxPlayers = {4, 6};
    Settings.ForbiddenSkillsForAI = {"NO_SUCH_SKILL"};
    // GOLD has a valid reward type but an unknown resource UID. CAT_9 is unknown because the
    // vocabulary below contains only WOLF_1.
    Settings.CombatReward = {Lumo::Item("Resource", "GOLD", 1, 2), Lumo::Item("EvoForm", "CAT_9", 1, 2)};
    ContentChecks::CombatCatalogues C{&Effects, &Skills, ContentChecks::RewardVocabulary{{"WOLF_1"}, {}}};
    const auto SettingProblems = ContentChecks::CheckCombatSettings(Settings, C, "QM");
    EXPECT_TRUE(Has(SettingProblems, "SceneNames is empty"));
    EXPECT_TRUE(Has(SettingProblems, "unknown skill NO_SUCH_SKILL"));
    EXPECT_TRUE(Has(SettingProblems, "Resource/GOLD is not one of the resources"));
    EXPECT_TRUE(Has(SettingProblems, "EvoForm/CAT_9 names no evolution form"));
}

// Look-ups return a pointer to a record, or null when the ID is empty or unknown, so callers have
// to test the result.
TEST_F(CombatDataTest, GunAndProjectileLookupsTakeTheFirstMatch) {
    GunsSO Guns;
    // A appears twice, with cooldowns 1 and 3. Reading 1 back shows that the earlier record wins.
    Guns.Data = {FGun{.ID = "A", .FireCooldown = 1}, FGun{.ID = "B", .FireCooldown = 2},
                 FGun{.ID = "A", .FireCooldown = 3}};
    ASSERT_NE(Guns.GetGun("A"), nullptr);
    EXPECT_EQ(Guns.GetGun("A")->FireCooldown, 1);
    EXPECT_EQ(Guns.GetGun("B")->FireCooldown, 2);
    EXPECT_EQ(Guns.GetGun(""), nullptr);
    EXPECT_EQ(Guns.GetGun("C"), nullptr);

    ProjectilesSO Projectiles;
    // The same rule for projectiles: of the damages -5 and -9 the first one is returned.
    Projectiles.AllProjectiles = {FProjectile{.UID = "P", .Damage = -5},
                                  FProjectile{.UID = "P", .Damage = -9}};
    ASSERT_NE(Projectiles.GetProjectile("P"), nullptr);
    EXPECT_EQ(Projectiles.GetProjectile("P")->Damage, -5);
    EXPECT_EQ(Projectiles.GetProjectile(""), nullptr);

    // NoWeapon needs no catalogue. It makes a complete gun with one shot, so code that reads
    // Shots[0] also works on the unarmed stand-by.
    const FGun StandBy = FGun::NoWeapon();
    EXPECT_EQ(StandBy.ID, "NONE");
    EXPECT_EQ(StandBy.FireCooldown, 5);
    ASSERT_EQ(StandBy.Shots.size(), 1u);
    EXPECT_EQ(StandBy.Shots[0].BulletUID, "NoWeapon");
}

// Joins two shipped files: the melee gun's first shot must name a projectile that the projectile
// file contains.
TEST_F(CombatDataTest, ShippedMeleeGunNamesAnExistingProjectile) {
    auto Guns = Shipped<GunsSO>("AllGuns");
    auto Projectiles = Shipped<ProjectilesSO>("AllProjectiles");
    ASSERT_TRUE(Guns && Projectiles);
    const FGun* Melee = Guns->GetGun("MELEE_GUN");
    ASSERT_NE(Melee, nullptr);
    EXPECT_EQ(Melee->Type, FGun::EType::MELEE);
    // Must come before the next line, which indexes Shots[0] without a bounds check.
    ASSERT_FALSE(Melee->Shots.empty());
    EXPECT_NE(Projectiles->GetProjectile(Melee->Shots[0].BulletUID), nullptr);
}

// Writes records to JSON and reads them back, then covers the spellings the reader accepts for
// enumerations and those it refuses.
TEST_F(CombatDataTest, RecordsRoundTripAndReadEnumerationsByNameOrNumber) {
    FGun Gun{.ID = "SHOTGUN",
             .Type = FGun::EType::RANGE,
             .FireCooldown = 1.5f,
             .DamageMF = 2,
             .Shots = {FShotData{"Pellet", -15, true, 0.1f}, FShotData{"Pellet", 15, false, 0}}};
    const Json Written = Gun;
    EXPECT_EQ(Written["Type"], "RANGE");
    // ordered_json keeps insertion order, so this pins the order in which fields are written: ID
    // leads the record.
    EXPECT_EQ(Written.begin().key(), "ID");
    // Compares whole records, so a field that is written but not read back, or the other way
    // round, shows up here if its value differs from the default.
    EXPECT_EQ(Written.get<FGun>(), Gun);

    FSkill Skill{.UID = "DASH",
                 .Type = FSkill::EType::D,
                 .UnlockLevel = 2,
                 .Weight = 10,
                 .MaxAmount = 1,
                 .bActive = true,
                 .Cooldown = 6,
                 .Sprite = "T_SKILL_DASH",
                 .Effects = {FEffect{"Dash", "SPEED_MF", false, 1.5f, false, {3}, {}}}};
    EXPECT_EQ(Json(Skill).get<FSkill>(), Skill);

    // Enumerations are written by name but read by either spelling. The number 1 gives RANGE for a
    // gun, and 3 gives D for a skill.
    EXPECT_EQ(Json::parse(R"({"Type": 1})").get<FGun>().Type, FGun::EType::RANGE);
    EXPECT_EQ(Json::parse(R"({"Type": "C"})").get<FSkill>().Type, FSkill::EType::C);
    EXPECT_EQ(Json::parse(R"({"Type": 3})").get<FSkill>().Type, FSkill::EType::D);
    // An unknown name or a number outside the enumeration throws and does not fall back to a
    // default, so a typing error in a content file surfaces as a read error.
    EXPECT_THROW(Json::parse(R"({"Type": "LASER"})").get<FGun>(), nlohmann::ordered_json::exception);
    EXPECT_THROW(Json::parse(R"({"Type": 7})").get<FSkill>(), nlohmann::ordered_json::exception);

    // Missing fields keep their defaults.
    const FGun Sparse = Json::parse(R"({"ID": "X"})").get<FGun>();
    // The default is 1 and not 0, so a gun that omits DamageMF does not end up with a zero value
    // there.
    EXPECT_EQ(Sparse.DamageMF, 1);
    EXPECT_TRUE(Sparse.Shots.empty());
}

TEST_F(CombatDataTest, CataloguesKeepTheFirstOfRepeatedUIDs) {
    EffectsConfigSO Effects;
    Effects.Data = {FEffect{.UID = "Heal", .Duration = 1}, FEffect{.UID = "Heal", .Duration = 2}};
    AllSkillsSO Skills;
    Skills.Skills = {FSkill{.UID = "DASH", .Weight = 1}, FSkill{.UID = "DASH", .Weight = 2}};
    // Has to exist before the two OnEnable calls, because that is where the duplicates are logged.
    LogCapture Capture;
    Effects.OnEnable();
    Skills.OnEnable();
    EXPECT_TRUE(Capture.Contains(LogLevel::Error, "Duplicated effects UID! Heal"));
    EXPECT_TRUE(Capture.Contains(LogLevel::Error, "Duplicated Skill! DASH"));
    ASSERT_NE(Effects.Get("Heal"), nullptr);
    // The second Heal, with duration 2, is logged and ignored by the look-up. DASH behaves the
    // same way with weights 1 and 2.
    EXPECT_EQ(Effects.Get("Heal")->Duration, 1);
    EXPECT_EQ(Skills.Get("DASH")->Weight, 1);
    EXPECT_EQ(Effects.Get(""), nullptr);
    EXPECT_EQ(Skills.Get("NOPE"), nullptr);
}

TEST_F(CombatDataTest, ColoursFollowTheSkillType) {
    // Each list uses a different colour spelling: hex without alpha, an array of three channels,
    // an object naming a single channel, and hex with alpha.
    const Json J = Json::parse(R"({"AColors": ["#FF0000"], "BColors": [[0, 1, 0]], "CColors": [{"b": 0.5}],
                                   "DColors": ["#00000080"]})");
    const AllSkillsSO Skills = J.get<AllSkillsSO>();
    EXPECT_EQ(Skills.GetColors(FSkill::EType::A), Skills.AColors);
    // Type E has no list of its own and shares the colours of type A.
    EXPECT_EQ(Skills.GetColors(FSkill::EType::E), Skills.AColors);
    EXPECT_EQ(Skills.GetColors(FSkill::EType::B), Skills.BColors);
    EXPECT_EQ(Skills.GetColors(FSkill::EType::C), Skills.CColors);
    EXPECT_EQ(Skills.GetColors(FSkill::EType::D), Skills.DColors);
    EXPECT_EQ(Skills.AColors[0], (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Skills.BColors[0], (engine::Color{0, 1, 0, 1}));
    // Channels that the object leaves out become 1, so {"b": 0.5} reads as (1, 1, 0.5, 1).
    EXPECT_EQ(Skills.CColors[0], (engine::Color{1, 1, 0.5f, 1}));
    // The alpha byte 80 is hexadecimal, that is 128 of 255 or about 0.502. The tolerance absorbs
    // float rounding.
    EXPECT_NEAR(Skills.DColors[0].a, 128 / 255.f, 1e-6);
    EXPECT_THROW(Json::parse(R"({"AColors": ["red"]})").get<AllSkillsSO>(),
                 nlohmann::ordered_json::exception);
}

// Builds a skill for the draw tests. The defaults, unlock level 0 and a maximum of 9, keep those
// two filters out of the way unless a test sets them. bActive keeps the default of FSkill.
FSkill Skill(std::string UID, int Weight, FSkill::EType Type = FSkill::EType::A, int Unlock = 0,
             int Max = 9) {
    return FSkill{
        .UID = std::move(UID), .Type = Type, .UnlockLevel = Unlock, .Weight = Weight, .MaxAmount = Max};
}

// Reduces skills to their UIDs in the same order, which makes list comparisons check both content
// and order and keeps failure output short.
std::vector<std::string> UIDs(const std::vector<FSkill>& Skills) {
    std::vector<std::string> Out;
    for (const FSkill& S : Skills) {
        Out.push_back(S.UID);
    }
    return Out;
}

// Every filter has one catalogue entry that it alone can remove, so a wrong list points straight
// at the rule that failed.
TEST_F(CombatDataTest, CandidatesAreFilteredInCatalogueOrder) {
    AllSkillsSO Catalogue;
    // LOCKED opens at level 5, TAKEN may be owned twice, ACTIVE falls under the active limit
    // through its type D, ZERO has no weight, and FORBIDDEN is named in the call below.
    Catalogue.Skills = {Skill("FREE", 5),
                        Skill("LOCKED", 5, FSkill::EType::A, 5),
                        Skill("TAKEN", 5, FSkill::EType::B, 0, 2),
                        Skill("ACTIVE", 5, FSkill::EType::D),
                        Skill("ZERO", 0),
                        Skill("FORBIDDEN", 5)};
    struct Case {
        const char* Name;
        int Level;
        std::map<std::string, int> Owned;
        int OwnedActive;
        std::vector<std::string> Expected;
    };
    // The boundaries are inclusive: level 5 meets an unlock level of 5, owning 2 of 2 removes
    // TAKEN while 1 of 2 keeps it, and 4 owned active skills reach the catalogue's default limit
    // and remove ACTIVE. A level of -1 switches the unlock test off.
    const std::vector<Case> Cases = {
        {"level 4 keeps the level-5 skill out", 4, {}, 0, {"FREE", "TAKEN", "ACTIVE"}},
        {"level 5 unlocks it", 5, {}, 0, {"FREE", "LOCKED", "TAKEN", "ACTIVE"}},
        {"a negative level ignores unlocking", -1, {}, 0, {"FREE", "LOCKED", "TAKEN", "ACTIVE"}},
        {"taken MaxAmount times", 5, {{"TAKEN", 2}}, 0, {"FREE", "LOCKED", "ACTIVE"}},
        {"taken fewer times", 5, {{"TAKEN", 1}}, 0, {"FREE", "LOCKED", "TAKEN", "ACTIVE"}},
        {"active-skill limit reached", 5, {}, 4, {"FREE", "LOCKED", "TAKEN"}},
    };
    for (const Case& C : Cases) {
        LogCapture Capture;
        // FORBIDDEN is passed in each case and appears in no expected list.
        EXPECT_EQ(UIDs(Catalogue.GetSkillsForLevel(C.Level, C.Owned, {"FORBIDDEN"}, C.OwnedActive)),
                  C.Expected)
            << C.Name;
        // The warning is expected again for every case with a new capture, so it is given on each
        // call and not just the first.
        EXPECT_TRUE(Capture.Contains(LogLevel::Warning, "Skill Weight is ZERO! -> Ignore skill ZERO"))
            << C.Name;
    }
}

TEST_F(CombatDataTest, OfferHasNoRepeatsAndStopsWhenCandidatesRunOut) {
    AllSkillsSO Catalogue;
    Catalogue.Skills = {Skill("A", 5), Skill("B", 10)};
    // A fixed seed makes the run repeatable, while 50 rounds on one generator vary which skill
    // comes first.
    engine::Random Rng(7);
    for (int I = 0; I < 50; ++I) {
        const auto Offer = Catalogue.GetRandom(3, 1, {}, {}, 0, Rng);
        // Three skills are asked for but two exist, so the offer shrinks to 2 instead of repeating
        // one. The assertion is fatal because the next line indexes both.
        ASSERT_EQ(Offer.size(), 2u);
        EXPECT_NE(Offer[0].UID, Offer[1].UID);
    }
    // A count of zero or below gives an empty offer, and so does an empty catalogue, so callers
    // cannot rely on a first element.
    EXPECT_TRUE(Catalogue.GetRandom(0, 1, {}, {}, 0, Rng).empty());
    EXPECT_TRUE(Catalogue.GetRandom(-2, 1, {}, {}, 0, Rng).empty());
    EXPECT_TRUE(AllSkillsSO{}.GetRandom(3, 1, {}, {}, 0, Rng).empty());
}

TEST_F(CombatDataTest, FirstCandidateGetsOneExtraChance) {
    // Weights 5 and 10: the first is drawn first for r in 0..5, i.e. 6 chances in 16.
    AllSkillsSO Catalogue;
    Catalogue.Skills = {Skill("A", 5), Skill("B", 10)};
    engine::Random Rng(42);
    // With this many draws the share has a standard deviation of about 0.0027. The tolerance of
    // 0.015 is over five times that, yet still tells 6/16 = 0.375 from the plain weight ratio 5/15
    // = 0.333.
    constexpr int Draws = 32000;
    int FirstA = 0;
    for (int I = 0; I < Draws; ++I) {
        FirstA += Catalogue.GetRandom(1, 1, {}, {}, 0, Rng)[0].UID == "A" ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(FirstA) / Draws, 6.0 / 16.0, 0.015);
}

TEST_F(CombatDataTest, WeightedPickWalksTheRemainder) {
    // Every r in 0..TotalWeight maps to exactly one skill: [0..w1] -> first, then each weight in turn.
    const std::vector<FSkill> List = {Skill("A", 2), Skill("B", 3), Skill("C", 1)};
    std::map<std::string, int> Hits;
    engine::Random Rng(3);
    constexpr int Draws = 35000;
    for (int I = 0; I < Draws; ++I) {
        int Index = -1;
        const FSkill* S = AllSkillsSO::GetWeightedSkill(List, AllSkillsSO::GetTotalWeight(List), Rng, Index);
        ASSERT_NE(S, nullptr);
        // The result points into the given list and Index is its position there, so the list has
        // to stay alive and unchanged while the pointer is in use.
        EXPECT_EQ(S, &List[static_cast<size_t>(Index)]);
        ++Hits[S->UID];
    }
    EXPECT_NEAR(Hits["A"] / double(Draws), 3.0 / 7.0, 0.015);
    EXPECT_NEAR(Hits["B"] / double(Draws), 3.0 / 7.0, 0.015);
    EXPECT_NEAR(Hits["C"] / double(Draws), 1.0 / 7.0, 0.015);
    // Starts at 5 so the test can see that an empty list overwrites the index with -1 and does not
    // leave the old value behind.
    int Index = 5;
    EXPECT_EQ(AllSkillsSO::GetWeightedSkill({}, 0, Rng, Index), nullptr);
    EXPECT_EQ(Index, -1);
}

// Makes a config with four separate settings objects. They are all default, so the tests tell them
// apart by address; the references in Config share ownership and keep those addresses valid.
QuickMatchConfigSO FourLevels() {
    QuickMatchConfigSO Config;
    Config.Easy = ConfigRef<QuickMatchCombatSettingsSO>("E", std::make_shared<QuickMatchCombatSettingsSO>());
    Config.Medium =
        ConfigRef<QuickMatchCombatSettingsSO>("M", std::make_shared<QuickMatchCombatSettingsSO>());
    Config.Hard = ConfigRef<QuickMatchCombatSettingsSO>("H", std::make_shared<QuickMatchCombatSettingsSO>());
    Config.VeryHard =
        ConfigRef<QuickMatchCombatSettingsSO>("V", std::make_shared<QuickMatchCombatSettingsSO>());
    return Config;
}

TEST_F(CombatDataTest, QuickMatchDifficultyFollowsExperience) {
    const QuickMatchConfigSO Config = FourLevels();
    // Now is 09:00. The last battle was either at 00:05 on the same day or at 23:59 the day
    // before, only nine hours earlier, so a new day means a new calendar date and not 24 hours
    // passed.
    const engine::DateTime Now = engine::DateTime::FromCivil(2026, 3, 10, 9, 0, 0);
    const engine::DateTime EarlierToday = engine::DateTime::FromCivil(2026, 3, 10, 0, 5, 0);
    const engine::DateTime Yesterday = engine::DateTime::FromCivil(2026, 3, 9, 23, 59, 0);
    // Prev is the time of the previous battle; a default DateTime stands for none. Expected is the
    // letter of a difficulty in FourLevels().
    struct Case {
        const char* Name;
        float Total;
        float Today;
        engine::DateTime Prev;
        const char* Expected;
        bool bFlush;
    };
    // Up to 10 battles give Easy and up to 30 Medium. Beyond that, none today still gives Medium,
    // while 3 today give Hard up to 300 and VeryHard from 301. The total is rounded to the nearest
    // whole number, halves to even, and today's count is rounded up, so 2.2 counts as 3. A flush
    // sends a veteran back to Medium on a new day.
    const std::vector<Case> Cases = {
        {"10 played", 10, 0, EarlierToday, "E", false},
        {"10.5 rounds to even 10", 10.5f, 0, EarlierToday, "E", false},
        {"11 played", 11, 0, EarlierToday, "M", false},
        {"30 played, many today", 30, 9, EarlierToday, "M", false},
        {"31 with none today", 31, 0, EarlierToday, "M", false},
        {"31 with 3 today", 31, 3, EarlierToday, "H", false},
        {"31 with 2.2 today (ceiling)", 31, 2.2f, EarlierToday, "H", false},
        {"300 with 3 today", 300, 3, EarlierToday, "H", false},
        {"301 with 3 today", 301, 3, EarlierToday, "V", false},
        {"veteran on a new day", 301, 5, Yesterday, "M", true},
        {"never played a quick match", 301, 5, engine::DateTime{}, "V", false},
        {"a newcomer is never flushed", 5, 5, Yesterday, "E", false},
    };
    for (const Case& C : Cases) {
        LogCapture Capture;
        // Starts as the opposite of the expected value, so a call that forgot to write the output
        // would fail.
        bool bFlush = !C.bFlush;
        QuickMatchCombatSettingsSO* Chosen = Config.ChooseSettings(C.Total, C.Today, C.Prev, Now, bFlush);
        // Turns the chosen address back into its letter. at() throws for null or a foreign
        // pointer, which fails the test instead of comparing an empty name.
        const std::map<const QuickMatchCombatSettingsSO*, std::string> Names = {{Config.Easy.get(), "E"},
                                                                                {Config.Medium.get(), "M"},
                                                                                {Config.Hard.get(), "H"},
                                                                                {Config.VeryHard.get(), "V"}};
        EXPECT_EQ(Names.at(Chosen), C.Expected) << C.Name;
        EXPECT_EQ(bFlush, C.bFlush) << C.Name;
        // The warning and the output flag must agree: logged on a flush and absent otherwise.
        EXPECT_EQ(Capture.Contains(LogLevel::Warning, "Flush Quick Match!"), C.bFlush) << C.Name;
    }
}

TEST_F(CombatDataTest, QuickMatchSettingsAreSharedWithTheCache) {
    // Uses Get and not Shipped, because the sharing under test exists only for assets that go
    // through the cache.
    auto Config = ConfigAssets::Get<QuickMatchConfigSO>("QuickMatchConfig");
    ASSERT_TRUE(Config);
    EXPECT_EQ(Config->Easy.Name, "QM_Easy");
    // Same address, not just equal content: the named reference and a direct request lead to one
    // object, so a change made through one is visible through the other.
    EXPECT_EQ(Config->Easy.get(), ConfigAssets::Get<QuickMatchCombatSettingsSO>("QM_Easy").get());
    // A named reference is written back as its name, so saving the config does not copy the
    // settings into it.
    EXPECT_EQ(Json(*Config)["VeryHard"], "QM_VeryHard");

    // Settings written in place are owned by the asset; a bad reference is an error.
    const auto InPlace = Json::parse(R"({"Easy": {"MatchTimeSec": 95}})").get<QuickMatchConfigSO>();
    ASSERT_TRUE(InPlace.Easy);
    EXPECT_EQ(InPlace.Easy->MatchTimeSec, 95);
    EXPECT_TRUE(InPlace.Easy.Name.empty());
    // A field that is absent leaves the reference null without raising an error.
    EXPECT_FALSE(InPlace.Medium);
    EXPECT_THROW(Json::parse(R"({"Easy": 3})").get<QuickMatchConfigSO>(), nlohmann::ordered_json::exception);

    LogCapture Capture;
    // A name without a file does not throw, unlike the number above. The config still loads, the
    // reference is null but remembers its name, and the problem goes to the log.
    const auto Missing = Json::parse(R"({"Easy": "NoSuchSettings"})").get<QuickMatchConfigSO>();
    EXPECT_FALSE(Missing.Easy);
    EXPECT_EQ(Missing.Easy.Name, "NoSuchSettings");
    EXPECT_GE(Capture.CountAt(LogLevel::Error), 1u);
}

// Arcade, chapter and combat are addressed by nested indices. Any index out of range gives null,
// and the chapter and combat look-ups also log which index failed.
TEST_F(CombatDataTest, ArcadeLookupsByIndex) {
    auto Arcade = Shipped<ArcadeConfigSO>("ArcadeConfig");
    ASSERT_TRUE(Arcade);
    ASSERT_NE(Arcade->GetCurrentArcade(0), nullptr);
    EXPECT_EQ(Arcade->GetCurrentArcade(-1), nullptr);
    EXPECT_EQ(Arcade->GetCurrentArcade(99), nullptr);

    const ArcadeChapter* Chapter = Arcade->GetCurrentChapter(0, 0);
    ASSERT_NE(Chapter, nullptr);
    // Without this an empty chapter would turn the index of the last combat into -1.
    ASSERT_FALSE(Chapter->Combats.empty());
    const ArcadeCombat* Last = Arcade->GetCurrentCombat(0, 0, static_cast<int>(Chapter->Combats.size()) - 1);
    ASSERT_NE(Last, nullptr);
    EXPECT_EQ(Last->SubMode, ECombatSubMode::BOSS);
    // The settings are held through a common base type, so the cast checks that the boss stage
    // really loaded boss settings and the first stage the ordinary arcade ones.
    EXPECT_NE(dynamic_cast<BossDuelCombatSettingsSO*>(Last->CombatSettingsSO.get()), nullptr);
    const ArcadeCombat* First = Arcade->GetCurrentCombat(0, 0, 0);
    ASSERT_NE(First, nullptr);
    EXPECT_NE(dynamic_cast<ArcadeCombatSettingsSO*>(First->CombatSettingsSO.get()), nullptr);

    {
        // Each block has its own capture, so a message from one failed look-up cannot satisfy the
        // next.
        LogCapture Capture;
        EXPECT_EQ(Arcade->GetCurrentChapter(0, 42), nullptr);
        EXPECT_TRUE(Capture.Contains(LogLevel::Error, "Unable to find chapter with index: 42"));
    }
    {
        LogCapture Capture;
        EXPECT_EQ(Arcade->GetCurrentCombat(0, 0, 17), nullptr);
        EXPECT_TRUE(Capture.Contains(LogLevel::Error, "Unable to find Combat with index: 17"));
    }
    {
        LogCapture Capture;
        // Arcade 9 does not exist, so the search stops at the chapter step. One message is logged,
        // with the chapter index 0, and the combat step adds none.
        EXPECT_EQ(Arcade->GetCurrentCombat(9, 0, 0), nullptr);
        EXPECT_TRUE(Capture.Contains(LogLevel::Error, "Unable to find chapter with index: 0"));
        EXPECT_FALSE(Capture.Contains(LogLevel::Error, "Unable to find Combat"));
    }
}

TEST_F(CombatDataTest, BossDuelConfigResolvesBossSettings) {
    auto Duel = Shipped<BossDuelConfigSO>("BossDuelConfig");
    // Checks the config and the settings it refers to, since a reference that does not resolve
    // would still leave the config itself loaded.
    ASSERT_TRUE(Duel && Duel->CombatSettings);
    EXPECT_FALSE(Duel->CombatSettings->SceneNames.empty());
    EXPECT_FALSE(Duel->CombatSettings->AvailableActiveSkills.empty());
    ASSERT_FALSE(Duel->CombatSettings->ApplyOnBossActivated_Player.empty());
    EXPECT_EQ(Duel->CombatSettings->ApplyOnBossActivated_Player[0].UID, "HugeArmor");
}

// Runs inside a started game world, because GetSettings() takes the battle counts, the time of the
// previous battle and the clock from the running game and not from arguments.
class QuickMatchSettingsWorldTest : public Orb::test::WorldFixture {};

TEST_F(QuickMatchSettingsWorldTest, VeteranOnANewDayIsFlushedToMedium) {
    // This fixture is not CombatDataTest, so the test resets the cache itself, here and again at
    // its end.
    Orb::ConfigAssets::Reset();
    world().StartGame();
    // The stats belong to the game instance, so the test waits until that exists and has finished
    // starting.
    ASSERT_TRUE(world().StepUntil(
        [] { return Orb::OrbGameInstance::Exist() && Orb::OrbGameInstance::I()->IsStartedUp(); }));
    auto Config = Orb::ConfigAssets::Get<Orb::QuickMatchConfigSO>("QuickMatchConfig");
    ASSERT_TRUE(Config);
    // A new profile has no battles yet, which means Easy.
    EXPECT_EQ(Config->GetSettings(), Config->Easy.get());

    Orb::OrbGameInstance::UpdateStats("QMTotalBattles", 301, true);
    Orb::OrbGameInstance::UpdateStats("QMTodaysBattles", 5, true);
    // Dates the previous battle one day back on the world's own clock, so the result does not
    // depend on the real time.
    Lumo::Persistence::SaveEncrypted(Orb::QuickMatchConfigSO::PrevBattleTimeKey,
                                     world().clock().UtcNow().AddDays(-1));
    {
        LogCapture Capture;
        // By the counts alone, 301 in total and 5 today, this would be VeryHard. The new day
        // overrides that.
        EXPECT_EQ(Config->GetSettings(), Config->Medium.get());
        EXPECT_TRUE(Capture.Contains(LogLevel::Warning, "Flush Quick Match!"));
    }
    // The flush has a lasting effect: choosing settings also sets today's count back to zero.
    EXPECT_EQ(Orb::OrbGameInstance::GetStat("QMTodaysBattles"), 0);

    // The count has to be set again after the flush. With 3 battles today and the previous one
    // dated now, the same veteran gets VeryHard.
    Orb::OrbGameInstance::UpdateStats("QMTodaysBattles", 3, true);
    Lumo::Persistence::SaveEncrypted(Orb::QuickMatchConfigSO::PrevBattleTimeKey, world().clock().UtcNow());
    EXPECT_EQ(Config->GetSettings(), Config->VeryHard.get());
    Orb::ConfigAssets::Reset();
}

} // namespace
