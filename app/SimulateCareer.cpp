#include "app/SimulateCareer.h"

#include "core/Configs.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/AProgress.h"
#include "meta/EvoGridController.h"
#include "meta/EvoTaskMaster.h"
#include "meta/Evolution.h"
#include "meta/LootBoxController.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace app {

namespace {

using Lumo::FLootBox;
using BoxState = FLootBox::EState;

// A free player keeps the price of a revive (the quick match's is 10) rather than spend its last gems.
constexpr int kGemsKeptForARevive = 10;

// Every ready box opened, every new one put in line, then the fastest waiting box started (a free
// player starts the short timers first so the slots keep turning over).
void TendBoxes(Lumo::LootBoxController& boxes, LobbyActions& done) {
    for (int slot = 0; slot < boxes.SlotCount(); ++slot) {
        if (FLootBox* box = boxes.GetMyBox(slot)) {
            boxes.UpdateBoxTimer(*box);
        }
    }
    for (int slot = 0; slot < boxes.SlotCount(); ++slot) {
        const FLootBox* box = boxes.GetMyBox(slot);
        if (box && box->State == BoxState::READY_TO_OPEN) {
            boxes.BoxAction(slot, 0);
            ++done.boxesOpened;
        }
    }
    for (int slot = 0; slot < boxes.SlotCount(); ++slot) {
        const FLootBox* box = boxes.GetMyBox(slot);
        if (box && box->State == BoxState::NEW) {
            boxes.BoxAction(slot, 0);
        }
    }
    while (!boxes.OpeningLimitReached()) {
        int fastest = -1;
        for (int slot = 0; slot < boxes.SlotCount(); ++slot) {
            const FLootBox* box = boxes.GetMyBox(slot);
            if (box && box->State == BoxState::IDLE && !box->IsSupply() &&
                (fastest < 0 ||
                 box->OpenConditions.MaxAmount < boxes.GetMyBox(fastest)->OpenConditions.MaxAmount)) {
                fastest = slot;
            }
        }
        if (fastest < 0) {
            break;
        }
        boxes.BoxAction(fastest, 0);
        if (boxes.GetMyBox(fastest)->State != BoxState::OPENING) {
            break;
        }
        ++done.boxesStarted;
    }
}

// With every slot taken the next box won would be lost: the box nearest to ready is opened with gems,
// as long as the gems of a revive stay in the purse.
void KeepASlotFree(Lumo::LootBoxController& boxes, const Orb::User& user, LobbyActions& done) {
    if (boxes.FreeSlotsAmount() > 0 || !user.Inv) {
        return;
    }
    int cheapest = -1;
    for (int slot = 0; slot < boxes.SlotCount(); ++slot) {
        const FLootBox* box = boxes.GetMyBox(slot);
        if (box && !box->IsSupply() &&
            (cheapest < 0 || boxes.OpenNowPrice(slot) < boxes.OpenNowPrice(cheapest))) {
            cheapest = slot;
        }
    }
    const Lumo::Item* gems = user.Inv->AllItems.Get(Lumo::ItemType::Resource, Lumo::ItemUID::HARD);
    if (cheapest < 0 || !gems || gems->Amount - boxes.OpenNowPrice(cheapest) < kGemsKeptForARevive) {
        return;
    }
    if (boxes.OpenSlotForHard(cheapest)) {
        ++done.boxesOpened;
        ++done.boxesRushed;
    }
}

// The rating road's reached prizes, lowest first (the road counts claims as a high-water mark).
void ClaimRoadPrizes(Orb::User& user, LobbyActions& done) {
    for (int level = 0; user.RatingProgress && level < user.RatingProgress->LevelsCount(); ++level) {
        Orb::AProgress& road = *user.RatingProgress;
        if (!road.CanClaimReward(level)) {
            continue;
        }
        const std::optional<Lumo::Item> prize = road.GetReward(level);
        road.ClaimReward(level);
        if (prize && user.Inv) {
            user.Inv->Add(*prize, true);
            ++done.prizesClaimed;
        }
        // A box prize into the last free slot may have moved the road (it never does today); the loop
        // reads the road afresh each time.
    }
}

// The day's completed tasks, then the task road's reached prizes (the road starts again once its last
// prize is taken).
void ClaimTasks(LobbyActions& done) {
    EVO::EvoTaskMaster* tasks = EVO::EvoTaskMaster::Current();
    if (!tasks || !tasks->IsStarted()) {
        return;
    }
    for (int index = 0; index < static_cast<int>(tasks->SaveData.Data.size()); ++index) {
        const Lumo::FTask* task = tasks->SaveData.Get(index);
        if (task && task->State == Lumo::FTask::EState::COMPLETE && tasks->ClaimReward(index)) {
            ++done.tasksClaimed;
        }
    }
    for (int level = 0; tasks->RewardRoad && level < tasks->RewardRoad->LevelsCount(); ++level) {
        if (tasks->RewardRoad->CanClaimReward(level) && tasks->ClaimRoadPrize(level)) {
            ++done.prizesClaimed;
        }
    }
}

// The owned forms of a branch from its base up, as far as the chain is owned without a gap: the
// forms a pawn of that branch can evolve into in battle.
std::vector<const EVO::FEvoForm*> OwnedChain(const EVO::EvoWorld& world, int branch) {
    std::vector<const EVO::FEvoForm*> chain;
    for (const EVO::FEvoForm* form = EVO::Evolution::GetBaseFormForBranch(world, branch);
         form && EVO::Evolution::UserHasForm(world, form->UID()) && chain.size() < 16;
         form = EVO::Evolution::GetNextForm(world, form)) {
        chain.push_back(form);
    }
    return chain;
}

// The owned branch that goes furthest in battle, by the strength of its top owned form; the active
// one on a tie. Switched through the evolution grid's own controller when the lobby has one.
void TakeStrongestBranch(Orb::User& user, LobbyActions& done) {
    const EVO::EvoWorld world = EVO::EvoWorld::Current();
    if (!world.Forms) {
        return;
    }
    auto strength = [&](int branch) {
        const std::vector<const EVO::FEvoForm*> chain = OwnedChain(world, branch);
        if (chain.empty()) {
            return std::pair<size_t, double>{0, 0.0};
        }
        const EVO::FEvoForm* top = chain.back();
        return std::pair<size_t, double>{chain.size(),
                                         static_cast<double>(EVO::Evolution::GetHealth(world, top)) *
                                             EVO::Evolution::GetDamage(world, top)};
    };
    const int current = user.Data.CurrentActiveEvoBranch;
    int best = current;
    auto bestStrength = strength(current);
    const int branches = world.Forms->GetEvoGridSize().x;
    for (int branch = 0; branch < branches; ++branch) {
        const auto s = strength(branch);
        if (s > bestStrength) {
            best = branch;
            bestStrength = s;
        }
    }
    if (best != current) {
        const EVO::FEvoForm* base = EVO::Evolution::GetBaseFormForBranch(world, best);
        EVO::EvoGridController* grid =
            Orb::LobbyGameMode::Exist() ? Orb::LobbyGameMode::I()->EGridCTR.Get() : nullptr;
        if (grid) {
            grid->OnEvoGridEntryClick(base);
            grid->SetNewActiveEvoBranch();
        } else if (EVO::Evolution::UserHasBranch(world, best)) {
            user.Data.CurrentActiveEvoBranch = best;
        }
        done.branchSwitched = user.Data.CurrentActiveEvoBranch != current;
    }
    done.branch = user.Data.CurrentActiveEvoBranch;
}

// Each owned form of the active chain, base first, as many levels as the cards and the purse allow.
void UpgradeActiveChain(Orb::User& user, LobbyActions& done) {
    const EVO::EvoWorld world = EVO::EvoWorld::Current();
    for (const EVO::FEvoForm* form : OwnedChain(world, user.Data.CurrentActiveEvoBranch)) {
        // Every upgrade spends cards, so the loop ends; the bound only guards against content that
        // asks for none.
        for (int n = 0; n < 100 && EVO::Evolution::UpgradeEvoForm(world, form, false); ++n) {
            ++done.upgrades;
        }
    }
}

} // namespace

