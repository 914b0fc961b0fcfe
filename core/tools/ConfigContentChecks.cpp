/*
 * Runs the content checks over the configs and scenes and turns what they find into problem lines
 * on the one ContentCheck they are handed. The two file passes read the JSON from disk again,
 * while the registry, combat and reward passes work on the loaded assets and pass over those whose
 * pointer is null. The feature validators return plain text lines, and Report decides for each
 * whether it belongs to the asset it names or to the file being checked. The mode and reward
 * passes each build the same reward vocabulary first, so that a reward is judged by the same lists
 * in both.
 */
#include "core/tools/ConfigContentChecks.h"

#include "combat/actors/CombatContentChecks.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "combat/arena/ArenaContentCheck.h"
#include "combat/modes/ModeContentChecks.h"
#include "core/ContentCheck.h"
#include "core/SceneSettings.h"
#include "core/game/GameScenes.h"
#include "meta/MetaContentChecks.h"

#include <algorithm>
#include <cmath>

namespace Orb {

namespace {

// The validators write "<asset>[.field]: what"; the asset becomes the file of the line when it is
// one of configs/, otherwise the line belongs to Parent.
void Report(ContentCheck& Check, const std::string& Parent, const std::vector<std::string>& Lines) {
    for (const std::string& Line : Lines) {
        // Cuts at the first dot, colon or space: "Pistol.Damage: is negative" gives the head
        // "Pistol" and, when configs/ holds that asset, the text "Damage: is negative" is filed
        // under it.
        const size_t End = Line.find_first_of(".: ");
        const std::string Head = Line.substr(0, End);
        std::error_code Ec;
        // A line with no separator stays with Parent. The name is tested before a path is made of
        // it, and with the error code a failed lookup counts as no such file instead of throwing.
        if (End != std::string::npos && ConfigAssets::IsValidName(Head) &&
            std::filesystem::is_regular_file(ConfigAssets::FileOf(Check.ContentDir(), Head), Ec)) {
            std::string Rest = Line.substr(End);
            // Drops the whole run of separators, so both ".Field" and ": text" start at their
            // first word. When nothing but separators is left, the search gives npos and the text
            // becomes empty.
            Rest.erase(0, Rest.find_first_not_of(".: "));
            Check.Problem(Head, Rest);
        } else {
            // The line goes in uncut, because its first word is then part of the message and not a
            // file name.
            Check.Problem(Parent, Line);
        }
    }
}

// Collects the evolution form UIDs and joins them with the loot boxes, whose pointer may be null
// here.
ContentChecks::RewardVocabulary Vocabulary(const FConfigsAssets& A) {
    std::set<std::string> Forms;
    if (A.EvolutionConfig) {
        for (const EVO::FEvoForm& F : A.EvolutionConfig->AllForms) {
            Forms.insert(F.UID());
        }
    }
    auto V = ContentChecks::RewardVocabulary::From(A.LootBoxes.get(), std::move(Forms));
    // Tells an evolution config that failed to load from one that lists no forms; the set of forms
    // is empty in both cases.
    V.bEvoFormsKnown = A.EvolutionConfig != nullptr;
    return V;
}

// A pawn's scale by level and the camera's pull-back by scale: times are levels or scales, values
// multipliers; an astronomic one (1e308) makes the pawn or the view infinite and the battle unplayable.
void CheckLevelUpCurves(ContentCheck& Check, const LevelUpConfigSO& Config) {
    // Limits the horizontal axis of both curves, which is a level in the first and a scale in the
    // second.
    constexpr float MaxTime = 1000;
    // Limits the slopes as well as the values.
    constexpr float MaxValue = 100;
    const std::pair<const char*, const engine::AnimationCurve*> Curves[] = {
        {"LevelScaleCurve", &Config.LevelScaleCurve},
        {"CameraFOVMFLevelScaleCurve", &Config.CameraFOVMFLevelScaleCurve}};
    for (const auto& [Name, Curve] : Curves) {
        // An empty curve gets this one line, and the loop over its keys then has no turns.
        if (Curve->Keys().empty()) {
            Check.Problem(Check.FileOf("LvlUpConfig"), std::string(Name) + " has no keys");
        }
        for (size_t I = 0; I < Curve->Keys().size(); ++I) {
            const engine::CurveKey& K = Curve->Keys()[I];
            const bool bTime = std::isfinite(K.Time) && K.Time >= 0 && K.Time <= MaxTime;
            // A value of 0 is refused, while 100 itself passes; a time, by contrast, may be 0.
            const bool bValue = std::isfinite(K.Value) && K.Value > 0 && K.Value <= MaxValue;
            // Slopes may be negative, so their size is compared: -100 passes and -100.5 does not.
            const bool bSlopes = std::isfinite(K.InTangent) && std::isfinite(K.OutTangent) &&
                                 std::fabs(K.InTangent) <= MaxValue && std::fabs(K.OutTangent) <= MaxValue;
            // A key gets one line however many of its parts are out of range; the index in it
            // counts from 0.
            if (!bTime || !bValue || !bSlopes) {
                Check.Problem(Check.FileOf("LvlUpConfig"),
                              std::string(Name) + ".Keys[" + std::to_string(I) +
                                  "]: a key needs a time of 0 to 1000, a value above 0 up to 100 and slopes "
                                  "within 100");
            }
        }
    }
}

} // namespace

namespace {
// Whether J holds numbers and every one is 0.
bool AllNumbersZero(const nlohmann::ordered_json& J) {
    // Counted so that a file without numbers, such as {} or one of strings alone, is not taken for
    // a zeroed one.
    size_t Numbers = 0;
    bool bAllZero = true;
    // A stack of values still to visit in place of recursion, so deep nesting costs heap and not
    // call stack. The pointers lead into J, which has to stay unchanged during the walk.
    std::vector<const nlohmann::ordered_json*> Open{&J};
    while (!Open.empty() && bAllZero) {
        const nlohmann::ordered_json& V = *Open.back();
        Open.pop_back();
        if (V.is_number()) {
            ++Numbers;
            // The first number other than 0 ends the walk. Booleans and strings are not numbers:
            // {"On": true, "Speed": 0} still counts as all zero, {"Speed": 0, "Size": 2} does not.
            bAllZero = V.get<double>() == 0;
        } else if (V.is_structured()) {
            for (const auto& Child : V) {
                Open.push_back(&Child);
            }
        }
    }
    return Numbers > 0 && bAllZero;
}

// The .json files of Dir, sorted so the report reads the same on every machine.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& Dir) {
    std::vector<std::filesystem::path> Files;
    std::error_code Ec;
    // A folder that cannot be opened gives an empty range, hence an empty list and no exception.
    // Subfolders are not entered, and the extension is compared with its case.
    for (const auto& Entry : std::filesystem::directory_iterator(Dir, Ec)) {
        if (Entry.is_regular_file() && Entry.path().extension() == ".json") {
            Files.push_back(Entry.path());
        }
    }
    std::sort(Files.begin(), Files.end());
    return Files;
}
} // namespace

