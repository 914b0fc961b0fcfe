/*
 * Runs the choice between offered skills: a panel slides in with up to three cards, takes one pick
 * by tap or key, reports it and slides away. Show fills the cards; both ways of picking end in
 * OnCardClick, which invokes EventSkillSelected and closes the panel after a delay. Two flags
 * carry the state: bAcceptingPick drops at the pick, bIsInProgress only when that delay is over.
 * An offer that arrives while bIsInProgress is set is kept in ListToShowAfter and shown on
 * closing.
 */
#include "ui/UISkillSelect.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/LocaleText.h"
#include "ui/UIActiveSkillButton.h"
#include "ui/UIActiveSkills.h"
#include "ui/UISkillButton.h"

#include <string>

namespace Orb {

namespace {

using engine::Color;
using engine::Vec2;

// Default measures. JsonFieldsOf below lists the same fields by name, so a field added here has to
// be added there too. RemainedDrop and TitleRise are offsets from the panel's top edge, the first
// negated by Create; CardsY is a fraction of the height, 0.45 * 520 = 234 above the bottom.
struct Layout {
    Vec2 Anchor{0.5f, 0.48f};
    Vec2 PanelSize{1020, 520};
    // Above the panel's top edge: the choices left, then what to do.
    float RemainedHeight = 56;
    float RemainedDrop = 10;
    float RemainedFont = 36;
    Color RemainedColour{1.f, 0.9f, 0.4f, 1};
    float TitleHeight = 70;
    float TitleRise = 40;
    float TitleFont = 48;
    Color TitleColour = Color::White();
    // Behind both lines: the battle goes on under a light dim, so the texts get a plate of their own.
    Color PlateColour{0.04f, 0.05f, 0.12f, 1};
    float CardsY = 0.45f;
    float CardsHeight = 400;
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record(
        "SkillChoice", Anchor("Anchor", &L::Anchor), Size("PanelSize", &L::PanelSize),
        Size("RemainedHeight", &L::RemainedHeight), Size("RemainedDrop", &L::RemainedDrop),
        Font("RemainedFont", &L::RemainedFont), Colour("RemainedColour", &L::RemainedColour),
        Size("TitleHeight", &L::TitleHeight), Size("TitleRise", &L::TitleRise),
        Font("TitleFont", &L::TitleFont), Colour("TitleColour", &L::TitleColour),
        Colour("PlateColour", &L::PlateColour), Anchor("CardsY", &L::CardsY),
        Size("CardsHeight", &L::CardsHeight));
}
constexpr const char* kScreen = "SkillChoice";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

constexpr float kSlideTime = 0.2f;
constexpr float kBackdropAlpha = 0.45f;
constexpr int kCards = 3;

std::string FormatRemained(const std::string& Localised, int Count) {
    // "Skills to choose: {0}" takes the count in place; a text without a slot gets "{0} : {1}".
    const std::string Number = std::to_string(Count);
    // With a count of 3, "Skills to choose: {0}" becomes "Skills to choose: 3" and "Skills"
    // becomes "Skills : 3". Only the first slot is filled; the 3 added to Slot is the length of
    // "{0}".
    if (const size_t Slot = Localised.find("{0}"); Slot != std::string::npos) {
        return Localised.substr(0, Slot) + Number + Localised.substr(Slot + 3);
    }
    return Localised + " : " + Number;
}
} // namespace

UISkillSelect* UISkillSelect::Create(engine::GameObject* Parent) {
    // The backdrop only dims the screen under the panel: the battle goes on while a choice is open,
    // so touches outside the cards reach the joystick, fire, skill slots and menu.
    engine::Image* Backdrop = engine::CreateImage("SkillSelectBackdrop", Parent, {0, 0, 0, 0});
    Backdrop->raycastTarget = false;
    Backdrop->gameObject().SetActive(false);

    const Layout& L = Lay();
    engine::GameObject* Root = engine::CreateUiObject("UISkillSelect", Parent);
    auto* Panel = Root->GetComponent<engine::RectTransform>();
    Panel->Place(L.Anchor, L.PanelSize, {0, kHiddenY});
    auto* Group = Root->AddComponent<engine::CanvasGroup>();
    Group->alpha = 0;
    Group->interactable = false;
    Group->blocksRaycasts = false;

    // Each line stands on a plate of its own, drawn before it.
    auto Line = [&L, Root](const char* Name, std::string Text, float Font, float Height, float Y) {
        engine::Image* Plate = engine::CreateImage(std::string(Name) + "Plate", Root, L.PlateColour);
        Plate->raycastTarget = false;
        Plate->rectTransform()->Place({0.5f, 1.f}, {L.PanelSize.x, Height}, {0, Y});
        engine::Text* Label = engine::CreateText(Name, Root, std::move(Text), Font);
        Label->rectTransform()->Place({0.5f, 1.f}, {L.PanelSize.x, Height}, {0, Y});
        Label->bold = true;
        return Label;
    };
    engine::Text* Remained = Line("RemainedSkills", "", L.RemainedFont, L.RemainedHeight, -L.RemainedDrop);
    Remained->color = L.RemainedColour;
    Remained->gameObject().SetActive(false);
    Root->transform().Find("RemainedSkillsPlate")->SetActive(false);

    // What to do, above the cards.
    engine::Text* Title = Line("ChooseTitle", "SID_CHOOSE_SKILL", L.TitleFont, L.TitleHeight, L.TitleRise);
    Title->color = L.TitleColour;
    Lumo::LocaleText::Attach(Title);

    engine::GameObject* Cards = engine::CreateUiObject("Skills", Root);
    Cards->GetComponent<engine::RectTransform>()->Place({0.5f, L.CardsY}, {L.PanelSize.x, L.CardsHeight});
    for (int Index = 0; Index < kCards; ++Index) {
        UISkillButton::Create(Cards, Index);
    }

    // Added last, so that Awake finds the Skills object and its cards in place. Awake looks for
    // the name Skills, and Show finds the plate of the remaining-choices line by name as well, so
    // renaming either object breaks the link.
    auto* Select = Root->AddComponent<UISkillSelect>();
    Select->CGroup = engine::MakeRef(Group);
    Select->Backdrop = engine::MakeRef(Backdrop);
    Select->RemainedSkillsText = engine::MakeRef(Remained);
    return Select;
}

void UISkillSelect::Awake() {
    RectTransform = engine::MakeRef(gameObject().GetComponent<engine::RectTransform>());
    if (!SkillsParent) {
        SkillsParent = engine::MakeRef(gameObject().transform().Find("Skills"));
    }
    // Cards are collected in child order, the order Create made them in, so SkillButtons[0] is the
    // card marked with key 1.
    SkillButtons.clear();
    if (SkillsParent) {
        for (engine::GameObject* Child : SkillsParent->transform().Children()) {
            if (auto* Card = Child->GetComponent<UISkillButton>()) {
                SkillButtons.push_back(engine::MakeRef(Card));
            }
        }
    }
}

void UISkillSelect::Update() {
    // Keys 1-3 (or a controller's X, Y, B) pick the card under that number while the choice takes a pick.
    if (!bIsInProgress || !bAcceptingPick) {
        return;
    }
    const engine::Input& In = engine().input();
    for (int Index = 0; Index < static_cast<int>(SkillButtons.size()); ++Index) {
        if (In.SkillPressed(Index)) {
            SelectCard(Index);
            return;
        }
    }
}

void UISkillSelect::OnDestroy() {
    engine::tween::Kill(this);
    if (RectTransform) {
        engine::tween::Kill(RectTransform.Get());
    }
}

int UISkillSelect::VisibleCards() const {
    int Count = 0;
    for (const engine::Ref<UISkillButton>& Card : SkillButtons) {
        Count += Card && Card->gameObject().ActiveSelf() ? 1 : 0;
    }
    return Count;
}

// Opens an offer, or keeps it if one is still open. A kept offer is overwritten by a later one: if
// B and C arrive while A is open, only C follows A. The count is stored in either case, so the
// kept offer is shown with the latest amount.
void UISkillSelect::Show(const std::vector<FSkill>& Skills, int UnselectedSkills) {
    UnselectedSkillsAmount = UnselectedSkills;
    if (bIsInProgress) {
        // The newest offer waits for the current choice to end.
        ListToShowAfter = Skills;
        return;
    }
    ListToShowAfter.reset();
    if (Skills.empty()) {
        // Nothing left to offer: no screen, so later offers are not held behind an empty one.
        return;
    }
    // Checked before bIsInProgress is set: four skills for three cards are logged and dropped, and
    // the next offer can still open.
    if (Skills.size() > SkillButtons.size()) {
        engine::Log::Error("Too many skills to show!", gameObject().Name());
        return;
    }
    bIsInProgress = true;
    bAcceptingPick = true;
    for (size_t I = 0; I < SkillButtons.size(); ++I) {
        UISkillButton* Card = SkillButtons[I].Get();
        if (!Card) {
            continue;
        }
        // Init goes first because Show's animation reads the skill it stores. Cards past the end
        // of the offer are hidden, since they may still be active from a longer one: with 2 skills
        // the third card goes.
        if (I < Skills.size()) {
            Card->Init(Skills[I], [this](UISkillButton& Clicked) { OnCardClick(Clicked); });
            Card->Show(static_cast<int>(I));
        } else {
            Card->Hide();
        }
    }
    SetOpenLook(true);
    SlidePanel(kShownY, true);
    if (RemainedSkillsText) {
        // The line and its plate are switched together, or an empty bar would stay behind; they
        // show from 2 choices up.
        const bool bMany = UnselectedSkillsAmount >= 2;
        RemainedSkillsText->gameObject().SetActive(bMany);
        if (engine::GameObject* Plate = transform().Find("RemainedSkillsPlate")) {
            Plate->SetActive(bMany);
        }
        if (bMany) {
            RemainedSkillsText->text =
                FormatRemained(Lumo::Locale::GetText("SID_UNSELECTED_SKILLS_AMOUNT"), UnselectedSkillsAmount);
        }
    }
    Lumo::Audio::PlaySound("Spin");
}

void UISkillSelect::SelectCard(int Index) {
    if (Index < 0 || Index >= static_cast<int>(SkillButtons.size())) {
        return;
    }
    // A hidden card keeps the skill and callback of an earlier offer, so a key for it must be
    // ignored here.
    if (UISkillButton* Card = SkillButtons[static_cast<size_t>(Index)].Get();
        Card && Card->gameObject().ActiveSelf()) {
        OnCardClick(*Card);
    }
}

void UISkillSelect::OnCardClick(UISkillButton& Card) {
    // One pick per offer: a second tap while the panel hides does nothing.
    if (!bAcceptingPick) {
        return;
    }
    bAcceptingPick = false;
    const FSkill Chosen = Card.MyData;
    // Invoked before the slot lookup below, so a slot that a handler assigns to the new skill can
    // already be found. A handler that calls Show gets its offer kept for later, as bIsInProgress
    // is still true.
    EventSkillSelected.Invoke(Chosen);

    std::optional<engine::Vec2> Destination;
    // Only an active skill whose slot has a screen rectangle gets a destination, the slot's
    // centre; otherwise the card rises instead.
    if (Chosen.bActive && ActiveSkills) {
        if (engine::RectTransform* Slot = ActiveSkills->GetSkillTransform(Chosen.UID)) {
            if (const auto Screen = Slot->ScreenRect()) {
                Destination =
                    engine::Vec2{Screen->x + Screen->width * 0.5f, Screen->y + Screen->height * 0.5f};
            }
        }
    }
    Card.OnSelected(Destination);
    for (const engine::Ref<UISkillButton>& Other : SkillButtons) {
        if (Other && Other.Get() != &Card && Other->gameObject().ActiveSelf()) {
            Other->StopShake();
        }
    }
    if (CGroup) {
        CGroup->interactable = false;
    }
    SlidePanel(kHiddenY, false);
    // bIsInProgress is cleared first, or Show would only store the waiting offer again. The list
    // is moved out and then reset because a moved-from optional still counts as holding a value.
    engine::tween::DelayedCall(
        kHideTime,
        [this] {
            bIsInProgress = false;
            SetOpenLook(false);
            if (ListToShowAfter) {
                const std::vector<FSkill> Waiting = std::move(*ListToShowAfter);
                ListToShowAfter.reset();
                Show(Waiting, UnselectedSkillsAmount);
            }
        },
        this);
}

// Switches the parts that change at once, while SlidePanel moves the gradual ones. On closing it
// runs only after the delay, so the dim and bKeysTaken last through it.
void UISkillSelect::SetOpenLook(bool bOpen) {
    if (ActiveSkills) {
        for (const engine::Ref<UIActiveSkillButton>& Slot : ActiveSkills->Buttons) {
            if (Slot) {
                Slot->bKeysTaken = bOpen;
            }
        }
    }
    if (CGroup) {
        CGroup->interactable = bOpen;
        CGroup->blocksRaycasts = bOpen;
    }
    if (Backdrop) {
        Backdrop->gameObject().SetActive(bOpen);
        Backdrop->color = {0, 0, 0, bOpen ? kBackdropAlpha : 0.f};
    }
}

void UISkillSelect::SlidePanel(float ToY, bool bShowing) {
    engine::RectTransform* Panel = RectTransform.Get();
    if (!Panel) {
        return;
    }
    // Stops a slide still running, so two tweens do not write the same value. The new one starts
    // from where the panel is, which lets an offer reopen it halfway.
    engine::tween::Kill(Panel);
    engine::tween::To([Panel] { return Panel->anchoredPosition.y; },
                      [Panel](const float& Y) { Panel->anchoredPosition.y = Y; }, ToY, kSlideTime,
                      RectTransform)
        .SetEase(bShowing ? engine::Ease::OutBack : engine::Ease::InBack);
    if (engine::CanvasGroup* Group = CGroup.Get()) {
        engine::tween::Kill(Group);
        engine::tween::To([Group] { return Group->alpha; }, [Group](const float& A) { Group->alpha = A; },
                          bShowing ? 1.f : 0.f, kSlideTime, CGroup);
    }
}

// Uses the same kScreen as Lay, so the entry and the panel refer to one layout.
ScreenLayout::Entry UISkillSelect::LayoutFile() {
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
