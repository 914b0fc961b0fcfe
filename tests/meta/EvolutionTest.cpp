/*
 * Pins the numbers and refusals of the evolution rules: grid lookup, chained stats, upgrade
 * prices, the upgrade itself, battle evolution and ownership. The rules take an EvoWorld, a view
 * with pointers and callbacks into a TestWorld, so a test changes one field of the view to take
 * away the user, the config or the payment. Forms live in the grid, while ownership lives in the
 * item store, where Amount holds the cards and MaxAmount the upgrade level. Expected stats and
 * prices follow from the coefficients by hand, with halves rounded to the even neighbour.
 */
#include "meta/Evolution.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/meta/EvoTestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using EVO::EvoFormsSO;
using EVO::Evolution;
using EVO::EvoWorld;
using EVO::FEvoForm;
using evotest::Form;
using Lumo::Item;

// ---- Grid ----

TEST(EvoGrid, BuildsCellsAndTableFromTheForms) {
    const auto Forms = evotest::SmallGrid();
    // Three branches, and five rows because BEAR_3 sits in row 4: the size is the highest index
    // plus one, not a count of forms, so cells such as [1, 2] stay empty.
    EXPECT_EQ(Forms->GetEvoGridSize(), (Orb::Vector2Int{3, 5}));
    EXPECT_EQ(Forms->Get(0, 0)->UID(), "WOLF_1");
    EXPECT_EQ(Forms->Get(1, 4)->UID(), "BEAR_3");
    EXPECT_EQ(Forms->Get(1, 2), nullptr); // an empty cell
    EXPECT_EQ(Forms->Get(3, 0), nullptr);
    EXPECT_EQ(Forms->Get(-1, 0), nullptr);
    EXPECT_EQ(Forms->Get("SNAKE_1")->EvoBranch, 2);
    EXPECT_EQ(Forms->Get(""), nullptr);
    EXPECT_EQ(Forms->Get("NOPE"), nullptr);
    EXPECT_EQ(Forms->GetBaseFormForBranch(1)->UID(), "BEAR_1");
    EXPECT_EQ(Forms->GetBaseFormForBranch(3), nullptr);
}

TEST(EvoGrid, ChainSteps) {
    const auto Forms = evotest::SmallGrid();
    const FEvoForm* Wolf1 = Forms->Get("WOLF_1");
    EXPECT_EQ(Forms->GetNextForm(Wolf1)->UID(), "WOLF_2");
    EXPECT_EQ(Forms->GetNextForm(Forms->Get("WOLF_3")), nullptr);
    EXPECT_EQ(Forms->GetNextForm(nullptr), nullptr);
    // A step needs the next form's row to be reached: WOLF_2 is in row 1, so level 0 gives nothing
    // and level 1 gives WOLF_2.
    EXPECT_EQ(Forms->GetFormForLevel(Wolf1, 0), nullptr);
    EXPECT_EQ(Forms->GetFormForLevel(Wolf1, 1)->UID(), "WOLF_2");
    // Takes the highest row not above the level: the bears sit in rows 0, 1 and 4, so level 3
    // gives BEAR_2.
    EXPECT_EQ(Forms->GetFormForBranchLevel(1, 3)->UID(), "BEAR_2");
    engine::Random Rng(7);
    // Branch 0 has rows 0 to 2, yet only the base may come back; twenty draws from a fixed seed
    // make a lucky pass unlikely.
    for (int i = 0; i < 20; ++i) {
        const FEvoForm* Random = Forms->GetRandomFromBranch(0, Rng);
        ASSERT_NE(Random, nullptr);
        EXPECT_EQ(Random->Lvl, 0);
    }
}

