/*
 * Runs the screen after a battle. Init fills the texts, gives the slider the performance and the
 * won resources, and places the chests; when the slider is done, its callback starts the won box's
 * panel and the badge show as routines. The battle's rewards were granted before, so this is
 * display, except for the doubled reward, which is granted from what the counters show. Callbacks
 * hold a Ref to the screen and test it, since they can fire after it is gone. Build creates the
 * tree first, and its order of creation decides what draws over what.
 */
#include "ui/UICombatEnd.h"

#include "combat/modes/CombatGameMode.h"
#include "combat/modes/CombatRewardGrant.h"
#include "core/CombatSettingsSO.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/FLootBox.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "services/SoundUIDs.h"
#include "ui/LootboxInCombatPanel.h"
#include "ui/OpenedBoxPanel.h"
#include "ui/UICombatEndSlider.h"
#include "ui/UILootBox.h"
#include "ui/UiFade.h"

#include <cmath>
#include <cstdio>

namespace Orb {

namespace {
std::string MinutesSeconds(float Seconds) {
    // A value that is not finite becomes 0 before the cast, since converting it to int is
    // undefined, and a negative one is raised to 0. 75.9 seconds give "01:15".
    const int Total = std::max(0, static_cast<int>(std::floor(std::isfinite(Seconds) ? Seconds : 0.f)));
    char Buffer[16];
    std::snprintf(Buffer, sizeof(Buffer), "%02d:%02d", (Total / 60) % 100, Total % 60);
    return Buffer;
}

// A reward can be present yet have an empty Type, which counts as no reward.
bool HasRewardType(const std::optional<Lumo::Item>& Reward) {
    return Reward && !Reward->Type.empty();
}
} // namespace

// Fills and starts the screen. It may run again on the same screen: the chests are rebuilt and the
// buttons are bound only once.
void UICombatEnd::Init(const CombatResult& Result, ECombatMode Mode) {
    gameObject().SetActive(true);
    Show();
    OnShowFinish();
    if (Group) {
        Lumo::SetAlpha(*Group, 0);
        // Without a tween runner nothing would raise the alpha from 0 and the screen would stay
        // invisible, so it is set to 1 directly.
        if (Lumo::HasTweenRunner(engine())) {
            Lumo::FadeAlpha(*Group, 1, 0.4f);
        } else {
            Lumo::SetAlpha(*Group, 1);
        }
    }
    const CombatPlayerStatistics& Stats = Result.PlayerStats;
    if (TitleText) {
        TitleText->text =
            Lumo::Locale::GetText(Result.Result == CombatResult::EResult::WIN ? "SID_VICTORY" : "SID_DEFEAT");
    }
    if (KillsText) {
        KillsText->text = std::to_string(Stats.Kills);
    }
    if (PlaceStat) {
        PlaceStat->text = "#" + std::to_string(Stats.Place);
    }
    Achieves = Stats.Achievements;

    // The running battle's own settings come first; the game instance's current ones serve when
    // there is no game mode or it has none. Both may be null, and the lines below allow for that.
    const std::shared_ptr<CombatSettingsSO> Settings =
        CombatGameMode::Exist() && CombatGameMode::I()->CSettings
            ? CombatGameMode::I()->CSettings
            : OrbGameInstance::GetCurrentCombatSettings();
    PerfRewards = Settings ? Settings->PerfomanceReward : nullptr;
    const float MinForWealth = Settings ? Settings->MinPerfomanceForResourceReward : 0.5f;
    const auto Self = SelfRef<UICombatEnd>();
    if (Slider) {
        // The callback leads to OnSliderComplete, which reads PerfRewards, LootboxWonUID and
        // chests_. They must be filled before the slider finishes.
        Slider->Init(Stats.Perfomance, Achieves, MinForWealth, [Self](float P) {
            if (UICombatEnd* S = Self.Get()) {
                S->OnSliderComplete(P);
            }
        });
    }
    for (const Lumo::Item& Won : Result.Reward) {
        // For a box, MaxAmount carries its slot index instead of an amount, and -1 means that no
        // slot was free. Anything else won goes to the slider's counters.
        if (Won.Type == Lumo::ItemType::LootBox) {
            bSlotsFull = Won.MaxAmount == -1;
            LootboxIndex = Won.MaxAmount;
            LootboxWonUID = Won.UID;
        } else if (Slider) {
            Slider->SetWonResource(Won);
        }
    }
    if (Slider) {
        // Comes after the loop, when each won resource has been handed to the slider.
        Slider->OnRewardsSet(Settings.get());
    }

    Lumo::Audio::PlaySound(Lumo::SoundUIDs::Win);
    if (OrbGameInstance::Exist() && OrbGameInstance::I()->Analytics) {
        // The average this battle started with: the statistics have already taken the battle in.
        const User* Player = OrbGameInstance::GetUser();
        const float Average = OrbGameInstance::I()->Analytics->StartAverage().value_or(
            Player ? Player->AverageCombatPerfomance() : 0.f);
        OrbGameInstance::I()->Analytics->CombatEnd(Stats.Place, Stats.Kills,
                                                   engine::math::RoundToEven(Average), Mode);
    }
    // Uses PerfRewards, so it has to follow the settings above.
    PlaceChests();
    if (FullSlotsGO) {
        // Warns only when a box was won and found no slot.
        FullSlotsGO->SetActive(bSlotsFull && !LootboxWonUID.empty());
    }
    float Elapsed = 0;
    if (CombatGameMode::Exist() && CombatGameMode::I()->CState.CStatistics) {
        Elapsed = CombatGameMode::I()->CState.CStatistics->ElapsedTime;
    }
    if (TimeText) {
        TimeText->text = MinutesSeconds(Elapsed);
    }
    if (DoubleRewardButton) {
        DoubleRewardButton->gameObject().SetActive(OrbGameInstance::Exist() && RewardedAds().IsLoaded());
    }
    // Binding again on a second Init would run a handler twice for one tap. The connections are
    // kept in clicks_ until OnDestroy clears them.
    if (clicks_.empty()) {
        auto Bind = [&](const engine::Ref<engine::Button>& B, void (UICombatEnd::*Handler)()) {
            if (B) {
                clicks_.push_back(B->onClick.Add([Self, Handler] {
                    if (UICombatEnd* S = Self.Get()) {
                        (S->*Handler)();
                    }
                }));
            }
        };
        Bind(DoubleRewardButton, &UICombatEnd::OnDoubleRewardClick);
        Bind(HomeButton, &UICombatEnd::OnHomeClick);
        Bind(SkipTap, &UICombatEnd::OnSkipTap);
    }
}

// Puts a chest over each slider level that has a reward. Chests of an earlier call are destroyed
// first, and without levels or a parent the list stays empty.
void UICombatEnd::PlaceChests() {
    for (auto& C : chests_) {
        if (C) {
            engine::GameObject::Destroy(C.Get());
        }
    }
    chests_.clear();
    if (!PerfRewards || !ChestsParent) {
        return;
    }
    for (size_t I = 0; I < PerfRewards->Levels.size(); ++I) {
        const ProgressLevel& Level = PerfRewards->Levels[I];
        engine::GameObject* Chest = nullptr;
        if (HasRewardType(Level.Reward)) {
            Chest = engine::CreateUiObject("UIMiniChest", ChestsParent.Get());
            // Required is a percent and the anchor a fraction of the row: 75 puts the chest at
            // 0.75, and values outside 0 to 100 are held at the ends.
            const float At = std::clamp(static_cast<float>(Level.Required) / 100.f, 0.f, 1.f);
            Chest->GetComponent<engine::RectTransform>()->Place({At, 0.5f}, {110, 110});
            auto* Picture = Chest->AddComponent<engine::Image>();
            Picture->sprite = UILootBox::BoxSprite(Level.Reward->UID);
            Picture->preserveAspect = true;
            Picture->raycastTarget = false;
        }
        // One entry per level, so the level index finds its chest.
        chests_.push_back(engine::MakeRef(Chest));
    }
}

// Perfomance is a fraction, while the levels are looked up in percent, so 0.75 is asked for as 75.
// An index of -1 means no level.
void UICombatEnd::OnSliderComplete(float Perfomance) {
    const int Index = PerfRewards ? PerfRewards->GetLevel(engine::math::RoundToEven(Perfomance * 100.f)) : -1;
    std::optional<Lumo::Item> Reward =
        PerfRewards && Index >= 0 ? PerfRewards->GetReward(Index) : std::nullopt;
    // The level must have been reached, it must have a reward, and a box must really have been
    // won; otherwise only the badges are shown.
    if (Index >= 0 && HasRewardType(Reward) && !LootboxWonUID.empty()) {
        if (OrbGameInstance::Exist()) {
            const auto Self = SelfRef<UICombatEnd>();
            // Listens before the box panel exists, so an opening made from that panel can't be
            // missed.
            boxOpened_ = OrbGameInstance::I()->EventOnLootBoxOpen.Add(
                [Self](const Lumo::FLootBox& Box, int, const std::vector<Lumo::Item>& Items) {
                    UICombatEnd* S = Self.Get();
                    // The first opened box gets the panel; while that panel exists, later openings
                    // add no second one.
                    if (!S || S->OpenedLootboxRef) {
                        return;
                    }
                    OpenedBoxPanel* Opened =
                        OpenedBoxPanel::Build(S->LootParent ? S->LootParent.Get() : &S->gameObject());
                    S->OpenedLootboxRef = engine::MakeRef(Opened);
                    Opened->Init(Box, Items);
                });
        }
        StartRoutine(OpenWonBox(Index));
    }
    // Runs beside OpenWonBox, so the badges don't wait for the player to close the box panel.
    StartRoutine(ShowBadges());
}

// Marks the chest of the reached level, waits, then offers the won box in a panel.
engine::Routine UICombatEnd::OpenWonBox(int Index) {
    // An index past the list gives null. The panel still opens then, and OnBoxPanelClosed finds no
    // chest to fly.
    engine::GameObject* Chest =
        static_cast<size_t>(Index) < chests_.size() ? chests_[static_cast<size_t>(Index)].Get() : nullptr;
    UIMiniChestWon = engine::MakeRef(Chest);
    if (Chest) {
        // FlyChest starts from the same 1.2, so the chest doesn't jump in size when it takes off.
        Chest->transform().SetLocalScale({1.2f, 1.2f, 1});
    }
    co_await engine::WaitForSeconds(ChestGlowSeconds);
    LootboxInCombatPanel* BoxPanel =
        LootboxInCombatPanel::Build(LootParent ? LootParent.Get() : &gameObject());
    LootboxRef = engine::MakeRef(BoxPanel);
    // Set before Init, so it is already in place when the panel starts.
    BoxPanel->OpenSmallShop = OpenSmallShop;
    const auto Self = SelfRef<UICombatEnd>();
    BoxPanel->Init(LootboxWonUID, LootboxIndex, [Self](bool bOpened) {
        if (UICombatEnd* S = Self.Get()) {
            S->OnBoxPanelClosed(bOpened);
        }
    });
}

void UICombatEnd::OnBoxPanelClosed(bool bOpened) {
    engine::GameObject* Chest = UIMiniChestWon.Get();
    if (!Chest) {
        return;
    }
    // Into its slot, or, when every slot was full and it was not opened, into the empty-chest holder.
    engine::GameObject* To = (bSlotsFull && !bOpened) ? EmotyChestParent.Get() : ChestDest.Get();
    StartRoutine(FlyChest(engine::MakeRef(Chest), engine::MakeRef(To)));
}

// Flies the chest along a curve on the slider's layer and then makes it a child of To. Both are
// passed as Refs because either may be destroyed while the routine waits.
engine::Routine UICombatEnd::FlyChest(engine::Ref<engine::GameObject> Chest,
                                      engine::Ref<engine::GameObject> To) {
    UICombatEndSlider* S = Slider.Get();
    // Both points are taken before the chest changes parent, as its start would be lost
    // afterwards.
    const std::optional<engine::Vec2> From = S ? S->LayerPoint(Chest.Get()) : std::nullopt;
    const std::optional<engine::Vec2> Dest = S ? S->LayerPoint(To.Get()) : std::nullopt;
    auto* R = Chest ? Chest->GetComponent<engine::RectTransform>() : nullptr;
    // If a point, the rect or the layer is missing, the flight is skipped and the chest goes
    // straight to its holder below.
    if (From && Dest && R && S->FlyParent) {
        Chest->transform().SetParent(S->FlyParent.Get(), false);
        R->Place({0, 0}, {110, 110}, *From);
        // Place ties the pivot to the anchor corner, so it is moved back to the centre; the curve
        // then guides the middle of the chest.
        R->pivot = {0.5f, 0.5f};
        // The bend lies midway in x and 260 above the higher end. From (100, 200) to (500, 300) it
        // is (300, 560), and halfway the chest is at 0.25, 0.5 and 0.25 of the three points: (300,
        // 405).
        const engine::Vec2 Control{(From->x + Dest->x) * 0.5f, std::max(From->y, Dest->y) + 260.f};
        for (float T = 0; T < ChestFlySeconds;) {
            co_await engine::NextFrame();
            // The chest may be destroyed during the wait, for example by PlaceChests, and R would
            // then dangle, so this test comes before R is used again.
            if (!Chest) {
                co_return;
            }
            T += engine().time().deltaTime;
            // Held at 1, so the last frame lands exactly on Dest however long it took.
            const float E = engine::Evaluate(engine::Ease::InOutQuad, std::min(T / ChestFlySeconds, 1.f));
            const float U = 1.f - E;
            R->anchoredPosition = *From * (U * U) + Control * (2.f * U * E) + *Dest * (E * E);
            // Shrinks from 1.2 to 1 over the flight.
            const float Scale = 1.2f - 0.2f * E;
            Chest->transform().SetLocalScale({Scale, Scale, 1});
        }
    }
    if (!Chest) {
        co_return;
    }
    Chest->transform().SetLocalScale({1, 1, 1});
    // With no holder left, the chest stays where it is at normal size.
    if (To) {
        Chest->transform().SetParent(To.Get(), false);
        if (R) {
            R->Place({0.5f, 0.5f}, {110, 110});
        }
    }
}

// Shows one badge per achievement word, one after another. The word picks both the picture and the
// voice.
engine::Routine UICombatEnd::ShowBadges() {
    if (!Achieves || !BadgesParent) {
        co_return;
    }
    // Works on a copy, because Init may replace Achieves while this routine waits.
    const std::vector<std::string> Words = *Achieves;
    for (size_t I = 0; I < Words.size(); ++I) {
        // The first badge comes at once. After a skip neither this wait nor the pop below runs, so
        // the remaining badges appear in one go.
        if (I > 0 && !bSkipped) {
            co_await engine::WaitForSeconds(Delay);
        }
        engine::GameObject* Badge = engine::CreateUiObject("UIMiniBadge", BadgesParent.Get());
        // Badges beyond the listed positions land on the first one, or at the centre when the list
        // is empty. With the five from Build, a sixth sits on top of the first.
        const engine::Vec2 At = I < BadgesPositions.size()
                                    ? BadgesPositions[I]
                                    : (BadgesPositions.empty() ? engine::Vec2{} : BadgesPositions[0]);
        Badge->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {150, 150}, At);
        Badge->transform().SetLocalEulerAngles({0, 0, engine().random().Range(-25.f, 25.f)});
        Badge->transform().SetLocalScale({2, 2, 1});
        auto* Picture = Badge->AddComponent<engine::Image>();
        Picture->sprite = "art/badges/" + Words[I] + ".svg";
        Picture->preserveAspect = true;
        Picture->raycastTarget = false;
        badges_.push_back(engine::MakeRef(Picture));
        Lumo::Audio::PlaySound(Lumo::SoundUIDs::VoiceFor(Words[I]));
        // Pops from 2 to 1, then its share of the bonus reaches the counters.
        for (float T = 0; T < BadgePopSeconds && !bSkipped;) {
            co_await engine::NextFrame();
            T += engine().time().deltaTime;
            const float S = 2.f - std::min(T / BadgePopSeconds, 1.f);
            Badge->transform().SetLocalScale({S, S, 1});
        }
        // A skip can end the pop early or prevent it, so the final size is set here in any case.
        Badge->transform().SetLocalScale({1, 1, 1});
        if (Slider) {
            Slider->AddAchieveReward(Badge);
        }
    }
}