void CheckJsonFiles(ContentCheck& Check) {
    const auto Dir = Check.ContentDir() / "configs";
    std::error_code Ec;
    // One line stands for the whole folder; there is nothing to list without it.
    if (!std::filesystem::is_directory(Dir, Ec)) {
        Check.Problem(Configs::DataAssetName, "the folder configs/ does not exist");
        return;
    }
    for (const auto& File : JsonFilesIn(Dir)) {
        const std::string Name = File.stem().string();
        nlohmann::ordered_json J;
        std::string Error;
        // A file known to be unreadable is not read a second time. J then stays null, holds no
        // numbers and gets through the next test without another line.
        if (!Check.WasUnreadable(Name) && !ConfigAssets::ReadJson(File, J, Error)) {
            Check.Problem(Name, "cannot be read: " + Error);
        } else if (AllNumbersZero(J)) {
            Check.Problem(Name, "every number in it is 0: a config zeroed out, not tuned");
        }
    }
}

namespace {
// Checks one scene file against its settings record T in two steps. The JSON is first converted as
// a whole, and the result is dropped because only a thrown error matters. The field check then
// runs on the raw JSON, and only when the conversion succeeded, so a file that cannot be converted
// gives one line.
template <class T>
void CheckScene(ContentCheck& Check, const std::string& Path, const nlohmann::ordered_json& J) {
    try {
        (void)J.get<T>();
    } catch (const std::exception& E) {
        Check.ProblemAt(Path, std::string("cannot be read: ") + E.what());
        return;
    }
    Lumo::JsonFields::FieldCheck Fields;
    // The callback holds Check and Path by reference, so Fields must not outlive this call.
    Fields.Report = [&](const std::string& Where, const std::string& Text) {
        Check.ProblemAt(Path, Where + ": " + Text);
    };
    Lumo::JsonFields::CheckFields<T>(J, "", Fields);
}
} // namespace

