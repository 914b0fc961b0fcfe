/*
 * Checks how a unit finds its stats by type and UID, with 0 for a stat it lacks, and how unit and
 * rarity convert to and from JSON.
 */
#include "core/FUnit.h"

#include <gtest/gtest.h>

namespace {

using Lumo::Item;
using Orb::ERarity;
using Orb::FUnit;

TEST(FUnitTest, StatLookups) {
    FUnit U;
    U.Stats = {Item("Stat", "HP", 120), Item("StatMF", "DMG", 3), Item("Stat", "DMG", 15),
               Item("Stat", "HP", 999)};
    EXPECT_EQ(U.GetHP(), 120); // the first match wins
    EXPECT_EQ(U.GetDamage(), 15);
    EXPECT_EQ(U.GetStatAmount("StatMF", "DMG"), 3);
    EXPECT_EQ(U.GetStat("", "HP"), nullptr);
    EXPECT_EQ(U.GetStat("Stat", ""), nullptr);
    EXPECT_EQ(U.GetStatAmount("Stat", "SPEED"), 0);
    EXPECT_EQ(FUnit{}.GetHP(), 0);
}

TEST(FUnitTest, RarityByNameOrNumber) {
    // The null entry is dropped on reading, so one stat remains. Writing adds the MaxAmount of 0
    // that the input left out.
    const auto J = nlohmann::ordered_json::parse(
        R"({"UID": "WOLF_1", "Rarity": "RARE", "Stats": [{"Type": "Stat", "UID": "HP", "Amount": 100}, null]})");
    const auto U = J.get<FUnit>();
    EXPECT_EQ(U.Rarity, ERarity::RARE);
    EXPECT_EQ(U.Stats.size(), 1u);
    EXPECT_EQ(
        nlohmann::ordered_json(U).dump(),
        R"({"UID":"WOLF_1","Rarity":"RARE","Stats":[{"Type":"Stat","UID":"HP","Amount":100,"MaxAmount":0}]})");
    EXPECT_EQ(nlohmann::ordered_json(4).get<ERarity>(), ERarity::EPIC);
    // An unknown name, a number outside the range and a fraction throw instead of falling back to
    // a default rarity.
    for (const char* Bad : {R"("SHINY")", "9", "-1", "1.5"}) {
        EXPECT_THROW(nlohmann::ordered_json::parse(Bad).get<ERarity>(), nlohmann::json::exception) << Bad;
    }
}

} // namespace