void UICombatEnd::OnSkipTap() {
    // Only the show is cut short: everything shown was granted before the screen opened.
    bSkipped = true;
    if (Slider) {
        Slider->Skip();
    }
}

// Offers one rewarded ad per screen and grants the shown reward again if it was watched to the
// end.
void UICombatEnd::OnDoubleRewardClick() {
    if (bDoubleAsked || !DoubleRewardButton) {
        return;
    }
    DoubleRewardButton->interactable = false;
    // The ad may have gone since Init showed the button. bDoubleAsked is still false here, so the
    // player can try again.
    if (!RewardedAds().IsLoaded()) {
        DoubleRewardButton->interactable = true;
        return;
    }
    // Set before Show, so no further tap can start a second ad.
    bDoubleAsked = true;
    const auto Self = SelfRef<UICombatEnd>();
    RewardedAds().Show(DoublePlacement, [Self](ERewardedAdResult Result) {
        UICombatEnd* S = Self.Get();
        if (!S) {
            return; // the screen went away while the ad played: nothing is granted
        }
        // bDoubled keeps a repeated callback from granting twice. Without a slider there is no
        // shown reward to grant.
        if (Result == ERewardedAdResult::FINISHED && !S->bDoubled && S->Slider) {
            S->bDoubled = true;
            // Exactly what the counters show, every currency of it, in one save.
            GrantDoubleReward(S->Slider->ShownReward());
            S->Slider->ShowDoubled();
        }
        // The button goes whatever the result was, since bDoubleAsked would refuse another tap
        // anyway.
        if (S->DoubleRewardButton) {
            S->DoubleRewardButton->gameObject().SetActive(false);
        }
    });
}

