/*
 * Builds the evolution form screen in code and keeps it up to date. Build makes the fixed widgets,
 * hidden, and wires them together; Preload later fills the scrolling content with a row per level
 * and a cell per branch; Show refreshes the cells and selects the active branch's base form. A tap
 * goes through OnEntryClick, which moves the highlight, passes the form to the controller or the
 * stage and ends in RefreshDetails, where everything beside the grid is redrawn from highlighted_.
 * Inventory and language changes arrive over connections made in Preload and dropped in OnDestroy.
 */
#include "ui/UIEvolutionGrid.h"

#include "core/Configs.h"
#include "core/OrbExtensionMethods.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/Evolution.h"
#include "services/Locale.h"
#include "services/LocaleText.h"
#include "ui/DragRotation.h"
#include "ui/LobbyCurrentEvoForms.h"
#include "ui/LobbyFormModel.h"
#include "ui/UIEvoFormEntry.h"
#include "ui/UIEvolutionGridLevel.h"
#include "ui/UILobbyStats.h"
#include "ui/UIRarityPart.h"
#include "ui/UISelectEvoBranchButton.h"
#include "ui/UIUpgradeEvoFormButton.h"
#include "ui/UiFade.h"
#include "ui/WidgetParts.h"

#include <algorithm>

namespace EVO {

using engine::Color;
using engine::Vec2;
using Orb::WidgetBox;

namespace {

// The screen's layout, in reference pixels of the 1080x1920 portrait canvas. The header, stage and
// details hang from the top-left corner; the grid fills the rest down to the bottom edge.
constexpr struct {
    Color Background{0.07f, 0.09f, 0.17f, 1};
    Color GridBackground{0.11f, 0.13f, 0.24f, 1};
    WidgetBox Title{{0.5f, 1}, {700, 110}, {0, -30}};
    float TitleFont = 64;
    WidgetBox Close{{1, 1}, {120, 120}, {-24, -24}};
    WidgetBox Stage{{0, 1}, {380, 380}, {40, -160}};
    // Ten pixels larger than the stage on every side (400 against 380, at 30,-150 against
    // 40,-160). UseStageModel cuts its opening from this box, so the two have to be moved
    // together.
    WidgetBox StageGlow{{0, 1}, {400, 400}, {30, -150}};
    // Name, rarity and stats beside the stage, kept to the right edge so a narrower canvas (a tall
    // phone) moves them towards the stage instead of past the edge.
    WidgetBox Details{{1, 1}, {500, 370}, {-30, -160}};
    // From here to HealthAdded the boxes lie inside Details, not on the screen, and have to fit
    // its 500x370: the health row ends at 292 + 64 = 356.
    WidgetBox Name{{0, 1}, {500, 80}, {0, -10}};
    float NameFont = 54;
    WidgetBox RarityName{{0, 1}, {500, 56}, {0, -90}};
    float RarityFont = 36;
    WidgetBox Stars{{0, 1}, {290, 54}, {0, -150}};
    WidgetBox DamageIcon{{0, 1}, {64, 64}, {0, -220}};
    WidgetBox DamageValue{{0, 1}, {210, 64}, {76, -220}};
    WidgetBox DamageAdded{{0, 1}, {180, 64}, {300, -220}};
    WidgetBox HealthIcon{{0, 1}, {64, 64}, {0, -292}};
    WidgetBox HealthValue{{0, 1}, {210, 64}, {76, -292}};
    WidgetBox HealthAdded{{0, 1}, {180, 64}, {300, -292}};
    float StatFont = 46;
    WidgetBox Select{{0, 1}, {340, 140}, {40, -600}};
    WidgetBox Upgrade{{1, 1}, {540, 210}, {-30, -530}};
    float ButtonFont = 42;
    // The grid view: inset from the screen's sides, its top this far below the screen's top.
    float GridInset = 20;
    // Select (600 + 140) and Upgrade (530 + 210) both end 740 below the top, leaving 30 above the
    // grid. On a 1920 high canvas the view is 1920 - 770 - 30 = 1120 high, a little under four
    // rows.
    float GridTop = 770;
    float GridBottom = 30;
    float LabelWidth = 90;
    float LabelFont = 50;
    // Has to agree with the 210x240 that kCell is laid out for. With the gap a column takes 235,
    // and in rows of 290 the cards of neighbouring levels stand 50 apart.
    Vec2 Cell{210, 240};
    float CellGap = 25;
    float RowHeight = 290;
    float LinkWidth = 16;
    float PlaceholderHeight = 120;
} kLayout;

// Inside one cell (210x240).
constexpr struct {
    // These three are stacked on one centre, so only their rims show: 13 of the highlight around
    // the frame and 8 of the frame around the card.
    Vec2 Highlight{236, 266};
    Vec2 Frame{210, 240};
    Vec2 Card{194, 224};
    WidgetBox Picture{{0.5f, 0.5f}, {150, 150}, {0, 14}};
    WidgetBox Level{{0, 1}, {62, 62}, {6, -6}};
    float LevelFont = 34;
    WidgetBox Equipped{{1, 1}, {58, 58}, {-6, -6}};
    // Shared by the dark pill, the bar and the count, so the three lie exactly over each other.
    WidgetBox Bar{{0.5f, 0}, {172, 36}, {0, 12}};
    float CardsFont = 28;
    WidgetBox CanUpgrade{{1, 0}, {50, 50}, {-4, 6}};
    WidgetBox Lock{{0.5f, 0.5f}, {84, 84}, {0, 14}};
    Color BarBack{0.05f, 0.06f, 0.12f, 0.8f};
    Color BarFill{0.15f, 0.35f, 0.75f, 1};
    Color LevelBack{0.08f, 0.1f, 0.2f, 0.9f};
} kCell;

constexpr const char* kCardArt = "art/ui/card.svg";
constexpr const char* kPanelArt = "art/ui/panel.svg";

engine::GameObject* Child(engine::GameObject* Parent, const char* Name, const WidgetBox& Box) {
    engine::GameObject* G = engine::CreateUiObject(Name, Parent);
    G->GetComponent<engine::RectTransform>()->Place(Box.anchor, Box.size, Box.offset);
    return G;
}

// Makes the cell's widgets and hands them to the entry, but shows no game state yet; the entry's
// Refresh does that once Preload has all rows. Later children are drawn over earlier ones, so the
// order of creation is the stacking order, from the branch line at the back to the upgrade mark in
// front.
UIEvoFormEntry* BuildEntry(engine::GameObject* Row, int Branch, int Level, const FEvoForm* Form) {
    using namespace engine;
    // The column's centre: 90 + 105 = 195 for branch 0 and 90 + 235 + 105 = 430 for branch 1. Half
    // a cell comes off again below because the cell is placed by its left edge, at 90 and 325.
    const float X = kLayout.LabelWidth + static_cast<float>(Branch) * (kLayout.Cell.x + kLayout.CellGap) +
                    kLayout.Cell.x / 2;
    GameObject* Cell = CreateUiObject("Entry_" + std::to_string(Branch), Row);
    Cell->GetComponent<RectTransform>()->Place({0, 0.5f}, {kLayout.Cell.x, kLayout.RowHeight},
                                               {X - kLayout.Cell.x / 2, 0});
    auto* Entry = Cell->AddComponent<UIEvoFormEntry>();
    Entry->Branch = Branch;
    Entry->Row = Level;
    // The entry takes a copy, so it does not lean on the config's own object. Without a form it
    // stays empty, and OnEntryClick and RefreshEntry pass such a cell by.
    if (Form) {
        Entry->Form = *Form;
    }
    // The branch's line: from the row above into the card, and from the card into the row below.
    const float Half = kLayout.RowHeight / 2;
    // Each half is 145 high and they meet at the cell's centre. The card, created later and 240
    // high, covers 120 of each, so 25 shows above and 25 below, joining the lines of the
    // neighbouring rows.
    Image* Link =
        Orb::PlaceImage(Cell, "Link", "", kLayout.GridBackground, {{0.5f, 1}, {kLayout.LinkWidth, Half}, {}});
    Image* Connector = Orb::PlaceImage(Cell, "Connector", "", kLayout.GridBackground,
                                       {{0.5f, 0}, {kLayout.LinkWidth, Half}, {}});
    Entry->Link = MakeRef(Link);
    Entry->Connector = MakeRef(Connector);
    // The first level has no row above to join. The loose end under the last level is hidden in
    // Preload.
    Link->gameObject().SetActive(Level > 0);

    GameObject* Content = Child(Cell, "Content", {{0.5f, 0.5f}, kLayout.Cell, {}});
    Entry->Content = MakeRef(Content);
    // An invisible image the size of the card gives the button a surface that catches taps.
    Image* Hit = Content->AddComponent<Image>();
    Hit->color = Color::Clear();
    auto* Press = Content->AddComponent<Button>();
    Press->targetGraphic = MakeRef<Graphic>(Hit);
    Press->pressedColor = Color{1, 1, 1, 1};
    Entry->MyButton = MakeRef(Press);

    Image* Highlight = Orb::PlaceImage(Content, "Highlight", kCardArt, Color{1.f, 0.85f, 0.3f, 1},
                                       {{0.5f, 0.5f}, kCell.Highlight, {}}, false);
    Entry->Highlight = MakeRef(&Highlight->gameObject());
    Highlight->gameObject().SetActive(false);
    Image* Frame =
        Orb::PlaceImage(Content, "Frame", kCardArt, Color::White(), {{0.5f, 0.5f}, kCell.Frame, {}}, false);
    Image* Card =
        Orb::PlaceImage(Content, "Card", kCardArt, Color::White(), {{0.5f, 0.5f}, kCell.Card, {}}, false);
    // In a cell the part gets just the card and its rim; the name, rarity text and stars go to the
    // one Build makes for the details.
    auto* Rarity = Content->AddComponent<UIRarityPart>();
    Rarity->Background = MakeRef(Card);
    Rarity->Frame = MakeRef(Frame);
    Entry->Rarity = MakeRef(Rarity);

    Entry->Picture = MakeRef(Orb::PlaceImage(Content, "Picture", "", Color::White(), kCell.Picture));
    Image* Lock = Orb::PlaceImage(Content, "Locked", "art/ui/lock.svg", Color::White(), kCell.Lock);
    Entry->LockedContent = MakeRef(&Lock->gameObject());

    Image* LevelBack = Orb::PlaceImage(Content, "Level", kPanelArt, kCell.LevelBack, kCell.Level, false);
    Entry->LevelBadge = MakeRef(&LevelBack->gameObject());
    Text* LevelText = CreateText("Text", &LevelBack->gameObject(), "", kCell.LevelFont);
    LevelText->bold = true;
    Entry->LevelText = MakeRef(LevelText);
    Image* Equipped =
        Orb::PlaceImage(Content, "Equipped", "art/ui/check.svg", Color::White(), kCell.Equipped);
    Entry->EquippedIndicator = MakeRef(&Equipped->gameObject());

    // The count sits on its own dark pill, under the bar's fill while cards are missing.
    Image* CardsBack = Orb::PlaceImage(Content, "CardsBack", kPanelArt, kCell.BarBack, kCell.Bar, false);
    Entry->CardsBack = MakeRef(&CardsBack->gameObject());
    // Clear itself, it only holds the fill, so the bar can be switched off while the pill and the
    // count stay.
    Image* Bar = Orb::PlaceImage(Content, "Bar", "", Color::Clear(), kCell.Bar, false);
    Entry->Bar = MakeRef(&Bar->gameObject());
    Image* Fill = CreateImage("Fill", &Bar->gameObject(), kCell.BarFill);
    Fill->raycastTarget = false;
    Entry->BarFill = MakeRef(Fill);
    Text* Cards = Orb::PlaceText(Content, "Cards", "", kCell.CardsFont, kCell.Bar, true);
    Entry->CardsText = MakeRef(Cards);
    Image* Mark =
        Orb::PlaceImage(Content, "CanUpgrade", "art/ui/up_arrow.svg", Color::White(), kCell.CanUpgrade);
    Entry->CanUpgradeMark = MakeRef(&Mark->gameObject());
    return Entry;
}

} // namespace

// Callers read this anew instead of storing it, and a pass over the grid hands one reading to all
// its cells so they agree with each other.
EvoWorld UIEvolutionGrid::World() const {
    return WorldSource ? WorldSource() : EvoWorld::Current();
}

// Links both ways: the controller learns of the screen and stage, the screen and its branch button
// learn of the controller. Call it after Build, since a stage or button that is still unset is
// skipped and not linked later.
void UIEvolutionGrid::BindController(EvoGridController& C) {
    Controller = engine::MakeRef(&C);
    C.UIGrid = engine::MakeRef<engine::Component>(this);
    if (Stage) {
        C.LobbyFormsVisual = engine::MakeRef<engine::Component>(Stage.Get());
    }
    if (SelectButton) {
        SelectButton->Controller = engine::MakeRef(&C);
    }
}

// Appends to Rows, so it has to be called with Level counting up from 0: EntryAt uses the position
// in Rows as the level. The row copies Content's width, which must be set by then.
void UIEvolutionGrid::BuildRow(int Level, int Branches) {
    using namespace engine;
    GameObject* RowObject = CreateUiObject("Row_" + std::to_string(Level), Content.Get());
    auto* RowRect = RowObject->GetComponent<RectTransform>();
    RowRect->anchorMin = RowRect->anchorMax = RowRect->pivot = {0, 1};
    RowRect->sizeDelta = {Content->GetComponent<RectTransform>()->sizeDelta.x, kLayout.RowHeight};
    // Rows hang from the content's top and y grows upwards, so level 2 sits at -580.
    RowRect->anchoredPosition = {0, -static_cast<float>(Level) * kLayout.RowHeight};
    auto* Row = RowObject->AddComponent<UIEvolutionGridLevel>();
    Row->Level = Level;
    Text* Label = Orb::PlaceText(RowObject, "Label", Orb::ExtensionMethods::ToRomanNumber(Level + 1),
                                 kLayout.LabelFont, {{0, 0.5f}, {kLayout.LabelWidth, 100}, {0, 0}}, true);
    Label->color = Color{0.75f, 0.8f, 0.95f, 1};
    Row->Label = MakeRef(Label);
    const EvoWorld W = World();
    for (int Branch = 0; Branch < Branches; ++Branch) {
        // A combination the config does not have still gets a cell, which keeps an entry's index
        // in its row equal to its branch, as EntryAt expects.
        const FEvoForm* Form = W.Forms ? W.Forms->Get(Branch, Level) : nullptr;
        UIEvoFormEntry* Entry = BuildEntry(RowObject, Branch, Level, Form);
        Entry->OnClick = [this](UIEvoFormEntry& E) { OnEntryClick(E); };
        Row->Entries.push_back(MakeRef(Entry));
    }
    Rows.push_back(MakeRef(Row));
}

void UIEvolutionGrid::Preload() {
    // Without Content nothing is marked as built, so a later call can still do the work. Once
    // marked, rows and connections are never added a second time.
    if (bBuilt || !Content) {
        return;
    }
    bBuilt = true;
    const EvoWorld W = World();
    const Orb::Vector2Int Size = W.Forms ? W.Forms->GetEvoGridSize() : Orb::Vector2Int{};
    const int Branches = std::max(0, Size.x);
    const int Levels = std::max(0, Size.y);
    auto* ContentRect = Content->GetComponent<engine::RectTransform>();
    // With 4 branches and 10 levels this is 90 + 4 * 235 = 1030 wide and 10 * 290 + 120 = 3020
    // high. It comes before the rows because BuildRow reads the width back.
    ContentRect->sizeDelta = {kLayout.LabelWidth +
                                  static_cast<float>(Branches) * (kLayout.Cell.x + kLayout.CellGap),
                              static_cast<float>(Levels) * kLayout.RowHeight + kLayout.PlaceholderHeight};
    for (int Level = 0; Level < Levels; ++Level) {
        BuildRow(Level, Branches);
    }
    if (!Rows.empty()) {
        Rows.back()->HideConnectors();
    }
    // Stays connected while the screen is hidden, so the cells, and with them CanUpgradeCount,
    // follow cards gained elsewhere.
    if (Orb::User* U = Orb::OrbGameInstance::GetUser(); U && U->Inv) {
        formsChanged_ = U->Inv->EventOnEvoFormChange.Add(
            [this](const Lumo::Item& Changed, int, bool) { RefreshEntry(Changed.UID); });
    }
    if (Lumo::Locale* Loc = Lumo::Locale::I()) {
        languageChanged_ = Loc->OnLanguageChangedEvent.Add([this] { RefreshLabels(); });
    }
    if (MoreFormsPlaceholder) {
        // Build created the placeholder before any row existed, so it is moved to the end of the
        // children and then placed directly under the last row.
        MoreFormsPlaceholder->transform().SetAsLastSibling();
        auto* Rect = MoreFormsPlaceholder->GetComponent<engine::RectTransform>();
        Rect->anchoredPosition = {0, -static_cast<float>(Levels) * kLayout.RowHeight};
        Rect->sizeDelta = {ContentRect->sizeDelta.x, kLayout.PlaceholderHeight};
    } else {
        engine::Log::Error("Something went wrong here! Fix please!");
    }
    for (const auto& Row : Rows) {
        for (const auto& Entry : Row->Entries) {
            Entry->Refresh(W);
        }
    }
    MarkActiveBranch(W.UserData ? W.UserData->CurrentActiveEvoBranch : 0);
}

// The inventory event reports form changes only, so each opening refreshes every cell from the
// current world, even right after Preload has done so.
void UIEvolutionGrid::Show() {
    Preload();
    bShown = true;
    gameObject().SetActive(true);
    if (Group) {
        Group->interactable = Group->blocksRaycasts = true;
        // Starts transparent and fades in over a quarter of a second; touches are accepted from
        // the first moment.
        Lumo::SetAlpha(*Group, 0);
        Lumo::FadeAlpha(*Group, 1, 0.25f);
    }
    const EvoWorld W = World();
    for (const auto& Row : Rows) {
        for (const auto& Entry : Row->Entries) {
            Entry->Refresh(W);
        }
    }
    RefreshLabels();
    StartRoutine(ScrollToActiveBranch());
}

// Form and language events still arrive while hidden; with highlighted_ cleared, the
// RefreshDetails they lead to returns at once. Stopping the routines keeps a scroll that is still
// waiting from running after the screen has closed.
void UIEvolutionGrid::Hide() {
    bShown = false;
    if (highlighted_) {
        highlighted_->SetHighlighted(false);
        highlighted_ = {};
    }
    StopAllRoutines();
    gameObject().SetActive(false);
}

// Selects by calling OnEntryClick, so opening the screen takes the same path as a tap, stage and
// details included. If the branch has no base form, nothing new is selected but the marking and
// scrolling still happen.
engine::Routine UIEvolutionGrid::ScrollToActiveBranch() {
    const EvoWorld W = World();
    const int Branch = W.UserData ? W.UserData->CurrentActiveEvoBranch : 0;
    if (UIEvoFormEntry* Base = EntryAt(Branch, 0)) {
        OnEntryClick(*Base);
    }
    MarkActiveBranch(Branch);
    co_await engine::WaitForSeconds(0.05f);
    const int Branches = Rows.empty() ? 0 : static_cast<int>(Rows.front()->Entries.size());
    if (Scroll) {
        // The share of the branches lying to the left: of 4, branch 1 gives 0.25 and branch 3
        // gives 0.75. An empty grid gives 0 instead of dividing by zero.
        Scroll->SetNormalizedPosition(
            {Branches > 0 ? static_cast<float>(Branch) / static_cast<float>(Branches) : 0.f, 1.f});
    }
}

// The details are redrawn as well because the branch button depends on the world's state, not just
// on the selected form.
void UIEvolutionGrid::OnSetActiveBranch(int Branch) {
    MarkActiveBranch(Branch);
    RefreshDetails();
}

// Visits every cell, so the branch that was active before loses its colour in the same pass that
// colours the new one.
void UIEvolutionGrid::MarkActiveBranch(int Branch) {
    for (const auto& Row : Rows) {
        for (const auto& Entry : Row->Entries) {
            Entry->SetActiveBranch(Entry->Branch == Branch, ActiveColor, InactiveColor);
        }
    }
}

UIEvoFormEntry* UIEvolutionGrid::EntryAt(int Branch, int Row) const {
    if (Row < 0 || Row >= static_cast<int>(Rows.size()) || !Rows[static_cast<size_t>(Row)]) {
        return nullptr;
    }
    const auto& Entries = Rows[static_cast<size_t>(Row)]->Entries;
    return Branch >= 0 && Branch < static_cast<int>(Entries.size())
               ? Entries[static_cast<size_t>(Branch)].Get()
               : nullptr;
}

// Asks the cells for the state they last refreshed to, not the inventory, so it gives 0 until
// Preload has built the rows.
int UIEvolutionGrid::CanUpgradeCount() const {
    int Count = 0;
    for (const auto& Row : Rows) {
        for (const auto& Entry : Row->Entries) {
            Count += Entry->CanUpgrade() ? 1 : 0;
        }
    }
    return Count;
}

// A cell without a form ignores the tap and leaves the earlier selection in place. Otherwise at
// most one cell stays lit: the old one is put out first, unless it is the one tapped again.
void UIEvolutionGrid::OnEntryClick(UIEvoFormEntry& Entry) {
    if (!Entry.Form) {
        return;
    }
    if (highlighted_ && highlighted_.Get() != &Entry) {
        highlighted_->SetHighlighted(false);
    }
    Entry.SetHighlighted(true);
    // Has to be set before RefreshDetails at the end, which finds the form to show through it.
    highlighted_ = Entry.SelfRef<UIEvoFormEntry>();
    if (Controller) {
        // The pointer leads into the entry's own form, so it is good only as long as the entry
        // keeps that form.
        Controller->OnEvoGridEntryClick(&*Entry.Form);
        // Without a lobby the controller does not tell the stage; the screen still shows the form.
        if (!Orb::LobbyGameMode::Exist() && Stage) {
            Stage->InventorySwitchHeroVisual(*Entry.Form);
        }
    } else if (Stage) {
        Stage->InventorySwitchHeroVisual(*Entry.Form);
    }
    RefreshDetails();
}

// Does nothing without a selected form, so the event handlers may call it at any time, even before
// the first Show.
void UIEvolutionGrid::RefreshDetails() {
    const UIEvoFormEntry* Entry = highlighted_.Get();
    if (!Entry || !Entry->Form) {
        return;
    }
    const FEvoForm& Form = *Entry->Form;
    const EvoWorld W = World();
    if (SelectedRarity) {
        SelectedRarity->SetRarity(Form);
    }
    // Comes before the stats because RefreshForForm brings the button's state up to date, and
    // bPreview below is taken from that state.
    if (UpgradeButton) {
        UpgradeButton->RefreshForForm(Form);
    }
    if (Stats) {
        // The gain from an upgrade is asked for in every state but FIND, and not at all when there
        // is no upgrade button.
        const bool bPreview = UpgradeButton && UpgradeButton->State() != UIUpgradeEvoFormButton::EState::FIND;
        Stats->RefreshStats(W, &Form, bPreview);
    }
    if (SelectButton) {
        SelectButton->Refresh(W, Form);
    }
    if (Stage) {
        Stage->SetOwnedLook(Evolution::UserHasForm(W, Form.UID()));
    }
}

// Compares UIDs across the whole grid, so each cell with this form is redrawn. The details follow
// whichever form changed, not just the selected one.
void UIEvolutionGrid::RefreshEntry(const std::string& UID) {
    const EvoWorld W = World();
    for (const auto& Row : Rows) {
        for (const auto& Entry : Row->Entries) {
            if (Entry->Form && Entry->Form->UID() == UID) {
                Entry->Refresh(W);
            }
        }
    }
    RefreshDetails();
}

// Runs on every Show and language change; Build leaves the title empty, so this is where it first
// gets its text. The details hold translated words too and are redrawn with it.
void UIEvolutionGrid::RefreshLabels() {
    if (Title) {
        Title->text = Lumo::Locale::GetText("SID_FORMS");
    }
    RefreshDetails();
}

// The handlers hold a plain pointer to this screen, while the inventory and the locale can outlive
// it; a connection left open would call into a destroyed object.
void UIEvolutionGrid::OnDestroy() {
    formsChanged_.Disconnect();
    languageChanged_.Disconnect();
    close_.Disconnect();
}

// Meant to be called once, after Build: each call adds four more strips. The stage object itself
// stays, as it still takes the drag, but now turns the model.
void UIEvolutionGrid::UseStageModel(Orb::LobbyFormModel& Model) {
    using namespace engine;
    GameObject& Root = gameObject();
    // The backdrop becomes four strips around the stage's box; the root stays a clear touch blocker.
    if (auto* Back = Root.GetComponent<Image>()) {
        Back->color = Color::Clear();
    }
    const WidgetBox& Hole = kLayout.StageGlow;
    // The stage's box hangs from the top-left corner, so its corners are (30, -150) and (430,
    // -550), measured from there.
    const Vec2 TopLeft = Hole.offset;
    const Vec2 BottomRight{Hole.offset.x + Hole.size.x, Hole.offset.y - Hole.size.y};
    struct Strip {
        const char* Name;
        Vec2 AnchorMin, AnchorMax, OffsetMin, OffsetMax;
    };
    // The top strip takes the upper 150 across the full width and the bottom one everything below
    // 550. Between them the left strip covers x from 0 to 30 and the right one from 430 to the far
    // edge. Anchored to the edges, they close around the opening on any canvas size without
    // overlapping.
    const Strip Strips[] = {
        {"BackdropTop", {0, 1}, {1, 1}, {0, TopLeft.y}, {0, 0}},
        {"BackdropBottom", {0, 0}, {1, 1}, {0, 0}, {0, BottomRight.y}},
        {"BackdropLeft", {0, 1}, {0, 1}, {0, BottomRight.y}, {TopLeft.x, TopLeft.y}},
        {"BackdropRight", {0, 1}, {1, 1}, {BottomRight.x, BottomRight.y}, {0, TopLeft.y}},
    };
    // Drawn first, under every widget of the screen.
    for (auto It = std::rbegin(Strips); It != std::rend(Strips); ++It) {
        // Each piece goes to the front of the child list, which turns the order round; walking the
        // array backwards leaves them in the order listed.
        Image* Piece = CreateImage(It->Name, &Root, kLayout.Background);
        Piece->raycastTarget = false;
        auto* R = Piece->gameObject().GetComponent<RectTransform>();
        R->anchorMin = It->AnchorMin;
        R->anchorMax = It->AnchorMax;
        R->SetOffsetMin(It->OffsetMin);
        R->SetOffsetMax(It->OffsetMax);
        Piece->transform().SetAsFirstSibling();
    }
    // The glow panel fills exactly the opening and would hide the model behind it.
    if (GameObject* Glow = Root.transform().Find("StageGlow")) {
        Glow->SetActive(false);
    }
    if (Stage) {
        Stage->Model = Model.SelfRef<Orb::LobbyFormModel>();
        if (auto* Turn = Stage->gameObject().GetComponent<Orb::DragRotation>()) {
            Turn->HeroVisual = MakeRef(&Model.gameObject());
        }
        // Gives the newly attached model the owned look of the form already selected, if there is
        // one.
        RefreshDetails();
    }
}

// Needs no game data: the rows, title and values come later, from Preload and Show. The components
// refer to each other through Refs set here, so a widget left out has to be left unset for the
// checks in the other methods to skip it.
UIEvolutionGrid* UIEvolutionGrid::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UIEvolutionGrid", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Grid = Root->AddComponent<UIEvolutionGrid>();
    Grid->Group = MakeRef(Root->AddComponent<CanvasGroup>());
    Image* Back = Root->AddComponent<Image>();
    Back->color = kLayout.Background; // also keeps taps from reaching the lobby below