void CheckSceneFiles(ContentCheck& Check) {
    const auto Dir = Check.ContentDir() / "scenes";
    std::error_code Ec;
    // The game falls back to built-in defaults, but a content folder without them was not meant.
    for (const char* Scene : {LoadingSceneName, LobbySceneName}) {
        // A lookup that fails, as when scenes/ itself is absent, counts as missing too, so both
        // scenes are then reported.
        if (!std::filesystem::is_regular_file(Dir / (std::string(Scene) + ".json"), Ec)) {
            Check.ProblemAt("scenes/" + std::string(Scene) + ".json", "is missing");
        }
    }
    for (const auto& File : JsonFilesIn(Dir)) {
        // The file name without its extension alone decides which record the content is held
        // against.
        const std::string Scene = File.stem().string();
        const std::string Path = "scenes/" + Scene + ".json";
        nlohmann::ordered_json J;
        std::string Error;
        if (!ConfigAssets::ReadJson(File, J, Error)) {
            Check.ProblemAt(Path, "cannot be read: " + Error);
        } else if (Scene == LoadingSceneName) {
            CheckScene<FLoadingSceneSettings>(Check, Path, J);
        } else if (Scene == LobbySceneName) {
            CheckScene<FLobbySceneSettings>(Check, Path, J);
        } else if (IsArenaFileName(Scene)) {
            // Arenas have a check of their own.
        } else {
            // A misspelt scene name therefore gives two lines: this one for the file found and the
            // one above for the file expected.
            Check.ProblemAt(Path, "no scene of the game reads this file");
        }
    }
}

void CheckRegistryFile(ContentCheck& Check) {
    const FConfigsAssets& A = Check.Assets();
    // Everything below hangs on the registry, so without it the level-up and shop settings are
    // passed over as well.
    if (!A.Data) {
        return;
    }
    for (const Lumo::Item& I : A.Data->InitialInventory) {
        Check.CheckItem(Configs::DataAssetName, I, "InitialInventory");
    }
    // Only too few colours are reported; a longer list passes.
    if (A.Data->RarityTextColors.size() < static_cast<size_t>(ERarity::RARITY_COUNT)) {
        Check.Problem(Configs::DataAssetName,
                      "colour list 'RarityTextColors' needs one colour per rarity (7)");
    }
    // Needs both assets: without the skill catalogue there is nothing to look the UIDs up in.
    if (A.LvlUpConfig && A.AllSkills) {
        for (const std::string& UID : A.LvlUpConfig->LvlUpSkills) {
            if (!A.AllSkills->Get(UID)) {
                Check.Problem(Check.FileOf("LvlUpConfig"),
                              "skill '" + UID + "' in LvlUpSkills does not exist");
            }
        }
    }
    // Kept apart from the skill test because the curves can be judged when the skill catalogue is
    // not loaded.
    if (A.LvlUpConfig) {
        CheckLevelUpCurves(Check, *A.LvlUpConfig);
    }
    if (A.ShopSettings) {
        const std::string File = Check.FileOf("ShopSettings");
        for (const ShopItemData& Offer : A.ShopSettings->ShopItems) {
            Check.CheckItem(File, Offer.ItemWithPrice.Data, "shop item '" + Offer.UID + "'");
            // A cost that is absent or has an empty UID is not looked up as an item, so such an
            // offer gives no line for its cost.
            if (Offer.ItemWithPrice.Cost && !Offer.ItemWithPrice.Cost->UID.empty()) {
                Check.CheckItem(File, *Offer.ItemWithPrice.Cost, "cost of shop item '" + Offer.UID + "'");
            }
        }
    }
}

