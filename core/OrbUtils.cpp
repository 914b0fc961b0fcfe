/*
 * Decides whether the player may be asked to rate the game, shows the panel and runs the store
 * review. RateGame applies the rules, then starts a routine that waits for the screen, loads the
 * panel template and instantiates it. The callback given to the panel starts the review request. A
 * session flag and stored preferences hold the state between calls.
 */
#include "core/OrbUtils.h"

#include "core/Configs.h"
#include "core/Persistence.h"
#include "core/Utils.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "items/FUser.h"
#include "ui/UIRateUsPanel.h"

#include <charconv>
#include <memory>
#include <optional>

namespace Orb {

using engine::Log;

void OrbUtils::OnTermsLinkClick() {
    Lumo::Utils::OpenURL(TermsOfServiceUrl, "Terms of Service");
}

void OrbUtils::OnPrivacyLinkClick() {
    Lumo::Utils::OpenURL(PrivacyPolicyUrl, "Privacy Policy");
}

int OrbUtils::VersionNumber(std::string_view VersionText) {
    std::string Digits(VersionText);
    if (const size_t Dot = Digits.find('.'); Dot != std::string::npos) {
        Digits.erase(Dot, 1);
    }
    int Number = 0;
    const char* Begin = Digits.data();
    const char* End = Begin + Digits.size();
    const auto [Ptr, Error] = std::from_chars(Begin, End, Number);
    // Only the first dot is gone, so "1.2.3" becomes "12.3"; from_chars stops at the second dot,
    // Ptr falls short of End and the result is 0.
    if (Digits.empty() || Error != std::errc() || Ptr != End) {
        return 0;
    }
    return Number;
}

bool OrbUtils::CanShowRateUs() {
    if (OrbGameInstance::GetStat(StatUID::TotalBattles) <
        static_cast<float>(Configs::GetRateUsCanBeShownBattles())) {
        return false;
    }
    auto& Prefs = engine().prefs();
    const std::string RateType = Prefs.GetString(RateTypeKey, RateUnsure);
    if (RateType == RateDislike) {
        // Setting the flag makes later RateGame calls return before they evaluate the rules again.
        bRateUsShownThisSession = true;
        return false;
    }
    const engine::DateTime LastShown = Lumo::Persistence::GetTimeFromPersistByKey(LastRateUsShownKey, false);
    // With no stored time LastShown is the zero date-time, so the gap is huge and the check
    // passes. Returning here leaves the session flag clear, so a later battle can ask again.
    if ((engine().clock().LocalNow() - LastShown).TotalHours() < HoursBetweenPrompts) {
        return false;
    }
    if (RateType == RateUnsure) {
        return true;
    }
    // After a "LIKE" the prompt comes back only for a version older than the one it was shown in.
    const int Version = CurrentVersionNumber();
    if (Version >= 1 && Version < Prefs.GetInt(LastRatedVersionKey, 0)) {
        return true;
    }
    bRateUsShownThisSession = true;
    return false;
}

void OrbUtils::RateGame(engine::Transform* Parent, std::function<bool()> Ready) {
    if (!OrbGameInstance::Exist() || bRateUsShownThisSession || !CanShowRateUs()) {
        return;
    }
    // Set before the routine starts, so a second call during the wait or the load cannot open
    // another panel. It stays set even if the routine gives up.
    bRateUsShownThisSession = true;
    Log::Info("Rate Us called");
    StartRoutine(ShowRateUsPanel(Parent, std::move(Ready)));
}

engine::Routine OrbUtils::ShowRateUsPanel(engine::Transform* Parent, std::function<bool()> Ready) {
    // The parent may go away while the template loads.
    const engine::Ref<engine::GameObject> ParentObject =
        Parent ? engine::MakeRef(&Parent->Owner()) : engine::Ref<engine::GameObject>();
    // Not over a screen still arriving (a fade, a count-up); gone with the screen it waited for.
    while (Ready && !Ready()) {
        // Parent may dangle after a wait, so it is only compared with null; ParentObject tells
        // whether the object still exists.
        if (Parent && !ParentObject) {
            co_return;
        }
        co_await engine::NextFrame();
    }
    auto* Loader = engine().GetSystem<engine::AssetLoader>();
    if (!Loader) {
        co_return;
    }
    const auto Handle = Loader->LoadAsync<engine::ObjectTemplate>(RateUsPanelAddress);
    while (!Handle.IsDone()) {
        co_await engine::NextFrame();
    }
    const engine::ObjectTemplate* Template = Handle.Result();
    if (!Template || (Parent && !ParentObject)) {
        Loader->Release(Handle);
        co_return;
    }
    engine::GameObject* Made = Template->Instantiate(engine(), ParentObject.Get());
    UIRateUsPanel* Panel = Made ? Made->GetComponent<UIRateUsPanel>() : nullptr;
    if (!Panel) {
        if (Made) {
            engine::GameObject::Destroy(Made);
        }
        Loader->Release(Handle);
        co_return;
    }
    // From here the panel holds the handle; the failure paths above release it themselves.
    Panel->TemplateHandle = Handle;
    // The callback may run after this component is gone, so it holds a reference it can test
    // instead of a raw pointer.
    const auto Self = SelfRef<OrbUtils>();
    Panel->Init([Self] {
        if (OrbUtils* Utils = Self.Get()) {
            Utils->OnRateUsYes();
        }
    });
}

void OrbUtils::OnRateUsYes() {
    StartRoutine(AskUserForReview());
}

engine::Routine OrbUtils::AskUserForReview() {
    // Shared with the service's callback, which may answer inside the call or on a later frame.
    auto Outcome = std::make_shared<std::optional<engine::ReviewResult>>();
    // The lambda owns a share of Outcome, so a late answer still has somewhere valid to write if
    // this routine has ended.
    engine::Platform::Get().review->RequestReview(
        [Outcome](const engine::ReviewResult& Result) { *Outcome = Result; });
    while (!Outcome->has_value()) {
        co_await engine::NextFrame();
    }
    if (!(*Outcome)->success) {
        Log::Error("In-app review failed: " + (*Outcome)->errorCode);
    }
}

} // namespace Orb
