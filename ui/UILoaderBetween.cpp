/*
 * Covers the screen between scenes by fading an image and a canvas group together. Show, Hide and
 * ShowHideOverlay each choose the content, activate the object and start a routine in place of the
 * one running. The routine starts the fades, waits for their length and then calls back. Hide also
 * switches the object off at its end, so the next call has to activate it again.
 */
#include "ui/UILoaderBetween.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/UiFade.h"

namespace Lumo {

namespace {

// Look of the cover as a fresh object holds it; JsonFieldsOf below gives the names under which the
// fields are read.
struct Layout {
    engine::Color Cover{0.02f, 0.02f, 0.05f, 1};
    float LabelFont = 60;
    engine::Color LabelColour{0.8f, 0.8f, 0.9f, 1};
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace Orb::ScreenLayout;
    using L = Layout;
    return JsonFields::Record("LoadingCover", Colour("Cover", &L::Cover), Font("LabelFont", &L::LabelFont),
                              Colour("LabelColour", &L::LabelColour));
}
constexpr const char* kScreen = "LoadingCover";
const Layout& Lay() {
    return Orb::ScreenLayout::Get<Layout>(kScreen);
}

} // namespace

// Builds the cover with its background image and a "..." label as the normal content.
// UIWaitForPlayersText and HintObject are not set here, so the code that uses them tests them
// first.
UILoaderBetween* UILoaderBetween::Create(engine::GameObject* parent, bool bShown) {
    const Layout& L = Lay();
    engine::Image* image = engine::CreateImage("LoaderBetween", parent, L.Cover);
    engine::GameObject* go = &image->gameObject();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    engine::Text* label = engine::CreateText("Label", go, "...", L.LabelFont);
    label->color = L.LabelColour;
    auto* cover = go->AddComponent<UILoaderBetween>();
    cover->LoaderBcgrImages.push_back(engine::MakeRef(image));
    cover->CanvasGroup = engine::MakeRef(group);
    cover->NormalObject = engine::MakeRef(&label->gameObject());
    group->alpha = bShown ? 1.f : 0.f;
    // Overwrites the alpha of the layout's Cover colour, so only its red, green and blue count.
    image->color.a = bShown ? 1.f : 0.f;
    go->SetActive(bShown);
    return cover;
}

void UILoaderBetween::Awake() {
    transform().SetAsLastSibling();
}

bool UILoaderBetween::IsActive() const {
    return gameObject().ActiveInHierarchy();
}

void UILoaderBetween::Show(Callback FinishCallback, bool bHint) {
    ChooseContent(bHint);
    // Activated before the routine starts, since the cover is inactive after a finished Hide or
    // when created hidden.
    gameObject().SetActive(true);
    Restart(ShowRoutine(std::move(FinishCallback)));
}

void UILoaderBetween::Hide(Callback FinishCallback, bool bHint) {
    ChooseContent(bHint);
    gameObject().SetActive(true);
    Restart(HideRoutine(std::move(FinishCallback)));
}

void UILoaderBetween::ShowHideOverlay(Callback ActionBetween, bool bHint) {
    ChooseContent(bHint);
    gameObject().SetActive(true);
    Restart(OverlayRoutine(std::move(ActionBetween)));
}

void UILoaderBetween::EnableFakeText() {
    if (UIWaitForPlayersText) {
        UIWaitForPlayersText->SetActive(true);
    }
}

// The normal content and the hint exclude each other; if one of them is not set, the other is
// still switched.
void UILoaderBetween::ChooseContent(bool bHint) {
    if (NormalObject) {
        NormalObject->SetActive(!bHint);
    }
    if (HintObject) {
        HintObject->SetActive(bHint);
    }
}

// A new show or hide replaces one still running, so two fades never fight over the alpha.
void UILoaderBetween::Restart(engine::Routine routine) {
    // The stopped routine does not get to its end, so the callback of a replaced show or hide is
    // not called.
    StopAllRoutines();
    StartRoutine(std::move(routine));
}

engine::Routine UILoaderBetween::ShowRoutine(Callback finish) {
    // -1 stands for a time not yet set. The first fade settles it at 0.5 seconds, and a value set
    // beforehand is kept.
    if (timeToShowHide == -1) {
        timeToShowHide = 0.5f;
    }
    for (auto& image : LoaderBcgrImages) {
        if (image && image->gameObject().ActiveSelf()) {
            // The image starts from clear even if a cut-off fade left it half visible, while the
            // canvas group goes on from its present alpha.
            SetAlpha(*image, 0);
            transform().SetAsLastSibling();
            FadeAlpha(*image, 1, timeToShowHide);
        }
    }
    if (CanvasGroup) {
        FadeAlpha(*CanvasGroup, 1, timeToShowHide);
    }
    // The fades run by themselves; this wait of the same length is what places the callback after
    // them.
    co_await engine::WaitForSeconds(timeToShowHide);
    if (finish) {
        finish();
    }
}

engine::Routine UILoaderBetween::HideRoutine(Callback finish) {
    if (timeToShowHide == -1) {
        timeToShowHide = 0.5f;
    }
    for (auto& image : LoaderBcgrImages) {
        if (image && image->gameObject().ActiveSelf()) {
            SetAlpha(*image, 1);
            FadeAlpha(*image, 0, timeToShowHide);
        }
    }
    if (CanvasGroup) {
        FadeAlpha(*CanvasGroup, 0, timeToShowHide);
    }
    co_await engine::WaitForSeconds(timeToShowHide);
    // Switched off before the callback, so code called from it already finds IsActive false.
    gameObject().SetActive(false);
    if (finish) {
        finish();
    }
}

engine::Routine UILoaderBetween::OverlayRoutine(Callback between) {
    // Both halves run inside this one routine and get no callback of their own, so a later Restart
    // stops the overlay as a whole.
    co_await ShowRoutine({});
    if (between) {
        between();
    }
    co_await HideRoutine({});
}

Orb::ScreenLayout::Entry UILoaderBetween::LayoutFile() {
    return Orb::ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Lumo