    Text* Title = Orb::PlaceText(Root, "Title", "", kLayout.TitleFont, kLayout.Title, true);
    Grid->Title = MakeRef(Title);
    Button* Close =
        Orb::PlaceButton(Root, "CloseButton", "X", Color{0.7f, 0.15f, 0.15f, 1}, kLayout.Close, 56);
    Orb::ButtonLabel(Close)->color = Color::White();
    Close->answersBack = true;
    Grid->CloseButton = MakeRef(Close);
    // OnCloseClick is looked up at the moment of the tap, so it may be set after Build. It
    // replaces Hide instead of adding to it, so the handler has to close the screen itself.
    Grid->close_ = Close->onClick.Add([Grid] {
        if (Grid->OnCloseClick) {
            Grid->OnCloseClick();
        } else {
            Grid->Hide();
        }
    });

    // The stage: the tapped form, turned by a drag across it.
    Orb::PlaceImage(Root, "StageGlow", kPanelArt, Color{0.16f, 0.2f, 0.36f, 1}, kLayout.StageGlow, false);
    GameObject* StageArea = Child(Root, "Stage", kLayout.Stage);
    Image* StageHit = StageArea->AddComponent<Image>();
    StageHit->color = Color::Clear();
    Image* Picture =
        Orb::PlaceImage(StageArea, "Form", "", Color::White(), {{0.5f, 0.5f}, kLayout.Stage.size, {}});
    auto* Stage = StageArea->AddComponent<LobbyCurrentEvoForms>();
    Stage->Forms.push_back(MakeRef(Picture));
    Grid->Stage = MakeRef(Stage);
    auto* Turn = StageArea->AddComponent<Orb::DragRotation>();
    // The drag turns the flat picture until UseStageModel points it at the model in the world.
    Turn->HeroVisual = MakeRef(&Picture->gameObject());

