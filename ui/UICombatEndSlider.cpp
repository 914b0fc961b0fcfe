#include "ui/UICombatEndSlider.h"

#include "core/CombatSettingsSO.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "services/Audio.h"

#include <algorithm>
#include <cmath>

namespace Orb {

namespace ItemUID = Lumo::ItemUID;

int UICombatEndSlider::PercentPerSpawnFor(float Perfomance, int RatingTotal) {
    if (RatingTotal <= 0) {
        return 8;
    }
    const float Step = std::clamp(100.f * Perfomance / static_cast<float>(RatingTotal), 2.f, 100.f);
    return std::min(engine::math::FloorToInt(Step), 8);
}

int UICombatEndSlider::RatingPerSpawnFor(int Percent, float Perfomance, int RatingTotal) {
    if (Perfomance <= 0) {
        return 1;
    }
    const float Per = static_cast<float>(Percent) / (100.f * Perfomance) * static_cast<float>(RatingTotal);
    return std::max(engine::math::FloorToInt(Per), 1);
}

int UICombatEndSlider::WealthPerStarFor(int WealthTotal, float MinForWealth, int Percent) {
    if (Percent <= 0) {
        return WealthTotal;
    }
    const int Stars = engine::math::CeilToInt((1.f - MinForWealth) / (static_cast<float>(Percent) * 0.01f));
    return Stars > 0 ? WealthTotal / Stars : WealthTotal;
}

void UICombatEndSlider::Init(float Perfomance, std::optional<std::vector<std::string>> Achievements,
                             float MinForWealth, std::function<void(float)> OnComplete) {
    PerfPercent = std::clamp(std::isfinite(Perfomance) ? Perfomance : 0.f, 0.f, 1.f);
    Achieves = std::move(Achievements);
    MinPerfomanceForWealth = MinForWealth;
    OnSliderCompleteEvent = std::move(OnComplete);
    RatingAmountTotal = WealthAmountTotal = BonusRating = BonusWealth = 0;
    RatingPerAchieve = WealthPerAchieve = 0;
    RatingNow = WealthNow = CurrentSpawnsNumber = 0;
    bRunning = bRunDone = bComplete = bDoubled = bSkipped = bStopped = bSpinPlayed = false;
    elapsed_ = value_ = 0;
    DropFlyers();
    Draw();
}

void UICombatEndSlider::SetWonResource(const Lumo::Item& Won) {
    const int Achievements = Achieves ? static_cast<int>(Achieves->size()) : 0;
    const int PerAchieve = Achievements > 0 ? Won.MaxAmount / Achievements : 0;
    if (Won.UID == ItemUID::RATING) {
        BonusRating = Won.MaxAmount;
        RatingAmountTotal = Won.Amount - Won.MaxAmount;
        RatingPerAchieve = PerAchieve;
    } else if (Won.UID == ItemUID::SOFT || Won.UID == ItemUID::HARD) {
        BonusWealth = Won.MaxAmount;
        WealthAmountTotal = Won.Amount - Won.MaxAmount;
        WealthPerAchieve = PerAchieve;
    }
}

void UICombatEndSlider::OnRewardsSet(const CombatSettingsSO* Settings) {
    PercentPerSpawn = PercentPerSpawnFor(PerfPercent, RatingAmountTotal);
    RatingAmountPerSpawn = RatingPerSpawnFor(PercentPerSpawn, PerfPercent, RatingAmountTotal);
    WealthPerStar = WealthPerStarFor(WealthAmountTotal, MinPerfomanceForWealth, PercentPerSpawn);
    bRunning = true;

    const Lumo::Item* Wealth = nullptr;
    if (Settings) {
        for (const Lumo::Item& T : Settings->CombatReward) {
            if (T.Type == Lumo::ItemType::Resource && T.UID != ItemUID::RATING) {
                Wealth = &T;
                break;
            }
        }
    }
    if (Wealth && Wealth->UID == ItemUID::HARD) {
        WealthType = std::string(ItemUID::HARD);
    }
    const std::string Icon = "art/resources/" + WealthType + ".svg";
    if (WealthIcon) {
        WealthIcon->sprite = Icon;
    }
    if (WealthOnSliderImage) {
        WealthOnSliderImage->sprite = Icon;
    }
    const float At = std::clamp(MinPerfomanceForWealth, 0.f, 1.f);
    const bool bMarker = Wealth != nullptr;
    if (ThresholdMarker) {
        ThresholdMarker->SetActive(bMarker);
        if (auto* R = ThresholdMarker->GetComponent<engine::RectTransform>()) {
            R->anchorMin.x = R->anchorMax.x = At;
        }
    }
    const int Min = Wealth ? Wealth->Amount : 0;
    const int Max = Wealth ? Wealth->MaxAmount : 0;
    const int Threshold =
        engine::math::RoundToEven(static_cast<float>(Min) + static_cast<float>(Max - Min) * At);
    if (ThresholdLabel) {
        ThresholdLabel->text = std::to_string(Threshold);
    }
    const bool bMore = bMarker && (1.f - At) * Width > 100.f;
    if (HalfLabel) {
        HalfLabel->gameObject().SetActive(bMore);
        HalfLabel->text = std::to_string((Threshold + Max) / 2);
        if (auto* R = HalfLabel->gameObject().GetComponent<engine::RectTransform>()) {
            R->anchorMin.x = R->anchorMax.x = (At + 1.f) / 2.f;
        }
    }
    if (MaxLabel) {
        MaxLabel->gameObject().SetActive(bMore);
        MaxLabel->text = std::to_string(Max);
    }
    Draw();
}

void UICombatEndSlider::Update() {
    if (bStopped) {
        return;
    }
    const float Dt = engine().time().deltaTime;
    if (bRunning && !bRunDone) {
        RunSlider(Dt);
    }
    StepFlyers(Dt);
    StepPunches(Dt);
    // The totals are shown once the last star of the run has landed.
    if (bRunDone && !bComplete && FlyingCount() == 0) {
        Complete();
    }
}

void UICombatEndSlider::RunSlider(float Dt) {
    elapsed_ += Dt;
    if (!bSpinPlayed && elapsed_ >= StartDelay) {
        bSpinPlayed = true;
        Lumo::Audio::PlaySound("Spin");
    }
    const float Duration = PerfPercent * SecondsPerUnit;
    const float T = Duration > 0 ? std::clamp((elapsed_ - StartDelay) / Duration, 0.f, 1.f)
                                 : (elapsed_ >= StartDelay ? 1.f : 0.f);
    value_ = PerfPercent * (1.f - (1.f - T) * (1.f - T)); // ease out quad
    SpawnSteps(true);
    Draw();
    if (T >= 1.f && elapsed_ >= StartDelay) {
        bRunDone = true;
        bRunning = false;
        value_ = PerfPercent;
    }
}

void UICombatEndSlider::SpawnSteps(bool bFly) {
    // Every PercentPerSpawn percent a star (and above the threshold a coin) leaves the slider's tip.
    const std::optional<engine::Vec2> Tip = bFly ? SliderTip() : std::nullopt;
    while (PercentPerSpawn > 0 &&
           (CurrentSpawnsNumber + 1) * PercentPerSpawn <= engine::math::RoundToEven(value_ * 100.f)) {
        ++CurrentSpawnsNumber;
        Launch(true, RatingAmountPerSpawn, Tip);
        if (static_cast<float>(CurrentSpawnsNumber * PercentPerSpawn) >= MinPerfomanceForWealth * 100.f) {
            Launch(false, WealthPerStar, Tip);
        }
    }
}

void UICombatEndSlider::Complete() {
    bComplete = true;
    bRunning = false;
    bRunDone = true;
    value_ = PerfPercent;
    RatingNow = RatingAmountTotal;
    WealthNow = WealthAmountTotal;
    if (Achieves) {
        RatingAmountTotal += BonusRating;
        WealthAmountTotal += BonusWealth;
    }
    Draw();
    if (OnSliderCompleteEvent) {
        OnSliderCompleteEvent(PerfPercent);
    }
}

void UICombatEndSlider::Skip() {
    if (bStopped) {
        return;
    }
    bSkipped = true;
    for (Flyer& F : stars_) {
        Land(true, F);
    }
    for (Flyer& F : coins_) {
        Land(false, F);
    }
    if (bRunning && !bRunDone) {
        // The rest of the run at once: what would still have flown lands now.
        elapsed_ = StartDelay + PerfPercent * SecondsPerUnit;
        bSpinPlayed = true;
        value_ = PerfPercent;
        SpawnSteps(false);
        bRunDone = true;
        bRunning = false;
    }
    if (bRunDone && !bComplete) {
        Complete();
    }
    Draw();
}

void UICombatEndSlider::AddAchieveReward(engine::GameObject* From) {
    const std::optional<engine::Vec2> Start = LayerPoint(From);
    Launch(true, RatingPerAchieve, Start);
    Launch(false, WealthPerAchieve, Start);
}

int UICombatEndSlider::FlyingCount() const {
    int N = 0;
    for (const Flyer& F : stars_) {
        N += F.bActive;
    }
    for (const Flyer& F : coins_) {
        N += F.bActive;
    }
    return N;
}

void UICombatEndSlider::Launch(bool bRating, int Amount, std::optional<engine::Vec2> From) {
    if (Amount <= 0) {
        return; // nothing won (below the wealth threshold, no bonus share): nothing flies
    }
    std::vector<Flyer>& Queue = bRating ? stars_ : coins_;
    Flyer* F = nullptr;
    for (Flyer& Candidate : Queue) {
        if (!Candidate.bActive && Candidate.Object) {
            F = &Candidate;
            break;
        }
    }
    if (!F && FlyParent && !bSkipped) {
        engine::GameObject* Made =
            engine::CreateUiObject(bRating ? "FlyingStar" : "FlyingCoin", FlyParent.Get());
        auto* Picture = Made->AddComponent<engine::Image>();
        Picture->preserveAspect = true;
        Picture->raycastTarget = false;
        Queue.push_back(Flyer{engine::MakeRef(Made)});
        F = &Queue.back();
    }
    if (!F || bSkipped) {
        Flyer Instant;
        Instant.Amount = Amount;
        Instant.bActive = true;
        Land(bRating, Instant);
        return;
    }
    F->bActive = true;
    F->Amount = Amount;
    F->T = 0;
    const engine::GameObject* Dest = bRating ? RatingDest.Get() : WealthDest.Get();
    F->From = From.value_or(engine::Vec2{});
    F->To = LayerPoint(Dest).value_or(F->From);
    // Up and over: the arc's top sits above the higher end, a little towards the start.
    const engine::Vec2 Mid = (F->From + F->To) * 0.5f;
    const float Lift = ResPathDistortion * (bRating ? 1.f : 0.8f);
    F->Control = engine::Vec2{Mid.x + (F->From.x - F->To.x) * 0.25f, std::max(F->From.y, F->To.y) + Lift};
    engine::GameObject& Shown = *F->Object;
    Shown.SetActive(true);
    if (auto* Picture = Shown.GetComponent<engine::Image>()) {
        Picture->sprite = bRating ? StarSprite : "art/resources/" + WealthType + ".svg";
        Picture->color = engine::Color::White();
    }
    if (auto* R = Shown.GetComponent<engine::RectTransform>()) {
        R->Place({0, 0}, {FlyerSize, FlyerSize}, F->From);
        R->pivot = {0.5f, 0.5f};
    }
    Shown.transform().SetLocalScale({0.6f, 0.6f, 1});
    Shown.transform().SetLocalEulerAngles({0, 0, 0});
}

void UICombatEndSlider::Land(bool bRating, Flyer& F) {
    if (!F.bActive) {
        return;
    }
    F.bActive = false;
    if (F.Object) {
        F.Object->SetActive(false);
    }
    int& Now = bRating ? RatingNow : WealthNow;
    const int Before = Now;
    Now = std::min(Now + F.Amount, bRating ? RatingAmountTotal : WealthAmountTotal);
    (bRating ? ratingPunch_ : wealthPunch_) = Punch{bRating ? RatingDest : WealthDest, PunchSeconds};
    AddGain(bRating, Now - Before);
    Draw();
}

void UICombatEndSlider::StepFlyers(float Dt) {
    for (const bool bRating : {true, false}) {
        for (Flyer& F : bRating ? stars_ : coins_) {
            if (!F.bActive) {
                continue;
            }
            F.T += Dt / FlySeconds;
            if (F.T >= 1.f || !F.Object) {
                Land(bRating, F);
                continue;
            }
            const float E = engine::Evaluate(engine::Ease::InOutQuad, F.T);
            const float U = 1.f - E;
            const engine::Vec2 At = F.From * (U * U) + F.Control * (2.f * U * E) + F.To * (E * E);
            if (auto* R = F.Object->GetComponent<engine::RectTransform>()) {
                R->anchoredPosition = At;
            }
            // Pops out of the slider, shrinks into the counter; stars spin on the way.
            const float Size = F.T < 0.2f ? 0.6f + 2.5f * F.T : 1.1f - 0.45f * (F.T - 0.2f) / 0.8f;
            F.Object->transform().SetLocalScale({Size, Size, 1});
            if (bRating) {
                F.Object->transform().SetLocalEulerAngles({0, 0, -360.f * E});
            }
        }
    }
}

void UICombatEndSlider::StepPunches(float Dt) {
    if (ratingGain_.Left > 0 || wealthGain_.Left > 0) {
        ratingGain_.Left = std::max(ratingGain_.Left - Dt, 0.f);
        wealthGain_.Left = std::max(wealthGain_.Left - Dt, 0.f);
        DrawGains();
    }
    for (Punch* P : {&ratingPunch_, &wealthPunch_}) {
        if (P->Left <= 0 || !P->Icon) {
            continue;
        }
        P->Left = std::max(P->Left - Dt, 0.f);
        const float S = 1.f + 0.3f * (P->Left / PunchSeconds);
        P->Icon->transform().SetLocalScale({S, S, 1});
    }
}

void UICombatEndSlider::AddGain(bool bRating, int Amount) {
    if (Amount <= 0) {
        return;
    }
    Gain& G = bRating ? ratingGain_ : wealthGain_;
    G.Amount = G.Left > 0 ? G.Amount + Amount : Amount;
    G.Left = GainSeconds;
    DrawGains();
}

void UICombatEndSlider::DrawGains() {
    for (const bool bRating : {true, false}) {
        engine::Text* Label = bRating ? RatingGain.Get() : WealthGain.Get();
        const Gain& G = bRating ? ratingGain_ : wealthGain_;
        if (!Label) {
            continue;
        }
        Label->gameObject().SetActive(G.Left > 0 && !bDoubled);
        Label->text = "+" + std::to_string(G.Amount);
        // Fully there while things keep landing, then fading out.
        Label->color.a = std::clamp(G.Left / (GainSeconds * 0.5f), 0.f, 1.f);
    }
}

void UICombatEndSlider::DropFlyers() {
    ratingGain_ = wealthGain_ = Gain{};
    DrawGains();
    for (std::vector<Flyer>* Queue : {&stars_, &coins_}) {
        for (Flyer& F : *Queue) {
            F.bActive = false;
            if (F.Object) {
                F.Object->SetActive(false);
            }
        }
    }
}

std::optional<engine::Vec2> UICombatEndSlider::LayerPointOfScreen(engine::Vec2 Screen) const {
    const std::optional<engine::Rect> Layer = engine::ScreenRectOf(FlyParent.Get());
    const auto* R = FlyParent ? FlyParent->GetComponent<engine::RectTransform>() : nullptr;
    if (!Layer || Layer->Empty() || !R) {
        return std::nullopt;
    }
    const engine::Vec2 Size = R->RectSize();
    return engine::Vec2{(Screen.x - Layer->x) / Layer->width * Size.x,
                        (1.f - (Screen.y - Layer->y) / Layer->height) * Size.y};
}

std::optional<engine::Vec2> UICombatEndSlider::LayerPoint(const engine::GameObject* Widget) const {
    const std::optional<engine::Rect> At = engine::ScreenRectOf(Widget);
    return At ? LayerPointOfScreen(At->Center()) : std::nullopt;
}

std::optional<engine::Vec2> UICombatEndSlider::SliderTip() const {
    const std::optional<engine::Rect> Bar = engine::ScreenRectOf(&gameObject());
    if (!Bar) {
        return std::nullopt;
    }
    return LayerPointOfScreen({Bar->x + Bar->width * std::clamp(value_, 0.f, 1.f), Bar->Center().y});
}

void UICombatEndSlider::ShowDoubled() {
    bDoubled = true;
    if (RewardFrame) {
        RewardFrame->color = DoubledFrameColor;
    }
    DrawGains();
    Draw();
}

void UICombatEndSlider::Draw() {
    if (PerfSlider) {
        PerfSlider->SetFillAmount(value_);
    }
    if (SliderValue) {
        SliderValue->text = std::to_string(engine::math::RoundToEven(value_ * 100.f)) + "%";
    }
    const int Factor = bDoubled ? 2 : 1;
    if (RatingValue) {
        RatingValue->text = std::to_string(bDoubled ? RatingAmountTotal * 2 : RatingNow);
        RatingValue->color = bDoubled ? DoubleDigitsColor : engine::Color::White();
    }
    if (WealthValue) {
        WealthValue->text = std::to_string(bDoubled ? WealthAmountTotal * 2 : WealthNow);
        WealthValue->color = bDoubled ? DoubleDigitsColor : engine::Color::White();
    }
    if (DoubledRatingNum) {
        DoubledRatingNum->gameObject().SetActive(bDoubled);
        DoubledRatingNum->text = "+" + std::to_string(RatingAmountTotal * Factor);
    }
    if (DoubledWealthNum) {
        DoubledWealthNum->gameObject().SetActive(bDoubled);
        DoubledWealthNum->text = "+" + std::to_string(WealthAmountTotal * Factor);
    }
}

} // namespace Orb
