#pragma once
// Content checks of the reward vocabulary, loot boxes, gacha tables and sales. Each returns one line per
// problem ("<asset>: <problem>"), empty when the content is sound.

#include "items/Item.h"
#include "meta/GachaConfigSO.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/SalesSO.h"

#include <set>
#include <string>
#include <vector>

namespace Orb::ContentChecks {

// What granted items may name.
struct RewardVocabulary {
    // UIDs of the evolution forms.
    std::set<std::string> EvoForms;
    // UIDs of the configured loot boxes.
    std::set<std::string> LootBoxes;
    // False when the asset that lists them could not be read: its read error is the one report, not
    // every item that names one.
    bool bEvoFormsKnown = true;
    bool bLootBoxesKnown = true;

    static RewardVocabulary From(const LootBoxConfigSO* Boxes, std::set<std::string> FormUIDs);
};

// A granted item: a known type with a UID it may carry; resources only the four; forms and boxes
// configured; amounts not negative and Amount <= MaxAmount when bRange (an authored range).
void CheckGrantedItem(const Lumo::Item& I, const RewardVocabulary& Vocabulary, bool bRange,
                      const std::string& Where, std::vector<std::string>& Problems);

std::vector<std::string> CheckGacha(const GachaConfigSO& Gacha, const RewardVocabulary& Vocabulary,
                                    const std::string& Asset);
// The two boxes the daily deals draw from ("ADS", "PRICED") besides the gacha checks.
std::vector<std::string> CheckDailyDeals(const GachaConfigSO& Deals, const RewardVocabulary& Vocabulary,
                                         const std::string& Asset);
// Every box kind the program names is configured with a gacha box that exists, a positive opening
// time and reward amount; template slots hold nothing or a configured supply box. The gacha tables
// themselves are checked with CheckGacha.
std::vector<std::string> CheckLootBoxes(const LootBoxConfigSO& Boxes, const RewardVocabulary& Vocabulary,
                                        const std::string& Asset);
std::vector<std::string> CheckSales(const SalesSO& Sales, const RewardVocabulary& Vocabulary,
                                    const std::string& Asset);

} // namespace Orb::ContentChecks
