#pragma once
// The one place that says how state is kept in the engine's preferences store. Records are JSON,
// scrambled with the per-install save key and stored as Base64 under <Key> + "_cr"; a plain JSON value
// under the bare <Key> (older saves) is read first and removed by the next save. Also owns the plain
// time stamps, the histogram of the hours the game is opened at, and the language choice.
// Keeps no state: every call reads or writes the store of the current engine.

#include "core/JsonFields.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/DateTime.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Lumo {

class Persistence {
public:
    Persistence() = delete;

    // The record saved under Key, or defaultValue when there is none or it cannot be read (logged).
    template <class T> static T GetEncrypted(std::string_view Key, T defaultValue) {
        std::optional<T> Result;
        const bool bRead =
            ReadRecord(Key, [&Result](const nlohmann::ordered_json& J) { Result = ReadAs<T>(J); });
        return bRead && Result ? std::move(*Result) : std::move(defaultValue);
    }

    // Saves Data under Key + "_cr" and drops a plain value under the bare Key, in one transaction. A
    // stored value this save replaces that cannot be read as T is first kept aside (KeptAsideKey).
    template <class T> static void SaveEncrypted(std::string_view Key, const T& Data) {
        SaveRecord(Key, nlohmann::ordered_json(Data),
                   [](const nlohmann::ordered_json& J) { static_cast<void>(ReadAs<T>(J)); });
    }

    // Where the n-th most recent unreadable value of StoredKey (the bare key or key + "_cr") was kept,
    // n from 1 to KeptAsideCount; the stored text as it was, never read back by the game.
    static std::string KeptAsideKey(std::string_view StoredKey, int n);
    static constexpr int KeptAsideCount = 3;

    // A record read with values outside their declared ranges is read with the nearest valid ones
    // (logged) and its stored text kept aside as above. A caller that repairs what it read itself (a
    // value whose range depends on the content) calls KeepRepaired to keep the original the same way.
    static void KeepRepaired(std::string_view Key);
    // Value read from the record under Key brought into [Lo, Hi] (What names it in the log line); the
    // original is kept aside when it moved.
    static int RepairLoaded(std::string_view Key, std::string_view What, int Value, int Lo, int Hi);

    // Time stamps as plain text, "MM/dd/yyyy HH:mm" or with bSaveSeconds "MM/dd/yyyy HH:mm:ss". Read a
    // key with the flag it was written with.
    static void SaveTimeToPersist(std::string_view Key, engine::DateTime DT, bool bSaveSeconds);
    // Empty text gives the zero date-time; text that does not match logs "Error parsing Time!" and gives it
    // too.
    static engine::DateTime GetTimeFromPersist(std::string_view DateTimeString, bool bSaveSeconds);
    static engine::DateTime GetTimeFromPersistByKey(std::string_view Key, bool bSaveSeconds);

    // Local time of the last counted visit, minute precision; zero before the first.
    static engine::DateTime GetLastActiveTime();
    // True until the first visit has been counted.
    static bool IsFirstTimePlaying();

    // Counts a visit in the hour of `time`, at most once per 30 minutes of local time.
    static void AddVisitedTime(engine::DateTime time);
    // The hour (0..23) with the most visits, the earliest on ties; 11 when nothing was recorded.
    static int GetMostVisitedTime();

    // The JSON text of a scrambled value as it is stored in Store (key + "_cr"), without writing anything:
    // for tools that show the saves. Empty when the store has no install key or the value does not decode.
    static std::optional<std::string> DecodeStored(const engine::PrefsStore& Store,
                                                   std::string_view StoredKey);

    // The language as its integer enumeration, 0 when none was chosen.
    static int GetLang();
    static void SetLang(int Lang);
    static bool IsHasSavedLang();

private:
    // The record as T, read as GetEncrypted reads it: numbers range-checked, a wrong type throws.
    template <class T> static T ReadAs(const nlohmann::ordered_json& J) {
        T Value{};
        JsonFields::ReadValue(J, "record", Value);
        return Value;
    }

    using JsonReader = std::function<void(const nlohmann::ordered_json&)>;

    // Finds the stored JSON for Key and hands it to Read; false when there is none or it cannot be read.
    static bool ReadRecord(std::string_view Key, const JsonReader& Read);
    static void SaveRecord(std::string_view Key, const nlohmann::ordered_json& Record,
                           const JsonReader& Check);
    // Whether a stored value (plain JSON, or scrambled as under key + "_cr") reads with Read.
    static bool IsReadable(const std::string& Stored, bool bEncrypted, const JsonReader& Read);
    static void KeepAside(std::string_view StoredKey, const std::string& Stored,
                          std::string_view Why = "could not be read");
    // Parses Text (the stored value Stored, decoded) with Read, logging what the read repaired and
    // keeping Stored aside when it did; the failure, if any.
    static std::optional<std::string> ParseStored(std::string_view StoredKey, const std::string& Stored,
                                                  const std::string& Text, const JsonReader& Read);
    static void KeepOriginal(std::string_view StoredKey, const std::string& Stored);
    static void SetLastActiveTime();
    // Install identifier followed by the build's suffix; made on every use, never kept or logged.
    static std::string CryptoKey();
};

} // namespace Lumo
