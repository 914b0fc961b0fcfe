/*
 * Computes the stats, ownership and upgrades of evolution forms from the world passed in. Stats
 * are built along a branch: the base form's own health or damage is scaled, and each result
 * becomes the base value of the next form. An upgrade reads its price, takes payment, raises the
 * level, spends the cards, then notifies and saves. Battle code gets the same stats as ratios, for
 * effects, or as a gun's damage multiplier. Without a user the ownership checks answer yes, while
 * the lookup of an owned item gives null.
 */
#include "meta/Evolution.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "items/FUser.h"
#include "items/ItemStore.h"
#include "items/ItemTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace EVO {

using engine::Log;
using Lumo::Item;

namespace {

// Halves go to the even neighbour; results past the int range saturate instead of wrapping.
int Rnd(float Value) {
    return engine::math::RoundToEven(Value);
}

// Multiplies in 64 bits and clamps: 100000 times 50000 gives 2147483647 instead of a wrapped
// value.
int SaturatingMul(int A, int B) {
    const int64_t P = static_cast<int64_t>(A) * static_cast<int64_t>(B);
    return static_cast<int>(
        std::clamp<int64_t>(P, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

enum class EStat { HP, DMG };

int BaseStat(const FEvoForm& Form, EStat Stat) {
    return Stat == EStat::HP ? Form.Unit.GetHP() : Form.Unit.GetDamage();
}

int StatForForm(const EvoWorld& W, const FEvoForm* Form, int BaseValue, bool bGetNextLvlStat, EStat Stat) {
    if (!Form) {
        return 0;
    }
    float GridCoef = 1.f;
    float FormCoef = 1.f;
    if (W.bRegistry && W.Upgrade) {
        GridCoef = Stat == EStat::HP ? W.Upgrade->EvoGridLvlCoef_HP : W.Upgrade->EvoGridLvlCoef_DMG;
        FormCoef = Stat == EStat::HP ? W.Upgrade->EvoFormLvlCoef_HP : W.Upgrade->EvoFormLvlCoef_DMG;
    }
    // Not owned (or level 0): one level's bonus, as the coefficient reads.
    if (const Item* UserItem = Evolution::GetUserForm(W, Form->UID()); UserItem && UserItem->MaxAmount >= 1) {
        const int L = UserItem->MaxAmount;
        // MaxAmount is the form's level, and the bonus counts the levels above the first. At level
        // 3 the coefficient is doubled, or tripled when the next level is asked for.
        FormCoef *= static_cast<float>(bGetNextLvlStat ? L : std::max(0, L - 1));
    }
    // With a grid coefficient of 0.1, Lvl 2, base value 100 and a form coefficient of 0.05 at
    // level 3, this is 1.2 * 100 * 1.1 = 132; for the next level it is 1.2 * 100 * 1.15 = 138.
    const float Value =
        (GridCoef * static_cast<float>(Form->Lvl) + 1.f) * static_cast<float>(BaseValue) * (FormCoef + 1.f);
    return Rnd(Value);
}

// Walks from the branch's base form to the requested one, feeding each result into the next link,
// so a later form's own unit stat is not used. If the base yields 132, the next form scales 132.
// Earlier links count at their current level; only the requested form is previewed at its next
// one.
int ChainStat(const EvoWorld& W, const FEvoForm* Form, bool bGetNextLvlStat, EStat Stat) {
    if (!Form) {
        return 0;
    }
    const FEvoForm* Base = Evolution::GetBaseFormForBranch(W, Form->EvoBranch);
    if (!Base) {
        // A branch without a base cell (reported by the content check): the form stands alone.
        return StatForForm(W, Form, BaseStat(*Form, Stat), bGetNextLvlStat, Stat);
    }
    int Value = StatForForm(W, Base, BaseStat(*Base, Stat), bGetNextLvlStat && Base->Lvl == Form->Lvl, Stat);
    if (Base->Lvl == Form->Lvl) {
        return Value;
    }
    const FEvoForm* Link = Base;
    // The step limit ends the walk even if the links form a loop. If the form's level is not met,
    // the value of the last link reached is returned.
    for (int Step = 0; Step < EvoFormsSO::MaxChainSteps; ++Step) {
        Link = Evolution::GetNextForm(W, Link);
        if (!Link) {
            break;
        }
        Value = StatForForm(W, Link, Value, bGetNextLvlStat && Link->Lvl == Form->Lvl, Stat);
        if (Link->Lvl == Form->Lvl) {
            break;
        }
    }
    return Value;
}

std::optional<Orb::FEffect> MultiplierEffect(const char* UID, float Ratio, bool bHealth) {
    // Written as a negated comparison so that NaN is refused too. An equal or weaker form, with a
    // ratio of 1 or less, yields no effect.
    if (!(Ratio > 1.f)) {
        return std::nullopt;
    }
    Orb::FEffect Effect;
    Effect.UID = UID;
    Effect.ImplUID = UID;
    Effect.bTicking = false;
    Effect.Duration = -1.f;
    Effect.bUnique = false;
    // The two effects lay their values out differently: health carries the ratio second, after a
    // 1, and damage carries it first.
    Effect.FVals = bHealth ? std::vector<float>{1.f, Ratio} : std::vector<float>{Ratio};
    return Effect;
}

float StatRatio(int NewValue, int CurrentValue) {
    // The divisor is at least 1, so a missing current form, whose stat is 0, does not divide by
    // zero. Going from 100 to 150 gives 1.5.
    return static_cast<float>(NewValue) / static_cast<float>(std::max(1, CurrentValue));
}

} // namespace

int Evolution::GetHealth(const EvoWorld& W, const FEvoForm* Form, bool bGetNextLvlStat) {
    return ChainStat(W, Form, bGetNextLvlStat, EStat::HP);
}

int Evolution::GetDamage(const EvoWorld& W, const FEvoForm* Form, bool bGetNextLvlStat) {
    return ChainStat(W, Form, bGetNextLvlStat, EStat::DMG);
}

int Evolution::GetHPForForm(const EvoWorld& W, const FEvoForm* Form, int BaseHP, bool bGetNextLvlStat) {
    return StatForForm(W, Form, BaseHP, bGetNextLvlStat, EStat::HP);
}

int Evolution::GetDamageForForm(const EvoWorld& W, const FEvoForm* Form, int BaseDMG, bool bGetNextLvlStat) {
    return StatForForm(W, Form, BaseDMG, bGetNextLvlStat, EStat::DMG);
}

Orb::ERarity Evolution::GetRarity(const FEvoForm* Form) {
    return Form ? Form->Unit.Rarity : Orb::ERarity::MYSTERY;
}

const FEvoForm* Evolution::GetBaseFormForBranch(const EvoWorld& W, int Branch) {
    return W.bRegistry && W.Forms ? W.Forms->GetBaseFormForBranch(Branch) : nullptr;
}

const FEvoForm* Evolution::GetNextForm(const EvoWorld& W, const FEvoForm* Form) {
    return W.bRegistry && W.Forms ? W.Forms->GetNextForm(Form) : nullptr;
}

const FEvoForm* Evolution::GetCurrentEvoForm(const EvoWorld& W) {
    if (!W.bRegistry || !W.Forms) {
        return nullptr;
    }
    // With no game instance there is no profile to name a branch, so a form comes from branch 0.
    if (!W.bGameInstance) {
        return W.Forms->GetRandomFromBranch(0);
    }
    const int Branch = W.UserData ? W.UserData->CurrentActiveEvoBranch : 0;
    if (const FEvoForm* Form = W.Forms->GetBaseFormForBranch(Branch)) {
        return Form;
    }
    // A saved branch the grid no longer has: the first branch.
    return W.Forms->GetBaseFormForBranch(0);
}

bool Evolution::UserHasForm(const EvoWorld& W, const std::string& uid) {
    // With no user, ownership does not restrict anything.
    if (!W.HasUser()) {
        return true;
    }
    return W.UserItems->Get(Lumo::ItemType::EvoForm, uid) != nullptr;
}

bool Evolution::UserHasBranch(const EvoWorld& W, int BranchID) {
    if (!W.HasUser() || !W.bRegistry || !W.Forms) {
        return true;
    }
    const FEvoForm* Base = W.Forms->GetBaseFormForBranch(BranchID);
    // A branch with no base form has nothing to own and counts as available.
    return !Base || UserHasForm(W, Base->UID());
}

Item* Evolution::GetUserForm(const EvoWorld& W, const std::string& uid) {
    if (!W.HasUser() || uid.empty()) {
        return nullptr;
    }
    return W.UserItems->Get(Lumo::ItemType::EvoForm, uid);
}

bool Evolution::TryGetUpgradeDataForForm(const EvoWorld& W, const FEvoForm* Form, int& RequiredAmount,
                                         std::optional<Item>& Cost, Item*& UserItem) {
    // The outputs are reset first, so a false return does not leave a caller with values from an
    // earlier form.
    RequiredAmount = NoUpgradeAmount;
    Cost.reset();
    UserItem = nullptr;
    if (!Form || !W.bRegistry || !W.Upgrade) {
        return false;
    }
    UserItem = GetUserForm(W, Form->UID());
    if (!UserItem) {
        return false;
    }
    const EvoFormUpgradeConfigSO& C = *W.Upgrade;
    const int L = UserItem->MaxAmount;
    const int E = Form->Lvl;
    const float LF = static_cast<float>(L);
    // The cards needed grow with the square of the level: at level 3 with a coefficient of 2 it is
    // 18. At least one card is asked for.
    RequiredAmount = std::max(1, Rnd(LF * LF * C.GetAmountCoef(E)));
    // The form's place in the grid, not its upgrade level, decides between hard and soft currency.
    const bool bHard = E >= C.EvoLevel_HardStartsFrom;
    const int Base = bHard ? C.BaseHardUpCost : C.BaseSoftUpCost;
    // The level multiplies the rounded price.
    const int Amount = SaturatingMul(L, Rnd(C.GetCostCoef(E) * static_cast<float>(Base)));
    Cost = Item(std::string(Lumo::ItemType::Resource),
                std::string(bHard ? Lumo::ItemUID::HARD : Lumo::ItemUID::SOFT), Amount);
    return true;
}

// A watched ad waives the price but not the cards. Cards and payment are checked before the level
// changes, so a refusal at either leaves the form as it was.
bool Evolution::UpgradeEvoForm(const EvoWorld& W, const FEvoForm* Form, bool bAdsWatched) {
    int RequiredAmount = 0;
    std::optional<Item> Cost;
    Item* UserItem = nullptr;
    if (!TryGetUpgradeDataForForm(W, Form, RequiredAmount, Cost, UserItem)) {
        return false;
    }
    if (UserItem->Amount < RequiredAmount) {
        Log::Info("Not enough cards to upgrade " + Form->UID() + ": " + std::to_string(UserItem->Amount) +
                  "/" + std::to_string(RequiredAmount));
        return false;
    }
    if (!W.bGameInstance) {
        return false;
    }
    // A free upgrade (a row past the price list) asks nothing of the purse.
    if (!bAdsWatched && Cost && Cost->Amount > 0) {
        bool bPaid = false;
        // The world's own payment callback is preferred; without one the cost is taken straight
        // from the item store.
        if (W.PayItem) {
            bPaid = W.PayItem(*Cost);
        } else {
            Item Remained;
            bPaid = W.UserItems->Remove(Cost->Type, Cost->UID, Cost->Amount, Remained, true, false);
        }
        if (!bPaid) {
            Log::Info("Not enough resources to upgrade " + Form->UID() + ": " + Cost->ToString());
            return false;
        }
    }
    // Paying touched other entries only; read the form's entry again all the same.
    UserItem = GetUserForm(W, Form->UID());
    if (!UserItem) {
        return false;
    }
    // RequiredAmount was worked out from the old level, so raising the level here does not alter
    // how many cards are spent below.
    UserItem->MaxAmount = Lumo::AddAmounts(UserItem->MaxAmount, 1);
    Item Remained;
    W.UserItems->Remove(Lumo::ItemType::EvoForm, Form->UID(), RequiredAmount, Remained, true, false);
    Log::Info("Upgraded " + Form->UID() + " to level " + std::to_string(UserItem->MaxAmount));
    if (W.OnUnitUpgraded) {
        // Runs after the level and cards are updated, so listeners see the new level, and before
        // the save.
        W.OnUnitUpgraded(*UserItem);
    }
    if (W.SaveGame) {
        W.SaveGame();
    }
    return true;
}

// Looks one link ahead only. If the next form has Lvl 3, level 2 gives null and level 3 gives that
// form; to skip several forms, call again with the result.
const FEvoForm* Evolution::GetEvoFormForLevel(const EvoWorld& W, const FEvoForm* CurrentForm,
                                              int CurrentLevel, bool bUser) {
    const FEvoForm* Next = GetNextForm(W, CurrentForm);
    if (!Next || Next->Lvl > CurrentLevel) {
        return nullptr;
    }
    if (bUser && !UserHasForm(W, Next->UID())) {
        return nullptr;
    }
    return Next;
}

// Compares the full chain damage of both forms. A null new form counts as 0 and gives no effect.
std::optional<Orb::FEffect> Evolution::FormUpdate_DamageMF(const EvoWorld& W, const FEvoForm* CurrentForm,
                                                           const FEvoForm* NewForm) {
    return MultiplierEffect(DamageMFEffectUID, StatRatio(GetDamage(W, NewForm), GetDamage(W, CurrentForm)),
                            false);
}

std::optional<Orb::FEffect> Evolution::FormUpdate_HPMF(const EvoWorld& W, const FEvoForm* CurrentForm,
                                                       const FEvoForm* NewForm) {
    return MultiplierEffect(HPMFEffectUID, StatRatio(GetHealth(W, NewForm), GetHealth(W, CurrentForm)), true);
}

std::optional<Orb::FGun> Evolution::GetGunDataForEvoForm(const EvoWorld& W, const FEvoForm* CurrentForm) {
    std::optional<Orb::FGun> Gun;
    if (CurrentForm && W.bRegistry && W.GetGun) {
        Gun = W.GetGun(FormGunUID);
    }
    const Orb::FProjectile* Projectile = nullptr;
    if (Gun && !Gun->Shots.empty() && W.GetProjectile) {
        // Only the first shot's projectile sets the ratio, even when the gun has more shots.
        Projectile = W.GetProjectile(Gun->Shots.front().BulletUID);
    }
    // A projectile without damage cannot give the ratio.
    if (!Gun || !Projectile || Projectile->Damage == 0.f) {
        Log::Error("Unable to Init gun Data!");
        return std::nullopt;
    }
    // Scales the gun so that this projectile deals the form's damage: 132 against a projectile's
    // 44 gives 3. The gun is a local value, so the multiplier is set on what is returned.
    Gun->DamageMF = std::fabs(static_cast<float>(GetDamage(W, CurrentForm)) / Projectile->Damage);
    return Gun;
}

} // namespace EVO
