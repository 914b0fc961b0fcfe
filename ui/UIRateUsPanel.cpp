#include "ui/UIRateUsPanel.h"

#include "core/OrbUtils.h"
#include "core/Persistence.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/Locale.h"

namespace Orb {

namespace {

void SetRateType(const char* RateType) {
    engine::Engine::Current().prefs().SetString(OrbUtils::RateTypeKey, RateType);
}

} // namespace

void UIRateUsPanel::Init(std::function<void()> OnYesClick) {
    Bind();
    Show();
    onYes_ = std::move(OnYesClick);
    const std::string& Version = OrbUtils::AppVersion;
    const size_t Dot = Version.find('.');
    const int Number = OrbUtils::VersionNumber(Version);
    if (Dot != std::string::npos && Dot > 0 && Number > 0) {
        engine().prefs().SetInt(OrbUtils::LastRatedVersionKey, Number);
    }
    Lumo::Persistence::SaveTimeToPersist(OrbUtils::LastRateUsShownKey, engine().clock().LocalNow(), false);
}

void UIRateUsPanel::Start() {
    Bind();
}

void UIRateUsPanel::Bind() {
    const auto Self = SelfRef<UIRateUsPanel>();
    auto Connect = [&Self](engine::Connection& Slot, const engine::Ref<engine::Button>& B,
                           void (UIRateUsPanel::*Handler)()) {
        engine::Button* Target = B.Get();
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
    Connect(closeClick_, CloseButton, &UIRateUsPanel::OnCloseClick);
}

void UIRateUsPanel::Show() {
    gameObject().SetActive(true);
    const bool bWasShowing = IsShowingAnim;
    Lumo::Panel::Show();
    // Nothing animates the show: it is over at once.
    if (!bWasShowing && IsShowingAnim) {
        OnShowFinish();
    }
}

void UIRateUsPanel::Close() {
    const bool bWasClosing = IsClosingAnim;
    Lumo::Panel::Close();
    if (!bWasClosing && IsClosingAnim) {
        OnCloseFinish();
    }
}

void UIRateUsPanel::OnNoClick() {
    Close();
    SetRateType(OrbUtils::RateDislike);
}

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
    Lumo::Panel::OnCloseFinish();
    if (auto* Loader = engine().GetSystem<engine::AssetLoader>(); Loader && TemplateHandle.IsValid()) {
        Loader->Release(TemplateHandle);
    }
    TemplateHandle = {};
    engine::GameObject::Destroy(&gameObject());
}

engine::GameObject* UIRateUsPanel::Build(engine::Engine& /*Engine*/, engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("RateUsPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    CreateImage("Dim", Root, Color{0, 0, 0, 0.6f});

    Image* Window = CreateImage("Window", Root, Color{0.15f, 0.17f, 0.25f, 1});
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {860, 640});
    GameObject* Box = &Window->gameObject();

    Text* Title = CreateText("Title", Box, Lumo::Locale::GetText("SID_RATE_US_TITLE"), 60);
    Title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.8f}, {760, 120});
    Title->bold = true;
    Text* Question = CreateText("Question", Box, Lumo::Locale::GetText("SID_RATE_US_QUESTION"), 44);
    Question->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.55f}, {760, 160});

    auto* Panel = Root->AddComponent<UIRateUsPanel>();
    Panel->YesButton = MakeRef(
        CreateButton("YesButton", Box, Lumo::Locale::GetText("SID_RATE_US_YES"), {0.72f, 0.2f}, {320, 130}));
    Panel->NoButton = MakeRef(
        CreateButton("NoButton", Box, Lumo::Locale::GetText("SID_RATE_US_NO"), {0.28f, 0.2f}, {320, 130}));
    Panel->CloseButton = MakeRef(CreateButton("CloseButton", Box, "X", {0.94f, 0.92f}, {90, 90}));
    return Root;
}

void UIRateUsPanel::RegisterTemplate(engine::AssetLoader& Loader) {
    Loader.RegisterTemplate(OrbUtils::RateUsPanelAddress, &UIRateUsPanel::Build);
}

} // namespace Orb
