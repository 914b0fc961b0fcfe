/*
 * Fills a shop panel with form cards and hands out a card's form once its rewarded ad has been
 * watched. Begin sizes the per-card state, draws the deals and starts a one-second routine that
 * redraws them when the UTC day changes. A click marks its card busy, redraws it disabled and
 * shows the ad; the ad's callback then grants the form, frees the card and redraws it. A deal
 * depends only on the day, the card's index, its count of watched ads and the gacha config, so a
 * redraw with the same values shows the same form.
 */
#include "ui/UIDailyDeals.h"

#include "core/Configs.h"
#include "core/TimerFormat.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/Gacha.h"
#include "services/RewardedAd.h"
#include "ui/ButtonAnimation.h"
#include "ui/UIEvoFormRewardView.h"
#include "ui/UiText.h"

namespace Orb {

namespace {

struct Layout {
    // The title and the countdown side by side along the top, the cards below with their buttons.
    engine::Vec2 headSize{480, 46};
    // The title is moved left and the countdown right by this much from the middle; at 480 wide
    // each, 250 leaves a gap of 20 between them.
    float headX = 250;
    float cardScale = 0.74f;
    engine::Vec2 buttonSize{190, 44};
    float buttonGap = 2;
    engine::Color ad{0.3f, 0.75f, 1, 1};
    float titleFont = 36;
    float countdownFont = 28;
    float buttonFont = 24;
    int64_t secondsPerDay = 86400;
};
constexpr Layout kLayout{};

} // namespace

int64_t UIDailyDeals::UtcDay(engine::Engine& Eng) {
    const int64_t Seconds = Eng.clock().UtcNow().Microseconds() / 1'000'000;
    // Rounds down for times before 1970 too, where plain division would round towards zero: second
    // -1 gives 0 / 86400 - 1 = day -1, and second -86401 gives day -2.
    return Seconds >= 0 ? Seconds / kLayout.secondsPerDay : (Seconds + 1) / kLayout.secondsPerDay - 1;
}

std::optional<Lumo::Item> UIDailyDeals::Draw(int64_t Day, int Index, int Refreshes) {
    const std::shared_ptr<GachaConfigSO> Config = Configs::GetDailyDealData();
    if (!Config) {
        return std::nullopt;
    }
    Lumo::Gacha G;
    G.Init(*Config);
    // The generator is new on each call and seeded from the arguments alone, so nothing carries
    // over from an earlier draw. Day 0, card 0 with no refresh has seed 1, card 1 has 7920, and
    // one watched ad adds 104729. A negative day wraps around as unsigned, which is well defined.
    G.Generator.Seed(static_cast<uint64_t>(Day) * 1000003u + static_cast<uint64_t>(Index) * 7919u +
                     static_cast<uint64_t>(Refreshes) * 104729u + 1);
    const std::optional<std::vector<Lumo::Item>> Drawn = G.OpenBox(AdsBox, 1);
    if (!Drawn || Drawn->empty()) {
        return std::nullopt;
    }
    return Drawn->front();
}

void UIDailyDeals::Begin() {
    // Both lists must have their size before DrawAll, because DrawCard indexes them without a
    // check.
    refreshes_.assign(CardCount, 0);
    busy_.assign(CardCount, false);
    DrawAll();
    // Calling Begin again must not leave a second countdown routine running beside the new one.
    StopAllRoutines();
    StartRoutine(Tick());
}

// Takes over the current day first, since DrawCard seeds from day_. Leaves busy_ alone, so a card
// whose ad is still playing at midnight stays disabled on the new day's deals.
void UIDailyDeals::DrawAll() {
    day_ = UtcDay(engine());
    deals_.assign(CardCount, Lumo::Item{});
    for (int I = 0; I < CardCount; ++I) {
        DrawCard(I);
    }
}

void UIDailyDeals::DrawCard(int Index) {
    using namespace engine;
    const Layout& L = kLayout;
    const auto Slot = static_cast<size_t>(Index);
    const std::optional<Lumo::Item> Deal = Draw(day_, Index, refreshes_[Slot]);
    // Without a draw the slot holds a default item; OnCardClick turns down a deal whose UID is
    // empty.
    deals_[Slot] = Deal.value_or(Lumo::Item{});
    if (Slot < Cards.size() && Cards[Slot]) {
        GameObject::Destroy(Cards[Slot].Get());
    }
    if (Cards.size() <= Slot) {
        Cards.resize(Slot + 1);
    }
    // Cleared before the early returns below, so a slot without a card does not keep a reference
    // to the destroyed one.
    Cards[Slot] = {};
    if (!Deal) {
        return;
    }
    // The form card hangs under the heading, its ad button under it; both start the ad.
    const float X = (static_cast<float>(Index) + 0.5f) / CardCount;
    GameObject* Holder = CreateUiObject("Deal" + std::to_string(Index), &gameObject());
    Holder->GetComponent<RectTransform>()->Stretch();
    const auto Self = SelfRef<UIDailyDeals>();
    auto Click = [Self, Index] {
        if (Self) {
            Self->OnCardClick(Index);
        }
    };
    UIEvoFormRewardView* Card = UIEvoFormRewardView::Build(Holder);
    auto* CardRect = Card->gameObject().GetComponent<RectTransform>();
    CardRect->Place({X, 1}, CardRect->sizeDelta, {0, -L.headSize.y});
    Card->transform().SetLocalScale({L.cardScale, L.cardScale, 1});
    if (!Card->Init(*Deal, [Click](UIEvoFormRewardView&) { Click(); })) {
        GameObject::Destroy(Holder);
        return;
    }
    User* Player = OrbGameInstance::GetUser();
    Card->SubsribeToUpgrade(Player ? Player->Inv.get() : nullptr);
    Card->ToggleButton(!busy_[Slot]);
    // sizeDelta is the size before scaling, so the scale is applied here: 270 x 0.74 = 199.8,
    // which puts the button at -46 - 199.8 - 2 = -247.8 from the top.
    const float CardHeight = CardRect->sizeDelta.y * L.cardScale;
    Button* Watch =
        CreateButton("AdButton", Holder, Lumo::LocalizedOr("SID_FREE", "FREE"), {X, 1}, L.buttonSize);
    Watch->gameObject().GetComponent<RectTransform>()->Place({X, 1}, L.buttonSize,
                                                             {0, -L.headSize.y - CardHeight - L.buttonGap});
    Watch->gameObject().GetComponent<Image>()->color = L.ad;
    Watch->gameObject().AddComponent<Lumo::ButtonAnimation>();
    if (GameObject* Label = Watch->gameObject().transform().Find("Label")) {
        Label->GetComponent<Text>()->fontSize = L.buttonFont;
        Label->GetComponent<Text>()->bold = true;
        Label->GetComponent<Text>()->wrap = false;
    }
    Watch->interactable = !busy_[Slot];
    clicks_.push_back(Watch->onClick.Add(Click));
    Cards[Slot] = MakeRef(Holder);
}

void UIDailyDeals::OnCardClick(int Index) {
    const auto Slot = static_cast<size_t>(Index);
    // The range check comes first because it guards the two lookups after it; a negative Index
    // turns into a huge Slot and is rejected as well.
    if (Slot >= deals_.size() || busy_[Slot] || deals_[Slot].UID.empty()) {
        return;
    }
    // Set before the redraw, which reads it to disable the card and its button, and before Show,
    // so that a second click cannot start another ad for this card.
    busy_[Slot] = true;
    DrawCard(Index);
    // Copied because midnight can replace deals_ and day_ while the ad plays; the player gets the
    // form that was clicked.
    const Lumo::Item Deal = deals_[Slot];
    const int64_t Day = day_;
    const auto Self = SelfRef<UIDailyDeals>();
    RewardedAds().Show(AdPlacement, [Self, Index, Slot, Deal, Day](ERewardedAdResult Result) {
        const bool bWatched = Result == ERewardedAdResult::FINISHED;
        if (bWatched) {
            // Watched is earned, even when the shop closed while the ad played.
            if (User* Player = OrbGameInstance::GetUser(); Player && Player->Inv) {
                Player->Inv->Add(Deal, true);
            }
        }
        UIDailyDeals* D = Self.Get();
        if (!D) {
            return;
        }
        D->busy_[Slot] = false;
        if (!bWatched) {
            if (Result == ERewardedAdResult::FAILED) {
                engine::Log::Warning("Ad is loaded, but cannot be shown!", AdPlacement);
                if (D->OnNoAds) {
                    D->OnNoAds();
                }
            }
            D->DrawCard(Index);
            return;
        }
        // Only a watch that began on the day still shown moves the card to its next draw. After
        // midnight the count was already reset to 0, and raising it would skip the new day's first
        // deal.
        if (Day == D->day_) {
            ++D->refreshes_[Slot];
        }
        D->DrawCard(Index);
        if (D->OnReward) {
            D->OnReward({Deal});
        }
    });
}

engine::Routine UIDailyDeals::Tick() {
    while (true) {
        if (UtcDay(engine()) != day_) {
            refreshes_.assign(CardCount, 0);
            DrawAll(); // a new UTC day (or the clock moved): that day's deals
        }
        if (Countdown) {
            const int64_t Now = engine().clock().UtcNow().Microseconds() / 1'000'000;
            // Seconds to the next UTC midnight: at 23:00 that is 3600. The clock is read again
            // after the day check, so midnight can fall in between; the text is therefore held at
            // 0 or more.
            const int64_t Left = (day_ + 1) * kLayout.secondsPerDay - Now;
            Countdown->text = Lumo::LocalizedOr("SID_ENDS_IN", "ENDS IN") + " " +
                              Lumo::TimerFormat::ShortTime(static_cast<double>(std::max<int64_t>(0, Left)));
        }
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}

// Adds the component to Parent itself, so the cards become Parent's children. No card exists until
// Begin is called.
UIDailyDeals* UIDailyDeals::Build(engine::GameObject* Parent) {
    using namespace engine;
    const Layout& L = kLayout;
    auto* Deals = Parent->AddComponent<UIDailyDeals>();
    Text* Title =
        CreateText("Title", Parent, Lumo::LocalizedOr("SID_DAILY_DEALS", "DAILY DEALS"), L.titleFont);
    Title->bold = true;
    Title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1}, L.headSize, {-L.headX, 0});
    Text* Countdown = CreateText("Countdown", Parent, "", L.countdownFont);
    Countdown->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1}, L.headSize, {L.headX, 0});
    Deals->Countdown = MakeRef(Countdown);
    return Deals;
}

} // namespace Orb
