/*
 * Builds one gun object per gun record, then treats the pawn's guns as a list addressed by the
 * position each got at set-up. The damage multiplier is kept here and handed over at the moment of
 * firing, while a range change is written into the guns themselves. Readiness and priority range
 * are a summary rebuilt from the guns' own reload state on every late update.
 */
#include "combat/actors/CombatFirePower.h"

#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/GunVisual.h"
#include "engine/Engine.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "services/Audio.h"

#include <string>
#include <utility>

namespace Orb {

void CombatFirePower::BeginPlay(engine::Ref<CombatPawn> OwnerToSet, const std::vector<FGun>& GData,
                                const std::vector<engine::Ref<GunVisual>>& Muzzles) {
    Owner = std::move(OwnerToSet);
    if (GData.empty()) {
        return; // a pawn without guns
    }
    for (size_t I = 0; I < GData.size(); ++I) {
        engine::GameObject* GunObject = GunPrefab ? GunPrefab->Instantiate(engine(), &gameObject()) : nullptr;
        if (!GunObject) {
            GunObject = engine::GameObject::Create("Gun_" + std::to_string(I), &gameObject());
        }
        CombatGun* Gun = GunObject->GetOrAddComponent<CombatGun>();
        Gun->BeginPlay(static_cast<int>(I), Owner, GData[I]);
        Guns.push_back(engine::MakeRef(Gun));
        // Muzzles pair with guns by index and may be fewer or have gaps; a gun left out keeps the
        // muzzle it has. The visual starts last, once its gun has its data and muzzle point.
        if (I < Muzzles.size() && Muzzles[I]) {
            GunVisual& Visual = *Muzzles[I];
            if (Visual.Muzzle) {
                Gun->MuzzlePoint = Visual.Muzzle;
            }
            Visual.BeginPlay(engine::MakeRef(Gun));
        }
    }
}

void CombatFirePower::LateUpdate() {
    CanFire = false;
    PriorityRange = -1.f;
    float Best = 0;
    bool bAny = false;
    for (const engine::Ref<CombatGun>& Ref : Guns) {
        const CombatGun* Gun = Ref.Get();
        if (!Gun) {
            continue;
        }
        CanFire = CanFire || Gun->CanFire;
        // The first live gun seeds the search, so even a negative percentage can win; later ones
        // must be strictly higher. With 0.4 at range 8 and 0.9 at range 5, the priority range
        // becomes 5.
        if (!bAny || Gun->ReloadingPercent > Best) {
            bAny = true;
            Best = Gun->ReloadingPercent;
            PriorityRange = Gun->Range;
        }
    }
}

void CombatFirePower::Fire(int GunIndex) {
    CombatGun* Gun = GetGunByIndex(GunIndex).Get();
    if (!Gun) {
        return;
    }
    if (Gun->CanFire) {
        Gun->Fire(DMGMF);
    } else {
        Lumo::Audio::PlaySound("DryShot");
    }
}

void CombatFirePower::UpdateDamageMF(float MFValue) {
    // Factors compound: from 1, a 1.5 and then a 2 give 3, so a bonus is taken back by passing its
    // reciprocal.
    DMGMF *= MFValue;
}

void CombatFirePower::UpdateGunsRange(float RangeMF) {
    // Phrased as a negation so that NaN is turned away along with zero and negatives; the ranges
    // are multiplied in place and could not recover.
    if (!(RangeMF > 0)) {
        return;
    }
    const bool bLocalPlayer = Owner && Owner->FCPlayer->UID == 0;
    for (const engine::Ref<CombatGun>& Gun : Guns) {
        if (!Gun) {
            continue;
        }
        Gun->Range *= RangeMF;
        if (bLocalPlayer) {
            engine::Log::Warning("NEW RANGE: " + engine::ShortestText(Gun->Range), gameObject().Name());
        }
    }
}

engine::Ref<CombatGun> CombatFirePower::GetGunByIndex(int Index) const {
    return Index >= 0 && Index < static_cast<int>(Guns.size()) ? Guns[static_cast<size_t>(Index)]
                                                               : engine::Ref<CombatGun>{};
}

std::optional<std::vector<int>> CombatFirePower::InRangeGuns(float AimDistance, bool bOnlyCanFire) const {
    std::vector<int> Indices;
    for (size_t I = 0; I < Guns.size(); ++I) {
        const CombatGun* Gun = Guns[I].Get();
        // A lost gun is skipped but keeps its slot, so the indices returned still suit Fire.
        if (Gun && Gun->Range >= AimDistance && (!bOnlyCanFire || Gun->CanFire)) {
            Indices.push_back(static_cast<int>(I));
        }
    }
    if (Indices.empty()) {
        return std::nullopt;
    }
    return Indices;
}

int CombatFirePower::GetReloadingGunLeader() const {
    int Leader = -1;
    float Best = 0;
    for (size_t I = 0; I < Guns.size(); ++I) {
        const CombatGun* Gun = Guns[I].Get();
        if (Gun && (Leader < 0 || Gun->ReloadingPercent > Best)) {
            Leader = static_cast<int>(I);
            Best = Gun->ReloadingPercent;
        }
    }
    return Leader;
}

} // namespace Orb
