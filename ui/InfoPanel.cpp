/*
 * Fills a banner with a text and a colour pair and shows it for kShowSeconds. Init and
 * ShowEffectDescription follow the same path: cancel the pending hide, set the text, colour the
 * banner, then call ShowForAWhile, which schedules the next hide in hide_. Create builds the
 * widgets and stores them in the panel's references, each of which is checked before use, so a
 * panel without some of them still works.
 */
#include "ui/InfoPanel.h"

#include "core/TimerFormat.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "ui/ShowHideElement.h"
#include "ui/UiFade.h"
#include "ui/UiText.h"

namespace Lumo {

namespace {

struct TypeText {
    const char* name;
    const char* english;
};
// The order must match the values of InfoPanelType, because TextOf uses the value as the index.
// The name also forms the text key: NO_RES is looked up as "SID_NO_RES", with the English text
// given beside it.
constexpr std::array<TypeText, 7> kTypes{{{"NO_ADS", "No video available right now. Try again later!"},
                                          {"ADSFREE", "You have no ads. Thank you!"},
                                          {"NO_INTERNET", "No internet connection"},
                                          {"COMING_SOON", "Coming soon!"},
                                          {"ERROR", "Something went wrong. Try again."},
                                          {"NO_LEVELS", "No levels left"},
                                          {"NO_RES", "Not enough resources"}}};

// A value outside the table gets entry 4, ERROR. The cast to size_t turns a negative value into a
// huge one, so the same test catches it.
const TypeText& TextOf(InfoPanelType type) {
    const auto i = static_cast<size_t>(type);
    return i < kTypes.size() ? kTypes[i] : kTypes[4];
}

constexpr float kBannerHeight = 220;

} // namespace

const char* InfoPanelTypeName(InfoPanelType type) {
    return TextOf(type).name;
}

void InfoPanel::Init(InfoPanelType Type, int Seconds, const std::string& LocaledText) {
    // Must come first: the hide left over from the previous message would otherwise take the new
    // one away too early.
    hide_.Kill();
    std::string text;
    if (!LocaledText.empty()) {
        // The key is passed as its own fallback text as well.
        text = LocalizedOr(LocaledText, LocaledText);
    } else if (Type == InfoPanelType::COMING_SOON && Seconds > 0) {
        // With zero or negative Seconds, COMING_SOON drops to the last branch and shows its plain
        // table text.
        text = LocalizedOr("SID_OPENS_IN", "Opens in") + " " + TimerFormat::ShortTime(Seconds);
    } else {
        const TypeText& t = TextOf(Type);
        text = LocalizedOr(std::string("SID_") + t.name, t.english);
    }
    if (Description) {
        Description->text = text;
    }
    Colour(Type == InfoPanelType::NO_ADS || Type == InfoPanelType::COMING_SOON);
    ShowForAWhile();
}

void InfoPanel::ShowEffectDescription(const std::string& Effect) {
    hide_.Kill();
    if (Description) {
        Description->text = LocalizedOr("SID_SKILL_" + Effect, Effect);
    }
    Colour(true);
    ShowForAWhile();
}

// GradColors holds two pairs: 0 and 1 are the warm gradient, 2 and 3 the cool one. The symbol
// takes the first colour of the other pair, so it stands out from the banner.
void InfoPanel::Colour(bool bWarm) {
    const engine::Color from = bWarm ? GradColors[0] : GradColors[2];
    const engine::Color to = bWarm ? GradColors[1] : GradColors[3];
    if (Grad) {
        Grad->color = from;
    }
    if (GradEnd) {
        GradEnd->color = to;
    }
    if (SymbolImage) {
        SymbolImage->color = bWarm ? GradColors[2] : GradColors[0];
    }
}

void InfoPanel::ShowForAWhile() {
    gameObject().SetActive(true);
    if (SHE) {
        SHE->Show(true);
    }
    // The delayed hide needs a tween runner; without one the banner is shown and no hide is
    // scheduled.
    if (!HasTweenRunner(engine())) {
        return;
    }
    // The call runs 1.2 s later, so it goes through a SelfRef and checks that the panel and its
    // SHE still exist.
    auto self = SelfRef<InfoPanel>();
    hide_ = engine::tween::DelayedCall(
        kShowSeconds,
        [self] {
            if (self && self->SHE) {
                self->SHE->Hide(false);
            }
        },
        engine::TweenTarget(this));
}

InfoPanel* InfoPanel::Create(engine::GameObject* parent) {
    using namespace engine;
    GameObject* holder = CreateUiObject("InfoPanel", parent);
    holder->GetComponent<RectTransform>()->Stretch();
    auto* panel = holder->AddComponent<InfoPanel>();

    GameObject* banner = CreateUiObject("Banner", holder);
    RectTransform* rect = banner->GetComponent<RectTransform>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    // The anchors span the parent's width, so -60 is relative to it: a parent 1080 wide gives a
    // banner of 1020, with 30 free on each side.
    rect->sizeDelta = {-60, kBannerHeight};
    Image* left = CreateImage("Grad", banner);
    left->raycastTarget = false;
    Image* right = CreateImage("GradEnd", banner);
    right->raycastTarget = false;
    right->gameObject().GetComponent<RectTransform>()->Stretch(0, 0, 0, 0);
    // Lies over Grad and is filled half way from the right, so Grad's colour stays visible on the
    // left half.
    right->fillOrigin = Image::FillOrigin::Right;
    right->SetFillAmount(0.5f);
    Text* symbol = CreateText("Symbol", banner, "!", 120);
    symbol->bold = true;
    symbol->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {160, 160}, {100, 0});
    Text* description = CreateText("Description", banner, "", 50);
    description->bold = true;
    description->gameObject().GetComponent<RectTransform>()->Stretch(200, 10, 40, 10);

    auto* she = banner->AddComponent<ShowHideElement>();
    she->ShownPosition = {0, -40};
    // The pivot is the top edge, so at y = 220 + 40 = 260 the bottom edge sits 40 above the
    // parent's top and the banner is fully out of view. The banner starts there, so the first Show
    // begins from above.
    she->HiddenPosition = {0, kBannerHeight + 40};
    rect->anchoredPosition = she->HiddenPosition;
    banner->SetActive(false);

    panel->Description = MakeRef(description);
    panel->Grad = MakeRef(left);
    panel->GradEnd = MakeRef(right);
    panel->SymbolImage = MakeRef(symbol);
    panel->SHE = MakeRef(she);
    return panel;
}

} // namespace Lumo
