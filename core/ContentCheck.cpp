#include "core/ContentCheck.h"

#include "core/ConfigContentChecks.h"
#include "engine/physics/PhysicsLayers.h"
#include "items/ItemTypes.h"
#include "meta/EvoContentCheck.h"
#include "meta/ProgressContentCheck.h"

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
} // namespace

const std::vector<ContentCheckEntry>& AllContentChecks() {
    // clang-format off
    static const std::vector<ContentCheckEntry> List = {
        {"JsonFiles", &CheckJsonFiles},
        {"Registry", &CheckRegistryFile},
        {"CombatCatalogues", &CheckCombatCatalogues},
        {"CombatModes", &CheckCombatModes},
        {"MetaRewards", &CheckMetaRewards},
        {"EvoGrid", &CheckEvoGridContent},
        {"ProgressRoads", &CheckProgressRoadsContent},
        {"PhysicsLayers", &CheckPhysicsLayers},
    };
    // clang-format on
    return List;
}

ContentCheck::ContentCheck(std::filesystem::path InContentDir, std::ostream& Out)
    : ContentDir_(std::move(InContentDir)), Out_(Out),
      Scope_(ContentDir_, [this](const std::string& Name, const std::string& Error) {
          Unreadable_.insert(Name);
          Problem(Name, "cannot be read: " + Error);
      }) {}

void ContentCheck::Problem(const std::string& File, const std::string& Text) {
    Out_ << "configs/" << File << ".json: " << Text << '\n';
    ++Problems_;
}

void ContentCheck::ProblemAt(const std::string& RelativePath, const std::string& Text) {
    Out_ << RelativePath << ": " << Text << '\n';
    ++Problems_;
}

std::string ContentCheck::FileOf(const std::string& Field) const {
    if (Assets_.Data) {
        for (const auto& [F, Name] : Assets_.Data->AssetNames()) {
            if (F == Field) {
                return Name;
            }
        }
    }
    return Field;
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
        if (!ConfigAssets::IsValidName(Name) ||
            !std::filesystem::is_regular_file(ConfigAssets::FileOf(ContentDir_, Name), Ec)) {
            Problem(Configs::DataAssetName, "asset '" + Name + "' of " + Field + " does not exist");
            return;
        }
        Out = Asset<T>(Name);
    };
    Load("Leagues", Assets_.Leagues);
    Load("LvlUpConfig", Assets_.LvlUpConfig);
    Load("DailyDeals", Assets_.DailyDeals);
    Load("AllSales", Assets_.AllSales);
    Load("AllGuns", Assets_.AllGuns);
    Load("AllProjectiles", Assets_.AllProjectiles);
    Load("AllEffects", Assets_.AllEffects);
    Load("AllSkills", Assets_.AllSkills);
    Load("QMConfig", Assets_.QMConfig);
    Load("Arcade", Assets_.Arcade);
    Load("BossDuel", Assets_.BossDuel);
    Load("LootBoxes", Assets_.LootBoxes);
    Load("ShopSettings", Assets_.ShopSettings);
    Load("EvolutionConfig", Assets_.EvolutionConfig);
    Load("EvoUpgradeConfig", Assets_.EvoUpgradeConfig);
}

void ContentCheck::CheckItem(const std::string& File, const Lumo::Item& I, const std::string& Where) {
    const std::string What = "'" + I.UID + "' (" + I.Type + ") in " + Where;
    if (I.Type == Lumo::ItemType::Resource) {
        if (I.UID != Lumo::ItemUID::SOFT && I.UID != Lumo::ItemUID::HARD && I.UID != Lumo::ItemUID::RATING &&
            I.UID != Lumo::ItemUID::TASK_POINTS) {
            Problem(File, "resource " + What + " is not SOFT, HARD, RATING or TASK_POINTS");
        }
    } else if (I.Type == Lumo::ItemType::EvoForm) {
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

int CheckContent(const std::filesystem::path& ContentDir, std::ostream& Out) {
    ContentCheck Check(ContentDir, Out);
    Check.LoadRegistry();
    for (const ContentCheckEntry& Entry : AllContentChecks()) {
        try {
            Entry.Run(Check);
        } catch (const std::exception& E) {
            Check.Problem(Configs::DataAssetName,
                          std::string("check ") + Entry.Name + " stopped: " + E.what());
        }
    }
    return Check.Problems();
}

} // namespace Orb
