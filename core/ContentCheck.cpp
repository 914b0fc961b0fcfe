/*
 * Reads the registry of a content folder and the assets it names, then runs a fixed list of checks
 * that print one line per problem and return the total. CheckContent drives this: LoadRegistry
 * fills Assets_ first, because CheckItem and FileOf look things up there, and the entries of
 * AllContentChecks then share that one ContentCheck object. Field names are checked while the
 * registry loads, and the files a record names are followed recursively.
 */
#include "core/ContentCheck.h"

#include "combat/arena/ArenaContentCheck.h"
#include "combat/modes/RandomNames.h"
#include "core/tools/ConfigContentChecks.h"
#include "core/tools/FormSourcesCheck.h"
#include "engine/physics/PhysicsLayers.h"
#include "items/ItemTypes.h"
#include "meta/EvoContentCheck.h"
#include "meta/ProgressContentCheck.h"
#include "meta/TaskContentCheck.h"
#include "services/LocaleContentCheck.h"
#include "services/SoundContentCheck.h"
#include "ui/ScreenLayouts.h"

#include <ostream>

namespace Orb {

namespace {
// The engine's physics layers and their collision matrix.
void CheckPhysicsLayers(ContentCheck& Check) {
    for (const std::string& Line :
         engine::PhysicsLayers::Check(Check.ContentDir() / "physics" / "Layers.json")) {
        Check.ProblemAt("physics/Layers.json", Line);
    }
}
// The bots' name table: parses, no empty, overlong or repeated names.
void CheckBotNames(ContentCheck& Check) {
    for (const std::string& Line : RandomNames::Check(Check.ContentDir() / RandomNames::RelativePath)) {
        Check.ProblemAt(RandomNames::RelativePath, Line);
    }
}
} // namespace

// The list is built on the first call and the same one is returned afterwards. Position decides
// the run order, and Name identifies a check that stopped with an exception.
const std::vector<ContentCheckEntry>& AllContentChecks() {
    // clang-format off
    static const std::vector<ContentCheckEntry> List = {
        {"JsonFiles", &CheckJsonFiles},
        {"Registry", &CheckRegistryFile},
        {"CombatCatalogues", &CheckCombatCatalogues},
        {"CombatModes", &CheckCombatModes},
        {"MetaRewards", &CheckMetaRewards},
        {"EvoGrid", &CheckEvoGridContent},
        {"FormSources", &CheckFormSources},
        {"ProgressRoads", &CheckProgressRoadsContent},
        {"Tasks", &CheckTasksContent},
        {"Scenes", &CheckSceneFiles},
        {"Arenas", &CheckArenaFiles},
        {"Sounds", &CheckSoundContent},
        {"PhysicsLayers", &CheckPhysicsLayers},
        {"Locale", &CheckLocaleContent},
        {"BotNames", &CheckBotNames},
        {"Screens", &CheckScreenLayouts},
    };
    // clang-format on
    return List;
}

// Scope_ is declared last in the class, so the members its callback uses (Unreadable_, Problems_,
// Out_) exist before it is built and outlive it. It takes ContentDir_ because InContentDir has
// already been moved from.
ContentCheck::ContentCheck(std::filesystem::path InContentDir, std::ostream& Out)
    : ContentDir_(std::move(InContentDir)), Out_(Out),
      Scope_(ContentDir_, [this](const std::string& Name, const std::string& Error) {
          Unreadable_.insert(Name);
          Problem(Name, "cannot be read: " + Error);
      }) {}

void ContentCheck::Problem(const std::string& File, const std::string& Text) {
    ProblemAt("configs/" + File + ".json", Text);
}

void ContentCheck::ProblemAt(const std::string& Path, const std::string& Text) {
    Out_ << Path << ": " << Text << '\n';
    ++Problems_;
}

std::string ContentCheck::FileOf(const std::string& Field) const {
    // Without a loaded registry the field name itself is returned, so a message can still name
    // something.
    return Assets_.Data ? Assets_.Data->AssetName(Field) : Field;
}

void ContentCheck::LoadRegistry() {
    Assets_ = FConfigsAssets{};
    Assets_.Data = Asset<FConfigsData>(Configs::DataAssetName);
    if (!Assets_.Data) {
        return;
    }
    auto Load = [this]<class T>(const std::string& Field, std::shared_ptr<T>& Out) {
        const std::string Name = FileOf(Field);
        if (Name.empty()) {
            Problem(Configs::DataAssetName, "asset of '" + Field + "' is not set");
            return;
        }
        std::error_code Ec;
        // The name is tested before a path is built from it. Ec selects the overload that returns
        // false instead of throwing on a file system error.
        if (!ConfigAssets::IsValidName(Name) ||
            !std::filesystem::is_regular_file(ConfigAssets::FileOf(ContentDir_, Name), Ec)) {
            Problem(Configs::DataAssetName, "asset '" + Name + "' of " + Field + " does not exist");
            return;
        }
        Out = Asset<T>(Name);
        if constexpr (Lumo::JsonFields::HasFields<T>) {
            CheckFieldNames<T>(Name);
        }
    };
    CheckFieldNames<FConfigsData>(Configs::DataAssetName);
    std::apply(
        [&](const auto&... A) { (Load(A.first, static_cast<ConfigAssetRefs&>(Assets_).*A.second), ...); },
        ConfigAssetList());
}

void ContentCheck::CheckItem(const std::string& File, const Lumo::Item& I, const std::string& Where) {
    const std::string What = "'" + I.UID + "' (" + I.Type + ") in " + Where;
    if (I.Type == Lumo::ItemType::Resource) {
        if (I.UID != Lumo::ItemUID::SOFT && I.UID != Lumo::ItemUID::HARD && I.UID != Lumo::ItemUID::RATING &&
            I.UID != Lumo::ItemUID::TASK_POINTS) {
            Problem(File, "resource " + What + " is not SOFT, HARD, RATING or TASK_POINTS");
        }
    } else if (I.Type == Lumo::ItemType::EvoForm) {
        // A config that did not load is null and its items pass unjudged, so one broken file does
        // not add a problem for every form that refers to it.
        if (Assets_.EvolutionConfig && !Assets_.EvolutionConfig->Get(I.UID)) {
            Problem(File, "form " + What + " is not in the evolution grid");
        }
    } else if (I.Type == Lumo::ItemType::LootBox) {
        if (Assets_.LootBoxes && !Assets_.LootBoxes->GetBox(I.UID)) {
            Problem(File, "loot box " + What + " is not in the loot box config");
        }
    } else if (I.Type == Lumo::ItemType::AdsFree) {
        if (I.UID != Lumo::ItemUID::AdsFree) {
            Problem(File, "ads-free item " + What + " must have the UID AdsFree");
        }
    } else {
        Problem(File, "item " + What + " has an unknown type");
    }
}

void ContentCheck::CheckNamedFile(const std::string& Name, Lumo::JsonFields::NamedAssetCheck CheckAs) {
    // The name is recorded before the file is read, which ends cycles: if A names B and B names A,
    // the second visit to A returns here. An invalid name is turned away without being recorded.
    if (!ConfigAssets::IsValidName(Name) || !FieldsChecked_.insert(Name).second) {
        return;
    }
    nlohmann::ordered_json J;
    std::string Error;
    // A file that cannot be read has been reported by its reader.
    if (WasUnreadable(Name) || !ConfigAssets::ReadJson(ConfigAssets::FileOf(ContentDir_, Name), J, Error)) {
        return;
    }
    CheckAs(J, FieldCheckFor(Name));
}

Lumo::JsonFields::FieldCheck ContentCheck::FieldCheckFor(const std::string& Name) {
    Lumo::JsonFields::FieldCheck C;
    // Name is captured by value so the callback does not depend on the caller's string. With Name
    // "Guns", Path "P" and Text "T" the line reads "configs/Guns.json: P: T".
    C.Report = [this, Name](const std::string& Path, const std::string& Text) {
        Problem(Name, Path + ": " + Text);
    };
    C.OnNamedAsset = [this](const std::string& Other, Lumo::JsonFields::NamedAssetCheck CheckAs) {
        CheckNamedFile(Other, CheckAs);
    };
    return C;
}

int CheckContent(const std::filesystem::path& ContentDir, std::ostream& Out) {
    ContentCheck Check(ContentDir, Out);
    Check.LoadRegistry();
    for (const ContentCheckEntry& Entry : AllContentChecks()) {
        try {
            Entry.Run(Check);
        } catch (const std::exception& E) {
            // A check that throws counts as one problem, so the result is not 0, and the loop goes
            // on with the next entry.
            Check.Problem(Configs::DataAssetName,
                          std::string("check ") + Entry.Name + " stopped: " + E.what());
        }
    }
    return Check.Problems();
}

} // namespace Orb
