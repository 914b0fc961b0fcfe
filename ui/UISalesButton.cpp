/*
 * Runs the lobby button that shows one active sale at a time, cycles through the others and opens
 * a sale on a tap or as a pop-up. Attach adds the widgets to an existing button object; Init then
 * stores the SaleController and listens for its recalculated list. OnCalculated hides or shows the
 * button and Draw paints the current sale, while Tick wakes about once a second to drop an ended
 * sale, step on or redraw the countdown. The list stays in the controller; this class keeps only
 * index_, which has to be fitted to the list's present size.
 */
#include "ui/UISalesButton.h"

#include "core/Configs.h"
#include "core/Persistence.h"
#include "core/SavedKeys.h"
#include "core/TimerFormat.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "meta/SaleController.h"
#include "services/AdsManager.h"
#include "ui/RewardItemView.h"
#include "ui/UiFade.h"

#include <algorithm>

namespace Orb {

namespace {

struct Layout {
    float timerHeight = 38;
    float timerBelow = 8;
    float timerFont = 24;
    float dotSize = 14;
    float dotGap = 8;
    engine::Color dot{0.6f, 0.62f, 0.75f, 1};
    engine::Color dotCurrent{1, 0.75f, 0.2f, 1};
    engine::Color timerBack{0.05f, 0.05f, 0.1f, 0.75f};
};
constexpr Layout kLayout{};

} // namespace

std::string UISalesButton::SaleSprite(const Lumo::FSaleData& Sale) {
    if (SaleController::IsAdsFreeSale(Sale)) {
        return "art/lobby/NoAds.svg";
    }
    // Every authored offer has its picture (drawn by scripts/art/sales.py from its contents).
    return std::string(IconPrefix) + Sale.UID + ".svg";
}

UISalesButton* UISalesButton::Attach(engine::GameObject& Entry) {
    using namespace engine;
    const Layout& L = kLayout;
    auto* B = Entry.AddComponent<UISalesButton>();
    if (GameObject* IconObject = Entry.transform().Find("Icon")) {
        B->Icon = MakeRef(IconObject->GetComponent<Image>());
    }
    Image* Back = CreateImage("TimerBack", &Entry, L.timerBack);
    Back->raycastTarget = false;
    auto* R = Back->gameObject().GetComponent<RectTransform>();
    // Anchored to the button's bottom edge with the pivot on top, the strip hangs outside the
    // button, from 8 to 46 below it, and is as wide as the button.
    R->anchorMin = {0, 0};
    R->anchorMax = {1, 0};
    R->pivot = {0.5f, 1};
    R->sizeDelta = {0, L.timerHeight};
    R->anchoredPosition = {0, -L.timerBelow};
    Text* Timer = CreateText("Timer", &Back->gameObject(), "", L.timerFont);
    Timer->bold = true;
    Timer->wrap = false;
    Timer->raycastTarget = false;
    B->TimerText = MakeRef(Timer);
    B->TimerBack = MakeRef(&Back->gameObject());
    GameObject* Dots = CreateUiObject("Dots", &Entry);
    auto* DR = Dots->GetComponent<RectTransform>();
    DR->Place({0.5f, 1}, {120, L.dotSize}, {0, L.dotGap});
    DR->pivot = {0.5f, 0};
    B->Dots = MakeRef(Dots);
    return B;
}

void UISalesButton::Init(SaleController& Sales) {
    sales_ = Sales.SelfRef<SaleController>();
    calculated_ =
        Sales.SalesCalculatedEvent.Add([this](const std::vector<Lumo::FSaleData>& L) { OnCalculated(L); });
    // The list may have been calculated before this subscription, so the present one is applied by
    // hand. sales_ has to be set by then, because Draw reads the sale through it.
    OnCalculated(Sales.ActiveSales);
}

// The button hides while no offer runs, which ends its routines; it ticks again whenever it shows.
void UISalesButton::OnEnable() {
    StartRoutine(Tick());
}

const Lumo::FSaleData* UISalesButton::Current() const {
    const SaleController* S = sales_.Get();
    if (!S || S->ActiveSales.empty()) {
        return nullptr;
    }
    // The index is clamped because the list can shrink between two calls: index 4 in a list of
    // three gives the last sale. The pointer leads into ActiveSales, so it must not be kept across
    // anything that changes that list.
    return &S->ActiveSales[std::min(index_, S->ActiveSales.size() - 1)];
}

void UISalesButton::OnCalculated(const std::vector<Lumo::FSaleData>& List) {
    // The button is switched on before PopUpLater starts below, since routines end while it is
    // hidden.
    gameObject().SetActive(!List.empty());
    if (List.empty()) {
        if (bFirst) {
            engine::Log::Info("SaleData is NULL");
        }
        index_ = 0;
        return;
    }
    // bFirst stays set through empty lists, so the pop-up is scheduled once, by the first list
    // that holds an offer.
    if (bFirst) {
        bFirst = false;
        index_ = 0;
        StartRoutine(PopUpLater());
    } else if (index_ >= List.size()) {
        index_ = 0;
    }
    Draw();
}

void UISalesButton::Step(int Direction) {
    SaleController* S = sales_.Get();
    if (!S || S->ActiveSales.empty()) {
        return;
    }
    const int N = static_cast<int>(S->ActiveSales.size());
    // Adding N before the second remainder keeps the index from going negative: with three sales,
    // a step of -1 from 0 gives (-1 + 3) % 3 = 2, and a step of 1 from 2 gives 0.
    index_ = static_cast<size_t>(((static_cast<int>(index_) + Direction) % N + N) % N);
    // A copy, because RemoveSaleFromActive works on the very list this element sits in.
    const Lumo::FSaleData Now = S->ActiveSales[index_];
    if (!SaleController::IsAdsFreeSale(Now) && !S->IsNotFinished(Now)) {
        engine::Log::Info("Timer for this Sale elapsed", Now.UID);
        S->RemoveSaleFromActive(Now);
        return;
    }
    sinceCycle_ = 0;
    Draw();
    if (Icon && Lumo::HasTweenRunner(engine())) {
        engine::Transform& T = Icon->transform();
        // A punch still running is killed and the scale set back to 1 first; otherwise quick steps
        // would start from a half-finished scale and the icon could stay at a wrong size.
        engine::tween::Kill(T);
        T.SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(T, {-0.9f * 0.2f, -0.9f * 0.2f, 0}, 0.4f, 3, 1).SetUnscaled();
    }
}

void UISalesButton::Draw() {
    using namespace engine;
    const Lumo::FSaleData* Sale = Current();
    if (!Sale) {
        return;
    }
    if (Icon) {
        Icon->sprite = SaleSprite(*Sale);
    }
    if (TimerText) {
        // A sale without a positive Duration has no countdown, so its timer strip is hidden.
        const bool bTimed = Sale->Duration > 0 && sales_;
        if (TimerBack) {
            TimerBack->SetActive(bTimed);
        }
        if (bTimed) {
            TimerText->text = Lumo::TimerFormat::ShortTime(std::max(0.0, sales_->GetSecondsLeft(*Sale)));
        }
    }
    if (Dots) {
        // The dots are made anew on each Draw. Going from the last child down keeps the remaining
        // indexes valid even if a child leaves the list as it is destroyed.
        for (int I = static_cast<int>(Dots->transform().ChildCount()) - 1; I >= 0; --I) {
            GameObject::Destroy(Dots->transform().GetChild(static_cast<size_t>(I)));
        }
        const size_t N = sales_ ? sales_->ActiveSales.size() : 0;
        Dots->SetActive(N > 1);
        // Three dots take 3 * 22 - 8 = 58, so their centres lie at -22, 0 and 22 around the
        // middle. The loop below does not run for fewer than two sales.
        const float Width = static_cast<float>(N) * (kLayout.dotSize + kLayout.dotGap) - kLayout.dotGap;
        for (size_t I = 0; N > 1 && I < N; ++I) {
            Image* D = CreateImage("Dot", Dots.Get(), I == index_ ? kLayout.dotCurrent : kLayout.dot);
            D->raycastTarget = false;
            D->gameObject().GetComponent<RectTransform>()->Place(
                {0.5f, 0.5f}, {kLayout.dotSize, kLayout.dotSize},
                {-Width * 0.5f + kLayout.dotSize * 0.5f +
                     static_cast<float>(I) * (kLayout.dotSize + kLayout.dotGap),
                 0});
        }
    }
}

engine::Routine UISalesButton::Tick() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(1.0);
        SaleController* S = sales_.Get();
        const Lumo::FSaleData* Sale = Current();
        if (!S || !Sale) {
            continue;
        }
        if (Sale->Duration > 0 && S->GetSecondsLeft(*Sale) < 0) {
            const Lumo::FSaleData Ended = *Sale;
            S->RemoveSaleFromActive(Ended);
            continue;
        }
        sinceCycle_ += 1;
        // Step redraws by itself and resets sinceCycle_, so each tick ends in either a step or a
        // plain redraw. With a single sale there is nothing to cycle to, and only the countdown
        // moves.
        if (S->ActiveSales.size() >= 2 && sinceCycle_ >= CycleSeconds) {
            Step(1);
        } else {
            Draw();
        }
    }
}

