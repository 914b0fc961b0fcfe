// The authored evolution, upgrade, league and reward road content, and the checks that guard it.

#include "combat/actors/FEffect.h"
#include "combat/actors/FGun.h"
#include "combat/actors/FSkill.h"
#include "core/CombatSettingsSO.h"
#include "core/ConfigAssets.h"
#include "core/ContentCheck.h"
#include "meta/EvoContentCheck.h"
#include "meta/Evolution.h"
#include "meta/ProgressContentCheck.h"
#include "tests/meta/EvoTestWorld.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using EVO::EvoFormsSO;
using EVO::Evolution;
using evotest::Form;
using Lumo::Item;
using Orb::ConfigAssets;

// Adds a test failure carrying the parse error but still returns the null pointer, because the
// ASSERT macros cannot be used in a function that returns a value. A caller that dereferences the
// result has to assert it first.
template <class T> std::shared_ptr<T> Content(const std::string& Name) {
    std::string Error;
    auto Asset = ConfigAssets::Parse<T>(ConfigAssets::ContentDir(), Name, Error);
    EXPECT_TRUE(Asset) << Name << ": " << Error;
    return Asset;
}

// Reads the raw JSON instead of the typed configuration, so the names are exactly those authored.
// A file without a LootBoxes list gives an empty set, and repeated UIDs collapse into one.
std::set<std::string> BoxUIDs() {
    nlohmann::ordered_json J;
    std::string Error;
    EXPECT_TRUE(
        ConfigAssets::ReadJson(ConfigAssets::FileOf(ConfigAssets::ContentDir(), "LootBoxes"), J, Error));
    std::set<std::string> UIDs;
    for (const auto& Box : J.value("LootBoxes", nlohmann::ordered_json::array())) {
        UIDs.insert(Box.value("UID", ""));
    }
    return UIDs;
}

TEST(MetaContent, EvolutionGridIsSound) {
    const auto Forms = Content<EvoFormsSO>("EvolutionConfig");
    const auto Upgrade = Content<EVO::EvoFormUpgradeConfigSO>("EvoUpgradeConfig");
    ASSERT_TRUE(Forms && Upgrade);
    // x is the number of branches and y the number of rows. The row count is passed on below,
    // because the upgrade coefficients are checked against it.
    const auto Size = Forms->GetEvoGridSize();
    EXPECT_GE(Size.x, 4);
    EXPECT_GE(Size.y, 5);
    ASSERT_NE(Forms->Get(0, 0), nullptr);
    EXPECT_EQ(Forms->Get(0, 0)->UID(), "WOLF_1");

    const auto Effects = Content<Orb::EffectsConfigSO>("AllEffects");
    const auto Skills = Content<Orb::AllSkillsSO>("AllSkills");
    const auto Guns = Content<Orb::GunsSO>("AllGuns");
    const auto Projectiles = Content<Orb::ProjectilesSO>("AllProjectiles");
    // Holds plain pointers into the shared pointers above, which must stay alive until the
    // validation has run.
    const EVO::EvoCheckCatalogues Catalogues{Effects.get(), Skills.get(), Guns.get(), Projectiles.get()};
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // reported problems.
    EXPECT_EQ(EVO::ValidateEvoForms(*Forms, Catalogues), std::vector<std::string>{});
    EXPECT_EQ(EVO::ValidateEvoUpgradeConfig(*Upgrade, Size.y), std::vector<std::string>{});
}

