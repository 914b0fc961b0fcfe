// The evolution rules over the running game: the registry, the game instance with its user, the lobby.

#include "core/Configs.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/EvoTaskMaster.h"
#include "meta/Evolution.h"

namespace EVO {

using Lumo::Item;

// Gathers the running game into one EvoWorld for the rules to work on. Whatever does not exist yet
// stays unset: without the registry there are no configs or lookups, without a game instance no
// user and no save. It holds pointers to live data rather than copies, so it is meant to be built
// for a call and not kept.
EvoWorld EvoWorld::Current() {
    EvoWorld W;
    W.bRegistry = Orb::Configs::Exist();
    if (W.bRegistry) {
        W.Forms = Orb::Configs::GetEvolutionConfig();
        W.Upgrade = Orb::Configs::GetEvoUpgradeConfig();
        W.GetGun = [](const std::string& uid) { return Orb::Configs::GetGunData(uid); };
        W.GetProjectile = [](const std::string& uid) { return Orb::Configs::GetProjectile(uid); };
    }
    W.bGameInstance = Orb::OrbGameInstance::Exist();
    if (W.bGameInstance) {
        if (Orb::User* U = Orb::OrbGameInstance::GetUser()) {
            W.UserData = &U->Data;
            if (Orb::Inventory* Inv = U->Inv.get()) {
                W.UserItems = &Inv->AllItems;
                // Captures the raw inventory pointer, so the callback must not be used after that
                // inventory is gone.
                W.PayItem = [Inv](const Item& Cost) {
                    Item Remained;
                    return Inv->PayItem(Cost, Remained);
                };
            }
        }
        W.SaveGame = [] { Orb::OrbGameInstance::Save(); };
    }
    // Set even without a registry or game instance, because it looks for the lobby and the task
    // master when it runs, not when the world is built.
    W.OnUnitUpgraded = [](const Item& Upgraded) {
        if (Orb::LobbyGameMode::Exist()) {
            Orb::LobbyGameMode::I()->SendUnitUpgradEvent(&Upgraded);
        }
        if (EvoTaskMaster* Tasks = EvoTaskMaster::Current()) {
            Tasks->RelayItemUpgrade(Upgraded);
        }
    };
    return W;
}

// This and the overloads below build a fresh world per call and forward to the version that takes
// one. Code that asks several questions in a row can build the world once and pass it instead.
int Evolution::GetHealth(const FEvoForm* Form, bool bGetNextLvlStat) {
    return GetHealth(EvoWorld::Current(), Form, bGetNextLvlStat);
}

int Evolution::GetDamage(const FEvoForm* Form, bool bGetNextLvlStat) {
    return GetDamage(EvoWorld::Current(), Form, bGetNextLvlStat);
}

int Evolution::GetHPForForm(const FEvoForm* Form, int BaseHP, bool bGetNextLvlStat) {
    return GetHPForForm(EvoWorld::Current(), Form, BaseHP, bGetNextLvlStat);
}

int Evolution::GetDamageForForm(const FEvoForm* Form, int BaseDMG, bool bGetNextLvlStat) {
    return GetDamageForForm(EvoWorld::Current(), Form, BaseDMG, bGetNextLvlStat);
}

const FEvoForm* Evolution::GetBaseFormForBranch(int Branch) {
    return GetBaseFormForBranch(EvoWorld::Current(), Branch);
}

const FEvoForm* Evolution::GetNextForm(const FEvoForm* Form) {
    return GetNextForm(EvoWorld::Current(), Form);
}

const FEvoForm* Evolution::GetCurrentEvoForm() {
    return GetCurrentEvoForm(EvoWorld::Current());
}

bool Evolution::UserHasBranch(int BranchID) {
    return UserHasBranch(EvoWorld::Current(), BranchID);
}

bool Evolution::UserHasForm(const std::string& uid) {
    return UserHasForm(EvoWorld::Current(), uid);
}

// Points at the live inventory entry: its MaxAmount is the form's level and its Amount the cards
// held. Writing through it changes the user's data.
Item* Evolution::GetUserForm(const std::string& uid) {
    return GetUserForm(EvoWorld::Current(), uid);
}

bool Evolution::TryGetUpgradeDataForForm(const FEvoForm* Form, int& RequiredAmount, std::optional<Item>& Cost,
                                         Item*& UserItem) {
    return TryGetUpgradeDataForForm(EvoWorld::Current(), Form, RequiredAmount, Cost, UserItem);
}

// With the live world the price goes through the inventory's PayItem when there is an inventory,
// and a successful upgrade reaches the lobby and the task master before the game is saved.
bool Evolution::UpgradeEvoForm(const FEvoForm* Form, bool bAdsWatched) {
    return UpgradeEvoForm(EvoWorld::Current(), Form, bAdsWatched);
}

const FEvoForm* Evolution::GetEvoFormForLevel(const FEvoForm* CurrentForm, int CurrentLevel, bool bUser) {
    return GetEvoFormForLevel(EvoWorld::Current(), CurrentForm, CurrentLevel, bUser);
}

std::optional<Orb::FEffect> Evolution::FormUpdate_DamageMF(const FEvoForm* CurrentForm,
                                                           const FEvoForm* NewForm) {
    return FormUpdate_DamageMF(EvoWorld::Current(), CurrentForm, NewForm);
}

std::optional<Orb::FEffect> Evolution::FormUpdate_HPMF(const FEvoForm* CurrentForm, const FEvoForm* NewForm) {
    return FormUpdate_HPMF(EvoWorld::Current(), CurrentForm, NewForm);
}

std::optional<Orb::FGun> Evolution::GetGunDataForEvoForm(const FEvoForm* CurrentForm) {
    return GetGunDataForEvoForm(EvoWorld::Current(), CurrentForm);
}

} // namespace EVO
