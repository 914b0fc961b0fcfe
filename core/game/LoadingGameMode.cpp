/*
 * Drives the loading screen from the start of the services to the event that ends loading. A
 * routine moves a target value in steps while Update eases the bar towards it, so the two share
 * only SliderProgress. When the steps are done, the routine either finishes at once or shows the
 * terms panel, whose accept button then finishes instead. Both ways meet in SendLoadingComplete,
 * which lets the event out once.
 */
#include "core/game/LoadingGameMode.h"

#include "core/Assets.h"
#include "core/OrbUtils.h"
#include "core/Persistence.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "items/FUser.h"
#include "services/Analytics.h"
#include "ui/TermsPanel.h"
#include "ui/UILoaderBetween.h"

#include <cmath>

namespace Orb {

std::string LoadingGameMode::GetABTestGroup() {
    return Lumo::Persistence::GetEncrypted<std::string>(ABTestGroupKey, std::string());
}

// A stored group is returned unchanged, so the random pick happens only while none is stored.
std::string LoadingGameMode::EnsureABTestGroup() {
    std::string group = GetABTestGroup();
    if (group.empty()) {
        group = engine::Engine::Current().random().Range(0, 2) == 0 ? "A" : "B";
        Lumo::Persistence::SaveEncrypted(ABTestGroupKey, group);
    }
    return group;
}

// Rounding up lets an easing bar show its end: 0.995 gives 99.5 and so \"100%\", although the
// value is still short of 1.
std::string LoadingGameMode::ProgressLabel(float value) {
    return std::to_string(engine::math::CeilToInt(static_cast<double>(value) * 100.0)) + "%";
}

void LoadingGameMode::Start() {
    if (!TermsPanel) {
        return;
    }
    // One binding for the accept button keeps the order: the panel stores the acceptance first.
    if (TermsPanel->AcceptButton) {
        acceptClick_ = TermsPanel->AcceptButton->onClick.Add([this] {
            if (TermsPanel) {
                TermsPanel->OnAcceptClick();
            }
            OnTermsAccepted();
        });
    }
    if (TermsPanel->TermsButton) {
        termsClick_ = TermsPanel->TermsButton->onClick.Add([this] { OnTermsClick(); });
    }
    if (TermsPanel->PrivacyButton) {
        privacyClick_ = TermsPanel->PrivacyButton->onClick.Add([this] { OnPrivacyClick(); });
    }
}

// The group is settled before the game instance starts up, so code run by that start-up can
// already read it.
void LoadingGameMode::Load() {
    EnsureABTestGroup();
    OrbGameInstance::I()->StartUp();
    // The sprite loader lives for the whole run from here on.
    Lumo::Assets::I()->StartUp();
    StartRoutine(LoadingRoutine());
}

engine::Routine LoadingGameMode::LoadingRoutine() {
    co_await engine::NextFrame();
    // The loop waits after each of its 11 values, 0 to 10: a WaitTime of 2 gives steps of 0.2 s
    // and about 2.2 s in all, before the extra second below.
    const float step = WaitTime / 10.f;
    for (int i = 0; i <= 10; ++i) {
        SliderProgress = static_cast<float>(i) / 10.f;
        if (bWait) {
            co_await engine::WaitForSeconds(step);
        }
    }
    SliderProgress = 1;
    SetLabel("100%");
    if (bWait) {
        co_await engine::WaitForSeconds(1.0);
    }
    // A player with at least one battle is not asked, even if no acceptance is stored.
    const bool bPlayed = OrbGameInstance::GetStat(StatUID::TotalBattles) > 0;
    if (bPlayed || Orb::TermsPanel::IsTermsAccepted()) {
        SendLoadingComplete();
    } else if (TermsPanel) {
        TermsPanel->Show();
    } else {
        // Without a panel to ask with, the game must not stall on the loading screen.
        SendLoadingComplete();
    }
}

void LoadingGameMode::Update() {
    if (!LoadingSlider) {
        return;
    }
    const float dt = engine().time().deltaTime;
    float value = LoadingSlider->value();
    // Moves by a share of the remaining gap: at dt 0.016 that is 0.048 of it. The clamp keeps a
    // long frame from overshooting, as dt 0.5 would give 1.5.
    value += (SliderProgress - value) * engine::math::Clamp(dt * 3.f, 0.f, 1.f);
    LoadingSlider->SetValue(value);
    SetLabel(ProgressLabel(LoadingSlider->value()));
}

void LoadingGameMode::SetLabel(const std::string& text) {
    if (LoadingSliderText) {
        LoadingSliderText->text = text;
    }
}

void LoadingGameMode::OnTermsClick() {
    OrbUtils::OnTermsLinkClick();
}

void LoadingGameMode::OnPrivacyClick() {
    OrbUtils::OnPrivacyLinkClick();
}

void LoadingGameMode::OnTermsAccepted() {
    // Keeps a repeated click from reporting the group to analytics again.
    if (bLoadingCompleteSent) {
        return;
    }
    const std::string group = GetABTestGroup();
    if (!group.empty() && OrbGameInstance::Exist() && OrbGameInstance::I()->Analytics) {
        OrbGameInstance::I()->Analytics->ABTestGroup(group);
    }
    SendLoadingComplete();
}

void LoadingGameMode::SendLoadingComplete() {
    if (bLoadingCompleteSent) {
        return;
    }
    // Set before the cover is shown, so a second call during the covering cannot raise the event
    // twice.
    bLoadingCompleteSent = true;
    if (!Loader) {
        EventOnLoadingComplete.Invoke();
        return;
    }
    // The callback may run after this object is gone, so it holds a checked reference instead of a
    // bare pointer.
    auto self = SelfRef<LoadingGameMode>();
    Loader->Show([self] {
        if (self) {
            self->EventOnLoadingComplete.Invoke();
        }
    });
}

} // namespace Orb
