#pragma once
// The evolution rules every other feature calls: stats along a branch's chain, the upgrade price and
// the upgrade itself, the form a pawn evolves into in battle with its scale effects, and the gun of a
// form. Each rule reads the running game through an EvoWorld; the overloads without one read the
// registry and the game instance of the current scene.

#include "combat/actors/FEffect.h"
#include "combat/actors/FGun.h"
#include "core/FUnit.h"
#include "items/Item.h"
#include "meta/EvoFormUpgradeConfigSO.h"
#include "meta/EvoFormsSO.h"
#include "meta/FEvoForm.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Lumo {
class ItemStore;
}
namespace Orb {
struct FUser;
}

namespace EVO {

// What the rules read and call in the running game. Built per call; do not keep one across frames.
struct EvoWorld {
    // The config registry exists (its assets may still be unset).
    bool bRegistry = false;
    std::shared_ptr<const EvoFormsSO> Forms;
    std::shared_ptr<const EvoFormUpgradeConfigSO> Upgrade;
    // Registry lookups for the gun of a form; unset without a registry.
    std::function<std::optional<Orb::FGun>(const std::string&)> GetGun;
    std::function<const Orb::FProjectile*(const std::string&)> GetProjectile;

    // The game instance exists.
    bool bGameInstance = false;
    // The local user's profile and items; none without a game instance or user.
    Orb::FUser* UserData = nullptr;
    Lumo::ItemStore* UserItems = nullptr;

    // Pays a cost from the user's items; unset pays from UserItems as the inventory does (an instant
    // change, a zero balance stays stored).
    std::function<bool(const Lumo::Item&)> PayItem;
    // After an upgrade: the lobby's unit-upgrade event, when there is a lobby.
    std::function<void(const Lumo::Item&)> OnUnitUpgraded;
    // Saves the whole game.
    std::function<void()> SaveGame;

    // The current scene's registry, game instance, user and lobby.
    static EvoWorld Current();

    bool HasUser() const { return bGameInstance && UserData && UserItems; }
};

class Evolution {
public:
    Evolution() = delete;

    static constexpr const char* DamageMFEffectUID = "DMG_MF";
    static constexpr const char* HPMFEffectUID = "MAXHP_MF";
    static constexpr const char* FormGunUID = "MELEE_GUN";
    static constexpr int NoUpgradeAmount = 999999;

    // ---- Stats ----
    // The stat now, or after one more upgrade of Form; 0 for no form.
    static int GetHealth(const EvoWorld& W, const FEvoForm* Form, bool bGetNextLvlStat = false);
    static int GetDamage(const EvoWorld& W, const FEvoForm* Form, bool bGetNextLvlStat = false);
    // One link of the stat chain, from the previous link's value.
    static int GetHPForForm(const EvoWorld& W, const FEvoForm* Form, int BaseHP, bool bGetNextLvlStat);
    static int GetDamageForForm(const EvoWorld& W, const FEvoForm* Form, int BaseDMG, bool bGetNextLvlStat);
    // MYSTERY for no form.
    static Orb::ERarity GetRarity(const FEvoForm* Form);

    // ---- Grid ----
    static const FEvoForm* GetBaseFormForBranch(const EvoWorld& W, int Branch);
    static const FEvoForm* GetNextForm(const EvoWorld& W, const FEvoForm* Form);
    // The form shown outside battle: the user's current unit; a random base form without a game instance.
    static const FEvoForm* GetCurrentEvoForm(const EvoWorld& W);

    // ---- Ownership ----
    // True when there is no user to ask (or the branch has no base form).
    static bool UserHasBranch(const EvoWorld& W, int BranchID);
    static bool UserHasForm(const EvoWorld& W, const std::string& uid);
    // The user's "EvoForm" item; none without a user or when not owned.
    static Lumo::Item* GetUserForm(const EvoWorld& W, const std::string& uid);

    // ---- Upgrades ----
    // Cards and currency for the next upgrade of an owned form; false (RequiredAmount 999999, no cost,
    // no item) without the form, the upgrade config or ownership.
    static bool TryGetUpgradeDataForForm(const EvoWorld& W, const FEvoForm* Form, int& RequiredAmount,
                                         std::optional<Lumo::Item>& Cost, Lumo::Item*& UserItem);
    // Spends the cards and (unless an advertisement paid) the currency, raises the upgrade level and
    // saves. Nothing changes when it fails.
    static bool UpgradeEvoForm(const EvoWorld& W, const FEvoForm* Form, bool bAdsWatched);

    // ---- Battle ----
    // The next form once the pawn's level reaches its row; for the user only an owned one.
    static const FEvoForm* GetEvoFormForLevel(const EvoWorld& W, const FEvoForm* CurrentForm,
                                              int CurrentLevel, bool bUser);
    // Permanent multipliers applied on evolution; none unless the new form is stronger.
    static std::optional<Orb::FEffect> FormUpdate_DamageMF(const EvoWorld& W, const FEvoForm* CurrentForm,
                                                           const FEvoForm* NewForm);
    static std::optional<Orb::FEffect> FormUpdate_HPMF(const EvoWorld& W, const FEvoForm* CurrentForm,
                                                       const FEvoForm* NewForm);
    // "MELEE_GUN" scaled to the form's damage; none (logged) when something is missing.
    static std::optional<Orb::FGun> GetGunDataForEvoForm(const EvoWorld& W, const FEvoForm* CurrentForm);

    // ---- The same over the running game ----
    static int GetHealth(const FEvoForm* Form, bool bGetNextLvlStat = false);
    static int GetDamage(const FEvoForm* Form, bool bGetNextLvlStat = false);
    static int GetHPForForm(const FEvoForm* Form, int BaseHP, bool bGetNextLvlStat);
    static int GetDamageForForm(const FEvoForm* Form, int BaseDMG, bool bGetNextLvlStat);
    static const FEvoForm* GetBaseFormForBranch(int Branch);
    static const FEvoForm* GetNextForm(const FEvoForm* Form);
    static const FEvoForm* GetCurrentEvoForm();
    static bool UserHasBranch(int BranchID);
    static bool UserHasForm(const std::string& uid);
    static Lumo::Item* GetUserForm(const std::string& uid);
    static bool TryGetUpgradeDataForForm(const FEvoForm* Form, int& RequiredAmount,
                                         std::optional<Lumo::Item>& Cost, Lumo::Item*& UserItem);
    static bool UpgradeEvoForm(const FEvoForm* Form, bool bAdsWatched);
    static const FEvoForm* GetEvoFormForLevel(const FEvoForm* CurrentForm, int CurrentLevel, bool bUser);
    static std::optional<Orb::FEffect> FormUpdate_DamageMF(const FEvoForm* CurrentForm,
                                                           const FEvoForm* NewForm);
    static std::optional<Orb::FEffect> FormUpdate_HPMF(const FEvoForm* CurrentForm, const FEvoForm* NewForm);
    static std::optional<Orb::FGun> GetGunDataForEvoForm(const FEvoForm* CurrentForm);
};

} // namespace EVO
