/*
 * Loads, searches and saves the list of offers shown; changes stay in memory until the caller
 * calls Save.
 */
#include "meta/SalesHistory.h"

#include "core/Persistence.h"

namespace Lumo {

SalesHistoryData SalesHistoryData::Load() {
    return Persistence::GetEncrypted(SaveKey, SalesHistoryData{});
}

void SalesHistoryData::Save() const {
    Persistence::SaveEncrypted(SaveKey, *this);
}

const SalesHistory* SalesHistoryData::Find(const std::string& UID) const {
    for (const SalesHistory& Entry : SalesHistories) {
        if (Entry.UID == UID) {
            return &Entry;
        }
    }
    return nullptr;
}

// Reuses the const search; casting const away is allowed because this object is not const.
SalesHistory* SalesHistoryData::Find(const std::string& UID) {
    return const_cast<SalesHistory*>(static_cast<const SalesHistoryData&>(*this).Find(UID));
}

bool SalesHistoryData::IsBought(const std::string& UID) const {
    const SalesHistory* Entry = Find(UID);
    return Entry && Entry->bBought;
}

// Adds an unbought entry first, so new and known offers take the same path; false tells the caller
// that nothing changed and no Save is needed.
bool SalesHistoryData::MarkBought(const std::string& UID, engine::DateTime Now) {
    SalesHistory* Entry = Find(UID);
    if (!Entry) {
        SalesHistories.push_back({UID, Now, false});
        Entry = &SalesHistories.back();
    }
    if (Entry->bBought) {
        return false;
    }
    Entry->bBought = true;
    return true;
}

} // namespace Lumo