    GameObject* Details = Child(Root, "Details", kLayout.Details);
    auto* Rarity = Root->AddComponent<UIRarityPart>();
    Rarity->NameText = MakeRef(Orb::PlaceText(Details, "FormName", "", kLayout.NameFont, kLayout.Name, true));
    Rarity->NameText->alignment = TextAnchor::MiddleLeft;
    Rarity->RarityText =
        MakeRef(Orb::PlaceText(Details, "RarityName", "", kLayout.RarityFont, kLayout.RarityName, true));
    Rarity->RarityText->alignment = TextAnchor::MiddleLeft;
    GameObject* Stars = Child(Details, "Stars", kLayout.Stars);
    for (int i = 0; i < UIRarityPart::MaxStars; ++i) {
        // Stars are squares as high as their box, 4 apart: at 54 high they start at 0, 58, 116 and
        // so on. Five of them take 286 of the box's 290.
        const float Side = kLayout.Stars.size.y;
        Image* Star = Orb::PlaceImage(Stars, "Star", "art/ui/star.svg", Color::White(),
                                      {{0, 0.5f}, {Side, Side}, {static_cast<float>(i) * (Side + 4), 0}});
        Star->gameObject().GetComponent<RectTransform>()->pivot = {0, 0.5f};
        Rarity->Stars.push_back(MakeRef(&Star->gameObject()));
    }
    Grid->SelectedRarity = MakeRef(Rarity);