void UICombatEnd::OnHomeClick() {
    if (bLeaving) {
        return;
    }
    // Stays set, so repeated taps can't ask for a second ad.
    bLeaving = true;
    if (HomeButton) {
        HomeButton->interactable = false;
    }
    AdsManager* Ads = OrbGameInstance::Exist() ? OrbGameInstance::I()->Ads.Get() : nullptr;
    const auto Self = SelfRef<UICombatEnd>();
    // True means the ad took over and its callback goes home later; otherwise GoHome is called
    // directly below.
    if (Ads && Ads->TryShowAd(
                   nullptr,
                   [Self] {
                       if (UICombatEnd* S = Self.Get()) {
                           S->GoHome();
                       }
                   },
                   InterPlacement, false)) {
        return;
    }
    GoHome();
}

// Can be reached from the ad's callback and from OnHomeClick; bHomeDone lets only the first one
// through.
void UICombatEnd::GoHome() {
    if (bHomeDone) {
        return;
    }
    bHomeDone = true;
    if (Slider) {
        Slider->StopAll();
    }
    // The game mode handles the exit if there is one; otherwise the game instance loads the lobby
    // itself.
    if (CombatGameMode::Exist()) {
        CombatGameMode::I()->OnHomeClick();
    } else if (OrbGameInstance::Exist()) {
        OrbGameInstance::I()->LoadLobby();
    }
}