TEST(EvoGrid, ReportsBadContentAndKeepsTheFirstEntry) {
    LogCapture Log;
    EvoFormsSO Empty;
    Empty.OnEnable();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Evolution forms data is empty!"));
    EXPECT_EQ(Empty.Get(0, 0), nullptr);

    EvoFormsSO Forms;
    // The first A takes cell [0, 0], B finds it taken, the second A gets cell [1, 0] but no place
    // in the UID table, and C gets no cell because its branch is negative.
    Forms.AllForms = {Form("A", 0, 0, ""), Form("B", 0, 0, ""), Form("A", 1, 0, ""), Form("C", -1, 0, "")};
    Forms.OnEnable();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Duplicate evo form in cell: [0, 0] B and A"));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Duplicate Form UID: A"));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Not valid Grid pos for: C  [-1, 0]"));
    EXPECT_EQ(Forms.Get(0, 0)->UID(), "A");
    EXPECT_EQ(Forms.Get(1, 0)->UID(), "A"); // the cell holds the second A, the table the first
    EXPECT_EQ(Forms.Get("A")->EvoBranch, 0);
    EXPECT_EQ(Forms.Get("B")->UID(), "B"); // findable by UID though its cell was taken

    EvoFormsSO NoRows;
    // Branch 0 gives a width of 1 and row -1 a height of 0. A grid without rows is refused and its
    // size then reads (0, 0).
    NoRows.AllForms = {Form("X", 0, -1, "")};
    NoRows.OnEnable();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Bad evo grid size! (1, 0)"));
    EXPECT_EQ(NoRows.GetEvoGridSize(), (Orb::Vector2Int{0, 0}));
}

TEST(EvoGrid, ReadsAuthoredForms) {
    // The null entry is skipped, which leaves two forms. Fields left out of the last one take
    // defaults, so its missing Next becomes an empty string and ends the chain.
    const auto J = nlohmann::ordered_json::parse(R"({"AllForms":[
        {"Unit":{"UID":"WOLF_1","Rarity":"COMMON","Stats":[{"Type":"Stat","UID":"HP","Amount":100}]},
         "Lvl":0,"EvoBranch":0,"Next":"WOLF_2","Effects":[],"Skills":[]},
        null,
        {"Unit":{"UID":"WOLF_2","Rarity":"RARE"},"Lvl":1,"EvoBranch":0}]})");
    EvoFormsSO Forms = J.get<EvoFormsSO>();
    Forms.OnEnable();
    ASSERT_EQ(Forms.AllForms.size(), 2u);
    EXPECT_EQ(Forms.Get("WOLF_1")->Unit.GetHP(), 100);
    EXPECT_EQ(Forms.GetNextForm(Forms.Get("WOLF_1"))->Unit.Rarity, Orb::ERarity::RARE);
    EXPECT_EQ(nlohmann::ordered_json(Forms)["AllForms"][1]["Next"], "");
}

// ---- Stats ----

struct StatCase {
    const char* Name;
    const char* UID;
    std::vector<std::pair<std::string, int>> Owned; // UID, upgrade level
    // Asks for the value one upgrade level higher, applied to the asked form and not to the links
    // below it.
    bool bNext;
    int HP;
    int DMG;
};

// A form's stat starts from the form below it, is multiplied by a row factor and an upgrade
// factor, and is rounded before the next link uses it. The upgrade factor is 1 at level 1 and
// grows by 0.25 a level; a form not owned gets 1.25. For WOLF_3 at level 2 over an unowned WOLF_2,
// HP goes from 100 to 100 x 1.5 x 1.25 = 187.5, rounded to 188, then to 188 x 2 x 1.25 = 470.
// Rounding only at the end would give 469.
TEST(EvoStats, ChainCompoundsRoundedLinks) {
    // The row factor follows the row number, not the position in the chain: 1.5 for row 1, 2 for
    // row 2 and 3 for row 4. So BEAR_3 goes from 140 x 1.25 = 175 to 328, then to 328 x 3 x 1.25 =
    // 1230.
    const std::vector<StatCase> Cases = {
        {"base owned at 1 is the unit's", "WOLF_1", {{"WOLF_1", 1}}, false, 100, 10},
        {"base not owned gets one level's bonus", "WOLF_1", {}, false, 125, 12}, // 12.5 -> 12
        {"halves round to even upwards too", "SNAKE_1", {}, false, 100, 18},     // 17.5 -> 18
        {"next level of an owned base", "WOLF_1", {{"WOLF_1", 1}}, true, 125, 12},
        {"upgrade level 3 and its next", "WOLF_1", {{"WOLF_1", 3}}, false, 150, 15},
        {"upgrade level 3, next", "WOLF_1", {{"WOLF_1", 3}}, true, 175, 18}, // 17.5 -> 18
        {"row 2 with all links owned at 1",
         "WOLF_3",
         {{"WOLF_1", 1}, {"WOLF_2", 1}, {"WOLF_3", 1}},
         false,
         300,
         30},
        {"links feed rounded values", "WOLF_3", {{"WOLF_1", 1}, {"WOLF_3", 2}}, false, 470, 48},
        {"next applies to the asked row only", "WOLF_2", {{"WOLF_1", 1}, {"WOLF_2", 1}}, true, 188, 19},
        {"rows can be skipped in a chain", "BEAR_3", {}, false, 1230, 71},
        {"level 0 counts as not owned", "WOLF_1", {{"WOLF_1", 0}}, false, 125, 12},
    };
    for (const auto& C : Cases) {
        evotest::TestWorld T;
        for (const auto& [UID, Level] : C.Owned) {
            T.Items.Add(Item("EvoForm", UID, 0, Level), true);
        }
        const EvoWorld W = T.World();
        EXPECT_EQ(Evolution::GetHealth(W, T.Get(C.UID), C.bNext), C.HP) << C.Name;
        EXPECT_EQ(Evolution::GetDamage(W, T.Get(C.UID), C.bNext), C.DMG) << C.Name;
    }
}