void UISalesButton::OnClick() {
    const Lumo::FSaleData* Sale = Current();
    if (!Sale || !OpenSale || !sales_) {
        return;
    }
    const Lumo::FSaleData Copy = *Sale;
    OpenSale(Copy, sales_->GetSecondsLeft(Copy), static_cast<int>(sales_->ActiveSales.size()));
}

engine::Routine UISalesButton::PopUpLater() {
    co_await engine::WaitForSecondsRealtime(1.0);
    ShowPopUpIfNeeded();
}

bool UISalesButton::ShowPopUpIfNeeded() {
    SaleController* S = sales_.Get();
    if (!S || S->ActiveSales.empty() || !OpenSale) {
        return false;
    }
    // An unset IsLobbyIdle counts as idle, so the pop-up does not depend on that callback being
    // supplied.
    const bool bIdle = !IsLobbyIdle || IsLobbyIdle();
    AdsManager* Ads = OrbGameInstance::Exist() ? OrbGameInstance::I()->Ads.Get() : nullptr;
    // Enough dismissed interstitials put the ads-free offer ahead of the regular pop-up. The
    // counter is cleared both in memory and in the prefs, and this branch returns in either case,
    // so the cooldown below is not looked at in the same call.
    if (Ads && Ads->IntersDismissedAmount >= Ads->IntersToWatchBeforePopupSale) {
        Ads->IntersDismissedAmount = 0;
        engine().prefs().SetInt(Lumo::SavedKeys::InterstitialsDismissed, 0);
        const auto It =
            std::find_if(S->ActiveSales.begin(), S->ActiveSales.end(), SaleController::IsAdsFreeSale);
        if (bIdle && It != S->ActiveSales.end()) {
            const Lumo::FSaleData AdsFree = *It;
            OpenSale(AdsFree, 0, static_cast<int>(S->ActiveSales.size()));
            return true;
        }
        return false;
    }
    const engine::DateTime Last =
        Lumo::Persistence::GetTimeFromPersistByKey(Lumo::SavedKeys::LastSalePopupShown, true);
    const engine::DateTime Now = engine().clock().LocalNow();
    const double Minutes = (Now - Last).TotalMinutes();
    // A time in the future (the clock was set back) counts as long ago.
    if ((Minutes > Configs::GetSalesPopupsCooldown() || Minutes < 0) && bIdle) {
        const auto It =
            std::find_if(S->ActiveSales.begin(), S->ActiveSales.end(),
                         [](const Lumo::FSaleData& D) { return !SaleController::IsAdsFreeSale(D); });
        if (It != S->ActiveSales.end()) {
            // The button is moved to the offer about to open, so that it shows the same sale as
            // the panel. The time is saved before OpenSale, which starts the cooldown only when a
            // regular offer is really shown.
            index_ = static_cast<size_t>(It - S->ActiveSales.begin());
            Draw();
            Lumo::Persistence::SaveTimeToPersist(Lumo::SavedKeys::LastSalePopupShown, Now, true);
            const Lumo::FSaleData Regular = *It;
            OpenSale(Regular, S->GetSecondsLeft(Regular), static_cast<int>(S->ActiveSales.size()));
            return true;
        }
    }
    engine::Log::Info("Sales Panel Popup: not yet");
    return false;
}

void UISalesButton::OnDestroy() {
    calculated_.Disconnect();
    // The punch tween works on the icon's transform, so it is stopped here and does not run on
    // after the button is gone.
    if (Icon && Lumo::HasTweenRunner(engine())) {
        engine::tween::Kill(Icon->transform());
    }
}

} // namespace Orb