void UICombatEnd::OnDestroy() {
    clicks_.clear();
    // The event belongs to the game instance, not to this screen, so the screen has to leave it
    // itself.
    boxOpened_.Disconnect();
}

namespace {
using namespace engine;

// A counter above the slider: its icon, the amount right of it, the "+N" of what just landed over the
// icon and the doubled copy over the amount. The group is moved as one when the counters are spread.
struct CounterWidgets {
    GameObject* Root;
    Image* Icon;
    Text* Value;
    Text* Gain;
    Text* Doubled;
};

// X is a fraction of the frame's width. In the frame of 900, 0.27 and 0.73 give centres at 243 and
// 657, so two counters 300 wide keep 114 between them.
CounterWidgets BuildCounter(GameObject* Frame, const std::string& Name, const char* Icon, float X,
                            const Color& DoubleColor) {
    GameObject* Root = CreateUiObject(Name, Frame);
    Root->GetComponent<RectTransform>()->Place({X, 0.5f}, {300, 150});
    Root->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f}; // centred on X as the counters move
    GameObject* Pic = CreateUiObject(Name + "Icon", Root);
    Pic->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {90, 90}, {-100, 0});
    Image* I = Pic->AddComponent<Image>();
    I->sprite = Icon;
    I->preserveAspect = true;
    I->raycastTarget = false;
    Text* Value = CreateText(Name + "Value", Root, "0", 76);
    Value->bold = true;
    // Reaches from -50 to 140 around the centre, while the icon ends at -55, so the two stay 5
    // apart.
    Value->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {190, 120}, {45, 0});
    Text* Gain = CreateText(Name + "Gain", Root, "", 40);
    Gain->bold = true;
    Gain->raycastTarget = false;
    Gain->color = Color{0.55f, 1, 0.6f, 1};
    Gain->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1.f}, {160, 56}, {-100, 36});
    // Starts hidden and empty, as nothing has landed yet.
    Gain->gameObject().SetActive(false);
    Text* Doubled = CreateText("Doubled" + Name + "Num", Root, "", 44);
    Doubled->color = DoubleColor;
    Doubled->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1.f}, {200, 60}, {45, 45});
    return {Root, I, Value, Gain, Doubled};
}