TEST(EvoStats, WithoutRegistryOrFormTheFallbacksApply) {
    evotest::TestWorld T;
    EXPECT_EQ(Evolution::GetHealth(T.World(), nullptr), 0);
    EvoWorld NoRegistry; // coefficients 1, no user
    // With coefficients of 1 the bonus for a form not owned doubles the stat, 100 to 200. For
    // WOLF_2 below, row 1 doubles it once more: 100 x 2 x 2 = 400.
    EXPECT_EQ(Evolution::GetHealth(NoRegistry, T.Get("WOLF_1")), 200);
    EXPECT_EQ(Evolution::GetHPForForm(NoRegistry, T.Get("WOLF_2"), 100, false), 400);
    EXPECT_EQ(Evolution::GetRarity(nullptr), Orb::ERarity::MYSTERY);
    EXPECT_EQ(Evolution::GetRarity(T.Get("WOLF_1")), Orb::ERarity::COMMON);
}

// ---- Upgrade prices ----

struct PriceCase {
    const char* UID;
    int Level;
    int Required;
    Item Cost;
};

// Cards are the row's coefficient times the level squared, rounded: 1.5 x 3 x 3 = 13.5 gives 14.
// The SOFT price is 100 times the row's cost coefficient times the level: 100 x 1.2 x 3 = 360.
// BEAR_3 is in row 4 while the lists end at row 3, so it falls back to 1 card and a price of 0.
TEST(EvoUpgrade, PricesByRowAndLevel) {
    evotest::TestWorld T;
    T.Upgrade->AmountCoefsByEvoLevel = {1.f, 1.5f, 2.f, 3.f};
    T.Upgrade->CostCoefByEvoLevel = {1.f, 1.2f, 1.5f, 2.f};
    const std::vector<PriceCase> Cases = {
        {"WOLF_1", 1, 1, Item("Resource", "SOFT", 100)},
        {"WOLF_2", 1, 2, Item("Resource", "SOFT", 120)},  // 1.5 -> 2
        {"WOLF_2", 3, 14, Item("Resource", "SOFT", 360)}, // 13.5 -> 14
        {"WOLF_3", 2, 8, Item("Resource", "SOFT", 300)},
        {"BEAR_3", 5, 1, Item("Resource", "HARD", 0)}, // row past the lists
    };
    for (const auto& C : Cases) {
        T.Items.Clear();
        T.Own(C.UID, 0, C.Level);
        int Required = 0;
        std::optional<Item> Cost;
        Item* UserItem = nullptr;
        ASSERT_TRUE(Evolution::TryGetUpgradeDataForForm(T.World(), T.Get(C.UID), Required, Cost, UserItem))
            << C.UID;
        EXPECT_EQ(Required, C.Required) << C.UID << " " << C.Level;
        EXPECT_EQ(Cost, C.Cost) << C.UID << " " << C.Level;
        // The pointer handed out is the store's own entry, not a copy, so a change made through it
        // changes the inventory.
        EXPECT_EQ(UserItem, T.Items.Get("EvoForm", C.UID));
    }
    // HARD from the configured row on; the level multiplies the rounded price: 2 x rnd(1.5) = 4.
    T.Upgrade->EvoLevel_HardStartsFrom = 2;
    T.Items.Clear();
    T.Own("WOLF_3", 0, 2);
    int Required = 0;
    std::optional<Item> Cost;
    Item* UserItem = nullptr;
    ASSERT_TRUE(Evolution::TryGetUpgradeDataForForm(T.World(), T.Get("WOLF_3"), Required, Cost, UserItem));
    EXPECT_EQ(Cost, Item("Resource", "HARD", 4));
}

