// Loot box, gacha and sales records: look-ups, the ready-to-open copy, the saved form and the checks.

#include "core/ConfigAssets.h"
#include "engine/core/Log.h"
#include "meta/FLootBox.h"
#include "meta/GachaConfigSO.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/MetaContentChecks.h"
#include "meta/SalesSO.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;
using Lumo::FLootBox;
using Lumo::FLootBoxStore;
using Lumo::Item;
using Orb::GachaConfigSO;
using Orb::LootBoxConfigSO;
using Orb::SalesSO;

// Puts the opening time in OpenConditions.MaxAmount with Amount at 0, so a box made with 600
// seconds reads as 0 of 600 elapsed. State and TimeLabel keep their defaults, and a test that
// needs an opening box sets them itself.
FLootBox Box(std::string UID, std::string Gacha, int Seconds, int Reward = 1) {
    FLootBox B;
    B.UID = std::move(UID);
    B.GACHAuid = std::move(Gacha);
    B.OpenConditions = Item("Timer", "OpenTime", 0, Seconds);
    B.RewardAmount = Reward;
    return B;
}

// The third UID differs from the first only in letter case and draws from another gacha box.
// GACHAuid therefore shows which of the two a look-up returned.
LootBoxConfigSO TwoBoxes() {
    LootBoxConfigSO Config;
    Config.LootBoxes = {Box("CommonBox", "COMMON", 3600, 3), Box("SUPPLY_1", "SUPPLY", 600, 2),
                        Box("commonbox", "OTHER", 1)};
    return Config;
}

TEST(LootBoxDataTest, GetBoxIgnoresCaseAndTakesTheFirst) {
    const LootBoxConfigSO Config = TwoBoxes();
    // Two of these spellings match no entry exactly, yet all three must reach the first box.
    // Stopping at the later commonbox entry would give OTHER instead of COMMON.
    for (const char* Asked : {"CommonBox", "COMMONBOX", "commonBox"}) {
        const FLootBox* B = Config.GetBox(Asked);
        ASSERT_NE(B, nullptr) << Asked;
        EXPECT_EQ(B->GACHAuid, "COMMON") << Asked;
    }
    EXPECT_EQ(Config.GetBox(""), nullptr);
    EXPECT_EQ(Config.GetBox("RareBox"), nullptr);
}

TEST(LootBoxDataTest, BoxToOpenIsAReadyCopy) {
    const LootBoxConfigSO Config = TwoBoxes();
    // The result is a separate optional value, while Config is const. Its State changes to
    // READY_TO_OPEN, and the authored timer and reward amount must come across unchanged.
    const auto Ready = Config.GetBoxToOpen("SUPPLY_1");
    ASSERT_TRUE(Ready);
    EXPECT_EQ(Ready->State, FLootBox::EState::READY_TO_OPEN);
    EXPECT_EQ(Ready->UID, "SUPPLY_1");
    EXPECT_EQ(Ready->OpenConditions.MaxAmount, 600);
    EXPECT_EQ(Ready->RewardAmount, 2);
    // The configured box stays as authored.
    EXPECT_EQ(Config.GetBox("SUPPLY_1")->State, FLootBox::EState::NONE);
    EXPECT_FALSE(Config.GetBoxToOpen("NoSuchBox"));
    EXPECT_FALSE(Config.GetBoxToOpen(""));
}

TEST(LootBoxDataTest, SupplyBoxesAreKnownByPrefix) {
    // The UID alone decides, so an empty gacha name makes no difference.
    EXPECT_TRUE(Box("SUPPLY_1", "", 1).IsSupply());
    EXPECT_TRUE(FLootBox::IsSupplyUID("SUPPLY_2"));
    EXPECT_FALSE(FLootBox::IsSupplyUID("CommonBox"));
    // The prefix is matched with its case, unlike GetBox, which ignores case.
    EXPECT_FALSE(FLootBox::IsSupplyUID("supply_1"));
    EXPECT_TRUE(FLootBoxStore::IsEmptySlot(std::nullopt));
    // A slot counts as empty in two forms: no value at all, or a default-built box. Code that
    // tests only for a missing value would take the second for a real box.
    EXPECT_TRUE(FLootBoxStore::IsEmptySlot(FLootBox{}));
    EXPECT_FALSE(FLootBoxStore::IsEmptySlot(Box("CommonBox", "COMMON", 1)));
}