void CheckCombatCatalogues(ContentCheck& Check) {
    const FConfigsAssets& A = Check.Assets();
    // The pooled weapon objects are read by name, not through the registry.
    Check.CheckFieldNames<WeaponObjectsSO>("WeaponObjects");
    // The file name is passed twice: the validator gets it for its own use, and Report falls back
    // on it for lines that name no other asset.
    if (A.AllEffects) {
        const std::string File = Check.FileOf("AllEffects");
        Report(Check, File, ContentChecks::CheckEffects(*A.AllEffects, File));
    }
    // Skills are checked even when the effects are not loaded; the validator then receives a null
    // effect catalogue. Guns and projectiles below are paired in the same way.
    if (A.AllSkills) {
        const std::string File = Check.FileOf("AllSkills");
        Report(Check, File, ContentChecks::CheckSkills(*A.AllSkills, A.AllEffects.get(), File));
    }
    if (A.AllGuns) {
        const std::string File = Check.FileOf("AllGuns");
        Report(Check, File, ContentChecks::CheckGuns(*A.AllGuns, A.AllProjectiles.get(), File));
    }
    if (A.AllProjectiles) {
        const std::string File = Check.FileOf("AllProjectiles");
        Report(Check, File, ContentChecks::CheckProjectiles(*A.AllProjectiles, File));
    }
}

void CheckCombatModes(ContentCheck& Check) {
    const FConfigsAssets& A = Check.Assets();
    // Built once for all three modes. It borrows raw pointers from the loaded assets, either of
    // which may be null, so it must not be kept longer than they are.
    const ContentChecks::CombatCatalogues Catalogues{A.AllEffects.get(), A.AllSkills.get(), Vocabulary(A)};
    if (A.QMConfig) {
        const std::string File = Check.FileOf("QMConfig");
        Report(Check, File, ContentChecks::CheckQuickMatchConfig(*A.QMConfig, Catalogues, File));
    }
    if (A.Arcade) {
        const std::string File = Check.FileOf("Arcade");
        Report(Check, File, ContentChecks::CheckArcadeConfig(*A.Arcade, Catalogues, File));
    }
    if (A.BossDuel) {
        const std::string File = Check.FileOf("BossDuel");
        Report(Check, File, ContentChecks::CheckBossDuelConfig(*A.BossDuel, Catalogues, File));
    }
}

void CheckMetaRewards(ContentCheck& Check) {
    const FConfigsAssets& A = Check.Assets();
    const ContentChecks::RewardVocabulary Rewards = Vocabulary(A);
    if (A.LootBoxes) {
        const std::string File = Check.FileOf("LootBoxes");
        Report(Check, File, ContentChecks::CheckLootBoxes(*A.LootBoxes, Rewards, File));
        // The gacha tables are reached through the loot box config, so they are checked only when
        // that one is loaded.
        if (const GachaConfigSO* Gacha = A.LootBoxes->GACHAData.get()) {
            // A gacha asset referred to by name is reported under that name; without one, its
            // lines go to the loot box file.
            const std::string GachaFile =
                A.LootBoxes->GACHAData.Name.empty() ? File : A.LootBoxes->GACHAData.Name;
            Report(Check, GachaFile, ContentChecks::CheckGacha(*Gacha, Rewards, GachaFile));
        }
    }
    if (A.DailyDeals) {
        const std::string File = Check.FileOf("DailyDeals");
        Report(Check, File, ContentChecks::CheckDailyDeals(*A.DailyDeals, Rewards, File));
    }
    if (A.AllSales) {
        const std::string File = Check.FileOf("AllSales");
        Report(Check, File, ContentChecks::CheckSales(*A.AllSales, Rewards, File));
    }
}

} // namespace Orb
