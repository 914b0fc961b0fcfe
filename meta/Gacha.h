#pragma once
// Weighted draws from named tables of reward items. Every draw is independent (no pity counters). The
// draws use a generator of their own, seeded once from the engine's and saved with the loot boxes, so
// a box reopened after a quit that lost the opening gives the same reward again: killing the game
// never rerolls a box.

#include "engine/core/Random.h"
#include "items/Item.h"
#include "meta/GachaConfigSO.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Lumo {

// One table at run time: each entry's Weight is the running total up to and including it.
class GachaBox {
public:
    std::string UID;
    int TotalWeight = 0;
    std::vector<GachaItem> InnerRewardList;

    void InitBoxWithData(const BoxData& Data);
    // Amount draws (none below 1), empty results left out, equal items not merged.
    std::vector<Item> OpenBox(int Amount, engine::Random& Rng) const;
    // One draw; none without entries.
    std::optional<Item> GenerateReward(engine::Random& Rng) const;
    // Each kind once with its widest amount range; none without entries.
    std::optional<std::vector<Item>> GetPossibleRewards() const;
};

// The saved generator of the draws.
struct FGachaState {
    uint64_t Seed = 0;
    std::array<uint64_t, 4> State{};

    bool operator==(const FGachaState&) const = default;
};

void to_json(nlohmann::ordered_json& J, const FGachaState& S);
void from_json(const nlohmann::ordered_json& J, FGachaState& S);

class Gacha {
public:
    std::vector<GachaMultiBox> MultiBoxes;
    std::vector<GachaBox> GachaBoxes;
    engine::Random Generator;

    void Init(const Orb::GachaConfigSO& GConfig);
    // Rewards of Amount draws from the first box with this UID; none for an unknown UID.
    std::optional<std::vector<Item>> OpenBox(const std::string& BoxUID, int Amount);
    std::optional<std::vector<Item>> GetPossibleReward(const std::string& BoxUID) const;
    const GachaMultiBox* GetMultiBox(const std::string& uid) const;
    // Each entry's box opened a drawn number of times (upper end excluded); empty for an unknown UID.
    std::vector<Item> OpenMultiBox(const std::string& uid);

    FGachaState SaveState() const { return {Generator.GetSeed(), Generator.State()}; }
    void LoadState(const FGachaState& S) { Generator.SetState(S.Seed, S.State); }

private:
    const GachaBox* Find(const std::string& BoxUID) const;
};

} // namespace Lumo
