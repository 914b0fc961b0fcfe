/*
 * Drives the scroll of an icon strip through tweens on its anchored y. Spin runs FastSpin one or
 * more times, then FinalSpin, and both end in Land, which fixes the exact position and calls the
 * completion callback. The tweens capture this and are registered on RT, so Stop can kill them
 * there; OnDestroy relies on that.
 */
#include "ui/UIRoulette.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Orb {

namespace {
// The fast sets scroll down to this y, just short of the first cell.
constexpr float kFastSpinEnd = 4;
// The bounce landing: short by this much, then past by kBounceOver, then home.
constexpr float kBounceShort = 40;
constexpr float kBounceOver = 10;
constexpr float kBounceStep = 0.05f;
} // namespace

void UIRoulette::Spin(std::function<void()> OnComplete) {
    // A spin that is still running is killed before the new callback is stored, so the old tweens
    // cannot complete into it.
    Stop();
    OnSpinCompleteCallback = std::move(OnComplete);
    bSpinning = true;
    FastSpinSet = 0;
    FastSpin();
}

void UIRoulette::Stop() {
    if (RT) {
        engine::tween::Kill(RT.Get());
    }
    bSpinning = false;
}

void UIRoulette::OnDestroy() {
    Stop();
}

float UIRoulette::GetY() const {
    return RT ? RT->anchoredPosition.y : 0.f;
}

void UIRoulette::SetY(float Y) {
    if (RT) {
        RT->anchoredPosition.y = Y;
    }
}

void UIRoulette::FastSpin() {
    // Without a strip there is nothing to animate, but the caller still gets its callback, within
    // the call to Spin.
    if (!RT) {
        Land();
        return;
    }
    // Each set jumps back to the top and runs down at constant speed: with the defaults from 1000
    // to 4 in half a second, about five cells of 200.
    SetY(StartPos);
    engine::tween::To([this] { return GetY(); }, [this](const float& Y) { SetY(Y); }, kFastSpinEnd,
                      FastSpinTime, RT)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            ++FastSpinSet;
            if (FastSpinSet < FastSpinSets) {
                FastSpin();
            } else {
                FinalSpin();
            }
        });
}

void UIRoulette::FinalSpin() {
    // -1 picks the bounce and 0 upwards indexes RotationEases, so the three default easings and
    // the bounce make four choices.
    const int Choice = LookRandom.Range(-1, static_cast<int>(RotationEases.size()));
    const float Home = LandingY();
    auto Getter = [this] { return GetY(); };
    auto Setter = [this](const float& Y) { SetY(Y); };
    if (Choice < 0) {
        // With FinishIndex 1 Home is 200: the strip runs to 160, overshoots to 210 and settles at
        // 200, taking 0.5 + 0.05 + 0.05 seconds with the default time.
        engine::tween::NewSequence(RT)
            .Append(engine::tween::To(Getter, Setter, Home - kBounceShort, SpinTimeSec, RT)
                        .SetEase(engine::Ease::Linear))
            .Append(engine::tween::To(Getter, Setter, Home + kBounceOver, kBounceStep, RT)
                        .SetEase(engine::Ease::Linear))
            .Append(engine::tween::To(Getter, Setter, Home, kBounceStep, RT).SetEase(engine::Ease::Linear))
            .AppendCallback([this] { Land(); });
        return;
    }
    const float Time = SpinTimeSec + LookRandom.Range(0.3f, 0.5f);
    engine::tween::To(Getter, Setter, Home, Time, RT)
        .SetEase(RotationEases[static_cast<size_t>(Choice)])
        .OnComplete([this] { Land(); });
}

void UIRoulette::Land() {
    SetY(LandingY());
    bSpinning = false;
    // The callback is moved out and the member emptied before the call, so a callback that starts
    // another Spin can store a new one without it being wiped afterwards.
    if (auto Callback = std::move(OnSpinCompleteCallback)) {
        OnSpinCompleteCallback = nullptr;
        Callback();
    }
}

} // namespace Orb
