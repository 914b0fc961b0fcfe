/*
 * Keeps one list of the screens that have a layout file and checks the ui content folder against
 * it in both directions. The first pass goes from the list to the files, reading and checking each
 * one; the second goes from the files back to the list, using the names gathered by the first.
 * Problems go to the ContentCheck, and none of them ends the check early.
 */
#include "ui/ScreenLayouts.h"

#include "core/ConfigAssets.h"
#include "core/ContentCheck.h"
#include "ui/AdErrorPanel.h"
#include "ui/CombatUIBuild.h"
#include "ui/FPSDisplay.h"
#include "ui/InfoPanel.h"
#include "ui/KeyBindingsPanel.h"
#include "ui/LoadingScreen.h"
#include "ui/RevivePanel.h"
#include "ui/SettingsPanel.h"
#include "ui/TermsPanel.h"
#include "ui/UILoaderBetween.h"
#include "ui/UINameEditPanel.h"
#include "ui/UIRateUsPanel.h"
#include "ui/UIRatingRoadmap.h"
#include "ui/UISkillSelect.h"
#include "ui/UITasksPanel.h"
#include "ui/UITasksRoadmap.h"

#include <algorithm>
#include <set>

namespace Orb {

// Built on the first call and shared afterwards, so the returned reference stays valid. A screen
// left out of this list has its file reported as the layout of no screen.
const std::vector<ScreenLayout::Entry>& AllScreenLayouts() {
    // clang-format off
    static const std::vector<ScreenLayout::Entry> List = {
        SettingsPanel::LayoutFile(),
        KeyBindingsPanel::LayoutFile(),
        TermsPanel::LayoutFile(),
        RevivePanel::LayoutFile(),
        AdErrorPanel::LayoutFile(),
        UIRateUsPanel::LayoutFile(),
        UISkillSelect::LayoutFile(),
        LoadingScreen::LayoutFile(),
        Lumo::UILoaderBetween::LayoutFile(),
        CombatHud::LayoutFile(),
        Lumo::InfoPanel::LayoutFile(),
        Lumo::FPSDisplay::LayoutFile(),
        UIRatingRoadmap::LayoutFile(),
        UITasksPanel::LayoutFile(),
        UITasksRoadmap::LayoutFile(),
        UINameEditPanel::LayoutFile(),
    };
    // clang-format on
    return List;
}

void CheckScreenLayouts(ContentCheck& Check) {
    namespace fs = std::filesystem;
    std::set<std::string> Known;
    for (const ScreenLayout::Entry& E : AllScreenLayouts()) {
        // Recorded before the file is read, so a file that fails to parse is not reported a second
        // time by the pass below.
        Known.insert(E.Screen);
        const std::string Path = "ui/" + std::string(E.Screen) + ".json";
        nlohmann::ordered_json J;
        std::string Error;
        if (!ConfigAssets::ReadJson(ScreenLayout::FileOf(Check.ContentDir(), E.Screen), J, Error)) {
            Check.ProblemAt(Path, "cannot be read (" + Error + "); the screen uses its built-in layout");
            continue;
        }
        for (const std::string& Line : E.Check(J)) {
            Check.ProblemAt(Path, Line);
        }
    }
    // With an error code, a folder that cannot be opened yields an empty range here instead of an
    // exception.
    std::error_code Ec;
    const fs::path Dir = Check.ContentDir() / "ui";
    std::vector<std::string> Files;
    for (const auto& File : fs::directory_iterator(Dir, Ec)) {
        Files.push_back(File.path().filename().string());
    }
    // Directory order is unspecified; sorting gives the same report on each machine.
    std::sort(Files.begin(), Files.end());
    for (const std::string& Name : Files) {
        const fs::path P(Name);
        if (P.extension() == ".json" && !Known.count(P.stem().string())) {
            Check.ProblemAt("ui/" + Name, "is the layout of no screen");
        }
    }
}

} // namespace Orb