TEST(LootBoxDataTest, StoreKeepsItsSavedForm) {
    FLootBoxStore Store;
    FLootBox Opening = Box("RareBox", "RARE", 28800, 5);
    Opening.State = FLootBox::EState::OPENING;
    Opening.OpenConditions.Amount = 120;
    Opening.TimeLabel = engine::DateTime::FromCivil(2026, 5, 1, 10, 30, 0);
    // The three slots cover a box that has not started, an empty slot and a box 120 seconds into
    // its 28800, so the saved form is checked for each.
    Store.Slots = {Box("SUPPLY_1", "SUPPLY", 600), std::nullopt, Opening};
    Store.SimultaneousOpeningBoxesCount = 1;

    const Json J = Store;
    ASSERT_EQ(J["Slots"].size(), 3u);
    EXPECT_TRUE(J["Slots"][1].is_null());
    // State is written as a number, so renumbering the enum would change the meaning of existing
    // saves.
    EXPECT_EQ(J["Slots"][2]["State"], 3);
    // The time is written in UTC with seven fractional digits, even when they are all zero.
    EXPECT_EQ(J["Slots"][2]["TimeLabel"], "2026-05-01T10:30:00.0000000Z");
    std::vector<std::string> Keys;
    for (const auto& [K, V] : J["Slots"][2].items()) {
        Keys.push_back(K);
    }
    // ordered_json keeps keys in the order they were written, so this comparison fixes the field
    // order as well as the names.
    EXPECT_EQ(Keys, (std::vector<std::string>{"UID", "OpenConditions", "GACHAuid", "State", "TimeLabel",
                                              "RewardAmount"}));
    // The round trip must bring the null slot back as an empty optional and keep the elapsed 120
    // seconds and the time label.
    EXPECT_EQ(J.get<FLootBoxStore>(), Store);

    // Content may name the state.
    EXPECT_EQ(Json::parse(R"({"State": "IDLE"})").get<FLootBox>().State, FLootBox::EState::IDLE);
    // A number that is no known state is refused when read, not stored as an invalid enum value.
    EXPECT_THROW(Json::parse(R"({"State": 9})").get<FLootBox>(), nlohmann::ordered_json::exception);
}

TEST(LootBoxDataTest, GachaTableKeepsTheFirstBoxOfAUID) {
    const Json J = Json::parse(R"({
        "MultiBoxes": [{"UID": "M", "GachaBoxes": [{"Type": "Gacha", "UID": "A", "Amount": 1, "MaxAmount": 3}]}],
        "Boxes": [{"BoxUID": "A", "RewardsList": [{"Item": {"Type": "Resource", "UID": "SOFT", "Amount": 1,
                   "MaxAmount": 2}, "Weight": 4}]},
                  {"BoxUID": "A", "RewardsList": []}]})");
    const auto Gacha = Orb::ConfigAssets::FromJson<GachaConfigSO>(J);
    ASSERT_NE(Gacha->Get("A"), nullptr);
    // The two boxes named A differ in their reward count, one against none, so a size of 1 proves
    // that the first was kept.
    ASSERT_EQ(Gacha->Get("A")->RewardsList.size(), 1u);
    EXPECT_EQ(Gacha->Get("A")->RewardsList[0].Weight, 4);
    EXPECT_EQ(Gacha->Get("B"), nullptr);
    ASSERT_NE(Gacha->GetMultiBox("M"), nullptr);
    EXPECT_EQ(Gacha->GetMultiBox(""), nullptr);
    // The duplicate is passed over by look-ups only. It stays in the list and is written out
    // again.
    EXPECT_EQ(Json(*Gacha)["Boxes"].size(), 2u);

    // The capture has to exist before OnEnable runs, because the error is logged during that call.
    LogCapture Capture;
    GachaConfigSO Empty;
    Empty.OnEnable();
    EXPECT_TRUE(Capture.Contains(LogLevel::Error, "GACHA boxes config is empty!"));
}

