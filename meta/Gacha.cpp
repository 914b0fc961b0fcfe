/*
 * Turns configured reward tables into running weight totals and draws items from them. Init has to
 * fill the boxes before anything can be opened; a multi box then opens its listed boxes by UID,
 * and each opening repeats single draws. Draws made through Gacha share one Generator, so their
 * number and order decide what comes next.
 */
#include "meta/Gacha.h"

#include "core/JsonFields.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Lumo {

// Weights 5, 0 and 3 are stored as 5, 5 and 8, with TotalWeight 8.
void GachaBox::InitBoxWithData(const BoxData& Data) {
    UID = Data.BoxUID;
    TotalWeight = 0;
    InnerRewardList.clear();
    for (const GachaItem& Entry : Data.RewardsList) {
        // A negative weight in content would make the running totals go back: it counts as 0.
        TotalWeight = AddAmounts(TotalWeight, std::max(Entry.Weight, 0));
        InnerRewardList.emplace_back(Entry.Item, TotalWeight);
    }
}

std::optional<Item> GachaBox::GenerateReward(engine::Random& Rng) const {
    if (InnerRewardList.empty()) {
        engine::Log::Error("Rewards are null!", UID);
        return std::nullopt;
    }
    // With totals 5, 5 and 8, rolls 0 to 4 take the first entry and 5 to 7 the third; the
    // zero-weight one can't win. A total of 0 gives roll 0, which no entry exceeds, so the
    // fallback below picks.
    const int Roll = TotalWeight > 0 ? Rng.Range(0, TotalWeight) : 0;
    for (const GachaItem& Entry : InnerRewardList) {
        if (Entry.Weight > Roll) {
            // A MaxAmount below Amount means a fixed amount: 10 with 0 draws from 10 up to but
            // excluding 11. The added 1 makes the maximum reachable.
            const int Max = std::max(Entry.Item.MaxAmount, Entry.Item.Amount);
            return Item(Entry.Item.Type, Entry.Item.UID, Rng.Range(Entry.Item.Amount, AddAmounts(Max, 1)), 0);
        }
    }
    engine::Log::Error("Couldn't generate reward by weight!", UID);
    // Every entry is equally likely here, and its item is returned as configured, with no amount
    // drawn.
    const int Pick = Rng.Range(0, static_cast<int>(InnerRewardList.size()));
    return InnerRewardList[static_cast<size_t>(Pick)].Item;
}

std::vector<Item> GachaBox::OpenBox(int Amount, engine::Random& Rng) const {
    std::vector<Item> Rewards;
    for (int i = 0; i < Amount; ++i) {
        if (std::optional<Item> Reward = GenerateReward(Rng)) {
            Rewards.push_back(std::move(*Reward));
        }
    }
    return Rewards;
}

// Entries of 5..10 and 20..50 for the same Type and UID merge into 5..50. Weights are ignored, so
// zero-weight items are listed too.
std::optional<std::vector<Item>> GachaBox::GetPossibleRewards() const {
    if (InnerRewardList.empty()) {
        return std::nullopt;
    }
    std::vector<Item> Result;
    for (const GachaItem& Entry : InnerRewardList) {
        const auto Same = std::find_if(Result.begin(), Result.end(), [&](const Item& I) {
            return I.Type == Entry.Item.Type && I.UID == Entry.Item.UID;
        });
        if (Same == Result.end()) {
            Result.push_back(Entry.Item);
            continue;
        }
        Same->Amount = std::min(Same->Amount, Entry.Item.Amount);
        Same->MaxAmount = std::max(Same->MaxAmount, Entry.Item.MaxAmount);
    }
    return Result;
}

void to_json(nlohmann::ordered_json& J, const FGachaState& S) {
    J = nlohmann::ordered_json{{"Seed", S.Seed}, {"State", S.State}};
}

// Parsing into a local leaves S untouched if a conversion throws; a missing key leaves zeros.
void from_json(const nlohmann::ordered_json& J, FGachaState& S) {
    FGachaState Parsed;
    if (JsonFields::IsRecord(J, "FGachaState")) {
        JsonFields::Read(J, "Seed", Parsed.Seed);
        if (const auto It = J.find("State"); It != J.end()) {
            Parsed.State = It->get<std::array<uint64_t, 4>>();
        }
    }
    S = Parsed;
}

// Rebuilding the lists invalidates box pointers handed out earlier, but leaves Generator where it
// was.
void Gacha::Init(const Orb::GachaConfigSO& GConfig) {
    GachaBoxes.clear();
    for (const BoxData& Data : GConfig.Boxes) {
        GachaBox& Box = GachaBoxes.emplace_back();
        Box.InitBoxWithData(Data);
    }
    MultiBoxes = GConfig.MultiBoxes;
}

const GachaBox* Gacha::Find(const std::string& BoxUID) const {
    const auto It = std::find_if(GachaBoxes.begin(), GachaBoxes.end(),
                                 [&](const GachaBox& B) { return B.UID == BoxUID; });
    return It == GachaBoxes.end() ? nullptr : &*It;
}

std::optional<std::vector<Item>> Gacha::OpenBox(const std::string& BoxUID, int Amount) {
    const GachaBox* Box = Find(BoxUID);
    if (!Box) {
        return std::nullopt;
    }
    return Box->OpenBox(Amount, Generator);
}

std::optional<std::vector<Item>> Gacha::GetPossibleReward(const std::string& BoxUID) const {
    const GachaBox* Box = Find(BoxUID);
    return Box ? Box->GetPossibleRewards() : std::nullopt;
}

const GachaMultiBox* Gacha::GetMultiBox(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    const auto It = std::find_if(MultiBoxes.begin(), MultiBoxes.end(),
                                 [&](const GachaMultiBox& M) { return M.UID == uid; });
    return It == MultiBoxes.end() ? nullptr : &*It;
}

std::vector<Item> Gacha::OpenMultiBox(const std::string& uid) {
    std::vector<Item> Rewards;
    const GachaMultiBox* Multi = GetMultiBox(uid);
    if (!Multi) {
        return Rewards;
    }
    for (const Item& Entry : Multi->GachaBoxes) {
        // The count is drawn before the box lookup, so an entry with an unknown UID still advances
        // Generator. A range of 1..3 opens the box once or twice.
        const int Times = Generator.Range(Entry.Amount, Entry.MaxAmount);
        if (std::optional<std::vector<Item>> Part = OpenBox(Entry.UID, Times)) {
            Rewards.insert(Rewards.end(), Part->begin(), Part->end());
        }
    }
    return Rewards;
}

} // namespace Lumo
