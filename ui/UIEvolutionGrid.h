#pragma once
// The form inventory: the scrolling evolution grid (one row per evolution level with its Roman label,
// one column per branch), the tapped form on the stage with its rarity, stats, the branch choice and
// the upgrade button. The active branch's line is drawn in gold and its forms carry the equipped mark.
// Opened and closed by the lobby (UILobby::OpenHeroInventory / CloseHeroInventory).

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "meta/EvoGridController.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class ScrollRect;
class Text;
} // namespace engine

namespace Orb {
class LobbyFormModel;
}

namespace EVO {

class LobbyCurrentEvoForms;
class UIEvoFormEntry;
class UIEvolutionGridLevel;
class UILobbyStats;
class UIRarityPart;
class UISelectEvoBranchButton;
class UIUpgradeEvoFormButton;

class UIEvolutionGrid : public engine::Component, public IEvoGridScreen {
public:
    engine::Color ActiveColor{1.f, 0.78f, 0.2f, 1};
    engine::Color InactiveColor{0.27f, 0.31f, 0.45f, 1};

    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<engine::ScrollRect> Scroll;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> MoreFormsPlaceholder;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<LobbyCurrentEvoForms> Stage;
    engine::Ref<UIRarityPart> SelectedRarity;
    engine::Ref<UILobbyStats> Stats;
    engine::Ref<UISelectEvoBranchButton> SelectButton;
    engine::Ref<UIUpgradeEvoFormButton> UpgradeButton;
    engine::Ref<EvoGridController> Controller;
    std::vector<engine::Ref<UIEvolutionGridLevel>> Rows;

    // Where the rules read the game; unset reads the running game.
    std::function<EvoWorld()> WorldSource;
    // The close button's action (the lobby closes the inventory); unset just hides the screen.
    std::function<void()> OnCloseClick;

    // Tells the lobby's controller about this screen and its stage, and takes it for the branch choice.
    void BindController(EvoGridController& C);
    // Builds the rows from the evolution config once (later calls do nothing).
    void Preload();
    // Shows the screen scrolled to the active branch with its base form selected.
    void Show();
    void Hide();
    bool IsShown() const { return bShown; }

    void OnSetActiveBranch(int Branch) override;
    void OnEntryClick(UIEvoFormEntry& Entry);
    // The entry of a cell; null outside the grid.
    UIEvoFormEntry* EntryAt(int Branch, int Row) const;
    UIEvoFormEntry* Highlighted() const { return highlighted_.Get(); }
    // Owned forms with the cards for their next upgrade (the lobby's marker on the inventory).
    int CanUpgradeCount() const;
    // Redraws the selected form's details (stage, rarity, stats, buttons).
    void RefreshDetails();

    // The whole screen, hidden, under Parent.
    static UIEvolutionGrid* Build(engine::GameObject* Parent);
    // The lobby's form in the world takes the stage's place: the screen's backdrop leaves the stage's
    // box open onto it, and a drag across the stage turns it.
    void UseStageModel(Orb::LobbyFormModel& Model);

protected:
    void OnDestroy() override;

private:
    EvoWorld World() const;
    void BuildRow(int Level, int Branches);
    void MarkActiveBranch(int Branch);
    void RefreshEntry(const std::string& UID);
    void RefreshLabels();
    engine::Routine ScrollToActiveBranch();

    bool bBuilt = false;
    bool bShown = false;
    engine::Ref<UIEvoFormEntry> highlighted_;
    engine::Connection formsChanged_;
    engine::Connection languageChanged_;
    engine::Connection close_;
};

} // namespace EVO
