/*
 * Builds the terms panel, fades it in and keeps the acceptance as an integer preference. Create
 * leaves the root inactive and transparent; Show activates it, starts the fade and reports the end
 * of the show when the fade time is over. Close has no animation and reports its end within the
 * same call. OnAcceptClick writes the value that IsTermsAccepted reads back.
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
// Both the length of the fade and the delay before OnShowFinish, so the two end together.
constexpr float kFadeInSeconds = 0.5f;
}

void TermsPanel::Show() {
    gameObject().SetActive(true);
    if (CGroup) {
        Lumo::FadeAlpha(*CGroup, 1, kFadeInSeconds);
    }
    // Sampled before the base call, so that just the call which turns IsShowingAnim on goes on to
    // finish the show. A second Show during the fade returns below without a second OnShowFinish.
    const bool wasShowing = IsShowingAnim;
    Lumo::Panel::Show();
    if (wasShowing || !IsShowingAnim) {
        return;
    }
    // The panel takes Close again once the fade is over.
    if (!CGroup || !Lumo::HasTweenRunner(engine())) {
        OnShowFinish();
        return;
    }
    // The panel may be destroyed before the delay ends, so the callback checks a reference instead
    // of using this.
    auto self = SelfRef<TermsPanel>();
    engine::tween::DelayedCall(
        kFadeInSeconds,
        [self] {
            if (self) {
                self->OnShowFinish();
            }
        },
        engine::TweenTarget(this));
}

void TermsPanel::Close() {
    gameObject().SetActive(false);
    // As in Show, the flag is compared across the base call, so OnCloseFinish runs once for a
    // close that really began.
    const bool wasClosing = IsClosingAnim;
    Lumo::Panel::Close();
    // Nothing animates the close: it is over at once.
    if (!wasClosing && IsClosingAnim) {
        OnCloseFinish();
    }
}

void TermsPanel::OnAcceptClick() {
    engine::Engine::Current().prefs().SetInt(TermsAcceptedKey, 1);
    if (CGroup) {
        CGroup->interactable = false;
    }
}

TermsPanel* TermsPanel::Create(engine::GameObject* parent) {
    engine::Image* dim = engine::CreateImage("TermsPanel", parent, engine::Color{0, 0, 0, 0.82f});
    engine::GameObject* root = &dim->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Starts transparent so that the first Show has something to fade from.
    group->alpha = 0;

    engine::GameObject* window = engine::CreateUiObject("Window", root);
    window->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {900, 1000});
    window->AddComponent<engine::Image>()->color = engine::Color{0.95f, 0.95f, 0.98f, 1};

    engine::Text* title = engine::CreateText("Title", window, "SID_TERMS_TITLE", 80);
    Lumo::LocaleText::Attach(title);
    title->color = engine::Color::Black();
    title->bold = true;
    title->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.88f}, {800, 120});
    engine::Text* body = engine::CreateText("Body", window, "SID_TERMS_TEXT", 44);
    Lumo::LocaleText::Attach(body);
    body->color = engine::Color{0.15f, 0.15f, 0.2f, 1};
    body->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.62f}, {780, 360});

    engine::Button* terms =
        engine::CreateButton("TermsButton", window, "SID_TERMS", {0.27f, 0.33f}, {340, 110});
    engine::Button* privacy =
        engine::CreateButton("PrivacyButton", window, "SID_PRIVACY", {0.73f, 0.33f}, {340, 110});
    engine::Button* accept =
        engine::CreateButton("AcceptButton", window, "SID_ACCEPT", {0.5f, 0.12f}, {600, 140});
    accept->gameObject().GetComponent<engine::Image>()->color = engine::Color{0.3f, 0.8f, 0.4f, 1};

    for (engine::Button* button : {terms, privacy, accept}) {
        // The caption is found by its child name; a button without a child called Label keeps its
        // text unattached.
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

// A missing key reads as 0, so a first run counts as not accepted.
bool TermsPanel::IsTermsAccepted() {
    return engine::Engine::Current().prefs().GetInt(TermsAcceptedKey, 0) == 1;
}

} // namespace Orb
