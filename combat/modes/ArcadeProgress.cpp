#include "combat/modes/ArcadeProgress.h"

#include "core/Persistence.h"
#include "items/JsonFields.h"

namespace Orb {

void ArcadeProgress::Save() const {
    Lumo::Persistence::SaveEncrypted(SaveKey, *this);
}

void ArcadeProgress::Load() {
    const ArcadeProgress Stored = Lumo::Persistence::GetEncrypted(SaveKey, ArcadeProgress{});
    DifficultyIndex = Stored.DifficultyIndex;
    ChapterIndex = Stored.ChapterIndex;
    CombatIndex = Stored.CombatIndex;
}

void to_json(nlohmann::ordered_json& J, const ArcadeProgress& P) {
    J = nlohmann::ordered_json{{"DifficultyIndex", P.DifficultyIndex},
                               {"ChapterIndex", P.ChapterIndex},
                               {"CombatIndex", P.CombatIndex}};
}

void from_json(const nlohmann::ordered_json& J, ArcadeProgress& P) {
    if (!Lumo::JsonFields::IsRecord(J, "ArcadeProgress")) {
        return;
    }
    Lumo::JsonFields::Read(J, "DifficultyIndex", P.DifficultyIndex);
    Lumo::JsonFields::Read(J, "ChapterIndex", P.ChapterIndex);
    Lumo::JsonFields::Read(J, "CombatIndex", P.CombatIndex);
}

} // namespace Orb
