#include "core/Persistence.h"

#include "core/JsonRecord.h"
#include "core/PersistenceSettings.h"
#include "core/SavedKeys.h"
#include "core/XOREncryption.h"
#include "engine/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

#include <array>
#include <climits>

namespace Lumo {

namespace {

using engine::DateTime;
using engine::Log;
using Json = nlohmann::ordered_json;

constexpr std::string_view kEncryptedSuffix = SavedKeys::RecordSuffix;
constexpr std::string_view kLastActiveTimeKey = SavedKeys::LastActiveTime;
constexpr std::string_view kVisitedTimeKey = SavedKeys::VisitedTime;
constexpr std::string_view kVisitedTimesField = "visitedTimes";
constexpr std::string_view kLangKey = SavedKeys::Language;
constexpr std::string_view kMinutesFormat = "MM/dd/yyyy HH:mm";
constexpr std::string_view kSecondsFormat = "MM/dd/yyyy HH:mm:ss";
constexpr size_t kHoursPerDay = 24;
constexpr int kDefaultMostVisitedHour = 11;
constexpr double kMinMinutesBetweenVisits = 30.0;

using Histogram = std::array<int, kHoursPerDay>;

engine::PrefsStore& Prefs() {
    return engine::Engine::Current().prefs();
}

// The key that scrambles this install's records: its identifier and the build's suffix.
std::string SaveKeyOf(const std::string& InstallId) {
    return InstallId + PersistenceSettings::Current().KeySuffix;
}

std::string EncryptedKey(std::string_view Key) {
    return std::string(Key) + std::string(kEncryptedSuffix);
}

std::string_view TimeFormat(bool bSaveSeconds) {
    return bSaveSeconds ? kSecondsFormat : kMinutesFormat;
}

// Parses Text and hands it to Read. On failure returns a description that names the position or the
// structural problem only: parser messages quote the text they stopped at, and the text of a record
// must not reach the log.
std::optional<std::string> ParseWith(const std::string& Text, const std::function<void(const Json&)>& Read) {
    if (const int Depth = engine::JsonNestingDepth(Text); Depth > engine::kMaxJsonDepth) {
        return "nested " + std::to_string(Depth) + " levels deep, more than " +
               std::to_string(engine::kMaxJsonDepth);
    }
    Json Parsed;
    try {
        Parsed = engine::ParseJsonLimited(Text);
    } catch (const Json::parse_error& e) {
        return "not valid JSON (syntax error at byte " + std::to_string(e.byte) + ")";
    } catch (const Json::exception& e) {
        return "not valid JSON (error " + std::to_string(e.id) + ")";
    }
    try {
        Read(Parsed);
    } catch (const Json::parse_error& e) {
        return "a field is not valid JSON (syntax error at byte " + std::to_string(e.byte) + ")";
    } catch (const Json::exception& e) {
        return e.what(); // the library names types and field names, not values
    } catch (const std::exception&) {
        return "the record's reader refused it";
    }
    return std::nullopt;
}

void LogReadFailure(std::string_view StoredKey, std::string_view Reason) {
    Log::Error("Could not read saved record \"" + std::string(StoredKey) + "\": " + std::string(Reason));
}

// The histogram under "VisitedTime": nullopt when missing or unreadable (a warning for a value that is
// there but broken).
std::optional<Histogram> LoadHistogram() {
    const std::string Text = Prefs().GetString(kVisitedTimeKey);
    if (Text.empty()) {
        return std::nullopt;
    }
    Histogram Counts{};
    const Json Parsed = Json::parse(Text, nullptr, /*allow_exceptions=*/false);
    bool bValid = Parsed.is_object();
    if (bValid) {
        const auto It = Parsed.find(kVisitedTimesField);
        bValid = It != Parsed.end() && It->is_array() && It->size() == kHoursPerDay;
        for (size_t Hour = 0; bValid && Hour < kHoursPerDay; ++Hour) {
            const Json& V = (*It)[Hour];
            if (V.is_number_unsigned()) {
                const auto N = V.get<uint64_t>();
                bValid = N <= static_cast<uint64_t>(INT_MAX);
                Counts[Hour] = bValid ? static_cast<int>(N) : 0;
            } else if (V.is_number_integer()) {
                const auto N = V.get<int64_t>();
                bValid = N >= INT_MIN && N <= INT_MAX;
                Counts[Hour] = bValid ? static_cast<int>(N) : 0;
            } else {
                bValid = false;
            }
        }
    }
    if (!bValid) {
        Log::Warning("Visit histogram \"" + std::string(kVisitedTimeKey) +
                     "\" is not 24 hourly counters; it is ignored");
        return std::nullopt;
    }
    return Counts;
}

} // namespace

// ---- Encrypted records ----

std::optional<std::string> Persistence::ParseStored(std::string_view StoredKey, const std::string& Stored,
                                                    const std::string& Text, const JsonReader& Read) {
    JsonFields::ReadRepairs Repairs;
    std::optional<std::string> Failure;
    {
        const JsonFields::ReadRepairs::Scope Scope(Repairs);
        Failure = ParseWith(Text, Read);
    }
    if (!Failure && !Repairs.Lines.empty()) {
        // Read with the impossible values replaced; the stored text stays as it was, aside.
        for (const std::string& Line : Repairs.Lines) {
            Log::Warning("Saved record \"" + std::string(StoredKey) + "\" repaired: " + Line);
        }
        KeepOriginal(StoredKey, Stored);
    }
    return Failure;
}

void Persistence::KeepOriginal(std::string_view StoredKey, const std::string& Stored) {
    // Read again before a save wrote the repair: the copy is there already.
    if (Prefs().GetString(KeptAsideKey(StoredKey, 1)) != Stored) {
        KeepAside(StoredKey, Stored, "was repaired");
    }
}

void Persistence::KeepRepaired(std::string_view Key) {
    const std::string StoredKey = EncryptedKey(Key);
    const std::string Stored = Prefs().GetString(StoredKey);
    if (!Stored.empty()) {
        KeepOriginal(StoredKey, Stored);
    }
}

int Persistence::RepairLoaded(std::string_view Key, std::string_view What, int Value, int Lo, int Hi) {
    if (Lo > Hi || (Value >= Lo && Value <= Hi)) {
        return Value;
    }
    const int Repaired = Value < Lo ? Lo : Hi;
    Log::Warning("Saved record \"" + EncryptedKey(Key) + "\" repaired: " + std::string(What) + " was " +
                 std::to_string(Value) + ", outside " + std::to_string(Lo) + ".." + std::to_string(Hi) +
                 "; read as " + std::to_string(Repaired));
    KeepRepaired(Key);
    return Repaired;
}

bool Persistence::ReadRecord(std::string_view Key, const JsonReader& Read) {
    auto& Store = Prefs();
    // An older version saved records as plain JSON under the bare key; it wins while it exists.
    const std::string Plain = Store.GetString(Key);
    if (!Plain.empty()) {
        const auto Failure = ParseStored(Key, Plain, Plain, Read);
        if (!Failure) {
            return true;
        }
        // An unreadable plain value must not hide a good encrypted one: the caller would save its
        // default over it.
        LogReadFailure(Key, *Failure);
    }

    const std::string StoredKey = EncryptedKey(Key);
    const std::string Stored = Store.GetString(StoredKey);
    if (Stored.empty()) {
        return false;
    }
    const auto Text = XOREncryption::Decrypt(Stored, CryptoKey());
    if (!Text) {
        LogReadFailure(StoredKey, "not Base64 text");
        return false;
    }
    const auto Failure = ParseStored(StoredKey, Stored, *Text, Read);
    if (Failure) {
        LogReadFailure(StoredKey, *Failure);
        return false;
    }
    return true;
}

std::string Persistence::KeptAsideKey(std::string_view StoredKey, int n) {
    return std::string(StoredKey) + std::string(SavedKeys::KeptAsideInfix) + std::to_string(n);
}

bool Persistence::IsReadable(const std::string& Stored, bool bEncrypted, const JsonReader& Read) {
    // Read as a load reads it (a record of none of its fields is refused); repairs are not news here.
    JsonFields::ReadRepairs Quiet;
    const JsonFields::ReadRepairs::Scope Scope(Quiet);
    if (!bEncrypted) {
        return !ParseWith(Stored, Read);
    }
    const auto Text = XOREncryption::Decrypt(Stored, CryptoKey());
    return Text && !ParseWith(*Text, Read);
}

void Persistence::KeepAside(std::string_view StoredKey, const std::string& Stored, std::string_view Why) {
    auto& Store = Prefs();
    // The oldest copy goes; the others move one place down.
    for (int n = KeptAsideCount; n > 1; --n) {
        const std::string Newer = KeptAsideKey(StoredKey, n - 1);
        if (Store.HasKey(Newer)) {
            Store.SetString(KeptAsideKey(StoredKey, n), Store.GetString(Newer));
        }
    }
    const std::string Aside = KeptAsideKey(StoredKey, 1);
    Store.SetString(Aside, Stored);
    Log::Warning("Saved record \"" + std::string(StoredKey) + "\" " + std::string(Why) +
                 "; its stored text is kept under \"" + Aside + "\" before the save replaces it");
}

void Persistence::SaveRecord(std::string_view Key, const Json& Record, const JsonReader& Check) {
    std::string Text;
    try {
        Text = Record.dump();
    } catch (const Json::type_error&) {
        // Text that is not UTF-8 would make this record unsavable for good; keep the rest of it.
        Log::Warning("Record \"" + std::string(Key) +
                     "\" holds text that is not UTF-8; the bad bytes are replaced");
        Text = Record.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    if (Text.empty()) {
        return;
    }
    auto& Store = Prefs();
    // The install identifier may be created here: it and the record go into the same transaction.
    engine::PrefsStore::Batch Batch(Store);
    const std::string Encrypted = XOREncryption::Encrypt(Text, CryptoKey());
    if (Encrypted.empty()) {
        return;
    }
    // The player's data is never destroyed unseen: what this save replaces and cannot be read is kept.
    const std::string StoredKey = EncryptedKey(Key);
    const std::string OldStored = Store.GetString(StoredKey);
    if (!OldStored.empty() && OldStored != Encrypted && !IsReadable(OldStored, true, Check)) {
        KeepAside(StoredKey, OldStored);
    }
    const std::string OldPlain = Store.GetString(Key);
    if (!OldPlain.empty() && !IsReadable(OldPlain, false, Check)) {
        KeepAside(Key, OldPlain);
    }
    Store.SetString(StoredKey, Encrypted);
    if (Store.HasKey(Key)) {
        Store.DeleteKey(Key);
    }
}

std::string Persistence::CryptoKey() {
    const PersistenceSettings& Settings = PersistenceSettings::Current();
    auto& Store = Prefs();
    std::string Id = Store.GetString(Settings.InstallIdKey);
    if (Id.empty()) {
        Id = engine::NewGuidText();
        Store.SetString(Settings.InstallIdKey, Id);
    }
    return SaveKeyOf(Id);
}

std::optional<std::string> Persistence::DecodeStored(const engine::PrefsStore& Store,
                                                     std::string_view StoredKey) {
    const PersistenceSettings& Settings = PersistenceSettings::Current();
    const std::string Id = Store.GetString(Settings.InstallIdKey);
    if (Id.empty()) {
        return std::nullopt;
    }
    return XOREncryption::Decrypt(Store.GetString(StoredKey), SaveKeyOf(Id));
}

// ---- Time stamps ----

void Persistence::SaveTimeToPersist(std::string_view Key, DateTime DT, bool bSaveSeconds) {
    Prefs().SetString(Key, DT.Format(TimeFormat(bSaveSeconds)));
}

DateTime Persistence::GetTimeFromPersist(std::string_view DateTimeString, bool bSaveSeconds) {
    if (DateTimeString.empty()) {
        return {};
    }
    const auto Parsed = DateTime::ParseExact(DateTimeString, TimeFormat(bSaveSeconds));
    if (!Parsed) {
        Log::Info("Error parsing Time!");
        return {};
    }
    return *Parsed;
}

DateTime Persistence::GetTimeFromPersistByKey(std::string_view Key, bool bSaveSeconds) {
    return GetTimeFromPersist(Prefs().GetString(Key), bSaveSeconds);
}

DateTime Persistence::GetLastActiveTime() {
    return GetTimeFromPersistByKey(kLastActiveTimeKey, false);
}

bool Persistence::IsFirstTimePlaying() {
    return !Prefs().HasKey(kLastActiveTimeKey);
}

void Persistence::SetLastActiveTime() {
    SaveTimeToPersist(kLastActiveTimeKey, engine::Engine::Current().clock().LocalNow(), false);
}

// ---- Visits ----

void Persistence::AddVisitedTime(DateTime time) {
    const DateTime Last = GetLastActiveTime();
    const DateTime Now = engine::Engine::Current().clock().LocalNow();
    const double MinutesSince = (Now - Last).TotalMinutes();
    // A last visit in the future means the device clock was wrong then; waiting for it would stop
    // counting for as long as the clock was off, so the visit counts and the time is corrected.
    if (!Last.IsZero() && MinutesSince >= 0 && MinutesSince < kMinMinutesBetweenVisits) {
        return;
    }
    Histogram Counts = LoadHistogram().value_or(Histogram{});
    int& Count = Counts[static_cast<size_t>(time.Hour())];
    if (Count < INT_MAX) {
        ++Count;
    }
    Json Record = Json::object();
    Record[std::string(kVisitedTimesField)] = Counts;

    auto& Store = Prefs();
    engine::PrefsStore::Batch Batch(Store);
    Store.SetString(kVisitedTimeKey, Record.dump());
    SetLastActiveTime();
}

int Persistence::GetMostVisitedTime() {
    const auto Counts = LoadHistogram();
    if (!Counts) {
        return kDefaultMostVisitedHour;
    }
    size_t Best = 0;
    for (size_t Hour = 1; Hour < kHoursPerDay; ++Hour) {
        if ((*Counts)[Hour] > (*Counts)[Best]) {
            Best = Hour;
        }
    }
    return static_cast<int>(Best);
}

// ---- Language ----

int Persistence::GetLang() {
    return Prefs().GetInt(kLangKey, 0);
}

void Persistence::SetLang(int Lang) {
    Prefs().SetInt(kLangKey, Lang);
}

bool Persistence::IsHasSavedLang() {
    return Prefs().HasKey(kLangKey);
}

} // namespace Lumo
