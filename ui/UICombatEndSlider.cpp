/*
 * Plays a battle's reward back as a filling performance bar that sends stars and coins into
 * counters. Init clears the previous run, SetWonResource fills in the totals, and OnRewardsSet
 * works out the step sizes and starts the run, so they must be called in that order. Update then
 * moves the bar, launches a batch of flyers at each percent step and lets Land add their amounts
 * to the counters. Rounding leaves the flown sum short or over, so Land caps it and Complete sets
 * the exact totals before calling back. Counter -1 means rating throughout, and 0 and up index
 * Wealth.
 */
#include "ui/UICombatEndSlider.h"

#include "core/CombatSettingsSO.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UI.h"
#include "items/Item.h"
#include "items/ItemTypes.h"
#include "services/Audio.h"

#include <algorithm>
#include <cmath>

namespace Orb {

namespace ItemUID = Lumo::ItemUID;

// Picks how many percent of the bar one star stands for, aiming at one rating point per star but
// staying within 2 to 8. A performance of 0.5 with 10 rating gives 50 / 10 = 5; with 40 rating it
// gives 1.25, which is raised to 2.
int UICombatEndSlider::PercentPerSpawnFor(float Perfomance, int RatingTotal) {
    if (RatingTotal <= 0) {
        return 8;
    }
    const float Step = std::clamp(100.f * Perfomance / static_cast<float>(RatingTotal), 2.f, 100.f);
    return std::min(engine::math::FloorToInt(Step), 8);
}

// Spreads the rating over the steps up to the reached performance, rounded down but at least 1.
// For 2 percent steps, performance 0.5 and 40 rating, 2 / 50 * 40 = 1.6 becomes 1, so 25 stars
// bring 25 and Complete supplies the other 15.
int UICombatEndSlider::RatingPerSpawnFor(int Percent, float Perfomance, int RatingTotal) {
    if (Perfomance <= 0) {
        return 1;
    }
    const float Per = static_cast<float>(Percent) / (100.f * Perfomance) * static_cast<float>(RatingTotal);
    return std::max(engine::math::FloorToInt(Per), 1);
}

// Divides the wealth by the number of steps between the threshold and a full bar, whatever
// performance was reached. With 30 coins, a threshold of 0.5 and 8 percent steps, 6.25 rounds up
// to 7 steps and 30 / 7 gives 4 a coin. A total smaller than the step count gives 0, so no coin
// flies and the counter jumps at Complete.
int UICombatEndSlider::WealthPerStarFor(int WealthTotal, float MinForWealth, int Percent) {
    if (Percent <= 0) {
        return WealthTotal;
    }
    const int Stars = engine::math::CeilToInt((1.f - MinForWealth) / (static_cast<float>(Percent) * 0.01f));
    return Stars > 0 ? WealthTotal / Stars : WealthTotal;
}

// Resets all run state, so the same slider can play again. It wipes amounts set earlier, and
// SetWonResource reads the achievement list stored here, so it has to run before that method.
void UICombatEndSlider::Init(float Perfomance, std::optional<std::vector<std::string>> Achievements,
                             float MinForWealth, std::function<void(float)> OnComplete) {
    // A NaN or infinite performance counts as 0, because clamp alone would let NaN through to the
    // bar and the step sizes.
    PerfPercent = std::clamp(std::isfinite(Perfomance) ? Perfomance : 0.f, 0.f, 1.f);
    Achieves = std::move(Achievements);
    MinPerfomanceForWealth = MinForWealth;
    OnSliderCompleteEvent = std::move(OnComplete);
    RatingAmountTotal = BonusRating = RatingPerAchieve = 0;
    RatingNow = CurrentSpawnsNumber = 0;
    for (WealthCounter& C : Wealth) {
        // Clears the type and the amounts but carries the widget references over, since they
        // belong to the built screen and not to one battle.
        C = WealthCounter{std::string(), 0, 0, 0, 0, 0, C.Root, C.Value, C.Icon, C.GainLabel, C.DoubledNum};
    }
    // Slot 0 is the rating and slot I + 1 is Wealth[I]. Wealth must therefore have its final size
    // before this call, as Land indexes punches_ without a bounds check.
    punches_.assign(Wealth.size() + 1, Punch{});
    gains_.assign(Wealth.size() + 1, Gain{});
    bRunning = bRunDone = bComplete = bDoubled = bSkipped = bStopped = bSpinPlayed = false;
    elapsed_ = value_ = 0;
    DropFlyers();
    Draw();
}

// Splits a won item into the part the bar counts up and the achievement bonus. Here MaxAmount is
// the bonus already contained in Amount: with Amount 50, MaxAmount 12 and three achievements, the
// total is 38, the bonus 12 and each badge brings 4. Other item types are ignored.
void UICombatEndSlider::SetWonResource(const Lumo::Item& Won) {
    const int Achievements = Achieves ? static_cast<int>(Achieves->size()) : 0;
    const int PerAchieve = Achievements > 0 ? Won.MaxAmount / Achievements : 0;
    if (Won.UID == ItemUID::RATING) {
        BonusRating = Won.MaxAmount;
        RatingAmountTotal = Won.Amount - Won.MaxAmount;
        RatingPerAchieve = PerAchieve;
    } else if (Won.UID == ItemUID::SOFT || Won.UID == ItemUID::HARD) {
        // Its own counter: a reward of coins and gems shows both, not the last one under the first's icon.
        auto It = std::find_if(Wealth.begin(), Wealth.end(),
                               [&](const WealthCounter& C) { return C.Type.empty() || C.Type == Won.UID; });
        // Counters fill from the front, so a type set before is found ahead of a free counter. A
        // second item of that type replaces the first amounts and does not add to them.
        if (It == Wealth.end()) {
            engine::Log::Warning("No counter left on the end screen for " + Won.UID);
            return;
        }
        It->Type = Won.UID;
        It->Bonus = Won.MaxAmount;
        It->Total = Won.Amount - Won.MaxAmount;
        It->PerAchieve = PerAchieve;
    }
}

// Unused counters have an empty type and are skipped, so asking for an empty type yields null too.
const UICombatEndSlider::WealthCounter* UICombatEndSlider::WealthOf(std::string_view Type) const {
    for (const WealthCounter& C : Wealth) {
        if (!C.Type.empty() && C.Type == Type) {
            return &C;
        }
    }
    return nullptr;
}

// What a counter ends on, bonus included, with the same answer before and after Complete. Without
// an achievement list the bonus is left out in both cases.
int UICombatEndSlider::FinalTotal(int Counter) const {
    const bool bRating = Counter < 0;
    const int Total = bRating ? RatingAmountTotal : Wealth[static_cast<size_t>(Counter)].Total;
    const int Bonus = bRating ? BonusRating : Wealth[static_cast<size_t>(Counter)].Bonus;
    // Once complete the bonus is in the total already.
    return bComplete || !Achieves ? Total : Lumo::AddAmounts(Total, Bonus);
}

// Lists the final amounts, not the running ones, so it can be read at any point of the animation.
// Zero amounts are dropped, and doubling is not reflected.
std::vector<Lumo::Item> UICombatEndSlider::ShownReward() const {
    const std::string Resource(Lumo::ItemType::Resource);
    std::vector<Lumo::Item> Shown;
    if (const int Rating = FinalTotal(-1); Rating > 0) {
        Shown.emplace_back(Resource, std::string(ItemUID::RATING), Rating);
    }
    for (size_t I = 0; I < Wealth.size(); ++I) {
        const int Amount = FinalTotal(static_cast<int>(I));
        if (!Wealth[I].Type.empty() && Amount > 0) {
            Shown.emplace_back(Resource, Wealth[I].Type, Amount);
        }
    }
    return Shown;
}

// Hides counters without a type and spreads the others across the width, so the types must be
// settled before the call.
void UICombatEndSlider::ArrangeCounters() {
    std::vector<engine::GameObject*> Shown;
    if (RatingRoot) {
        Shown.push_back(RatingRoot.Get());
    }
    for (WealthCounter& C : Wealth) {
        if (C.Root) {
            C.Root->SetActive(!C.Type.empty());
            if (!C.Type.empty()) {
                Shown.push_back(C.Root.Get());
            }
        }
        if (C.Icon && !C.Type.empty()) {
            C.Icon->sprite = "art/resources/" + C.Type + ".svg";
        }
    }
    // Two counters at a quarter from each side, three evenly spread.
    const float Margin = Shown.size() <= 2 ? 0.27f : 1.f / 6.f;
    for (size_t I = 0; I < Shown.size(); ++I) {
        // Two counters land at 0.27 and 0.73, three at 1/6, 1/2 and 5/6. A single one is centred
        // separately, because the spacing formula would divide by zero.
        const float X = Shown.size() == 1 ? 0.5f
                                          : Margin + (1.f - 2.f * Margin) * static_cast<float>(I) /
                                                         static_cast<float>(Shown.size() - 1);
        if (auto* R = Shown[I]->GetComponent<engine::RectTransform>()) {
            R->anchorMin.x = R->anchorMax.x = X;
        }
    }
}

// Expects all won resources to be set already, since the step sizes come from their totals. Null
// settings are allowed and just hide the threshold marker.
void UICombatEndSlider::OnRewardsSet(const CombatSettingsSO* Settings) {
    // Must come first: both the rating per star and the wealth per coin are computed from this
    // step.
    PercentPerSpawn = PercentPerSpawnFor(PerfPercent, RatingAmountTotal);
    RatingAmountPerSpawn = RatingPerSpawnFor(PercentPerSpawn, PerfPercent, RatingAmountTotal);
    for (WealthCounter& C : Wealth) {
        C.PerStar = WealthPerStarFor(C.Total, MinPerfomanceForWealth, PercentPerSpawn);
    }
    bRunning = true;

    const Lumo::Item* Marked = nullptr;
    if (Settings) {
        // The first resource in the configured reward that is not rating provides the marker's
        // amounts.
        for (const Lumo::Item& T : Settings->CombatReward) {
            if (T.Type == Lumo::ItemType::Resource && T.UID != ItemUID::RATING) {
                Marked = &T;
                break;
            }
        }
    }
    if (Marked && Marked->UID == ItemUID::HARD) {
        WealthType = std::string(ItemUID::HARD);
    }
    // Has to happen before ArrangeCounters, which would otherwise hide every wealth counter. The
    // emptiness test is needed because all_of is true for an empty list.
    if (!Wealth.empty() &&
        std::all_of(Wealth.begin(), Wealth.end(), [](const WealthCounter& C) { return C.Type.empty(); })) {
        Wealth[0].Type = WealthType; // nothing won: the counter stays at 0 under the settings' currency
    }
    ArrangeCounters();
    if (WealthOnSliderImage) {
        WealthOnSliderImage->sprite = "art/resources/" + WealthType + ".svg";
    }
    const float At = std::clamp(MinPerfomanceForWealth, 0.f, 1.f);
    const bool bMarker = Marked != nullptr;
    if (ThresholdMarker) {
        ThresholdMarker->SetActive(bMarker);
        if (auto* R = ThresholdMarker->GetComponent<engine::RectTransform>()) {
            R->anchorMin.x = R->anchorMax.x = At;
        }
    }
    const int Min = Marked ? Marked->Amount : 0;
    const int Max = Marked ? Marked->MaxAmount : 0;
    // The wealth at the threshold, interpolated between the configured limits: for 10 to 50 and a
    // threshold of 0.5 it is 30. The half label then reads (30 + 50) / 2 = 40 and sits at 0.75 of
    // the bar.
    const int Threshold =
        engine::math::RoundToEven(static_cast<float>(Min) + static_cast<float>(Max - Min) * At);
    if (ThresholdLabel) {
        ThresholdLabel->text = std::to_string(Threshold);
    }
    // The two further labels appear only when the stretch right of the threshold is wider than 100
    // units, so they do not crowd the marker.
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

// The run is advanced before the flyers, so a star launched in this frame already moves in it.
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
    // The run time grows with the performance. At performance 0 there is no duration to divide by,
    // so the run ends as soon as the start delay is over.
    const float Duration = PerfPercent * SecondsPerUnit;
    const float T = Duration > 0 ? std::clamp((elapsed_ - StartDelay) / Duration, 0.f, 1.f)
                                 : (elapsed_ >= StartDelay ? 1.f : 0.f);
    // Halfway through the time the bar already stands at 0.75 of its end value, so stars leave
    // quickly at first and more slowly towards the end.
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
    // A loop and not a single test, because a long frame can cross several steps: at 30 percent
    // with steps of 8, the stars for 8, 16 and 24 are all due. A step of 0 would keep the
    // condition true for good, hence the first check.
    while (PercentPerSpawn > 0 &&
           (CurrentSpawnsNumber + 1) * PercentPerSpawn <= engine::math::RoundToEven(value_ * 100.f)) {
        ++CurrentSpawnsNumber;
        Launch(-1, RatingAmountPerSpawn, Tip);
        // Coins start at the first step on or past the threshold. With steps of 8 and a threshold
        // of 0.5, the sixth step (48) has none and the seventh (56) does.
        if (static_cast<float>(CurrentSpawnsNumber * PercentPerSpawn) >= MinPerfomanceForWealth * 100.f) {
            for (size_t I = 0; I < Wealth.size(); ++I) {
                Launch(static_cast<int>(I), Wealth[I].PerStar, Tip);
            }
        }
    }
}

// Runs once per Init, as both callers check bComplete first. The flag is set before the callback,
// so a Skip from inside it cannot complete the run again.
void UICombatEndSlider::Complete() {
    bComplete = true;
    bRunning = false;
    bRunDone = true;
    value_ = PerfPercent;
    // The counters are set to the totals before the bonus is added. That leaves room under Land's
    // cap for the achievement rewards, which raise the counters afterwards.
    RatingNow = RatingAmountTotal;
    for (WealthCounter& C : Wealth) {
        C.Now = C.Total;
    }
    if (Achieves) {
        RatingAmountTotal += BonusRating;
        for (WealthCounter& C : Wealth) {
            C.Total += C.Bonus;
        }
    }
    Draw();
    if (OnSliderCompleteEvent) {
        OnSliderCompleteEvent(PerfPercent);
    }
}

// Settles what is in the air, then the rest of the run, then completes. Once everything is
// complete it just lands the achievement flyers still on their way.
void UICombatEndSlider::Skip() {
    if (bStopped) {
        return;
    }
    // Set before anything is launched, so Launch credits amounts directly. It stays set until the
    // next Init, which makes later achievement rewards arrive at once as well.
    bSkipped = true;
    for (std::vector<Flyer>* Queue : {&stars_, &coins_}) {
        for (Flyer& F : *Queue) {
            Land(F);
        }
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

// Call this after Complete: until then Land caps the counters at totals without the bonus, and the
// shares would be cut off. Counters without a share launch nothing.
void UICombatEndSlider::AddAchieveReward(engine::GameObject* From) {
    const std::optional<engine::Vec2> Start = LayerPoint(From);
    Launch(-1, RatingPerAchieve, Start);
    for (size_t I = 0; I < Wealth.size(); ++I) {
        Launch(static_cast<int>(I), Wealth[I].PerAchieve, Start);
    }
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

// Sends one amount to a counter, reusing an idle flyer if there is one and creating another if
// not. The counter changes on landing, not here.
void UICombatEndSlider::Launch(int Counter, int Amount, std::optional<engine::Vec2> From) {
    const bool bRating = Counter < 0;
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
        // Taken after push_back, which may move the whole vector.
        F = &Queue.back();
    }
    // After a skip, or without a layer to fly on, a temporary flyer without an object goes
    // straight through Land, so the cap, the punch and the gain label work as usual. It must be
    // marked active or Land would ignore it.
    if (!F || bSkipped) {
        Flyer Instant;
        Instant.Counter = Counter;
        Instant.Amount = Amount;
        Instant.bActive = true;
        Land(Instant);
        return;
    }
    F->Counter = Counter;
    F->bActive = true;
    F->Amount = Amount;
    F->T = 0;
    const engine::Image* CoinDest = bRating ? nullptr : Wealth[static_cast<size_t>(Counter)].Icon.Get();
    const engine::GameObject* Dest =
        bRating ? RatingDest.Get() : (CoinDest ? &CoinDest->gameObject() : nullptr);
    // An unknown start falls back to the layer's origin, and an unknown target to the start, so
    // the amount still lands after the normal flight time.
    F->From = From.value_or(engine::Vec2{});
    F->To = LayerPoint(Dest).value_or(F->From);
    // Up and over: the arc's top sits above the higher end, a little towards the start.
    const engine::Vec2 Mid = (F->From + F->To) * 0.5f;
    const float Lift = ResPathDistortion * (bRating ? 1.f : 0.8f);
    // The middle control point of the curve StepFlyers evaluates. From x 100 to x 500 the midpoint
    // 300 moves by a quarter of the distance back to 200. Layer y grows upwards, so adding Lift
    // raises it.
    F->Control = engine::Vec2{Mid.x + (F->From.x - F->To.x) * 0.25f, std::max(F->From.y, F->To.y) + Lift};
    engine::GameObject& Shown = *F->Object;
    Shown.SetActive(true);
    if (auto* Picture = Shown.GetComponent<engine::Image>()) {
        Picture->sprite =
            bRating ? StarSprite : "art/resources/" + Wealth[static_cast<size_t>(Counter)].Type + ".svg";
        Picture->color = engine::Color::White();
    }
    if (auto* R = Shown.GetComponent<engine::RectTransform>()) {
        R->Place({0, 0}, {FlyerSize, FlyerSize}, F->From);
        R->pivot = {0.5f, 0.5f};
    }
    // Matches the size StepFlyers computes at T = 0, so there is no jump on the first step. The
    // rotation is reset because a reused star keeps the spin of its last flight.
    Shown.transform().SetLocalScale({0.6f, 0.6f, 1});
    Shown.transform().SetLocalEulerAngles({0, 0, 0});
}

// The one place where flown amounts reach a counter. Clearing bActive first ensures that a flyer
// pays out once.
void UICombatEndSlider::Land(Flyer& F) {
    if (!F.bActive) {
        return;
    }
    F.bActive = false;
    if (F.Object) {
        F.Object->SetActive(false);
    }
    const bool bRating = F.Counter < 0;
    WealthCounter* C = bRating ? nullptr : &Wealth[static_cast<size_t>(F.Counter)];
    int& Now = C ? C->Now : RatingNow;
    const int Before = Now;
    // The cap absorbs steps that were rounded up. At 39 of 40, a star worth 4 adds 1, and the gain
    // label gets that 1 because it is fed the real difference.
    Now = std::min(Lumo::AddAmounts(Now, F.Amount), C ? C->Total : RatingAmountTotal);
    const engine::Ref<engine::GameObject> Icon =
        C ? (C->Icon ? engine::MakeRef(&C->Icon->gameObject()) : engine::Ref<engine::GameObject>())
          : RatingDest;
    punches_[static_cast<size_t>(F.Counter + 1)] = Punch{Icon, PunchSeconds};
    AddGain(F.Counter, Now - Before);
    Draw();
}

void UICombatEndSlider::StepFlyers(float Dt) {
    for (const bool bRating : {true, false}) {
        for (Flyer& F : bRating ? stars_ : coins_) {
            if (!F.bActive) {
                continue;
            }
            F.T += Dt / FlySeconds;
            // If the object was destroyed in flight, the amount is still credited, so the counter
            // does not lose it.
            if (F.T >= 1.f || !F.Object) {
                Land(F);
                continue;
            }
            const float E = engine::Evaluate(engine::Ease::InOutQuad, F.T);
            const float U = 1.f - E;
            // A quadratic Bezier curve through the start, the control point and the target, driven
            // by eased time.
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
    // Labels are redrawn in the frame where the last timer reaches 0 as well, which is what hides
    // them.
    if (std::any_of(gains_.begin(), gains_.end(), [](const Gain& G) { return G.Left > 0; })) {
        for (Gain& G : gains_) {
            G.Left = std::max(G.Left - Dt, 0.f);
        }
        DrawGains();
    }
    for (Punch& P : punches_) {
        if (P.Left <= 0 || !P.Icon) {
            continue;
        }
        P.Left = std::max(P.Left - Dt, 0.f);
        // The icon starts at 1.3 and is back at exactly 1 when the timer hits 0. A new landing
        // restarts it.
        const float S = 1.f + 0.3f * (P.Left / PunchSeconds);
        P.Icon->transform().SetLocalScale({S, S, 1});
    }
}

void UICombatEndSlider::AddGain(int Counter, int Amount) {
    if (Amount <= 0 || static_cast<size_t>(Counter + 1) >= gains_.size()) {
        return;
    }
    Gain& G = gains_[static_cast<size_t>(Counter + 1)];
    // Landings close together add up in one label: 3 and then 3 shows +6. Once the label has run
    // out, the sum starts afresh.
    G.Amount = G.Left > 0 ? G.Amount + Amount : Amount;
    G.Left = GainSeconds;
    DrawGains();
}

void UICombatEndSlider::DrawGains() {
    for (size_t I = 0; I < gains_.size(); ++I) {
        engine::Text* Label = I == 0               ? RatingGain.Get()
                              : I <= Wealth.size() ? Wealth[I - 1].GainLabel.Get()
                                                   : nullptr;
        const Gain& G = gains_[I];
        if (!Label) {
            continue;
        }
        // After doubling, these labels give way to the doubled numbers that Draw switches on.
        Label->gameObject().SetActive(G.Left > 0 && !bDoubled);
        Label->text = "+" + std::to_string(G.Amount);
        // Fully there while things keep landing, then fading out.
        Label->color.a = std::clamp(G.Left / (GainSeconds * 0.5f), 0.f, 1.f);
    }
}

// Cancels flyers without crediting them, unlike Skip. The objects stay in the queues for Launch to
// reuse.
void UICombatEndSlider::DropFlyers() {
    gains_.assign(Wealth.size() + 1, Gain{});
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
    // An empty layer rectangle would mean dividing by zero below.
    if (!Layer || Layer->Empty() || !R) {
        return std::nullopt;
    }
    const engine::Vec2 Size = R->RectSize();
    // Screen y runs down and layer y runs up, so y is flipped. On a 1000 by 500 screen area with a
    // layer size of 2000 by 1000, the point (250, 100) becomes (500, 800).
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
    // Follows value_, so it must be read after the bar has been advanced. Stars launched in the
    // same frame share this point.
    return LayerPointOfScreen({Bar->x + Bar->width * std::clamp(value_, 0.f, 1.f), Bar->Center().y});
}

// Changes the display only; the totals and ShownReward stay as they were.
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
    // Doubled, a counter shows twice what it pays and its "+" copy the same.
    auto DrawCounter = [&](engine::Text* Value, engine::Text* Doubled, int Counter, int Now) {
        // Built on the final total and not the running count, so doubling during the run shows the
        // end result at once: 38 plus a bonus of 12 reads 100.
        const int Twice = Lumo::AddAmounts(FinalTotal(Counter), FinalTotal(Counter));
        if (Value) {
            Value->text = std::to_string(bDoubled ? Twice : Now);
            Value->color = bDoubled ? DoubleDigitsColor : engine::Color::White();
        }
        if (Doubled) {
            Doubled->gameObject().SetActive(bDoubled);
            Doubled->text = "+" + std::to_string(Twice);
        }
    };
    DrawCounter(RatingValue.Get(), DoubledRatingNum.Get(), -1, RatingNow);
    for (size_t I = 0; I < Wealth.size(); ++I) {
        DrawCounter(Wealth[I].Value.Get(), Wealth[I].DoubledNum.Get(), static_cast<int>(I), Wealth[I].Now);
    }
}

} // namespace Orb