// The frame of counters above the slider: RATING, then a counter for each wealth currency won.
void BuildCounters(GameObject* Root, UICombatEndSlider* S) {
    GameObject* Frame = CreateUiObject("RewardFrame", Root);
    Frame->GetComponent<RectTransform>()->Place({0.5f, 0.6f}, {900, 150});
    Image* FrameImage = Frame->AddComponent<Image>();
    FrameImage->color = Color{0.16f, 0.19f, 0.3f, 1};
    FrameImage->raycastTarget = false;
    S->RewardFrame = MakeRef(FrameImage);
    const CounterWidgets Rating =
        BuildCounter(Frame, "Rating", "art/resources/RATING.svg", 0.27f, S->DoubleDigitsColor);
    S->RatingRoot = MakeRef(Rating.Root);
    S->RatingValue = MakeRef(Rating.Value);
    S->RatingDest = MakeRef(&Rating.Icon->gameObject());
    S->RatingGain = MakeRef(Rating.Gain);
    S->DoubledRatingNum = MakeRef(Rating.Doubled);
    // Both currencies start at the same 0.73, one over the other, so they have to be spread before
    // they can be shown together.
    for (const std::string_view Type : {Lumo::ItemUID::SOFT, Lumo::ItemUID::HARD}) {
        const std::string Name(Type);
        // The joined path is a temporary that ends with this statement, so BuildCounter may use
        // the pointer only during the call.
        const CounterWidgets W = BuildCounter(
            Frame, "Wealth" + Name, ("art/resources/" + Name + ".svg").c_str(), 0.73f, S->DoubleDigitsColor);
        UICombatEndSlider::WealthCounter C;
        C.Root = MakeRef(W.Root);
        C.Value = MakeRef(W.Value);
        C.Icon = MakeRef(W.Icon);
        C.GainLabel = MakeRef(W.Gain);
        C.DoubledNum = MakeRef(W.Doubled);
        S->Wealth.push_back(C);
    }
}

