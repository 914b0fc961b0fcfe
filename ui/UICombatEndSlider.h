#pragma once
// The end screen's performance slider with its two counters: after a second the slider runs up to
// the battle's performance, and every few percent the rating counter (and, above the wealth
// threshold, the coin or gem counter) grows, so the reward is seen counting up along the slider.
// When it completes the counters hold the totals; the achievement bonus is then added badge by badge.
// Steps on scene time.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Orb {

class CombatSettingsSO;

class UICombatEndSlider : public engine::Component {
public:
    static constexpr float StartDelay = 1.f;
    static constexpr float SecondsPerUnit = 1.5f; // the run takes performance x this
    static constexpr float Width = 860.f;         // the slider's length in reference units

    engine::Ref<engine::Image> PerfSlider; // its fill shows the value
    engine::Ref<engine::Text> SliderValue;
    engine::Ref<engine::Text> RatingValue;
    engine::Ref<engine::Text> WealthValue;
    engine::Ref<engine::Image> RewardFrame;
    engine::Ref<engine::Image> WealthIcon;
    engine::Ref<engine::Image> WealthOnSliderImage;
    engine::Ref<engine::Text> DoubledRatingNum;
    engine::Ref<engine::Text> DoubledWealthNum;
    engine::Ref<engine::GameObject> ThresholdMarker;
    engine::Ref<engine::Text> ThresholdLabel;
    engine::Ref<engine::Text> HalfLabel;
    engine::Ref<engine::Text> MaxLabel;
    engine::Color DoubleDigitsColor{1, 0.85f, 0.2f, 1};
    engine::Color DoubledFrameColor{1, 0.75f, 0.1f, 1};

    float PerfPercent = 0;
    float MinPerfomanceForWealth = 0.5f;
    int RatingAmountTotal = 0;
    int WealthAmountTotal = 0;
    int RatingAmountPerSpawn = 1;
    int WealthPerStar = 0;
    int BonusRating = 0;
    int BonusWealth = 0;
    int RatingPerAchieve = 0;
    int WealthPerAchieve = 0;
    int PercentPerSpawn = 8;
    int CurrentSpawnsNumber = 0;
    int RatingNow = 0;
    int WealthNow = 0;
    std::string WealthType = "SOFT";
    std::function<void(float)> OnSliderCompleteEvent;
    std::optional<std::vector<std::string>> Achieves;

    void Init(float Perfomance, std::optional<std::vector<std::string>> Achievements, float MinForWealth,
              std::function<void(float)> OnComplete);
    // A reward item that is not a loot box: RATING, SOFT or HARD.
    void SetWonResource(const Lumo::Item& Won);
    // Starts the run and places the wealth threshold for these settings.
    void OnRewardsSet(const CombatSettingsSO* Settings);
    // One badge arrived: its share of the bonus goes to the counters (capped at the totals).
    void AddAchieveReward();
    // After the doubling: the counters and their "+" copies show twice the totals.
    void ShowDoubled();
    void StopAll() { bRunning = false; }

    float Value() const { return value_; }
    bool IsComplete() const { return bComplete; }
    // The spawn pacing for a performance and totals (shared by the run and its tests).
    static int PercentPerSpawnFor(float Perfomance, int RatingTotal);
    static int RatingPerSpawnFor(int PercentPerSpawn, float Perfomance, int RatingTotal);
    static int WealthPerStarFor(int WealthTotal, float MinForWealth, int PercentPerSpawn);

protected:
    void Update() override;

private:
    void Complete();
    void Draw();

    bool bRunning = false;
    bool bComplete = false;
    bool bDoubled = false;
    float elapsed_ = 0;
    float value_ = 0;
};

} // namespace Orb
