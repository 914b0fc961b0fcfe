#include "core/ConfigAssets.h"

#include "engine/Engine.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace Orb {

// Everything the cache keeps belongs to one engine (a thread's own without one): a new run parses its
// content afresh and runs side by side never share an asset or an override.
struct ConfigAssets::Store {
    // A null value is a remembered failure, so a broken file is not read again until its entry is
    // erased.
    std::map<Key, std::shared_ptr<void>> cache;
    std::set<Key> inParse;
    // Used as a stack: the last entry decides both the folder and who hears of failures.
    std::vector<Override> overrides;
};

ConfigAssets::Store& ConfigAssets::State() {
    return engine::PerEngine<Store>();
}

std::map<ConfigAssets::Key, std::shared_ptr<void>>& ConfigAssets::Cache() {
    return State().cache;
}

bool ConfigAssets::BeginParse(const Key& K) {
    // insert reports false when the key is already present, which means its parse has not ended
    // yet.
    return State().inParse.insert(K).second;
}

void ConfigAssets::EndParse(const Key& K) {
    State().inParse.erase(K);
}

void ConfigAssets::Reset() {
    // Overrides and parses in progress are left alone.
    Cache().clear();
}

std::filesystem::path ConfigAssets::FileOf(const std::filesystem::path& ContentDir, const std::string& Name) {
    return ContentDir / "configs" / (Name + ".json");
}

std::vector<ConfigAssets::Override>& ConfigAssets::Overrides() {
    return State().overrides;
}

// Dir_ takes a copy first, since the body moves Dir away and the destructor still needs the path.
ConfigAssets::ScopedContentDir::ScopedContentDir(std::filesystem::path Dir, FailureFn OnFailure) : Dir_(Dir) {
    Overrides().push_back(Override{std::move(Dir), std::move(OnFailure)});
}

ConfigAssets::ScopedContentDir::~ScopedContentDir() {
    if (Overrides().empty()) {
        return; // made under another engine's run, which has ended
    }
    // This removes the last override, whichever it is, so scopes must end in the reverse order of
    // their creation.
    Overrides().pop_back();
    // The prefix ends in "|", so forgetting folder "data" leaves the assets of "data2" cached.
    const std::string Prefix = KeyPrefix(Dir_);
    auto& C = Cache();
    for (auto It = C.begin(); It != C.end();) {
        It = It->first.first.starts_with(Prefix) ? C.erase(It) : std::next(It);
    }
}

std::filesystem::path ConfigAssets::ContentDir() {
    if (!Overrides().empty()) {
        return Overrides().back().Dir;
    }
    if (engine::Engine::HasCurrent()) {
        return engine::Engine::Current().contentDir();
    }
    return engine::Engine::FindContentDir({});
}

bool ConfigAssets::IsValidName(const std::string& Name) {
    if (Name.empty() || Name.find("..") != std::string::npos) {
        return false;
    }
    for (const char Ch : Name) {
        // Slashes, backslashes and colons all fail this test, so a name cannot carry a path or a
        // drive.
        const bool Ok = (Ch >= 'a' && Ch <= 'z') || (Ch >= 'A' && Ch <= 'Z') || (Ch >= '0' && Ch <= '9') ||
                        Ch == '_' || Ch == '-' || Ch == '.';
        if (!Ok) {
            return false;
        }
    }
    return true;
}

bool ConfigAssets::ReadJson(const std::filesystem::path& File, nlohmann::ordered_json& Out,
                            std::string& Error) {
    std::ifstream In(File, std::ios::binary);
    if (!In) {
        Error = "file not found";
        return false;
    }
    // Judged before reading: a config padded with hundreds of megabytes is never held in memory.
    std::error_code Ec;
    const uintmax_t Bytes = std::filesystem::file_size(File, Ec);
    if (Ec || Bytes > MaxFileBytes) {
        Error = "larger than " + std::to_string(MaxFileBytes / 1024) + " KB";
        return false;
    }
    std::stringstream Text;
    Text << In.rdbuf();
    try {
        Out = engine::ParseJsonLimited(Text.str());
    } catch (const std::exception& E) {
        Error = E.what();
        return false;
    }
    // "null" would read as a config of defaults that nobody wrote.
    if (Out.is_null()) {
        Error = "it holds null, not a config";
        return false;
    }
    return true;
}

void ConfigAssets::LogFailure(const std::string& Name, const std::string& Error) {
    if (!Overrides().empty() && Overrides().back().OnFailure) {
        Overrides().back().OnFailure(Name, Error);
        return;
    }
    engine::Log::Error("Unable to read config asset configs/" + Name + ".json: " + Error);
}

} // namespace Orb