Text* BuildBarLabel(const char* Name, GameObject* Parent, float X) {
    Text* T = CreateText(Name, Parent, "", 36);
    T->gameObject().GetComponent<RectTransform>()->Place({X, 0.f}, {120, 60}, {0, -50});
    // Centred on its point of the bar, not pinned by an edge.
    T->gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.f};
    return T;
}

// The bar, its percent and the wealth amounts under their ticks.
void BuildBar(GameObject* SliderRoot, UICombatEndSlider* S) {
    Image* Track = CreateImage("Track", SliderRoot, Color{0.2f, 0.23f, 0.34f, 1});
    Track->raycastTarget = false;
    Image* Fill = CreateImage("PerfSlider", SliderRoot, Color{0.35f, 0.85f, 0.45f, 1});
    Fill->raycastTarget = false;
    S->PerfSlider = MakeRef(Fill);
    Text* Percent = CreateText("SliderValue", SliderRoot, "0%", 44);
    Percent->bold = true;
    Percent->raycastTarget = false;
    S->SliderValue = MakeRef(Percent);
    GameObject* Marker = CreateUiObject("WealthThreshold", SliderRoot);
    // The middle of the bar matches the 0.5 that Init falls back to without settings. The slider
    // gets a Ref to the marker for other thresholds.
    Marker->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {130, 70}, {0, -50});
    S->ThresholdMarker = MakeRef(Marker);
    GameObject* CoinPic = CreateUiObject("WealthOnSliderImage", Marker);
    // The coin stands left of the first amount; each amount sits right under its tick on the bar.
    CoinPic->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {44, 44}, {-66, 0});
    Image* Coin = CoinPic->AddComponent<Image>();
    Coin->sprite = "art/resources/SOFT.svg";
    Coin->preserveAspect = true;
    Coin->raycastTarget = false;
    S->WealthOnSliderImage = MakeRef(Coin);
    Text* Threshold = CreateText("ThresholdLabel", Marker, "", 36);
    Threshold->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {90, 60});
    S->ThresholdLabel = MakeRef(Threshold);
    // 0.75 is midway between that starting threshold and the full bar.
    Text* Half = BuildBarLabel("HalfLabel", SliderRoot, 0.75f);
    S->HalfLabel = MakeRef(Half);
    Text* Max = BuildBarLabel("MaxLabel", SliderRoot, 1.f);
    S->MaxLabel = MakeRef(Max);
    // A tick across the bar above each amount: the fill reaches it at the performance that pays it.
    for (GameObject* Mark : {Marker, &Half->gameObject(), &Max->gameObject()}) {
        Image* Tick = CreateImage("Tick", Mark, Color{1, 1, 1, 0.75f});
        Tick->raycastTarget = false;
        // Offset from the centre of its mark, which hangs 50 below the bar's lower edge. For a
        // label 60 high the centre is at -20, so the tick runs from -2 to 58 and crosses the bar,
        // which is 60 high.
        Tick->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {6, 60}, {0, 48});
    }
}