TEST(EvoUpgrade, NoDataWithoutOwnershipOrConfig) {
    evotest::TestWorld T;
    int Required = 0;
    // Filled in on purpose: a failed query has to clear what the caller passed in, not leave an
    // old price behind.
    std::optional<Item> Cost = Item("Resource", "SOFT", 1);
    Item* UserItem = nullptr;
    EXPECT_FALSE(Evolution::TryGetUpgradeDataForForm(T.World(), T.Get("WOLF_1"), Required, Cost, UserItem));
    EXPECT_EQ(Required, Evolution::NoUpgradeAmount);
    EXPECT_FALSE(Cost);
    EXPECT_EQ(UserItem, nullptr);
    T.Own("WOLF_1", 5, 1);
    EvoWorld W = T.World();
    W.Upgrade = nullptr;
    EXPECT_FALSE(Evolution::TryGetUpgradeDataForForm(W, T.Get("WOLF_1"), Required, Cost, UserItem));
    EXPECT_FALSE(Evolution::TryGetUpgradeDataForForm(T.World(), nullptr, Required, Cost, UserItem));
}

class EvoUpgradeRun : public testing::Test {
protected:
    void SetUp() override {
        T.Upgrade->AmountCoefsByEvoLevel = {2.f, 3.f, 4.f};
        T.Upgrade->CostCoefByEvoLevel = {1.f, 1.f, 1.f};
    }
    evotest::TestWorld T;
};

TEST_F(EvoUpgradeRun, PaidUpgradeSpendsCardsAndCurrency) {
    T.Own("WOLF_2", 5, 1); // needs 3 cards and 100 SOFT
    T.Items.Add(Item("Resource", "SOFT", 150), true);
    LogCapture Log;
    ASSERT_TRUE(Evolution::UpgradeEvoForm(T.World(), T.Get("WOLF_2"), false));
    EXPECT_TRUE(Log.Contains(LogLevel::Info, "Upgraded WOLF_2 to level 2"));
    EXPECT_EQ(*T.Items.Get("EvoForm", "WOLF_2"), Item("EvoForm", "WOLF_2", 2, 2));
    EXPECT_EQ(T.Items.Get("Resource", "SOFT")->Amount, 50);
    ASSERT_EQ(T.Upgraded.size(), 1u);
    // The callback gets the item as it is after the upgrade: 5 - 3 = 2 cards at level 2.
    EXPECT_EQ(T.Upgraded[0], Item("EvoForm", "WOLF_2", 2, 2));
    EXPECT_EQ(T.Saves, 1);
}

TEST_F(EvoUpgradeRun, CardsSpentToZeroStayStored) {
    T.Own("WOLF_1", 2, 1);
    T.Items.Add(Item("Resource", "SOFT", 100), true);
    std::vector<int> Deltas;
    auto Conn = T.Items.EventOnItemChanged.Add([&](const Item& I, int Delta, bool bInstant) {
        if (I.Type == "EvoForm") {
            Deltas.push_back(Delta);
            EXPECT_TRUE(bInstant);
            EXPECT_EQ(I.MaxAmount, 2); // the level is raised before the cards go
        }
    });
    ASSERT_TRUE(Evolution::UpgradeEvoForm(T.World(), T.Get("WOLF_1"), false));
    // Raising the level sends no event of its own, so listeners learn of the new level together
    // with the card payment.
    EXPECT_EQ(Deltas, std::vector<int>{-2});
    ASSERT_NE(T.Items.Get("EvoForm", "WOLF_1"), nullptr);
    EXPECT_EQ(T.Items.Get("EvoForm", "WOLF_1")->Amount, 0);
    EXPECT_EQ(T.Items.Get("Resource", "SOFT")->Amount, 0);
}

