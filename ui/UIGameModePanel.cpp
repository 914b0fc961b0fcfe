/*
 * Builds the mode chooser in code and applies the player's pick. Build makes a dimmed root, a
 * title, a close button and three cards, gives each card a UIGameModeView wired to its widgets,
 * and leaves the panel inactive until Open. A tap goes first to the card's view, which calls
 * OnModeClick only when the mode is open and its gems are not waiting. OnModeClick then updates
 * the game instance, the lobby's mode button and the saved choice, and closes the panel. The cards
 * are redrawn on each Open and on a language change.
 */
#include "ui/UIGameModePanel.h"

#include "core/SavedKeys.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/Locale.h"
#include "services/LocaleText.h"
#include "ui/AttentionAnimator.h"
#include "ui/ButtonAnimation.h"
#include "ui/NeedClickButton.h"
#include "ui/ScreenLayout.h"
#include "ui/UIGameModeView.h"
#include "ui/UILobby.h"

namespace Orb {

namespace {

// Sizes and colours of the panel, with the values a fresh object holds. A field can be read by
// name only if JsonFieldsOf below lists it, so the two must change together.
struct ModePanelLayout {
    engine::Color Dim{0.02f, 0.03f, 0.08f,
                      0.95f}; // nearly opaque: the title lies on it and the lobby must not read through
    engine::Color Card{0.13f, 0.16f, 0.3f, 1};
    float TitleY = 230; // from the top
    float TitleFont = 70;
    engine::Vec2 CardSize{900, 330};
    float CardGap = 50;
    float FirstCardY = 340; // centre of the first card, from the top
    float IconSize = 180;
    float NameFont = 54;
    float ReqFont = 40;
    // The width is also used for the battles text above the bar, so changing it resizes both.
    engine::Vec2 FillSize{420, 36};
    float LockSize = 110;
    float MarkerSize = 96;
    float CloseSize = 120;
};
// The pointer serves only to pick this overload by type; its value is never read. Colour, Size and
// Font tell how each named field is to be treated.
constexpr auto JsonFieldsOf(const ModePanelLayout*) {
    using namespace ScreenLayout;
    using L = ModePanelLayout;
    return Lumo::JsonFields::Record(
        "ModeChoice", Colour("Dim", &L::Dim), Colour("Card", &L::Card), Size("TitleY", &L::TitleY),
        Font("TitleFont", &L::TitleFont), Size("CardSize", &L::CardSize), Size("CardGap", &L::CardGap),
        Size("FirstCardY", &L::FirstCardY), Size("IconSize", &L::IconSize), Font("NameFont", &L::NameFont),
        Font("ReqFont", &L::ReqFont), Size("FillSize", &L::FillSize), Size("LockSize", &L::LockSize),
        Size("MarkerSize", &L::MarkerSize), Size("CloseSize", &L::CloseSize));
}
// Lay and LayoutFile share this name, so the layout that is read and the one that is reported
// cannot drift apart.
constexpr const char* kScreen = "ModeChoice";
const ModePanelLayout& Lay() {
    return ScreenLayout::Get<ModePanelLayout>(kScreen);
}

// Gives the text key of a mode. Build also cuts the first four characters off to name the icon
// file, so the keys returned here must keep their "SID_" prefix. TBA and values outside the enum
// end at the general battle key.
const char* ModeKey(ECombatMode Mode) {
    switch (Mode) {
    case ECombatMode::QUICK_MATCH:
        return "SID_QUICK_MATCH";
    case ECombatMode::ARCADE:
        return "SID_ARCADE";
    case ECombatMode::BOSS_DUEL:
        return "SID_BOSS_DUEL";
    case ECombatMode::TBA:
        break;
    }
    return "SID_BATTLE";
}

} // namespace

// The view puts the "2/5 battles" text together itself and that label has no LocaleText attached,
// so a language change has to redraw the cards from here.
void UIGameModePanel::Start() {
    if (Lumo::Locale* Loc = Lumo::Locale::I()) {
        languageChanged_ = Loc->OnLanguageChangedEvent.Add([this] {
            for (auto& View : Views) {
                if (View) {
                    View->Refresh();
                }
            }
        });
    }
}

// The cards are redrawn before the base class opens the panel, because the battle count, the
// reward flags or the selected mode may have changed since it was last shown.
void UIGameModePanel::Open() {
    for (auto& View : Views) {
        if (View) {
            View->Refresh();
        }
    }
    BigPanel::Open();
}

// The sign is tested before the cast to size_t. Modes 0 to 2 read the table, while -1 and 3 both
// give white.
engine::Color UIGameModePanel::GetColor(int Mode) const {
    return Mode >= 0 && static_cast<size_t>(Mode) < ModeColors.size() ? ModeColors[static_cast<size_t>(Mode)]
                                                                      : engine::Color::White();
}

// Reached from a card's view after its lock and reward checks. Nothing is checked again here, so
// any other caller must pass a mode that is already unlocked.
void UIGameModePanel::OnModeClick(int ModeInt) {
    if (OrbGameInstance::Exist()) {
        OrbGameInstance::I()->SelectedMode = static_cast<ECombatMode>(ModeInt);
    }
    if (Lobby) {
        Lobby->SetChooseModeButton(static_cast<ECombatMode>(ModeInt), GetColor(ModeInt));
    }
    // The choice is stored as the enum's number, so reordering ECombatMode would change what an
    // already saved choice means.
    engine().prefs().SetInt(Lumo::SavedKeys::ModeChosen, ModeInt);
    Close();
}

void UIGameModePanel::OnCloseClick() {
    Close();
}

ScreenLayout::Entry UIGameModePanel::LayoutFile() {
    return ScreenLayout::EntryOf<ModePanelLayout>(kScreen);
}

// Creates the whole panel under Parent and returns the component on its root. Lobby is handed to
// both the panel and the cards, and either may find it null later, so they test it before use.
UIGameModePanel* UIGameModePanel::Build(engine::GameObject* Parent, UILobby* Lobby) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UIGameModePanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<UIGameModePanel>();
    Panel->Lobby = MakeRef(Lobby);
    Panel->BackgroundCGroup = MakeRef(Root->AddComponent<CanvasGroup>());
    Image* Dim = CreateImage("Dim", Root, Lay().Dim); // catches every tap under the cards
    (void)Dim;