TEST(MetaContent, StatsAndPricesGrowAlongEveryChain) {
    evotest::TestWorld T;
    T.Forms = Content<EvoFormsSO>("EvolutionConfig");
    T.Upgrade = Content<EVO::EvoFormUpgradeConfigSO>("EvoUpgradeConfig");
    ASSERT_TRUE(T.Forms && T.Upgrade);
    // Each form needs a user item, because the level loop below fetches it by UID and writes to
    // it.
    for (const auto& F : T.Forms->AllForms) {
        T.Own(F.UID(), 0, 1);
    }
    const auto W = T.World();
    for (int Branch = 0; Branch < T.Forms->GetEvoGridSize().x; ++Branch) {
        // Starting from 0 in each branch also requires the base form to have positive health and
        // damage. Branches are not compared with each other.
        int PrevHP = 0;
        int PrevDMG = 0;
        // Follows Next from the base form until there is none, so the walk ends only if the chain
        // does not loop. ValidateEvoForms reports such loops.
        for (const EVO::FEvoForm* F = T.Forms->GetBaseFormForBranch(Branch); F; F = T.Forms->GetNextForm(F)) {
            const int HP = Evolution::GetHealth(W, F);
            const int DMG = Evolution::GetDamage(W, F);
            EXPECT_GT(HP, PrevHP) << F->UID();
            EXPECT_GT(DMG, PrevDMG) << F->UID();
            // The authored unit stats show the chain at upgrade level 1.
            EXPECT_EQ(F->Unit.GetHP(), HP) << F->UID();
            EXPECT_EQ(F->Unit.GetDamage(), DMG) << F->UID();
            EXPECT_GT(Evolution::GetHealth(W, F, true), HP) << F->UID();
            PrevHP = HP;
            PrevDMG = DMG;

            // Both start at 0 again for each form, so the first upgrade must already ask for at
            // least one card and a positive price.
            int PrevCards = 0;
            int PrevCost = 0;
            for (int Level = 1; Level <= 5; ++Level) {
                // The upgrade level is kept in MaxAmount of the form's item. Writing it directly
                // steps through levels 1 to 5 without paying for any upgrade.
                T.Items.Get("EvoForm", F->UID())->MaxAmount = Level;
                int Cards = 0;
                std::optional<Item> Cost;
                Item* UserItem = nullptr;
                // Must be an ASSERT, since Cost is an optional that is dereferenced just below. A
                // failure here ends the whole test, not just this form.
                ASSERT_TRUE(Evolution::TryGetUpgradeDataForForm(W, F, Cards, Cost, UserItem));
                EXPECT_GT(Cards, PrevCards) << F->UID() << " level " << Level;
                EXPECT_GT(Cost->Amount, PrevCost) << F->UID() << " level " << Level;
                // The currency depends on the form's own Lvl and not on the upgrade level, so it
                // must stay the same through all five steps.
                EXPECT_EQ(Cost->UID, F->Lvl >= T.Upgrade->EvoLevel_HardStartsFrom ? "HARD" : "SOFT");
                PrevCards = Cards;
                PrevCost = Cost->Amount;
            }
            // Returns the form to level 1, so the forms further along are measured from the same
            // state as the first.
            T.Items.Get("EvoForm", F->UID())->MaxAmount = 1;
        }
    }
}

TEST(MetaContent, LeaguesAndRewardRoadsAreSound) {
    const auto Leagues = Content<Orb::LeaguesConfigSO>("Leagues");
    ASSERT_TRUE(Leagues);
    EXPECT_GE(Leagues->Leagues.size(), 5u);
    // The table must have one entry for each league, so adding a league means extending both
    // lists.
    EXPECT_EQ(Leagues->LeagueTable.size(), Leagues->Leagues.size());
    const auto Boxes = BoxUIDs();
    EXPECT_EQ(Orb::ValidateLeagues(*Leagues, &Boxes), std::vector<std::string>{});
    EXPECT_EQ(Leagues->GetLeague(0)->Key, "League_1");

    // Each combat setting carries its own performance road.
    const auto Settings = Content<Orb::QuickMatchCombatSettingsSO>("QM_Easy");
    // The order matters: the settings are tested before the road inside them is read.
    ASSERT_TRUE(Settings && Settings->PerfomanceReward);
    const auto& Road = Settings->PerfomanceReward;
    EXPECT_EQ(Orb::ValidateProgressConfig(*Road, "road", Orb::ProgressCheckOptions{false, &Boxes}),
              std::vector<std::string>{});
    // GetLevel turns an amount into a rung and GetReward looks up the prize of that rung. An
    // amount of 10 must land on a rung without a prize, and 100 on one that pays.
    EXPECT_FALSE(Road->GetReward(Road->GetLevel(10)));
    EXPECT_TRUE(Road->GetReward(Road->GetLevel(100)));
}