    auto* Stats = Root->AddComponent<UILobbyStats>();
    Orb::PlaceImage(Details, "DamageIcon", "art/skills/DAMAGE_UP.svg", Color::White(), kLayout.DamageIcon);
    Orb::PlaceImage(Details, "HealthIcon", "art/skills/MAX_HP_UP.svg", Color::White(), kLayout.HealthIcon);
    // The four values differ only in name, box and colour; white is the current value and green
    // the amount an upgrade adds.
    auto StatText = [&](const char* Name, const WidgetBox& Box, Color C) {
        Text* T = Orb::PlaceText(Details, Name, "", kLayout.StatFont, Box, true);
        T->alignment = TextAnchor::MiddleLeft;
        T->color = C;
        return MakeRef(T);
    };
    const Color Gain{0.5f, 0.95f, 0.4f, 1};
    Stats->DamageText = StatText("Damage", kLayout.DamageValue, Color::White());
    Stats->HealthText = StatText("Health", kLayout.HealthValue, Color::White());
    Stats->DamageAddedText = StatText("DamageAdded", kLayout.DamageAdded, Gain);
    Stats->HealthAddedText = StatText("HealthAdded", kLayout.HealthAdded, Gain);
    Grid->Stats = MakeRef(Stats);

    Button* Select =
        Orb::PlaceButton(Root, "SelectBranchButton", "", Color::White(), kLayout.Select, kLayout.ButtonFont);
    Orb::ButtonLabel(Select)->color = Color::White();
    auto* SelectB = Select->gameObject().AddComponent<UISelectEvoBranchButton>();
    SelectB->MyButton = MakeRef(Select);
    SelectB->Label = MakeRef(Orb::ButtonLabel(Select));
    Image* SelectLock = Orb::PlaceImage(&Select->gameObject(), "Lock", "art/ui/lock.svg", Color::White(),
                                        {{0.5f, 0.5f}, {90, 90}, {}});
    SelectB->LockIcon = MakeRef(&SelectLock->gameObject());
    Grid->SelectButton = MakeRef(SelectB);