struct RefusalCase {
    const char* Name;
    int Cards;
    int Soft;
    bool bGameInstance;
    const char* LogText;
};

// The case with 99 SOFT has the 3 cards it needs, so it would show cards or a level changed before
// the payment is known to succeed. In its log text, [100/0] is the price item's own Amount and
// MaxAmount, not what the user holds.
TEST_F(EvoUpgradeRun, RefusedUpgradeChangesNothing) {
    const std::vector<RefusalCase> Cases = {
        {"not enough cards", 2, 500, true, "Not enough cards to upgrade WOLF_2: 2/3"},
        {"not enough currency", 3, 99, true,
         "Not enough resources to upgrade WOLF_2: Item: Resource/SOFT [100/0]"},
        {"no game instance", 3, 500, false, nullptr},
    };
    for (const auto& C : Cases) {
        evotest::TestWorld Fresh;
        Fresh.Upgrade = T.Upgrade;
        Fresh.Own("WOLF_2", C.Cards, 1);
        Fresh.Items.Add(Item("Resource", "SOFT", C.Soft), true);
        EvoWorld W = Fresh.World();
        W.bGameInstance = C.bGameInstance;
        LogCapture Log;
        EXPECT_FALSE(Evolution::UpgradeEvoForm(W, Fresh.Get("WOLF_2"), false)) << C.Name;
        if (C.LogText) {
            EXPECT_TRUE(Log.Contains(LogLevel::Info, C.LogText)) << C.Name;
        }
        EXPECT_EQ(*Fresh.Items.Get("EvoForm", "WOLF_2"), Item("EvoForm", "WOLF_2", C.Cards, 1)) << C.Name;
        EXPECT_EQ(Fresh.Items.Get("Resource", "SOFT")->Amount, C.Soft) << C.Name;
        EXPECT_EQ(Fresh.Saves, 0) << C.Name;
        EXPECT_TRUE(Fresh.Upgraded.empty()) << C.Name;
    }
}

TEST_F(EvoUpgradeRun, AdvertisementPaysTheCurrencyNotTheCards) {
    T.Own("WOLF_2", 3, 1);
    // The player has no SOFT entry at all; with the flag set the price is not asked for, but the 3
    // cards still go.
    ASSERT_TRUE(Evolution::UpgradeEvoForm(T.World(), T.Get("WOLF_2"), true));
    EXPECT_EQ(*T.Items.Get("EvoForm", "WOLF_2"), Item("EvoForm", "WOLF_2", 0, 2));
    EXPECT_EQ(T.Items.Get("Resource", "SOFT"), nullptr);
}

TEST_F(EvoUpgradeRun, AFreeUpgradeAsksNothingOfAPlayerWithoutThatCurrency) {
    // A row past the price lists costs 0 HARD; the player has never held HARD at all.
    T.Own("BEAR_3", 1, 5);
    EvoWorld W = T.World();
    int Payments = 0;
    W.PayItem = [&](const Item&) {
        ++Payments;
        return false; // a store without the entry refuses even a payment of 0
    };
    // A price of 0 skips PayItem altogether, which lets the upgrade pass although the callback
    // would refuse; the 1 card is still spent.
    ASSERT_TRUE(Evolution::UpgradeEvoForm(W, T.Get("BEAR_3"), false));
    EXPECT_EQ(Payments, 0);
    EXPECT_EQ(*T.Items.Get("EvoForm", "BEAR_3"), Item("EvoForm", "BEAR_3", 0, 6));
    EXPECT_EQ(T.Items.Get("Resource", "HARD"), nullptr);
}

TEST_F(EvoUpgradeRun, TheWorldsPaymentIsUsed) {
    T.Own("WOLF_2", 3, 1);
    EvoWorld W = T.World();
    std::vector<Item> Paid;
    W.PayItem = [&](const Item& Cost) {
        Paid.push_back(Cost);
        return false;
    };
    EXPECT_FALSE(Evolution::UpgradeEvoForm(W, T.Get("WOLF_2"), false));
    EXPECT_EQ(Paid, std::vector<Item>{Item("Resource", "SOFT", 100)});
    EXPECT_EQ(T.Items.Get("EvoForm", "WOLF_2")->MaxAmount, 1);
}

