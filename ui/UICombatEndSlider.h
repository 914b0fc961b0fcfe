#pragma once
// The end screen's performance slider with its two counters: after a second the slider runs up to
// the battle's performance, and every few percent a star flies from the slider's tip to the rating
// counter (and, above the wealth threshold, a coin or gem to its wealth counter: a reward of coins and
// gems shows a counter for each), which grows when it lands, so the reward is seen flying in and counting up
// along the slider. When the run has ended and the last flyer landed the counters hold the totals; the
// achievement bonus then flies in badge by badge. Skip() (a tap on the end screen) lands everything at once.
// Only a display: the reward was granted before. Steps on scene time; the flyers come from two reusable
// queues.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
    static constexpr float FlySeconds = 0.55f;    // one star's or coin's flight
    static constexpr float FlyerSize = 72.f;
    static constexpr float PunchSeconds = 0.25f; // a counter's icon pops when something lands
    static constexpr float GainSeconds = 0.7f;   // how long a "+N" stays above a counter

    // One won currency (SOFT or HARD): its counter above the slider and its share of the run.
    struct WealthCounter {
        std::string Type; // empty while the counter is not used
        int Total = 0;    // the performance part; the badges' bonus joins it once the run completes
        int Bonus = 0;
        int PerAchieve = 0;
        int PerStar = 0;
        int Now = 0;
        engine::Ref<engine::GameObject> Root;
        engine::Ref<engine::Text> Value;
        engine::Ref<engine::Image> Icon;     // where its coins land
        engine::Ref<engine::Text> GainLabel; // "+N" of what just landed
        engine::Ref<engine::Text> DoubledNum;
    };

    engine::Ref<engine::Image> PerfSlider; // its fill shows the value
    engine::Ref<engine::Text> SliderValue;
    engine::Ref<engine::Text> RatingValue;
    engine::Ref<engine::GameObject> RatingRoot;
    engine::Ref<engine::Image> RewardFrame;
    engine::Ref<engine::Image> WealthOnSliderImage;
    engine::Ref<engine::Text> DoubledRatingNum;
    engine::Ref<engine::GameObject> ThresholdMarker;
    engine::Ref<engine::Text> ThresholdLabel;
    engine::Ref<engine::Text> HalfLabel;
    engine::Ref<engine::Text> MaxLabel;
    // Where the flyers live (a full-screen layer), and where the stars land (the rating icon).
    engine::Ref<engine::GameObject> FlyParent;
    engine::Ref<engine::GameObject> RatingDest;
    engine::Ref<engine::Text> RatingGain;
    // The wealth counters the screen has room for (SOFT and HARD can both be won).
    std::vector<WealthCounter> Wealth;
    std::string StarSprite = "art/resources/RATING.svg";
    // The lift of a flyer's arc, in reference units.
    float ResPathDistortion = 220.f;
    engine::Color DoubleDigitsColor{1, 0.85f, 0.2f, 1};
    engine::Color DoubledFrameColor{0.42f, 0.28f, 0.03f, 1}; // deep gold: the doubled digits read on it

    float PerfPercent = 0;
    float MinPerfomanceForWealth = 0.5f;
    int RatingAmountTotal = 0;
    int RatingAmountPerSpawn = 1;
    int BonusRating = 0;
    int RatingPerAchieve = 0;
    int PercentPerSpawn = 8;
    int CurrentSpawnsNumber = 0;
    int RatingNow = 0;
    // The wealth type of the threshold marker (the settings' first wealth), and of the counter shown
    // when no wealth was won.
    std::string WealthType = "SOFT";
    std::function<void(float)> OnSliderCompleteEvent;
    std::optional<std::vector<std::string>> Achieves;

    void Init(float Perfomance, std::optional<std::vector<std::string>> Achievements, float MinForWealth,
              std::function<void(float)> OnComplete);
    // A reward item that is not a loot box: RATING, SOFT or HARD (each wealth type gets its counter).
    void SetWonResource(const Lumo::Item& Won);
    // The counter of a wealth type, when it is shown.
    const WealthCounter* WealthOf(std::string_view Type) const;
    // What the screen shows as the reward, the badges' bonus included even before it has flown in:
    // RATING and every wealth won, as resource items. The doubling grants exactly this once more.
    std::vector<Lumo::Item> ShownReward() const;
    // Starts the run and places the wealth threshold for these settings.
    void OnRewardsSet(const CombatSettingsSO* Settings);
    // One badge arrived: its share of the bonus flies from it to the counters (capped at the totals).
    void AddAchieveReward(engine::GameObject* From = nullptr);
    // After the doubling: the counters and their "+" copies show twice the totals.
    void ShowDoubled();
    // Lands every flyer and runs the slider to its end at once (later flyers land at once too).
    void Skip();
    void StopAll() {
        bRunning = false;
        bStopped = true;
    }

    float Value() const { return value_; }
    bool IsComplete() const { return bComplete; }
    bool IsSkipped() const { return bSkipped; }
    // Stars and coins in the air.
    int FlyingCount() const;
    // The centre of a widget in FlyParent's reference units (y up); none off the screen's tree.
    std::optional<engine::Vec2> LayerPoint(const engine::GameObject* Widget) const;
    // The spawn pacing for a performance and totals (shared by the run and its tests).
    static int PercentPerSpawnFor(float Perfomance, int RatingTotal);
    static int RatingPerSpawnFor(int PercentPerSpawn, float Perfomance, int RatingTotal);
    static int WealthPerStarFor(int WealthTotal, float MinForWealth, int PercentPerSpawn);

protected:
    void Update() override;

private:
    struct Flyer {
        engine::Ref<engine::GameObject> Object;
        int Counter = -1; // a coin's wealth counter; -1 for a star
        bool bActive = false;
        int Amount = 0;
        float T = 0;
        engine::Vec2 From, Control, To;
    };
    struct Punch {
        engine::Ref<engine::GameObject> Icon;
        float Left = 0;
    };
    struct Gain {
        int Amount = 0;
        float Left = 0;
    };

    void RunSlider(float Dt);
    void SpawnSteps(bool bFly);
    void Complete();
    void Draw();
    // A star (Counter -1) or coin of a wealth counter worth Amount from a point of FlyParent to its
    // counter; lands at once without a layer to fly in or once skipped.
    void Launch(int Counter, int Amount, std::optional<engine::Vec2> From);
    void Land(Flyer& F);
    // The shown total of the rating (-1) or a wealth counter, the badges' bonus included.
    int FinalTotal(int Counter) const;
    // Spreads the used counters across the frame and hides the rest.
    void ArrangeCounters();
    void StepFlyers(float Dt);
    void StepPunches(float Dt);
    void AddGain(int Counter, int Amount);
    void DrawGains();
    void DropFlyers();
    std::optional<engine::Vec2> LayerPointOfScreen(engine::Vec2 Screen) const;
    std::optional<engine::Vec2> SliderTip() const;

    bool bRunning = false;
    bool bRunDone = false;
    bool bComplete = false;
    bool bDoubled = false;
    bool bSkipped = false;
    bool bStopped = false;
    bool bSpinPlayed = false;
    float elapsed_ = 0;
    float value_ = 0;
    std::vector<Flyer> stars_;
    std::vector<Flyer> coins_;
    // Index 0 is the rating's, then one per wealth counter.
    std::vector<Punch> punches_;
    std::vector<Gain> gains_;
};

} // namespace Orb
