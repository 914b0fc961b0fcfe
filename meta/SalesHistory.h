#pragma once
// The record of the offers shown to the player: when each was activated (local time) and whether it
// was bought. Saved scrambled under "SalesHistoryData"; every change is one save.

#include "core/JsonDateTime.h"
#include "core/JsonRecord.h"
#include "core/SavedKeys.h"
#include "engine/time/DateTime.h"

#include <string>
#include <vector>

namespace Lumo {

struct SalesHistory {
    std::string UID{};
    // Local date-time of the activation.
    engine::DateTime LastShownTime{};
    bool bBought = false;

    bool operator==(const SalesHistory&) const = default;
};

struct SalesHistoryData {
    // Oldest first.
    std::vector<SalesHistory> SalesHistories{};

    static constexpr const char* SaveKey = SavedKeys::SalesHistory;

    // The stored history; an empty one when missing or unreadable.
    static SalesHistoryData Load();
    void Save() const;

    // The first entry with this UID; nullptr when none.
    const SalesHistory* Find(const std::string& UID) const;
    SalesHistory* Find(const std::string& UID);
    bool IsBought(const std::string& UID) const;
    // Sets bBought on the first entry with this UID (an entry is added when there is none, so a bought
    // offer never comes back); false when it was already bought.
    bool MarkBought(const std::string& UID, engine::DateTime Now);
};

constexpr auto JsonFieldsOf(const SalesHistory*) {
    using namespace JsonFields;
    return Record("SalesHistory", Field("UID", &SalesHistory::UID),
                  Field("LastShownTime", &SalesHistory::LastShownTime),
                  Field("bBought", &SalesHistory::bBought));
}
constexpr auto JsonFieldsOf(const SalesHistoryData*) {
    using namespace JsonFields;
    return Record("SalesHistoryData", Field<List>("SalesHistories", &SalesHistoryData::SalesHistories));
}

} // namespace Lumo
