/*
 * Builds a terms panel and runs its showing and closing. Create makes the widgets from the layout
 * record and leaves the root inactive and transparent; Show activates it, fades it in and reports
 * the show finished after the fade, while Close hides it and finishes at once. Acceptance is kept
 * in the prefs, where IsTermsAccepted reads it back. Create only hands out the button references,
 * so the owner has to connect the clicks.
 */
#include "ui/TermsPanel.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/LocaleText.h"
#include "ui/UiFade.h"

namespace Orb {

namespace {

using engine::Color;
using ScreenLayout::FPlace;
using ScreenLayout::Place;

// The values here are the defaults. A new field also needs its entry in JsonFieldsOf below.
struct Layout {
    Color Dim{0, 0, 0, 0.82f};
    FPlace Window{{0.5f, 0.5f}, {900, 1000}};
    Color WindowColour{0.95f, 0.95f, 0.98f, 1};
    FPlace Title{{0.5f, 0.88f}, {800, 120}};
    float TitleFont = 80;
    Color TitleColour = Color::Black();
    FPlace Body{{0.5f, 0.62f}, {780, 360}};
    float BodyFont = 44;
    Color BodyColour{0.15f, 0.15f, 0.2f, 1};
    FPlace Terms{{0.27f, 0.33f}, {340, 110}};
    FPlace Privacy{{0.73f, 0.33f}, {340, 110}};
    FPlace Accept{{0.5f, 0.12f}, {600, 140}};
    Color AcceptColour{0.3f, 0.8f, 0.4f, 1};
    float FadeInSeconds = 0.5f;
};
// The pointer only selects this overload by its type; its value is not read.
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record(
        "Terms", Colour("Dim", &L::Dim), Field("Window", &L::Window),
        Colour("WindowColour", &L::WindowColour), Field("Title", &L::Title), Font("TitleFont", &L::TitleFont),
        Colour("TitleColour", &L::TitleColour), Field("Body", &L::Body), Font("BodyFont", &L::BodyFont),
        Colour("BodyColour", &L::BodyColour), Field("Terms", &L::Terms), Field("Privacy", &L::Privacy),
        Field("Accept", &L::Accept), Colour("AcceptColour", &L::AcceptColour),
        Seconds("FadeInSeconds", &L::FadeInSeconds));
}
constexpr const char* kScreen = "Terms";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

} // namespace

void TermsPanel::Show() {
    gameObject().SetActive(true);
    if (CGroup) {
        Lumo::FadeAlpha(*CGroup, 1, Lay().FadeInSeconds);
    }
    // Read before the base Show changes it. Comparing before and after tells whether this very
    // call began the show; a repeated Show during the fade returns below and does not schedule a
    // second finish.
    const bool wasShowing = IsShowingAnim;
    Lumo::Panel::Show();
    if (wasShowing || !IsShowingAnim) {
        return;
    }
    // The panel takes Close again once the fade is over.
    if (!CGroup || !Lumo::HasTweenRunner(engine())) {
        // With no group or no tween runner there is no fade to wait for, so the show ends within
        // this call.
        OnShowFinish();
        return;
    }
    auto self = SelfRef<TermsPanel>();
    // Uses the same duration as the alpha fade, 0.5 seconds by default, so both end together. The
    // Ref is tested because the panel may be gone by then.
    engine::tween::DelayedCall(
        Lay().FadeInSeconds,
        [self] {
            if (self) {
                self->OnShowFinish();
            }
        },
        engine::TweenTarget(this));
}

void TermsPanel::Close() {
    gameObject().SetActive(false);
    // Read before the base Close, as in Show, so that OnCloseFinish runs only for the call that
    // began the closing.
    const bool wasClosing = IsClosingAnim;
    Lumo::Panel::Close();
    // Nothing animates the close: it is over at once.
    if (!wasClosing && IsClosingAnim) {
        OnCloseFinish();
    }
}

// Writes 1, the value IsTermsAccepted compares with. It does not close the panel; that is left to
// the caller.
void TermsPanel::OnAcceptClick() {
    engine::Engine::Current().prefs().SetInt(TermsAcceptedKey, 1);
    if (CGroup) {
        CGroup->interactable = false;
    }
}

TermsPanel* TermsPanel::Create(engine::GameObject* parent) {
    const Layout& L = Lay();
    engine::Image* dim = engine::CreateImage("TermsPanel", parent, L.Dim);
    engine::GameObject* root = &dim->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Starts transparent so the first Show has something to fade from. The group is on the root,
    // so the dim and the window fade as one.
    group->alpha = 0;

    engine::GameObject* window = engine::CreateUiObject("Window", root);
    Place(*window, L.Window);
    window->AddComponent<engine::Image>()->color = L.WindowColour;

    engine::Text* title = engine::CreateText("Title", window, "SID_TERMS_TITLE", L.TitleFont);
    Lumo::LocaleText::Attach(title);
    title->color = L.TitleColour;
    title->bold = true;
    Place(title->gameObject(), L.Title);
    engine::Text* body = engine::CreateText("Body", window, "SID_TERMS_TEXT", L.BodyFont);
    Lumo::LocaleText::Attach(body);
    body->color = L.BodyColour;
    Place(body->gameObject(), L.Body);

    engine::Button* terms =
        engine::CreateButton("TermsButton", window, "SID_TERMS", L.Terms.At, L.Terms.Size);
    engine::Button* privacy =
        engine::CreateButton("PrivacyButton", window, "SID_PRIVACY", L.Privacy.At, L.Privacy.Size);
    engine::Button* accept =
        engine::CreateButton("AcceptButton", window, "SID_ACCEPT", L.Accept.At, L.Accept.Size);
    accept->gameObject().GetComponent<engine::Image>()->color = L.AcceptColour;

    // The texts given to CreateButton are locale keys, so each label needs a LocaleText as the
    // title and body do. A button without a child named Label is passed over.
    for (engine::Button* button : {terms, privacy, accept}) {
        if (engine::GameObject* label = button->gameObject().transform().Find("Label")) {
            Lumo::LocaleText::Attach(label->GetComponent<engine::Text>());
        }
    }

    auto* panel = root->AddComponent<TermsPanel>();
    panel->CGroup = engine::MakeRef(group);
    panel->AcceptButton = engine::MakeRef(accept);
    panel->TermsButton = engine::MakeRef(terms);
    panel->PrivacyButton = engine::MakeRef(privacy);
    root->SetActive(false);
    return panel;
}

// A key that was never stored reads as 0, so a first run counts as not accepted.
bool TermsPanel::IsTermsAccepted() {
    return engine::Engine::Current().prefs().GetInt(TermsAcceptedKey, 0) == 1;
}

ScreenLayout::Entry TermsPanel::LayoutFile() {
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
