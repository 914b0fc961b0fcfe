/*
 * Loads the player's records, applies battle results and rating changes to them, and writes them
 * back as one batch. BeginPlay must run first: it fills the inventory, then the profile, then the
 * league and arcade progress, and subscribes to the store last. From then on a rating change in
 * the store reaches the league through OnItemChanged, while a finished battle updates the
 * statistics in Data and ends in Save. OnDestroy ends the subscriptions.
 */
#include "items/User.h"

#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/ECombatMode.h"
#include "core/Configs.h"
#include "core/JsonDateTime.h"
#include "core/Persistence.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "items/ItemTypes.h"
#include "items/ProfileHooks.h"
#include "meta/AProgress.h"
#include "meta/EvoFormsSO.h"
#include "meta/RatingRoad.h"

#include <cmath>

namespace Orb {

using engine::Log;
using Lumo::Item;

namespace {

// What was read under the profile's key; bRead stays false when nothing (readable) is stored.
struct StoredUser {
    bool bRead = false;
    FUser User;
};

// The flag is set last, so a read that throws leaves it false.
void from_json(const nlohmann::ordered_json& J, StoredUser& S) {
    J.get_to(S.User);
    S.bRead = true;
}

} // namespace

// Defined here because the header only forward-declares AProgress and ArcadeProgress, and
// destroying their unique_ptr needs the complete types.
User::User() = default;
User::~User() = default;

std::optional<FUser> User::LoadFUser() {
    // The fallback has bRead false, which tells a missing profile from a stored one that equals
    // the defaults.
    StoredUser Stored = Lumo::Persistence::GetEncrypted(SaveKey, StoredUser{});
    if (!Stored.bRead) {
        return std::nullopt;
    }
    return std::move(Stored.User);
}

void User::BeginPlay() {
    Inv = Inventory::Load();
    if (!Inv) {
        Inv = Inventory::New();
    }
    Inv->BeginPlay();
    Inv->Validate();

    std::optional<FUser> Loaded = LoadFUser();
    // Moving out of Loaded leaves the optional engaged, so the check below still means that
    // something was read.
    Data = Loaded && Loaded->IsValid() ? std::move(*Loaded) : FUser::NewUser();
    // A branch the evolution grid does not have leaves the player without a form.
    if (const auto Evolution = Configs::GetEvolutionConfig(); Evolution && Loaded) {
        // With 3 branches the accepted range is 0 to 2.
        Data.CurrentActiveEvoBranch = Lumo::Persistence::RepairLoaded(
            SaveKey, "the active branch", Data.CurrentActiveEvoBranch, 0, Evolution->EGrid.BranchCount() - 1);
    }
    bDataReady = true;

    const Item* Rating =
        Inv->GetUserItem(std::string(Lumo::ItemType::Resource), std::string(Lumo::ItemUID::RATING));
    // A missing rating item counts as 0.
    RatingProgress = RatingRoad::Create(Configs::LeaguesConfig().get(), Rating ? Rating->Amount : 0);

    ArcadeProgressData = std::make_unique<ArcadeProgress>();
    ArcadeProgressData->Load();

    // Subscribed only now, so changes made while loading don't reach OnItemChanged before
    // RatingProgress is set up.
    storeConnection_ = Inv->AllItems.EventOnItemChanged.Add(
        [this](const Item& Current, int Delta, bool bInstant) { OnItemChanged(Current, Delta, bInstant); });
}

void User::Save() {
    // One logical save: the records never disagree after a crash.
    engine::PrefsStore::Batch Batch(engine().prefs());
    if (bDataReady) {
        Lumo::Persistence::SaveEncrypted(SaveKey, Data);
    }
    // Inv is still null while Inventory::New runs, so a save triggered from there skips the
    // inventory.
    if (Inv) {
        Inv->Save();
    }
    if (const auto& SaveBoxes = ProfileHooks::Of(engine()).SaveBoxes) {
        SaveBoxes();
    }
    if (RatingProgress) {
        RatingProgress->Save();
    }
    if (ArcadeProgressData) {
        ArcadeProgressData->Save();
    }
    // Raised while Batch is still alive, so listeners run before it is destroyed.
    EventOnSaved.Invoke();
}

float User::GetStat(const std::string& statUID) const {
    return Data.StatsData.Get(statUID);
}

float User::UpdateStat(const std::string& statUID, float delta, bool bSet) {
    return Data.StatsData.Update(statUID, delta, bSet);
}

float User::AverageCombatPerfomance() const {
    return GetStat(StatUID::AvPerfomance);
}

void User::UpdateAveragePerfomance(float perfomance, int battles) {
    // Guards the division below and keeps a NaN or infinity from sticking in the stored average.
    if (battles <= 0 || !std::isfinite(perfomance)) {
        return;
    }
    const float Average = AverageCombatPerfomance();
    // Running mean without a stored sum: average 0.5 and a fourth battle at 0.9 give 0.5 + 0.4 / 4
    // = 0.6.
    UpdateStat(StatUID::AvPerfomance, Average + (perfomance - Average) / static_cast<float>(battles), true);
}

void User::CombatEnd_UpdateStats(const CombatResult& result) {
    // The battle's time stamp and the statistics are one save.
    engine::PrefsStore::Batch Batch(engine().prefs());
    UpdateStat(StatUID::TotalBattles, 1, false);
    const ProfileHooks& Hooks = ProfileHooks::Of(engine());
    switch (Hooks.SelectedMode ? Hooks.SelectedMode() : ECombatMode::QUICK_MATCH) {
    case ECombatMode::ARCADE:
        UpdateStat(StatUID::ArcadeTotalBattles, 1, false);
        break;
    case ECombatMode::QUICK_MATCH: {
        // Counted before averaging, because the divisor must include this battle.
        const int Battles = engine::math::RoundToEven(UpdateStat(StatUID::QMTotalBattles, 1, false));
        UpdateAveragePerfomance(result.PlayerStats.Perfomance, Battles);
        if (result.Result == CombatResult::EResult::WIN) {
            UpdateStat(StatUID::QMTotalWins, 1, false);
        }
        // On the timers' clock: a device clock set back a day must not begin "today" again.
        Lumo::Persistence::SaveEncrypted(PrevBattleTimeKey,
                                         Hooks.TimersNow ? Hooks.TimersNow() : engine().clock().UtcNow());
        UpdateStat(StatUID::QMTodaysBattles, 1, false);
        break;
    }
    case ECombatMode::BOSS_DUEL:
    case ECombatMode::TBA:
        break;
    }
    // Writes the counters changed above, which until here exist only in Data.
    Save();
}

std::string User::GetCurrentActiveUnit() const {
    const auto Evolution = Configs::GetEvolutionConfig();
    const EVO::FEvoForm* Base = Evolution ? Evolution->Get(Data.CurrentActiveEvoBranch, 0) : nullptr;
    return Base ? Base->UID() : std::string();
}

bool User::HasEvoForm(const std::string& uid) const {
    // Amount 0 asks only for an entry, so a form with a zero balance still counts.
    return Inv && Inv->HasItem(uid, 0, std::string(Lumo::ItemType::EvoForm));
}

bool User::TrySetName(const std::string& newName) {
    if (!FUser::IsAcceptableName(newName)) {
        Log::Error("Wrong name");
        return false;
    }
    Data.Name = newName;
    return true;
}

void User::OnItemChanged(const Item& current, int delta, bool /*bInstant*/) {
    if (current.Type != Lumo::ItemType::Resource || current.UID != Lumo::ItemUID::RATING) {
        return;
    }
    // Amount is the balance after the change: going from 100 to 130 passes 130 and 30.
    RatingRoad::OnRatingChanged(RatingProgress, Configs::LeaguesConfig().get(), current.Amount, delta);
}

void User::OnDestroy() {
    // The handler captures this, so it must be disconnected before the component goes away.
    storeConnection_.Disconnect();
    if (Inv) {
        Inv->Dispose();
    }
}

} // namespace Orb