    // The title, close button and cards sit under a CanvasGroup of their own, so their alpha can
    // change without changing that of the dimmed background.
    GameObject* Inner = CreateUiObject("Inner", Root);
    Inner->GetComponent<RectTransform>()->Stretch();
    Panel->InnerCGroup = MakeRef(Inner->AddComponent<CanvasGroup>());

    Text* Title = CreateText("Title", Inner, "SID_CHOOSE_MODE", Lay().TitleFont);
    Title->bold = true;
    Title->wrap = false;
    // With TitleY at 230 the vertical offset is -230 + 120 = -110 from the top anchor. The close
    // button uses the same expression, so both move together when TitleY changes.
    Title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1}, {720, 120},
                                                             {-60, -Lay().TitleY + 120});
    Lumo::LocaleText::Attach(Title);

    Button* Close = CreateButton("CloseButton", Inner, "", {1, 1}, {Lay().CloseSize, Lay().CloseSize});
    Close->gameObject().GetComponent<RectTransform>()->anchoredPosition = {-30, -Lay().TitleY + 120};
    Close->gameObject().GetComponent<Image>()->sprite = "art/lobby/Close.svg";
    Close->gameObject().AddComponent<Lumo::ButtonAnimation>();
    // The button shows only its picture, so the label that CreateButton made is removed.
    GameObject::Destroy(Close->gameObject().transform().Find("Label"));
    Close->answersBack = true;
    Panel->CloseButton = MakeRef(Close);
    Panel->closeClick_ = Close->onClick.Add([Panel] { Panel->OnCloseClick(); });

    // The loop index is the mode's number: it selects the enum value, the colour in ModeColors and
    // the place in Views. A fourth card would need a fourth colour, or it would be white.
    for (int I = 0; I < 3; ++I) {
        const auto Mode = static_cast<ECombatMode>(I);
        // Offsets are negative because the card hangs from the top edge. The step is 330 + 50 =
        // 380, which gives -340, -720 and -1100 for the three cards.
        const float Y = -Lay().FirstCardY - static_cast<float>(I) * (Lay().CardSize.y + Lay().CardGap);
        Button* Card =
            CreateButton(std::string("Mode") + std::to_string(I), Inner, "", {0.5f, 1}, Lay().CardSize);
        GameObject& C = Card->gameObject();
        C.GetComponent<RectTransform>()->anchoredPosition = {0, Y};
        Image* Plate = C.GetComponent<Image>();
        Plate->sprite = "art/lobby/Card.svg";
        Plate->color = Panel->GetColor(I);
        GameObject::Destroy(C.transform().Find("Label"));
        C.AddComponent<Lumo::ButtonAnimation>();
        // The pulse starts switched off; the view asks for attention later, and only for a newly
        // opened mode.
        C.AddComponent<Lumo::AttentionAnimator>()->SetEnabled(false);
        auto* Need = C.AddComponent<Lumo::NeedClickButton>();

        Image* Icon = CreateImage("Icon", &C);
        // Dropping "SID_" turns "SID_ARCADE" into "art/modes/ARCADE.svg".
        Icon->sprite = "art/modes/" + std::string(ModeKey(Mode)).substr(4) + ".svg";
        Icon->preserveAspect = true;
        // The pictures laid on a card do not take taps, so that the tap reaches the card's button
        // beneath them.
        Icon->raycastTarget = false;
        Icon->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {Lay().IconSize, Lay().IconSize},
                                                                {Lay().IconSize * 0.5f + 40, 0});
        Text* Name = CreateText("Name", &C, ModeKey(Mode), Lay().NameFont);
        Name->bold = true;
        Name->wrap = false;
        Name->alignment = TextAnchor::MiddleLeft;
        Name->color = Color{0.1f, 0.06f, 0.02f, 1};
        // The inset of 180 + 70 = 250 grows with the icon, so a larger icon does not run into the
        // name.
        Name->gameObject().GetComponent<RectTransform>()->Stretch(Lay().IconSize + 70, 170, 30, 40);
        Lumo::LocaleText::Attach(Name);

        // Locked: a dark veil with the lock, the battles to play and their fill.
        Image* Veil = CreateImage("Locked", &C, Color{0.03f, 0.04f, 0.1f, 0.72f});
        // A tap on a locked card must still reach the button, because the view answers it with a
        // message.
        Veil->raycastTarget = false;
        Veil->sprite = "art/lobby/Card.svg";
        // The lock, the battles text and the bar are all children of the veil, so the view shows
        // or hides them together through LockedGO.
        GameObject& V = Veil->gameObject();
        Image* Lock = CreateImage("Lock", &V);
        Lock->sprite = "art/lobby/Lock.svg";
        Lock->preserveAspect = true;
        Lock->raycastTarget = false;
        Lock->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {Lay().LockSize, Lay().LockSize},
                                                                {Lay().IconSize * 0.5f + 40, 0});
        Text* Req = CreateText("Req", &V, "", Lay().ReqFont);
        Req->bold = true;
        Req->wrap = false;
        Req->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {Lay().FillSize.x, 60}, {120, 110});
        Image* FillBack = CreateImage("FillBack", &V, Color{0, 0, 0, 0.6f});
        FillBack->raycastTarget = false;
        FillBack->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, Lay().FillSize, {120, 50});
        Image* Fill = CreateImage("Fill", &FillBack->gameObject(), Color{1.f, 0.76f, 0.2f, 1});
        Fill->raycastTarget = false;
        // Inset by 4 on each side, so a 420 by 36 bar leaves a fill of 412 by 28 with a dark rim
        // around it.
        Fill->gameObject().GetComponent<RectTransform>()->Stretch(4, 4, 4, 4);

        // Newly opened: the gems waiting on the card.
        Image* Marker = CreateImage("NewMode", &C);
        Marker->sprite = "art/resources/HARD.svg";
        Marker->preserveAspect = true;
        Marker->raycastTarget = false;
        // The offset from the card's top right corner is -(96 * 0.5 + 20) = -68 on both axes.
        Marker->gameObject().GetComponent<RectTransform>()->Place(
            {1, 1}, {Lay().MarkerSize, Lay().MarkerSize},
            {-Lay().MarkerSize * 0.5f - 20, -Lay().MarkerSize * 0.5f - 20});
        Text* Plus = CreateText("Amount", &Marker->gameObject(), "+5", 44);
        Plus->bold = true;
        Plus->wrap = false;
        Plus->color = Color{0.1f, 0.06f, 0.02f, 1};
        Plus->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {140, 50}, {0, -30});

        Image* Chosen = CreateImage("Selected", &C);
        Chosen->sprite = "art/lobby/Tick.svg";
        Chosen->preserveAspect = true;
        Chosen->raycastTarget = false;
        Chosen->gameObject().GetComponent<RectTransform>()->Place({1, 0}, {90, 90}, {-75, 75});

        auto* View = C.AddComponent<UIGameModeView>();
        View->Panel = MakeRef(Panel);
        View->Lobby = MakeRef(Lobby);
        View->Mode = Mode;
        View->Button = MakeRef(Card);
        View->LockedGO = MakeRef(&V);
        View->ReqText = MakeRef(Req);
        View->FillImage = MakeRef(Fill);
        View->NeedClickButton = MakeRef(Need);
        View->NewGMOpened = MakeRef(&Marker->gameObject());
        View->SelectedMark = MakeRef(&Chosen->gameObject());
        // Replaces the amount written above with the view's own number, the same field that
        // TakeNewModeReward grants from, so the card cannot promise a different sum.
        Plus->text = "+" + std::to_string(View->GemsPerGameModeOpened);
        // The click handler holds a Ref and tests it, so a click that comes after the view is gone
        // does nothing.
        auto ViewRef = MakeRef(View);
        View->click_ = Card->onClick.Add([ViewRef] {
            if (ViewRef) {
                ViewRef->OnGameModeButtonClick();
            }
        });
        Panel->Views.push_back(ViewRef);
    }
    Root->SetActive(false);
    return Panel;
}

} // namespace Orb
