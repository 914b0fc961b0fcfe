#pragma once
// `orb --check-content`: validates every reference between the content files of configs/.
//
//   int Problems = Orb::CheckContent(ContentDir, std::cout);   // one line per problem, 0 = clean
//
// Every line reads "configs/<File>.json: <what> '<uid>' <how it is wrong>".
//
// The checks are a list of functions run in order over one ContentCheck. A feature adds its own:
// write `void CheckMyFeature(Orb::ContentCheck& Check)` in the feature's own source file, declare it
// in the feature's header, and append {"MyFeature", &CheckMyFeature} to the list in ContentCheck.cpp
// (static registration is not used: the game is a static library and would drop unreferenced files).
// A check reads assets with Check.Assets() (the registry's) or Check.Asset<T>(Name), which read this
// content folder (not the running game's); unreadable files are reported once for it.

#include "core/ConfigAssets.h"
#include "core/Configs.h"
#include "core/JsonRecord.h"
#include "items/Item.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orb {

// The registry's assets as Configs.json names them, and the file's own record; nullptr when unset or
// unreadable.
struct FConfigsAssets : ConfigAssetRefs {
    std::shared_ptr<FConfigsData> Data;
};

class ContentCheck {
public:
    ContentCheck(std::filesystem::path ContentDir, std::ostream& Out);
    ContentCheck(const ContentCheck&) = delete;
    ContentCheck& operator=(const ContentCheck&) = delete;

    const std::filesystem::path& ContentDir() const { return ContentDir_; }

    // Prints "configs/<File>.json: <Text>" and counts it.
    void Problem(const std::string& File, const std::string& Text);
    // Same for a file outside configs/, named by its path under the content folder.
    void ProblemAt(const std::string& RelativePath, const std::string& Text);
    int Problems() const { return Problems_; }

    // Whether a file of this name was reported unreadable.
    bool WasUnreadable(const std::string& Name) const { return Unreadable_.count(Name) > 0; }

    // Reads Configs.json and every asset it names (reporting names that do not exist).
    void LoadRegistry();
    const FConfigsAssets& Assets() const { return Assets_; }
    // The file name under which Configs.json stores a registry field's asset ("AllGuns" -> its name).
    std::string FileOf(const std::string& Field) const;

    // An asset of this content folder; nullptr (reported) when it cannot be read.
    template <class T> std::shared_ptr<T> Asset(const std::string& Name) {
        return Name.empty() ? nullptr : ConfigAssets::Get<T>(Name);
    }

    // Reports an item that names nothing: a resource other than the four, a form not in the grid, a
    // box not in the loot box config, an unknown type. Where says which list holds it.
    void CheckItem(const std::string& File, const Lumo::Item& I, const std::string& Where);

    // Reports the fields of configs/<Name>.json that the record type T does not declare (with the
    // nearest declared name) and numbers outside a field's sensible range. Unreadable files are left to
    // the reader's report.
    template <class T> void CheckFieldNames(const std::string& Name) {
        CheckNamedFile(Name, [](const nlohmann::ordered_json& J, const Lumo::JsonFields::FieldCheck& C) {
            Lumo::JsonFields::CheckFields<T>(J, "", C);
        });
    }

private:
    std::filesystem::path ContentDir_;
    std::ostream& Out_;
    int Problems_ = 0;
    FConfigsAssets Assets_;
    std::set<std::string> Unreadable_;
    // Files whose field names were checked (each once, however many assets name it).
    std::set<std::string> FieldsChecked_;

    // Checks configs/<Name>.json with CheckAs, following the assets it names.
    void CheckNamedFile(const std::string& Name, Lumo::JsonFields::NamedAssetCheck CheckAs);
    Lumo::JsonFields::FieldCheck FieldCheckFor(const std::string& Name);
    ConfigAssets::ScopedContentDir Scope_;
};

struct ContentCheckEntry {
    const char* Name;
    void (*Run)(ContentCheck&);
};

// Every check, in the order they run.
const std::vector<ContentCheckEntry>& AllContentChecks();

// Runs every check over ContentDir; returns the number of problems printed to Out.
int CheckContent(const std::filesystem::path& ContentDir, std::ostream& Out);

} // namespace Orb
