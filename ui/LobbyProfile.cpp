#include "ui/LobbyProfile.h"

#include "core/OrbGameInstance.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/Evolution.h"
#include "meta/FEvoForm.h"

namespace Orb {

namespace {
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
    if (const EVO::FEvoForm* form = EVO::Evolution::GetCurrentEvoForm()) {
        p.FormUID = form->UID();
        const Lumo::Item* owned = EVO::Evolution::GetUserForm(form->UID());
        p.FormLevel = owned ? owned->MaxAmount : 0;
        p.Health = EVO::Evolution::GetHealth(form);
        p.Damage = EVO::Evolution::GetDamage(form);
    }
    return p;
}

std::string LobbyProfile::ResourcesLine() const {
    return "SOFT " + std::to_string(Soft) + "   HARD " + std::to_string(Hard) + "   RATING " +
           std::to_string(Rating);
}

std::string LobbyProfile::FormLines() const {
    if (FormUID.empty()) {
        return "";
    }
    std::string level = FormLevel > 0 ? "LEVEL " + std::to_string(FormLevel) : "NOT OWNED";
    return FormUID + "  " + level + "\nHP " + std::to_string(Health) + "   DMG " + std::to_string(Damage);
}

} // namespace Orb