Text* BuildStat(GameObject* Root, const char* Name, const char* Icon, float X) {
    GameObject* Box = CreateUiObject(Name, Root);
    Box->GetComponent<RectTransform>()->Place({X, 0.69f}, {380, 110});
    GameObject* Pic = CreateUiObject("Icon", Box);
    Pic->GetComponent<RectTransform>()->Place({0.18f, 0.5f}, {96, 96});
    Image* I = Pic->AddComponent<Image>();
    I->sprite = Icon;
    I->preserveAspect = true;
    I->raycastTarget = false;
    Text* T = CreateText("Value", Box, "", 70);
    T->wrap = false; // one line that shrinks: "01:15" broke in two on a large screen
    T->gameObject().GetComponent<RectTransform>()->Place({0.75f, 0.5f}, {200, 110});
    return T;
}

// The title, the place, and kills and battle time each with its icon.
void BuildHeader(GameObject* Root, UICombatEnd* End) {
    // The texts made here start empty and get their values in Init.
    Text* Title = CreateText("Title", Root, "", 110);
    Title->bold = true;
    Title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.9f}, {1000, 150});
    End->TitleText = MakeRef(Title);
    Text* Place = CreateText("PlaceStat", Root, "", 150);
    Place->bold = true;
    Place->color = Color{1, 0.85f, 0.25f, 1};
    Place->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.79f}, {600, 180});
    End->PlaceStat = MakeRef(Place);
    End->KillsText = MakeRef(BuildStat(Root, "Kills", "art/hud/kills.svg", 0.2f));
    End->TimeText = MakeRef(BuildStat(Root, "Time", "art/hud/timer.svg", 0.8f));
}

