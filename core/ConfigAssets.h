#pragma once
// The engine's cache of configuration assets, one JSON file each: <content>/configs/<Name>.json.
//
//   auto Guns = Orb::ConfigAssets::Get<GunsSO>("AllGuns");   // parsed on first use, shared afterwards
//
// Writing an asset type: declare its fields (core/JsonRecord.h) or give it a from_json in the type's
// namespace (found by argument-dependent lookup) and a default constructor. A missing field keeps its
// default (Lumo::JsonFields::Read); a field of the wrong type may throw — the cache catches and logs it.
// If T has `void OnEnable()`, it runs once after parsing (build look-up tables there, e.g. a grid).
//
// A missing or malformed file is logged once at error level with the file and the reason, and the
// failure is cached as nullptr: callers treat nullptr exactly like an unset registry field, so every
// accessor's fallback applies. Names are plain file stems ([A-Za-z0-9_.-], no ".."); anything else is
// refused, so content cannot reach outside the configs folder.
//
// Assets are shared and read-only, except the few fields the game keeps at run time (a combat
// setting's AvailableScenes). One object exists per (file, type): read each asset as one type.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Orb {

class ConfigAssets {
public:
    // The cached asset of this name; nullptr (logged once) when missing, malformed or badly named.
    template <class T> static std::shared_ptr<T> Get(const std::string& Name);

    // Parses <ContentDir>/configs/<Name>.json outside the cache (content checks, tools). On failure
    // returns nullptr and sets Error; nothing is logged.
    template <class T>
    static std::shared_ptr<T> Parse(const std::filesystem::path& ContentDir, const std::string& Name,
                                    std::string& Error);

    // Parses an already read JSON value (nested assets, tests). Throws like from_json does.
    template <class T> static std::shared_ptr<T> FromJson(const nlohmann::ordered_json& J);

    // Places an asset in the cache under Name (tests and tools); nullptr caches a failure.
    template <class T> static void Put(const std::string& Name, std::shared_ptr<T> Asset);

    // Forgets every cached asset (tests; a fresh run of the content).
    static void Reset();

    // <ContentDir>/configs/<Name>.json
    static std::filesystem::path FileOf(const std::filesystem::path& ContentDir, const std::string& Name);
    // The content folder of the current engine, else the one the engine would find.
    static std::filesystem::path ContentDir();
    // Whether Name is a plain file stem.
    static bool IsValidName(const std::string& Name);
    // Reads and parses the JSON text of a file; false with Error on failure.
    // A config file larger than this is refused unread (the arena files have the same limit).
    static constexpr uintmax_t MaxFileBytes = 256 * 1024;
    static bool ReadJson(const std::filesystem::path& File, nlohmann::ordered_json& Out, std::string& Error);

    // While it lives, Get reads from Dir instead of the engine's content folder (content checks), and
    // reports failures to OnFailure instead of the log. On exit the assets read from Dir are forgotten.
    class ScopedContentDir {
    public:
        using FailureFn = std::function<void(const std::string& Name, const std::string& Error)>;
        explicit ScopedContentDir(std::filesystem::path Dir, FailureFn OnFailure = {});
        ~ScopedContentDir();
        ScopedContentDir(const ScopedContentDir&) = delete;
        ScopedContentDir& operator=(const ScopedContentDir&) = delete;

    private:
        std::filesystem::path Dir_;
    };

private:
    struct Override {
        std::filesystem::path Dir;
        ScopedContentDir::FailureFn OnFailure;
    };
    static std::vector<Override>& Overrides();
    static std::string KeyPrefix(const std::filesystem::path& Dir) { return Dir.string() + "|"; }

    using Key = std::pair<std::string, std::type_index>;
    struct Store;
    static Store& State();
    static std::map<Key, std::shared_ptr<void>>& Cache();
    static void LogFailure(const std::string& Name, const std::string& Error);
    // False when Key is already being parsed further up the stack.
    static bool BeginParse(const Key& K);
    static void EndParse(const Key& K);
};

template <class T> std::shared_ptr<T> ConfigAssets::FromJson(const nlohmann::ordered_json& J) {
    auto Asset = std::make_shared<T>();
    J.get_to(*Asset);
    if constexpr (requires(T & t) { t.OnEnable(); }) {
        Asset->OnEnable();
    }
    return Asset;
}

template <class T>
std::shared_ptr<T> ConfigAssets::Parse(const std::filesystem::path& ContentDir, const std::string& Name,
                                       std::string& Error) {
    if (!IsValidName(Name)) {
        Error = "not a valid asset name";
        return nullptr;
    }
    nlohmann::ordered_json J;
    if (!ReadJson(FileOf(ContentDir, Name), J, Error)) {
        return nullptr;
    }
    try {
        return FromJson<T>(J);
    } catch (const std::exception& E) {
        Error = E.what();
        return nullptr;
    }
}

template <class T> std::shared_ptr<T> ConfigAssets::Get(const std::string& Name) {
    const Key K{KeyPrefix(ContentDir()) + Name, std::type_index(typeid(T))};
    auto& C = Cache();
    if (auto It = C.find(K); It != C.end()) {
        return std::static_pointer_cast<T>(It->second);
    }
    std::string Error;
    std::shared_ptr<T> Asset;
    // An asset that names itself through its references would recurse for ever.
    if (!BeginParse(K)) {
        Error = "refers to itself";
    } else {
        Asset = Parse<T>(ContentDir(), Name, Error);
        EndParse(K);
    }
    if (!Asset) {
        LogFailure(Name, Error);
    }
    C[K] = Asset;
    return Asset;
}

template <class T> void ConfigAssets::Put(const std::string& Name, std::shared_ptr<T> Asset) {
    Cache()[Key{KeyPrefix(ContentDir()) + Name, std::type_index(typeid(T))}] = std::move(Asset);
}

} // namespace Orb
