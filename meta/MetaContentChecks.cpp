/*
 * Checks authored reward content and gathers the problems as text, going on after a finding so
 * that one run can report several. RewardVocabulary::From collects the UIDs that items may name,
 * and CheckGrantedItem tests gacha rewards and sale contents against them. CheckDailyDeals builds
 * on CheckGacha, while CheckLootBoxes looks at the boxes and the slot template. The functions only
 * read the assets and share no state between calls.
 */
#include "meta/MetaContentChecks.h"

#include "items/ItemTypes.h"

#include <array>

namespace Orb::ContentChecks {

namespace {
// The message in CheckGrantedItem spells out these four names, so a change here needs the same
// change there.
constexpr std::array<std::string_view, 4> kResources{Lumo::ItemUID::SOFT, Lumo::ItemUID::HARD,
                                                     Lumo::ItemUID::RATING, Lumo::ItemUID::TASK_POINTS};

bool IsResource(const std::string& UID) {
    for (const std::string_view R : kResources) {
        if (R == UID) {
            return true;
        }
    }
    return false;
}
} // namespace

RewardVocabulary RewardVocabulary::From(const LootBoxConfigSO* Boxes, std::set<std::string> FormUIDs) {
    RewardVocabulary V;
    V.EvoForms = std::move(FormUIDs);
    // A null configuration switches the loot box check off, whereas one without boxes leaves it on
    // with an empty set, so each loot box item is then reported. bEvoFormsKnown is not set here: a
    // caller that could not read the forms must clear it.
    V.bLootBoxesKnown = Boxes != nullptr;
    if (Boxes) {
        for (const Lumo::FLootBox& B : Boxes->LootBoxes) {
            V.LootBoxes.insert(B.UID);
        }
    }
    return V;
}

// Appends to Problems and leaves earlier entries alone. The tests of type and amounts are
// independent, so one item can add up to three lines.
void CheckGrantedItem(const Lumo::Item& I, const RewardVocabulary& Vocabulary, bool bRange,
                      const std::string& Where, std::vector<std::string>& Problems) {
    const std::string What = Where + ": item " + I.Type + "/" + I.UID;
    if (I.Type == Lumo::ItemType::Resource) {
        if (!IsResource(I.UID)) {
            Problems.push_back(What + " is not one of the resources SOFT, HARD, RATING, TASK_POINTS");
        }
    } else if (I.Type == Lumo::ItemType::EvoForm) {
        if (Vocabulary.bEvoFormsKnown && !Vocabulary.EvoForms.contains(I.UID)) {
            Problems.push_back(What + " names no evolution form");
        }
    } else if (I.Type == Lumo::ItemType::LootBox) {
        if (Vocabulary.bLootBoxesKnown && !Vocabulary.LootBoxes.contains(I.UID)) {
            Problems.push_back(What + " names no configured loot box");
        }
    } else if (I.Type == Lumo::ItemType::AdsFree) {
        if (I.UID != Lumo::ItemUID::AdsFree) {
            Problems.push_back(What + " must have the UID AdsFree");
        }
    } else {
        Problems.push_back(What + " has a type that cannot be granted");
    }
    if (I.Amount < 0) {
        Problems.push_back(What + " has a negative amount");
    }
    // Equal values pass and stand for a fixed amount. Sales pass bRange as false, so their
    // MaxAmount is not looked at.
    if (bRange && I.MaxAmount < I.Amount) {
        Problems.push_back(What + " has MaxAmount below Amount");
    }
}

std::vector<std::string> CheckGacha(const GachaConfigSO& Gacha, const RewardVocabulary& Vocabulary,
                                    const std::string& Asset) {
    std::vector<std::string> Problems;
    if (Gacha.Boxes.empty()) {
        Problems.push_back(Asset + ": no gacha boxes");
    }
    // Filled by the first loop and read by the multi box loop, so the boxes must be gone through
    // first. An empty BoxUID is reported but not added.
    std::set<std::string> Seen;
    for (const Lumo::BoxData& B : Gacha.Boxes) {
        const std::string Where = Asset + ": gacha box " + B.BoxUID;
        if (B.BoxUID.empty()) {
            Problems.push_back(Asset + ": a gacha box without BoxUID");
        } else if (!Seen.insert(B.BoxUID).second) {
            Problems.push_back(Where + " is defined twice");
        }
        int Total = 0;
        for (const Lumo::GachaItem& G : B.RewardsList) {
            if (G.Weight < 0) {
                Problems.push_back(Where + ": negative weight");
            }
            Total += G.Weight;
            CheckGrantedItem(G.Item, Vocabulary, true, Where, Problems);
        }
        // Single entries may weigh 0 as long as the sum is positive: 0 and 5 pass, while an empty
        // list or nothing but zeros is reported.
        if (Total <= 0) {
            Problems.push_back(Where + ": no entry has a weight");
        }
    }
    for (const Lumo::GachaMultiBox& M : Gacha.MultiBoxes) {
        const std::string Where = Asset + ": multi box " + M.UID;
        for (const Lumo::Item& Entry : M.GachaBoxes) {
            if (!Seen.contains(Entry.UID)) {
                Problems.push_back(Where + " opens unknown gacha box " + Entry.UID);
            }
            // The upper end is excluded, so equal values leave no count to choose: 1 to 2 means
            // one opening, 1 to 1 is reported. This differs from a reward's range, where equal
            // values pass.
            if (Entry.MaxAmount <= Entry.Amount || Entry.Amount < 0) {
                Problems.push_back(Where + ": the open count range of " + Entry.UID +
                                   " must be Amount to MaxAmount (excluded) with Amount >= 0");
            }
        }
    }
    return Problems;
}

std::vector<std::string> CheckDailyDeals(const GachaConfigSO& Deals, const RewardVocabulary& Vocabulary,
                                         const std::string& Asset) {
    // The general findings come first; the rules for the deals are added to the same list.
    std::vector<std::string> Problems = CheckGacha(Deals, Vocabulary, Asset);
    for (const char* Needed : {"ADS", "PRICED"}) {
        const Lumo::BoxData* B = Deals.Get(Needed);
        if (!B) {
            Problems.push_back(Asset + ": the daily deals need the gacha box " + std::string(Needed));
            continue;
        }
        for (const Lumo::GachaItem& G : B->RewardsList) {
            // Stricter than CheckGrantedItem: a SOFT reward is valid in a gacha box but is
            // reported in these two.
            if (G.Item.Type != Lumo::ItemType::EvoForm) {
                Problems.push_back(Asset + ": daily deal box " + Needed + " offers " + G.Item.Type +
                                   " items; the cards show forms only");
            }
        }
    }
    return Problems;
}

std::vector<std::string> CheckLootBoxes(const LootBoxConfigSO& Boxes, const RewardVocabulary& /*Vocabulary*/,
                                        const std::string& Asset) {
    std::vector<std::string> Problems;
    // A reference that has a name but did not resolve is not reported here. The gacha lookup of
    // each box below is skipped in that case too, which avoids one follow-up line per box.
    if (!Boxes.GACHAData && Boxes.GACHAData.Name.empty()) {
        Problems.push_back(Asset + ": GACHAData is not set");
    }
    // Boxes beyond these six are allowed; they go through the same checks in the loop below.
    for (const std::string_view Known :
         {Lumo::LootBoxUID::CommonBox, Lumo::LootBoxUID::UncommonBox, Lumo::LootBoxUID::RareBox,
          Lumo::LootBoxUID::EpicBox, Lumo::LootBoxUID::LegendaryBox, Lumo::LootBoxUID::Supply1}) {
        if (!Boxes.GetBox(std::string(Known))) {
            Problems.push_back(Asset + ": the box " + std::string(Known) + " is not configured");
        }
    }
    std::set<std::string> Seen;
    for (const Lumo::FLootBox& B : Boxes.LootBoxes) {
        const std::string Where = Asset + ": box " + B.UID;
        if (B.UID.empty()) {
            Problems.push_back(Asset + ": a box without UID");
        } else if (!Seen.insert(B.UID).second) {
            Problems.push_back(Where + " is configured twice");
        }
        // With a time of 0, UpdateBoxTimer would find 0 >= 0 and make the box ready on its first
        // update.
        if (B.OpenConditions.MaxAmount <= 0) {
            Problems.push_back(Where + ": opening time (OpenConditions.MaxAmount) must be positive");
        }
        // The controller multiplies the number of openings by this value, so 0 would ask the gacha
        // for nothing.
        if (B.RewardAmount < 1) {
            Problems.push_back(Where + ": RewardAmount must be at least 1");
        }
        if (Boxes.GACHAData && !Boxes.GACHAData->Get(B.GACHAuid)) {
            Problems.push_back(Where + " draws from unknown gacha box " + B.GACHAuid);
        }
    }
    if (Boxes.StoreSettings.Slots.empty()) {
        Problems.push_back(Asset + ": the slot row has no slots");
    }
    for (const auto& Slot : Boxes.StoreSettings.Slots) {
        if (Lumo::FLootBoxStore::IsEmptySlot(Slot)) {
            continue;
        }
        // On loading, LootBoxController writes the configured box over the saved slot wherever the
        // template holds an ordinary one, so the player's progress there would be lost at each
        // start.
        if (!Slot->IsSupply()) {
            Problems.push_back(Asset + ": template slot holds ordinary box " + Slot->UID +
                               "; only supply boxes may");
        } else if (!Boxes.GetBox(Slot->UID)) {
            Problems.push_back(Asset + ": template slot holds unconfigured box " + Slot->UID);
        }
    }
    // OpeningLimitReached compares with >=, so a count of 0 is already reached with nothing
    // opening, and no ordinary box could start.
    if (Boxes.StoreSettings.SimultaneousOpeningBoxesCount < 1) {
        Problems.push_back(Asset + ": SimultaneousOpeningBoxesCount must be at least 1");
    }
    return Problems;
}

std::vector<std::string> CheckSales(const SalesSO& Sales, const RewardVocabulary& Vocabulary,
                                    const std::string& Asset) {
    std::vector<std::string> Problems;
    std::set<std::string> Seen;
    for (const Lumo::FSaleData& S : Sales.AllSales) {
        const std::string Where = Asset + ": sale " + S.UID;
        if (S.UID.empty()) {
            Problems.push_back(Asset + ": a sale without UID");
        } else if (!Seen.insert(S.UID).second) {
            Problems.push_back(Where + " is listed twice");
        }
        if (S.SalesContent.empty()) {
            Problems.push_back(Where + " grants nothing");
        }
        for (const Lumo::Item& I : S.SalesContent) {
            // A bad item is reported under the sale's name, next to the sale's own problems.
            CheckGrantedItem(I, Vocabulary, false, Where, Problems);
        }
        // Either one is enough, and a sale with both passes.
        if (S.SKU.empty() && S.Cost.UID.empty()) {
            Problems.push_back(Where + " has neither a store product nor a cost");
        }
        // Tested only when a cost is named, so a sale with just a SKU passes with its Cost left
        // blank. A cost of 0 HARD is reported.
        if (!S.Cost.UID.empty() &&
            (S.Cost.Type != Lumo::ItemType::Resource || !IsResource(S.Cost.UID) || S.Cost.Amount <= 0)) {
            Problems.push_back(Where + ": the cost must be a positive amount of a resource");
        }
        // -1 is exempt from the comparison: with MinCombats 5, a MaxCombats of -1 or 5 passes and
        // 3 is reported.
        if (S.MaxCombats != -1 && S.MaxCombats < S.MinCombats) {
            Problems.push_back(Where + ": MaxCombats is below MinCombats");
        }
    }
    if (Sales.SimultaneousSales < 1) {
        Problems.push_back(Asset + ": SimultaneousSales must be at least 1");
    }
    return Problems;
}

} // namespace Orb::ContentChecks
