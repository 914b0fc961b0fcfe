#include "ui/UICombatEndSlider.h"

#include "core/CombatSettingsSO.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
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
    return std::min(static_cast<int>(std::floor(Step)), 8);
}

int UICombatEndSlider::RatingPerSpawnFor(int Percent, float Perfomance, int RatingTotal) {
    if (Perfomance <= 0) {
        return 1;
    }
    const float Per = static_cast<float>(Percent) / (100.f * Perfomance) * static_cast<float>(RatingTotal);
    return std::max(static_cast<int>(std::floor(Per)), 1);
}

int UICombatEndSlider::WealthPerStarFor(int WealthTotal, float MinForWealth, int Percent) {
    if (Percent <= 0) {
        return WealthTotal;
    }
    const int Stars =
        static_cast<int>(std::ceil((1.f - MinForWealth) / (static_cast<float>(Percent) * 0.01f)));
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
    bRunning = bComplete = bDoubled = false;
    elapsed_ = value_ = 0;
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
    if (!bRunning || bComplete) {
        return;
    }
    const float Before = elapsed_;
    elapsed_ += engine().time().deltaTime;
    if (Before < StartDelay && elapsed_ >= StartDelay) {
        Lumo::Audio::PlaySound("Spin");
    }
    const float Duration = PerfPercent * SecondsPerUnit;
    const float T = Duration > 0 ? std::clamp((elapsed_ - StartDelay) / Duration, 0.f, 1.f)
                                 : (elapsed_ >= StartDelay ? 1.f : 0.f);
    value_ = PerfPercent * (1.f - (1.f - T) * (1.f - T)); // ease out quad
    // Every PercentPerSpawn percent a star (and above the threshold a coin) reaches the counters.
    while (PercentPerSpawn > 0 &&
           (CurrentSpawnsNumber + 1) * PercentPerSpawn <= engine::math::RoundToEven(value_ * 100.f)) {
        ++CurrentSpawnsNumber;
        RatingNow = std::min(RatingNow + RatingAmountPerSpawn, RatingAmountTotal);
        if (static_cast<float>(CurrentSpawnsNumber * PercentPerSpawn) >= MinPerfomanceForWealth * 100.f) {
            WealthNow = std::min(WealthNow + WealthPerStar, WealthAmountTotal);
        }
    }
    Draw();
    if (T >= 1.f && elapsed_ >= StartDelay) {
        Complete();
    }
}

void UICombatEndSlider::Complete() {
    bComplete = true;
    bRunning = false;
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

void UICombatEndSlider::AddAchieveReward() {
    RatingNow = std::min(RatingNow + RatingPerAchieve, RatingAmountTotal);
    WealthNow = std::min(WealthNow + WealthPerAchieve, WealthAmountTotal);
    Draw();
}

void UICombatEndSlider::ShowDoubled() {
    bDoubled = true;
    if (RewardFrame) {
        RewardFrame->color = DoubledFrameColor;
    }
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