TEST(MetaContent, ContentCheckEntriesFindNothing) {
    std::ostringstream Out;
    Orb::ContentCheck Check(ConfigAssets::ContentDir(), Out);
    Check.LoadRegistry();
    // Finding no problems below would say little if these two configurations had not loaded.
    ASSERT_TRUE(Check.Assets().EvolutionConfig && Check.Assets().Leagues);
    Orb::CheckEvoGridContent(Check);
    Orb::CheckProgressRoadsContent(Check);
    EXPECT_EQ(Check.Problems(), 0) << Out.str();
}

// ---- The checks catch what they are for ----

bool HasLine(const std::vector<std::string>& Lines, const std::string& Text) {
    // Looks for part of a line, so a test can pick out one report among the many that a broken
    // record produces.
    for (const auto& L : Lines) {
        if (L.find(Text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(MetaContentCheck, BrokenGridsAreReported) {
    EvoFormsSO Forms;
    // The numbers after the UID are branch and row, and those after Next are health and damage.
    // WOLF_2 in row 1 points back to WOLF_1 in row 0, which must give both the row report and the
    // loop report.
    Forms.AllForms = {
        Form("WOLF_1", 0, 0, "WOLF_2", 100, 10),
        Form("WOLF_2", 0, 1, "WOLF_1", 1, 1),                      // loops back
        Form("BEAR_2", 1, 1, "", 1, 1),                            // branch without base
        Form("SNAKE_1", 2, 0, "GHOST", 80, 0, Orb::ERarity::NONE), // no damage, no rarity
        Form("SNAKE_2", 2, 0, "", 1, 1),                           // cell taken
        Form("SHARK_1", 3, 0, "SNAKE_1", 90, 9),
        Form("SHARK_3", 3, 2, "", 1, 1), // other branch, unreached
    };
    Forms.AllForms[1].Effects.push_back(Orb::FEffect{"Glow", "GLOW", false, 0, false, {}, {}});
    Forms.OnEnable();
    Orb::GunsSO Guns;
    // The gun catalogue is present but empty, so the melee gun is reported as missing. The unknown
    // ImplUID of the effect must be found even though no effect catalogue is given.
    const auto Lines =
        EVO::ValidateEvoForms(Forms, EVO::EvoCheckCatalogues{nullptr, nullptr, &Guns, nullptr});
    EXPECT_TRUE(HasLine(Lines, "form 'WOLF_2' has Next 'WOLF_1' in row 0, not above row 1"));
    EXPECT_TRUE(HasLine(Lines, "branch 0 chain loops back to 'WOLF_1'"));
    EXPECT_TRUE(HasLine(Lines, "branch 1 has no base form in row 0"));
    EXPECT_TRUE(HasLine(Lines, "form 'SNAKE_1' has Next 'GHOST' that is not a form"));
    EXPECT_TRUE(HasLine(Lines, "form 'SNAKE_1' is a base form without positive Stat/HP and Stat/DMG"));
    EXPECT_TRUE(HasLine(Lines, "form 'SNAKE_1' has rarity NONE, not a form rarity"));
    EXPECT_TRUE(HasLine(Lines, "cell [2, 0] holds 'SNAKE_1' and 'SNAKE_2'"));
    // The number in brackets is the branch of the target: SHARK_1 is in branch 3 and SNAKE_1 in
    // branch 2.
    EXPECT_TRUE(HasLine(Lines, "form 'SHARK_1' has Next 'SNAKE_1' in another branch (2)"));
    // The chain of branch 3 leaves for SNAKE_1, so following it never arrives at SHARK_3 in row 2.
    EXPECT_TRUE(HasLine(Lines, "form 'SHARK_3' is not on its branch's chain"));
    EXPECT_TRUE(HasLine(Lines, "form 'WOLF_2' has effect 'Glow' with an unknown ImplUID 'GLOW'"));
    EXPECT_TRUE(HasLine(Lines, "gun 'MELEE_GUN' of the forms is missing or has no shot"));

    EvoFormsSO NoDefault;
    NoDefault.AllForms = {Form("BEAR_1", 0, 0, "", 1, 1)};
    NoDefault.OnEnable();
    // The exact comparison shows that BEAR_1 has no fault but its name in the default cell. With
    // no gun catalogue at all the melee gun is not reported, unlike with the empty one above.
    EXPECT_EQ(EVO::ValidateEvoForms(NoDefault, {}),
              std::vector<std::string>{"default form 'WOLF_1' must be in cell [0, 0]"});

    EVO::EvoFormUpgradeConfigSO Upgrade;
    // Two coefficients for three rows, the second of them negative, give two separate reports. The
    // cost list is left empty and gives the third.
    Upgrade.AmountCoefsByEvoLevel = {1, -1};
    const auto UpLines = EVO::ValidateEvoUpgradeConfig(Upgrade, 3);
    EXPECT_TRUE(HasLine(UpLines, "AmountCoefsByEvoLevel has 2 entries for 3 rows"));
    EXPECT_TRUE(HasLine(UpLines, "AmountCoefsByEvoLevel[1] is negative"));
    EXPECT_TRUE(
        HasLine(UpLines, "CostCoefByEvoLevel has 0 entries for 3 rows; later rows would cost nothing"));
}

// Prizes are matched to levels by position and the list may be shorter than Required. Levels past
// its end get no prize.
std::shared_ptr<Orb::ProgressConfigSO> Road(const std::string& Key, std::vector<int> Required,
                                            std::vector<std::optional<Item>> Prizes = {}) {
    auto C = std::make_shared<Orb::ProgressConfigSO>();
    C->Key = Key;
    for (size_t i = 0; i < Required.size(); ++i) {
        C->Levels.push_back({Required[i], i < Prizes.size() ? Prizes[i] : std::nullopt});
    }
    return C;
}

TEST(MetaContentCheck, BrokenLeaguesAreReported) {
    Orb::LeaguesConfigSO Leagues;
    // Required 10, 50, 50 breaks two rules: the first league must start at 0, and each level must
    // lie above the one before.
    Leagues.Leagues = {
        Road("League_1", {10, 50, 50},
             {std::nullopt, Item("Resource", "GOLD", 5), Item("LootBox", "NoBox", 1)}),
        Road("League_3", {60, 90}, {std::nullopt, Item("EvoForm", "WOLF_1", 1)}),
        Road("League_3", {90}),
        nullptr,
    };
    const std::set<std::string> Boxes{"CommonBox"};
    const auto Lines = Orb::ValidateLeagues(Leagues, &Boxes);
    EXPECT_TRUE(HasLine(Lines, "league 1 'League_1' must start at 0, starts at 10"));
    EXPECT_TRUE(HasLine(Lines, "league 1 'League_1' level 2 Required 50 is not above the previous 50"));
    EXPECT_TRUE(HasLine(Lines, "league 1 'League_1' level 1 prize is an unknown resource 'GOLD'"));
    EXPECT_TRUE(HasLine(Lines, "league 1 'League_1' level 2 prize is an unknown loot box 'NoBox'"));
    // Leagues are counted from 1 and levels from 0 in these messages. The key is the seven
    // characters of "League_" and the number, so League_3 in second place is wrong.
    EXPECT_TRUE(
        HasLine(Lines, "league 2 'League_3' Key must be a 7-character prefix and the league number 2"));
    // A league must begin at the last threshold of the one before: the first ends at 50, so a
    // start at 60 leaves a gap.
    EXPECT_TRUE(HasLine(Lines, "league 2 'League_3' starts at 60 but the previous league ends at 50"));
    EXPECT_TRUE(HasLine(Lines, "league 2 'League_3' level 1 prize has type 'EvoForm'"));
    EXPECT_TRUE(HasLine(Lines, "league 3 'League_3' needs at least two levels, has 1"));
    // Here the number fits the third place, so the complaint about the key is the repetition.
    EXPECT_TRUE(HasLine(Lines, "league 3 'League_3' Key repeats an earlier league's"));
    // A null entry is reported at its own position and must not be dereferenced.
    EXPECT_TRUE(HasLine(Lines, "league 4 is missing"));
    EXPECT_EQ(Orb::ValidateLeagues(Orb::LeaguesConfigSO{}, nullptr),
              std::vector<std::string>{"has no leagues"});
}

} // namespace