    UIUpgradeEvoFormButton* Upgrade = UIUpgradeEvoFormButton::Build(Root);
    // The button builds itself, and this puts it where this screen's layout wants it.
    Upgrade->gameObject().GetComponent<RectTransform>()->Place(kLayout.Upgrade.anchor, kLayout.Upgrade.size,
                                                               kLayout.Upgrade.offset);
    Grid->UpgradeButton = MakeRef(Upgrade);

    // The grid itself.
    Image* View = CreateImage("GridView", Root, kLayout.GridBackground);
    View->sprite = kPanelArt;
    // Insets in the order left, bottom, right, top, so the view grows with the canvas while the
    // area above it keeps its height.
    View->gameObject().GetComponent<RectTransform>()->Stretch(kLayout.GridInset, kLayout.GridBottom,
                                                              kLayout.GridInset, kLayout.GridTop);
    // Clips the rows to the panel; without it, scrolled cells would be drawn over the stage and
    // the buttons.
    View->gameObject().AddComponent<RectMask2D>();
    auto* Scroll = View->gameObject().AddComponent<ScrollRect>();
    Scroll->horizontal = true;
    Scroll->vertical = true;
    GameObject* Content = CreateUiObject("Content", &View->gameObject());
    auto* ContentRect = Content->GetComponent<RectTransform>();
    // Fixed to the top-left corner, so the content grows right and down when Preload sizes it, and
    // the rows can count their offsets from that corner.
    ContentRect->anchorMin = ContentRect->anchorMax = ContentRect->pivot = {0, 1};
    Scroll->content = MakeRef(ContentRect);
    Grid->Scroll = MakeRef(Scroll);
    Grid->Content = MakeRef(Content);
    GameObject* More = CreateUiObject("MoreFormsPlaceholder", Content);
    auto* MoreRect = More->GetComponent<RectTransform>();
    MoreRect->anchorMin = MoreRect->anchorMax = MoreRect->pivot = {0, 1};
    // The text starts as the locale key itself, which LocaleText takes over below, so
    // RefreshLabels does not deal with it.
    Text* MoreText = CreateText("Text", More, "SID_MORE_FORMS_SOON", 38);
    MoreText->color = Color{0.6f, 0.65f, 0.8f, 1};
    Lumo::LocaleText::Attach(MoreText);
    Grid->MoreFormsPlaceholder = MakeRef(More);

    // Done last, with everything in place; Show switches the screen on.
    Root->SetActive(false);
    return Grid;
}

} // namespace EVO
