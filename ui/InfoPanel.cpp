/*
 * Builds a message banner at the top of a canvas and chooses the text and colours of each message.
 * A message comes in through Init or ShowEffectDescription; both stop the running hide timer,
 * write the text, pick the warm or cool gradient and end in ShowForAWhile, which shows the banner
 * and starts a new timer. Create has to run first, since it builds the widgets and sets the
 * references the other methods work on.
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
// Indexed by the enum's value, so the rows must keep the order of InfoPanelType. The name also
// forms the text key: NO_RES looks up SID_NO_RES, with the English text as the fallback.
constexpr std::array<TypeText, 7> kTypes{{{"NO_ADS", "No video available right now. Try again later!"},
                                          {"ADSFREE", "You have no ads. Thank you!"},
                                          {"NO_INTERNET", "No internet connection"},
                                          {"COMING_SOON", "Coming soon!"},
                                          {"ERROR", "Something went wrong. Try again."},
                                          {"NO_LEVELS", "No levels left"},
                                          {"NO_RES", "Not enough resources"}}};

// A value outside the table, negative ones included since the cast makes them huge, gets row 4,
// the ERROR text.
const TypeText& TextOf(InfoPanelType type) {
    const auto i = static_cast<size_t>(type);
    return i < kTypes.size() ? kTypes[i] : kTypes[4];
}

using engine::Color;

struct Layout {
    float BannerHeight = 220;
    float SideInset = 60; // the banner's width short of the screen's
    float ShownDrop = 40;
    float SymbolFont = 120;
    engine::Vec2 SymbolSize{160, 160};
    float SymbolX = 100;
    float DescriptionFont = 50;
    float DescriptionLeft = 200;
    float DescriptionRight = 40;
    float DescriptionPad = 10;
    // The gradients: warm (no ads, coming soon, skills) and cool (the rest).
    Color WarmFrom{1.f, 0.78f, 0.22f, 1};
    Color WarmTo{0.96f, 0.45f, 0.15f, 1};
    Color CoolFrom{0.2f, 0.26f, 0.55f, 1};
    Color CoolTo{0.45f, 0.2f, 0.6f, 1};
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace Orb::ScreenLayout;
    using L = Layout;
    return JsonFields::Record(
        "Banner", Size("BannerHeight", &L::BannerHeight), Size("SideInset", &L::SideInset),
        Size("ShownDrop", &L::ShownDrop), Font("SymbolFont", &L::SymbolFont),
        Size("SymbolSize", &L::SymbolSize), Size("SymbolX", &L::SymbolX),
        Font("DescriptionFont", &L::DescriptionFont), Size("DescriptionLeft", &L::DescriptionLeft),
        Size("DescriptionRight", &L::DescriptionRight), Size("DescriptionPad", &L::DescriptionPad),
        Colour("WarmFrom", &L::WarmFrom), Colour("WarmTo", &L::WarmTo), Colour("CoolFrom", &L::CoolFrom),
        Colour("CoolTo", &L::CoolTo));
}
constexpr const char* kScreen = "Banner";
const Layout& Lay() {
    return Orb::ScreenLayout::Get<Layout>(kScreen);
}

} // namespace

const char* InfoPanelTypeName(InfoPanelType type) {
    return TextOf(type).name;
}

void InfoPanel::Init(InfoPanelType Type, int Seconds, const std::string& LocaledText) {
    // Stops the earlier message's timer first, or it would hide this message too soon.
    hide_.Kill();
    std::string text;
    if (!LocaledText.empty()) {
        text = LocalizedOr(LocaledText, LocaledText);
    } else if (Type == InfoPanelType::COMING_SOON && Seconds > 0) {
        // Needs a positive time: COMING_SOON with 0 seconds goes on to the plain "Coming soon!".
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

// GradColors holds the warm pair at 0 and 1 and the cool pair at 2 and 3. The symbol takes the
// first colour of the other pair, so a warm banner has its "!" in GradColors[2].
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
    // Without a tween runner no timer is started, so the banner stays up until something else
    // hides it.
    if (!HasTweenRunner(engine())) {
        return;
    }
    // The panel may be gone when the timer fires, so the call holds a reference it can check and
    // not a bare pointer.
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
    const Layout& L = Lay();
    GameObject* holder = CreateUiObject("InfoPanel", parent);
    holder->GetComponent<RectTransform>()->Stretch();
    auto* panel = holder->AddComponent<InfoPanel>();
    panel->GradColors = {L.WarmFrom, L.WarmTo, L.CoolFrom, L.CoolTo};

    GameObject* banner = CreateUiObject("Banner", holder);
    RectTransform* rect = banner->GetComponent<RectTransform>();
    // Stretched along the parent's top edge, with the pivot at the banner's own top. The negative
    // width is taken off the stretched one: 60 off a 1080 wide parent leaves 1020.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {-L.SideInset, L.BannerHeight};
    Image* left = CreateImage("Grad", banner);
    left->raycastTarget = false;
    Image* right = CreateImage("GradEnd", banner);
    right->raycastTarget = false;
    right->gameObject().GetComponent<RectTransform>()->Stretch(0, 0, 0, 0);
    // Half filled from the right, so the end colour takes only the right half.
    right->fillOrigin = Image::FillOrigin::Right;
    right->SetFillAmount(0.5f);
    Text* symbol = CreateText("Symbol", banner, "!", L.SymbolFont);
    symbol->bold = true;
    symbol->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, L.SymbolSize, {L.SymbolX, 0});
    Text* description = CreateText("Description", banner, "", L.DescriptionFont);
    description->bold = true;
    description->gameObject().GetComponent<RectTransform>()->Stretch(L.DescriptionLeft, L.DescriptionPad,
                                                                     L.DescriptionRight, L.DescriptionPad);

    auto* she = banner->AddComponent<ShowHideElement>();
    // With the default sizes the shown top edge lies 40 below the parent's. Hidden, it lies 260
    // above, so the bottom of the 220 high banner is still 40 clear of the edge.
    she->ShownPosition = {0, -L.ShownDrop};
    she->HiddenPosition = {0, L.BannerHeight + L.ShownDrop};
    rect->anchoredPosition = she->HiddenPosition;
    // Only the banner is switched off; the holder that carries the panel stays active.
    banner->SetActive(false);

    panel->Description = MakeRef(description);
    panel->Grad = MakeRef(left);
    panel->GradEnd = MakeRef(right);
    panel->SymbolImage = MakeRef(symbol);
    panel->SHE = MakeRef(she);
    return panel;
}

Orb::ScreenLayout::Entry InfoPanel::LayoutFile() {
    return Orb::ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Lumo