// The mini chests along the slider, the won chest's two holders, the full-slots warning, the badges.
void BuildChestsAndBadges(GameObject* Root, GameObject* SliderRoot, UICombatEnd* End) {
    GameObject* Chests = CreateUiObject("ChestsParent", SliderRoot);
    // As wide as the slider, so a chest anchored at Required / 100 stands over the point the fill
    // reaches at that performance.
    Chests->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {UICombatEndSlider::Width, 120}, {0, 135});
    End->ChestsParent = MakeRef(Chests);
    GameObject* Dest = CreateUiObject("ChestDest", Root);
    Dest->GetComponent<RectTransform>()->Place({0.85f, 0.33f}, {120, 120});
    End->ChestDest = MakeRef(Dest);
    GameObject* Empty = CreateUiObject("EmotyChestParent", Root);
    Empty->GetComponent<RectTransform>()->Place({0.15f, 0.33f}, {120, 120});
    End->EmotyChestParent = MakeRef(Empty);
    // The text is fetched once here; Init only shows or hides it.
    Text* Full = CreateText("FullSlotsGO", Root, Lumo::Locale::GetText("SID_SLOTS_FULL"), 40);
    Full->color = Color{1, 0.55f, 0.45f, 1};
    Full->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.385f}, {900, 60});
    End->FullSlotsGO = MakeRef(&Full->gameObject());
    GameObject* Badges = CreateUiObject("BadgesParent", Root);
    Badges->GetComponent<RectTransform>()->Place({0.5f, 0.3f}, {900, 160});
    End->BadgesParent = MakeRef(Badges);
    // Centres 165 apart leave 15 between badges 150 wide; the five span 810 of the row's 900.
    // ShowBadges takes them in this order, left to right.
    End->BadgesPositions = {{-330, 0}, {-165, 0}, {0, 0}, {165, 0}, {330, 0}};
}

void BuildButtons(GameObject* Root, UICombatEnd* End) {
    Button* Double = CreateButton("DoubleRewardButton", Root, Lumo::Locale::GetText("SID_DOUBLE_REWARD"),
                                  {0.5f, 0.19f}, {620, 140});
    Double->gameObject().GetComponent<Image>()->color = Color{0.3f, 0.75f, 1, 1};
    End->DoubleRewardButton = MakeRef(Double);
    Button* Home =
        CreateButton("HomeButton", Root, Lumo::Locale::GetText("SID_HOME"), {0.5f, 0.08f}, {520, 130});
    Home->gameObject().GetComponent<Image>()->color = Color{0.35f, 0.85f, 0.45f, 1};
    End->HomeButton = MakeRef(Home);
}
} // namespace

UICombatEnd* UICombatEnd::Build(engine::GameObject* Parent) {
    GameObject* Root = CreateUiObject("UICombatEnd", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    // Hidden until Init turns it on.
    Root->SetActive(false);
    auto* End = Root->AddComponent<UICombatEnd>();
    End->Group = MakeRef(Root->AddComponent<CanvasGroup>());
    CreateImage("Background", Root, Color{0.05f, 0.07f, 0.14f, 0.96f});
    // A tap anywhere that is not a button lands the flying reward at once.
    Button* Skip = CreateButton("SkipTap", Root, "", {0.5f, 0.5f}, {100, 100});
    // Replaces the 100 by 100 given above with the whole screen. It is created before the other
    // buttons, so they lie over it and get their own taps.
    Skip->gameObject().GetComponent<RectTransform>()->Stretch();
    Skip->gameObject().GetComponent<Image>()->color = Color{0, 0, 0, 0};
    End->SkipTap = MakeRef(Skip);
    BuildHeader(Root, End);

    // The counters go in before the slider's object: the slider draws over the frame.
    GameObject* SliderRoot = CreateUiObject("UICombatEndSlider", Root);
    SliderRoot->GetComponent<RectTransform>()->Place({0.5f, 0.44f}, {UICombatEndSlider::Width, 60});
    auto* S = SliderRoot->AddComponent<UICombatEndSlider>();
    End->Slider = MakeRef(S);
    BuildCounters(Root, S);
    // BuildCounters needs the slider component, so the slider's object had to be created before
    // the frame. This moves it behind the frame in the order again, so that it draws on top.
    SliderRoot->transform().SetAsLastSibling();
    BuildBar(SliderRoot, S);
    BuildChestsAndBadges(Root, SliderRoot, End);
    BuildButtons(Root, End);
    // The flying stars and coins: over the screen, under the box panels.
    GameObject* Flyers = CreateUiObject("Flyers", Root);
    Flyers->GetComponent<RectTransform>()->Stretch();
    // FlyChest moves the won chest onto this layer too, and without it the chest changes place
    // with no flight.
    S->FlyParent = MakeRef(Flyers);
    GameObject* Loot = CreateUiObject("LootParent", Root);
    Loot->GetComponent<RectTransform>()->Stretch();
    // Created last, so the box panels built under it cover the flyers and the buttons.
    End->LootParent = MakeRef(Loot);
    return End;
}

} // namespace Orb