// ---- Battle ----

struct EvolveCase {
    const char* From;
    int Level;
    bool bUser;
    // Must be false for a form at the end of its chain, because the loop reads the UID of the next
    // form.
    bool bOwnsNext;
    const char* Expected; // nullptr: no evolution
};

// The level is compared with the next form's row: BEAR_3 is in row 4, so BEAR_2 stays as it is at
// level 3 and evolves at 4. WOLF_1 at level 7 stops at WOLF_2 although the row of WOLF_3 is
// reached too.
TEST(EvoBattle, EvolvesOneStepWhenTheRowIsReached) {
    const std::vector<EvolveCase> Cases = {
        {"WOLF_1", 0, true, true, nullptr},    {"WOLF_1", 1, true, true, "WOLF_2"},
        {"WOLF_1", 7, true, true, "WOLF_2"},   // one step per level change
        {"WOLF_1", 1, true, false, nullptr},   // the user needs the form
        {"WOLF_1", 1, false, false, "WOLF_2"}, // bots do not
        {"BEAR_2", 3, false, false, nullptr},  {"BEAR_2", 4, false, false, "BEAR_3"},
        {"WOLF_3", 9, false, false, nullptr}, // chain's end
    };
    for (const auto& C : Cases) {
        evotest::TestWorld T;
        if (C.bOwnsNext) {
            T.Own(T.Forms->GetNextForm(T.Get(C.From))->UID(), 0, 1);
        }
        const FEvoForm* Got = Evolution::GetEvoFormForLevel(T.World(), T.Get(C.From), C.Level, C.bUser);
        EXPECT_EQ(Got ? Got->UID() : std::string("none"), C.Expected ? C.Expected : "none")
            << C.From << " at " << C.Level;
    }
    evotest::TestWorld T;
    EXPECT_EQ(Evolution::GetEvoFormForLevel(T.World(), nullptr, 5, true), nullptr);
    // Without a user every form counts as owned.
    EvoWorld NoUser = T.World();
    NoUser.bGameInstance = false;
    EXPECT_EQ(Evolution::GetEvoFormForLevel(NoUser, T.Get("WOLF_1"), 1, true)->UID(), "WOLF_2");
}

TEST(EvoBattle, ScaleEffectsCarryTheStatRatio) {
    evotest::TestWorld T;
    T.Own("WOLF_1", 0, 1);
    T.Own("WOLF_2", 0, 1);
    const EvoWorld W = T.World();
    // WOLF_1 100/10, WOLF_2 150/15.
    const auto Dmg = Evolution::FormUpdate_DamageMF(W, T.Get("WOLF_1"), T.Get("WOLF_2"));
    ASSERT_TRUE(Dmg);
    EXPECT_EQ(Dmg->UID, "DMG_MF");
    EXPECT_EQ(Dmg->ImplUID, "DMG_MF");
    EXPECT_FALSE(Dmg->bTicking);
    EXPECT_FALSE(Dmg->bUnique);
    EXPECT_FLOAT_EQ(Dmg->Duration, -1.f);
    EXPECT_EQ(Dmg->FVals, std::vector<float>{1.5f});

    const auto HP = Evolution::FormUpdate_HPMF(W, T.Get("WOLF_1"), T.Get("WOLF_2"));
    ASSERT_TRUE(HP);
    EXPECT_EQ(HP->UID, "MAXHP_MF");
    EXPECT_EQ(HP->ImplUID, "MAXHP_MF");
    EXPECT_EQ(HP->FVals, (std::vector<float>{1.f, 1.5f}));

    // An effect is made only when the new stat is the larger one, so a step down or to the same
    // form gives none.
    EXPECT_FALSE(Evolution::FormUpdate_DamageMF(W, T.Get("WOLF_2"), T.Get("WOLF_1")));
    EXPECT_FALSE(Evolution::FormUpdate_HPMF(W, T.Get("WOLF_1"), T.Get("WOLF_1")));
    // No current form: the divisor is at least 1.
    EXPECT_EQ(Evolution::FormUpdate_DamageMF(W, nullptr, T.Get("WOLF_1"))->FVals, std::vector<float>{10.f});
}