TEST(LootBoxDataTest, SalesAreOrderedByPriority) {
    const Json J = Json::parse(R"({"AllSales": [{"UID": "C", "Priority": 3}, {"UID": "A", "Priority": 1},
                                               {"UID": "B", "Priority": 1}], "SimultaneousSales": 2})");
    const auto Sales = Orb::ConfigAssets::FromJson<SalesSO>(J);
    ASSERT_EQ(Sales->AllSales.size(), 3u);
    // Lower Priority comes first, and equal priorities keep their authored order: C3, A1, B1
    // becomes A, B, C.
    EXPECT_EQ(Sales->AllSales[0].UID, "A");
    EXPECT_EQ(Sales->AllSales[1].UID, "B");
    EXPECT_EQ(Sales->AllSales[2].UID, "C");
    EXPECT_EQ(Sales->SimultaneousSales, 2);
    // The record leaves this field and the two below out, so these are the defaults that apply
    // when content does not mention them.
    EXPECT_EQ(Sales->TotalBattlesAmount, 3);
    EXPECT_EQ(Sales->ShowCooldownMinutes, 360);
    EXPECT_EQ(Sales->AllSales[0].MaxCombats, -1);
    ASSERT_NE(Sales->GetSaleData("C"), nullptr);
    EXPECT_EQ(Sales->GetSaleData("C")->Priority, 3);
    EXPECT_EQ(Sales->GetSaleData("Z"), nullptr);
}

TEST(LootBoxDataTest, ChecksReportBrokenBoxesAndSales) {
    LootBoxConfigSO Config;
    // One box carries three faults at once: an unknown gacha name, an opening time of 0 and a
    // reward amount of 0. The checks must report each of them and not stop at the first.
    Config.LootBoxes = {Box("CommonBox", "NOPE", 0, 0)};
    Config.StoreSettings.Slots = {Box("CommonBox", "COMMON", 1)};
    auto Gacha = std::make_shared<GachaConfigSO>();
    Gacha->Boxes = {Lumo::BoxData{"COMMON", {Lumo::GachaItem(Item("Resource", "GOLD", 1, 2), 1)}}};
    Gacha->OnEnable();
    Config.GACHAData = Orb::ConfigRef<GachaConfigSO>(Gacha);
    // Built after the boxes and the gacha data are in place, since the same vocabulary serves the
    // box, gacha and sale checks below.
    const auto Vocabulary = Orb::ContentChecks::RewardVocabulary::From(&Config, {"WOLF_1"});

    // Matches part of a line, so each expectation stands by itself and further reports do not fail
    // the test.
    auto Has = [](const std::vector<std::string>& Lines, const std::string& Part) {
        for (const auto& L : Lines) {
            if (L.find(Part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    const auto BoxProblems = Orb::ContentChecks::CheckLootBoxes(Config, Vocabulary, "LB");
    EXPECT_TRUE(Has(BoxProblems, "draws from unknown gacha box NOPE"));
    EXPECT_TRUE(Has(BoxProblems, "opening time"));
    EXPECT_TRUE(Has(BoxProblems, "RewardAmount must be at least 1"));
    // Nothing in this configuration mentions RareBox. The check itself requires that box to exist.
    EXPECT_TRUE(Has(BoxProblems, "the box RareBox is not configured"));
    EXPECT_TRUE(Has(BoxProblems, "template slot holds ordinary box CommonBox"));
    EXPECT_TRUE(Has(Orb::ContentChecks::CheckGacha(*Gacha, Vocabulary, "G"),
                    "Resource/GOLD is not one of the resources"));

    SalesSO Sales;
    Lumo::FSaleData Free;
    Free.UID = "FREE";
    // CommonBox is the only configured box, so EpicBox is unknown, and the sale sets neither a
    // product nor a cost.
    Free.SalesContent = {Item("LootBox", "EpicBox", 1)};
    Sales.AllSales = {Free};
    const auto SaleProblems = Orb::ContentChecks::CheckSales(Sales, Vocabulary, "S");
    EXPECT_TRUE(Has(SaleProblems, "neither a store product nor a cost"));
    EXPECT_TRUE(Has(SaleProblems, "LootBox/EpicBox names no configured loot box"));
}

} // namespace
