/*
 * Writes the arcade position to encrypted storage and copies it back one field at a time, so a new
 * field needs a line in Load.
 */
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

} // namespace Orb
