/*
 * Asks the player whether they like the game and stores the answer in the preferences. Build makes
 * the widgets and hands the two answer buttons to the component; Init then connects them, shows
 * the panel and records that it was shown. Each way out closes the panel and stores its own
 * answer, and yes also runs the caller's callback. When the close has finished, the panel releases
 * its template and destroys itself.
 */
#include "ui/UIRateUsPanel.h"

#include "core/OrbUtils.h"
#include "core/Persistence.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/Locale.h"
#include "ui/ButtonAnimation.h"
#include "ui/PopupFrame.h"
#include "ui/UiText.h"

namespace Orb {

namespace {

using engine::Color;
using ScreenLayout::FPlace;

// The two answers mirror each other about the window's middle, no at 0.27 and yes at 0.73, so
// moving one calls for moving the other.
struct Layout {
    engine::Vec2 Window{880, 680};
    FPlace Question{{0.5f, 0.56f}, {760, 200}};
    float QuestionFont = 48;
    FPlace Yes{{0.73f, 0.17f}, {340, 130}};
    Color YesColour{0.3f, 0.78f, 0.42f, 1};
    FPlace No{{0.27f, 0.17f}, {340, 130}};
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record("RateUs", Size("Window", &L::Window), Field("Question", &L::Question),
                                    Font("QuestionFont", &L::QuestionFont), Field("Yes", &L::Yes),
                                    Colour("YesColour", &L::YesColour), Field("No", &L::No));
}
constexpr const char* kScreen = "RateUs";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

// All three answers share one key, so a later answer replaces the earlier one.
void SetRateType(const char* RateType) {
    engine::Engine::Current().prefs().SetString(OrbUtils::RateTypeKey, RateType);
}

std::string TextOr(const char* Sid, const char* English) {
    return Lumo::LocalizedOr(Sid, English);
}

} // namespace

void UIRateUsPanel::Init(std::function<void()> OnYesClick) {
    // Init can run before Start, so the buttons are connected here too; Bind leaves existing
    // connections alone.
    Bind();
    Show();
    onYes_ = std::move(OnYesClick);
    const std::string& Version = OrbUtils::AppVersion;
    const size_t Dot = Version.find('.');
    const int Number = OrbUtils::VersionNumber(Version);
    // Only a version with something before its first dot and a positive number is recorded. For
    // "12" or ".5" the value already stored stays as it is.
    if (Dot != std::string::npos && Dot > 0 && Number > 0) {
        engine().prefs().SetInt(OrbUtils::LastRatedVersionKey, Number);
    }
    Lumo::Persistence::SaveTimeToPersist(OrbUtils::LastRateUsShownKey, engine().clock().LocalNow(), false);
}

void UIRateUsPanel::Start() {
    Bind();
    Lumo::PopupPanel::Start();
}

void UIRateUsPanel::Bind() {
    const auto Self = SelfRef<UIRateUsPanel>();
    auto Connect = [&Self](engine::Connection& Slot, const engine::Ref<engine::Button>& B,
                           void (UIRateUsPanel::*Handler)()) {
        engine::Button* Target = B.Get();
        // Bind runs from both Init and Start. Without the Connected test a tap would run its
        // handler twice; a button that is not set is skipped.
        if (Target && !Slot.Connected()) {
            Slot = Target->onClick.Add([Self, Handler] {
                if (UIRateUsPanel* Receiver = Self.Get()) {
                    (Receiver->*Handler)();
                }
            });
        }
    };
    Connect(yesClick_, YesButton, &UIRateUsPanel::OnYesClick);
    Connect(noClick_, NoButton, &UIRateUsPanel::OnNoClick);
    BindCloseButton();
}

void UIRateUsPanel::OnNoClick() {
    Close();
    SetRateType(OrbUtils::RateDislike);
}

// Reached through OnCloseButtonClick. Leaving without a choice is stored as unsure, apart from a
// dislike.
void UIRateUsPanel::OnCloseClick() {
    Close();
    SetRateType(OrbUtils::RateUnsure);
}

void UIRateUsPanel::OnYesClick() {
    Close();
    SetRateType(OrbUtils::RateLike);
    // The panel is gone by the end of the frame; the callback outlives it.
    if (const auto Callback = onYes_) {
        Callback();
    }
}

void UIRateUsPanel::OnCloseFinish() {
    Lumo::PopupPanel::OnCloseFinish();
    // A panel built without the loader has no valid handle and skips the release. Clearing the
    // handle afterwards keeps the same template from being released twice.
    if (auto* Loader = engine().GetSystem<engine::AssetLoader>(); Loader && TemplateHandle.IsValid()) {
        Loader->Release(TemplateHandle);
    }
    TemplateHandle = {};
    engine::GameObject::Destroy(&gameObject());
}

engine::GameObject* UIRateUsPanel::Build(engine::Engine& /*Engine*/, engine::GameObject* Parent) {
    using namespace engine;
    const Layout& L = Lay();
    Lumo::PopupFrame Frame = Lumo::BuildPopupFrame(Parent, "RateUsPanel", L.Window,
                                                   TextOr("SID_RATE_US_TITLE", "ENJOYING THE GAME?"));
    Text* Question =
        CreateText("Question", Frame.Window,
                   TextOr("SID_RATE_US_QUESTION", "Tell us how you like Orb Arena!"), L.QuestionFont);
    ScreenLayout::Place(Question->gameObject(), L.Question);

    auto* Panel = Frame.Root->AddComponent<UIRateUsPanel>();
    Lumo::WirePopup(*Panel, Frame);
    Button* Yes =
        CreateButton("YesButton", Frame.Window, TextOr("SID_RATE_US_YES", "I LOVE IT"), L.Yes.At, L.Yes.Size);
    Yes->gameObject().GetComponent<Image>()->color = L.YesColour;
    Button* No =
        CreateButton("NoButton", Frame.Window, TextOr("SID_RATE_US_NO", "NOT REALLY"), L.No.At, L.No.Size);
    for (Button* B : {Yes, No}) {
        B->gameObject().AddComponent<Lumo::ButtonAnimation>();
    }
    // Bind reads these references, so they must be set before Init or Start runs; otherwise the
    // buttons would stay unconnected.
    Panel->YesButton = MakeRef(Yes);
    Panel->NoButton = MakeRef(No);
    Frame.Root->SetActive(true); // the loader shows it through Init
    return Frame.Root;
}

// Makes Build the factory for the panel's address, so this has to run before the panel is
// requested by that address.
void UIRateUsPanel::RegisterTemplate(engine::AssetLoader& Loader) {
    Loader.RegisterTemplate(OrbUtils::RateUsPanelAddress, &UIRateUsPanel::Build);
}

ScreenLayout::Entry UIRateUsPanel::LayoutFile() {
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
