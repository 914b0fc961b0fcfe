/*
 * Takes a snapshot of the player for display. Read copies the name, three resource amounts and the
 * current form's values into plain fields, and the line methods build localized text from those
 * fields alone. Later changes in the inventory or the form therefore appear only after another
 * Read.
 */
#include "ui/LobbyProfile.h"

#include "core/OrbGameInstance.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/Evolution.h"
#include "meta/FEvoForm.h"
#include "services/Locale.h"

namespace Orb {

namespace {
// A missing user, inventory or item counts as 0, so callers need no checks of their own.
int ResourceAmount(const User* user, std::string_view uid) {
    if (!user || !user->Inv) {
        return 0;
    }
    const Lumo::Item* item = user->Inv->AllItems.Get(std::string(Lumo::ItemType::Resource), std::string(uid));
    return item ? item->Amount : 0;
}
} // namespace

LobbyProfile LobbyProfile::Read() {
    LobbyProfile p;
    p.Name = OrbGameInstance::GetUserName();
    const User* user = OrbGameInstance::GetUser();
    p.Soft = ResourceAmount(user, Lumo::ItemUID::SOFT);
    p.Hard = ResourceAmount(user, Lumo::ItemUID::HARD);
    p.Rating = ResourceAmount(user, Lumo::ItemUID::RATING);
    // Without a current form the fields keep their defaults; the empty FormUID then makes
    // FormLines return an empty text.
    if (const EVO::FEvoForm* form = EVO::Evolution::GetCurrentEvoForm()) {
        p.FormUID = form->UID();
        const Lumo::Item* owned = EVO::Evolution::GetUserForm(form->UID());
        // The level is the owned item's MaxAmount, and 0 stands for a form the user doesn't own.
        // Health and damage are filled in either case.
        p.FormLevel = owned ? owned->MaxAmount : 0;
        p.Health = EVO::Evolution::GetHealth(form);
        p.Damage = EVO::Evolution::GetDamage(form);
    }
    return p;
}

std::string LobbyProfile::ResourcesLine() const {
    using Lumo::Locale;
    return Locale::GetText("SID_SOFT") + " " + std::to_string(Soft) + "   " + Locale::GetText("SID_HARD") +
           " " + std::to_string(Hard) + "   " + Locale::GetText("SID_RATING") + " " + std::to_string(Rating);
}

std::string LobbyProfile::FormLines() const {
    if (FormUID.empty()) {
        return "";
    }
    using Lumo::Locale;
    // Level 3 reads as the level word and "3"; level 0 reads as the not-owned text.
    std::string level = FormLevel > 0 ? Locale::GetText("SID_LEVEL") + " " + std::to_string(FormLevel)
                                      : Locale::GetText("SID_NOT_OWNED");
    return Locale::GetText("SID_" + FormUID) + "  " + level + "\n" + Locale::GetText("SID_HP") + " " +
           std::to_string(Health) + "   " + Locale::GetText("SID_DMG") + " " + std::to_string(Damage);
}

} // namespace Orb