TEST(EvoBattle, GunIsScaledToTheFormsDamage) {
    evotest::TestWorld T;
    T.Own("WOLF_1", 0, 1);
    Orb::FGun Melee;
    Melee.ID = "MELEE_GUN";
    Melee.Shots = {Orb::FShotData{"BITE", 0, false, 0}};
    Orb::FProjectile Bite;
    Bite.UID = "BITE";
    Bite.Damage = -4.f;
    EvoWorld W = T.World();
    // Both lookups capture by reference, so changing Melee later also changes what the next call
    // gets.
    W.GetGun = [&](const std::string& UID) {
        return UID == Melee.ID ? std::optional<Orb::FGun>(Melee) : std::nullopt;
    };
    W.GetProjectile = [&](const std::string& UID) { return UID == Bite.UID ? &Bite : nullptr; };
    const auto Gun = Evolution::GetGunDataForEvoForm(W, T.Get("WOLF_1"));
    ASSERT_TRUE(Gun);
    EXPECT_EQ(Gun->ID, "MELEE_GUN");
    EXPECT_FLOAT_EQ(Gun->DamageMF, 2.5f); // |10 / -4|

    LogCapture Log;
    EXPECT_FALSE(Evolution::GetGunDataForEvoForm(W, nullptr));
    Melee.Shots[0].BulletUID = "LOST";
    EXPECT_FALSE(Evolution::GetGunDataForEvoForm(W, T.Get("WOLF_1")));
    EXPECT_FALSE(Evolution::GetGunDataForEvoForm(EvoWorld{}, T.Get("WOLF_1")));
    // Each failure logs once: no form, a shot naming a projectile the lookup lacks, and a world
    // with no lookups.
    EXPECT_EQ(Log.Count(LogLevel::Error, "Unable to Init gun Data!"), 3u);
}

// ---- Ownership ----

TEST(EvoOwnership, BranchesAndFormsOwnedOrUnaskable) {
    evotest::TestWorld T;
    T.Own("BEAR_1", 0, 1);
    const EvoWorld W = T.World();
    EXPECT_TRUE(Evolution::UserHasBranch(W, 1));
    EXPECT_FALSE(Evolution::UserHasBranch(W, 0));
    EXPECT_TRUE(Evolution::UserHasBranch(W, 7)); // no base form
    EXPECT_TRUE(Evolution::UserHasForm(W, "BEAR_1"));
    EXPECT_FALSE(Evolution::UserHasForm(W, "WOLF_1"));
    EXPECT_EQ(Evolution::GetUserForm(W, "BEAR_1"), T.Items.Get("EvoForm", "BEAR_1"));
    EXPECT_EQ(Evolution::GetUserForm(W, "WOLF_1"), nullptr);

    // The flag alone decides, though UserItems is still set. The ownership questions then answer
    // yes while GetUserForm gives null, so a yes does not mean that an item can be fetched.
    EvoWorld NoUser = W;
    NoUser.bGameInstance = false;
    EXPECT_TRUE(Evolution::UserHasBranch(NoUser, 0));
    EXPECT_TRUE(Evolution::UserHasForm(NoUser, "WOLF_1"));
    EXPECT_EQ(Evolution::GetUserForm(NoUser, "BEAR_1"), nullptr);
}

TEST(EvoOwnership, CurrentFormFollowsTheActiveBranch) {
    evotest::TestWorld T;
    T.User.CurrentActiveEvoBranch = 1;
    EXPECT_EQ(Evolution::GetCurrentEvoForm(T.World())->UID(), "BEAR_1");
    T.User.CurrentActiveEvoBranch = 9; // a branch the grid no longer has
    // Branch 9 falls back to the base of branch 0. Ownership plays no part: the user here owns no
    // form.
    EXPECT_EQ(Evolution::GetCurrentEvoForm(T.World())->UID(), "WOLF_1");
    EXPECT_EQ(Evolution::GetCurrentEvoForm(EvoWorld{}), nullptr);
}

} // namespace