LobbyActions ActInLobby() {
    LobbyActions done;
    if (!Orb::OrbGameInstance::Exist()) {
        return done;
    }
    Orb::OrbGameInstance* game = Orb::OrbGameInstance::I();
    Orb::User* user = game->Usr.Get();
    if (!user) {
        return done;
    }
    done.branch = user->Data.CurrentActiveEvoBranch;
    // The whole visit is one transaction, as a player's quick taps land before the next save.
    engine::PrefsStore::Batch batch(game->engine().prefs());
    Lumo::LootBoxController* boxes = game->LBController.Get();
    if (boxes) {
        TendBoxes(*boxes, done);
    }
    ClaimRoadPrizes(*user, done);
    ClaimTasks(done);
    if (boxes) {
        TendBoxes(*boxes, done); // a box from the road goes in line too
        KeepASlotFree(*boxes, *user, done);
    }
    TakeStrongestBranch(*user, done);
    UpgradeActiveChain(*user, done);
    Orb::OrbGameInstance::Save();
    return done;
}

CareerState ReadCareerState() {
    CareerState state;
    const Orb::User* user = Orb::OrbGameInstance::GetUser();
    if (!user || !user->Inv) {
        return state;
    }
    if (const Lumo::ItemStore::UIDMap* resources = user->Inv->AllItems.Get(Lumo::ItemType::Resource)) {
        for (const auto& [uid, item] : *resources) {
            state.currencies[uid] = item.Amount;
        }
    }
    const EVO::EvoWorld world = EVO::EvoWorld::Current();
    if (world.Forms) {
        const Orb::Vector2Int size = world.Forms->GetEvoGridSize();
        for (int branch = 0; branch < size.x; ++branch) {
            for (int row = 0; row < size.y; ++row) {
                const EVO::FEvoForm* form = world.Forms->Get(branch, row);
                if (form && user->HasEvoForm(form->UID())) {
                    state.formsOwned.push_back(form->UID());
                }
            }
        }
        if (const Lumo::Item* active =
                world.UserItems ? world.UserItems->Get(Lumo::ItemType::EvoForm, user->GetCurrentActiveUnit())
                                : nullptr) {
            state.formLevel = std::max(1, active->MaxAmount);
        }
    }
    if (user->RatingProgress && user->RatingProgress->Config) {
        state.league = user->RatingProgress->Config->Key;
    }
    if (const Lumo::LootBoxController* boxes = Orb::OrbGameInstance::I()->LBController.Get()) {
        for (int slot = 0; slot < boxes->SlotCount(); ++slot) {
            state.boxesInSlots += boxes->GetMyBox(slot) ? 1 : 0;
        }
    }
    return state;
}

engine::DateTime CareerClock::Start() {
    return engine::DateTime::FromCivil(2026, 1, 1, 12, 0, 0);
}

engine::DateTime CareerClock::Next(engine::PrefsStore& prefs, int gapMinutes) {
    const std::string saved = prefs.GetString(PrefsKey);
    int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(saved.data(), saved.data() + saved.size(), seconds);
    if (saved.empty() || ec != std::errc() || end != saved.data() + saved.size()) {
        return Start();
    }
    const engine::DateTime last = engine::DateTime::FromUnixSeconds(seconds);
    // A saved time out of the calendar's range (a damaged entry) starts the clock afresh.
    if (last < Start() || last > Start() + engine::TimeSpan::FromDays(365.0 * 200)) {
        return Start();
    }
    return last + engine::TimeSpan::FromMinutes(gapMinutes);
}

void CareerClock::Save(engine::PrefsStore& prefs, engine::DateTime at) {
    prefs.SetString(PrefsKey, std::to_string(at.ToUnixSeconds()));
}

} // namespace app
