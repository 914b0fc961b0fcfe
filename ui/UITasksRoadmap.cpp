/*
 * Draws the reward road as a sideways scrolling strip of dots, one per configured level, and moves
 * it along as task points come in. Build creates the strip, and BuildDots fills it from the
 * master's road. Refresh snaps bars and pointer to the current progress, while Follow animates
 * there from what was last shown. The two share shownCurrent_ and shownAmount_, which record the
 * state on screen, and tweens_, which holds the running animations. A claim goes to the master
 * first, and then the road is redrawn and scrolled to the next prize of interest.
 */
#include "ui/UITasksRoadmap.h"

#include "core/game/LobbyGameMode.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "meta/EvoTaskMaster.h"
#include "services/Locale.h"
#include "ui/RewardItemView.h"
#include "ui/ScreenLayout.h"
#include "ui/UILobby.h"
#include "ui/UILootBox.h"
#include "ui/UiFade.h"

#include <algorithm>

namespace Orb {

namespace {

using engine::Color;
using engine::Vec2;

// Reference units inside the road's own box, y up.
struct RoadLayout {
    Vec2 Size{960, 330};
    Vec2 HeaderAnchor{0.5f, 0.93f};
    Vec2 HeaderSize{900, 44};
    float HeaderFont = 34;
    // The scrolling strip under the header.
    float ViewTop = 48;
    // Wider than the 960 of the road's own box, which leaves 740 units to scroll. LayoutEndX and
    // the last dot have to fit within it.
    float ContentWidth = 1700;
    // The dots before the last are spread evenly from LayoutStartX to LayoutEndX, their bottoms at
    // LayoutY; the last one stands at UITasksRoadmap::LastDotAt.
    float LayoutStartX = 90;
    float LayoutEndX = 1200;
    float LayoutY = 30;
    // The anchors below are fractions of this box, so the bar's 0.5 lies 105 units above the dot's
    // bottom. A new height moves all the parts but does not resize them.
    Vec2 DotSize{150, 210};
    Vec2 IconAnchor{0.5f, 0.84f};
    Vec2 IconSize{78, 78};
    Vec2 AmountAnchor{0.5f, 0.64f};
    Vec2 AmountSize{146, 40};
    float AmountFont = 28;
    Vec2 BarAnchor{0.5f, 0.5f};
    Vec2 BarSize{134, 16};
    Vec2 RequiredAnchor{0.5f, 0.37f};
    Vec2 RequiredSize{146, 38};
    float RequiredFont = 28;
    Vec2 ClaimAnchor{0.5f, 0.12f};
    Vec2 ClaimSize{142, 52};
    float ClaimFont = 22;
    Vec2 PointerSize{40, 10};
    float ScrollSeconds = 0.3f;
    Color Back{0.09f, 0.1f, 0.18f, 1};
    Color BarBack{0.2f, 0.22f, 0.32f, 1};
    Color BarFill{0.98f, 0.78f, 0.2f, 1};
    Color Claim{0.3f, 0.8f, 0.4f, 1};
    Color PointerColor{1.f, 0.85f, 0.1f, 1};
    Color ClaimedPrize{1, 1, 1, 0.35f};
};
constexpr auto JsonFieldsOf(const RoadLayout*) {
    using namespace ScreenLayout;
    using L = RoadLayout;
    return Lumo::JsonFields::Record(
        "TasksRoad", Size("Size", &L::Size), Anchor("HeaderAnchor", &L::HeaderAnchor),
        Size("HeaderSize", &L::HeaderSize), Font("HeaderFont", &L::HeaderFont), Size("ViewTop", &L::ViewTop),
        Size("ContentWidth", &L::ContentWidth), Size("LayoutStartX", &L::LayoutStartX),
        Size("LayoutEndX", &L::LayoutEndX), Size("LayoutY", &L::LayoutY), Size("DotSize", &L::DotSize),
        Anchor("IconAnchor", &L::IconAnchor), Size("IconSize", &L::IconSize),
        Anchor("AmountAnchor", &L::AmountAnchor), Size("AmountSize", &L::AmountSize),
        Font("AmountFont", &L::AmountFont), Anchor("BarAnchor", &L::BarAnchor), Size("BarSize", &L::BarSize),
        Anchor("RequiredAnchor", &L::RequiredAnchor), Size("RequiredSize", &L::RequiredSize),
        Font("RequiredFont", &L::RequiredFont), Anchor("ClaimAnchor", &L::ClaimAnchor),
        Size("ClaimSize", &L::ClaimSize), Font("ClaimFont", &L::ClaimFont),
        Size("PointerSize", &L::PointerSize), Seconds("ScrollSeconds", &L::ScrollSeconds),
        Colour("Back", &L::Back), Colour("BarBack", &L::BarBack), Colour("BarFill", &L::BarFill),
        Colour("Claim", &L::Claim), Colour("PointerColor", &L::PointerColor),
        Colour("ClaimedPrize", &L::ClaimedPrize));
}
constexpr const char* kScreen = "TasksRoad";
const RoadLayout& Lay() {
    return ScreenLayout::Get<RoadLayout>(kScreen);
}

// Anchor is a fraction of the parent's box, and the pivot stays as it was created.
engine::RectTransform* PlaceIn(engine::GameObject* G, Vec2 Anchor, Vec2 Size) {
    auto* R = G->GetComponent<engine::RectTransform>();
    R->Place(Anchor, Size);
    return R;
}

// The bottom centre of a level's dot in the content.
Vec2 DotAt(size_t Index, size_t Count) {
    // The last dot has a place of its own outside the even spread. A road with a single level
    // therefore shows its dot there.
    if (Index + 1 == Count) {
        return UITasksRoadmap::LastDotAt;
    }
    // With 8 levels the first 7 share 6 gaps: (1200 - 90) / 6 = 185, so dot 0 stands at 90 and dot
    // 6 at 1200. With 2 levels the count would be 0 gaps, so 1 is used to keep the division below
    // valid.
    const size_t Spread = Count > 2 ? Count - 2 : 1;
    const float Step = (Lay().LayoutEndX - Lay().LayoutStartX) / static_cast<float>(Spread);
    return {Lay().LayoutStartX + Step * static_cast<float>(Index), Lay().LayoutY};
}

EVO::EvoTaskMaster* Master() {
    return EVO::EvoTaskMaster::Current();
}

} // namespace

ScreenLayout::Entry UITasksRoadmap::LayoutFile() {
    return ScreenLayout::EntryOf<RoadLayout>(kScreen);
}

engine::Vec2 UITasksRoadmap::Size() {
    return Lay().Size;
}

// The order matters: BuildDots needs Content, Refresh needs the dots and the pointer, and
// ScrollToFocus needs the dots and the scroll view.
UITasksRoadmap* UITasksRoadmap::Build(engine::GameObject* Parent) {
    const RoadLayout& L = Lay();
    using namespace engine;
    GameObject* Root = CreateUiObject("UITasksRoadmap", Parent);
    Root->AddComponent<Image>()->color = L.Back;
    Root->GetComponent<RectTransform>()->sizeDelta = L.Size;
    auto* Road = Root->AddComponent<UITasksRoadmap>();
    Text* Header = CreateText("RoadProgress", Root, "", L.HeaderFont);
    Header->bold = true;
    PlaceIn(&Header->gameObject(), L.HeaderAnchor, L.HeaderSize);
    Road->ProgressText = MakeRef(Header);

    GameObject* View = CreateUiObject("RoadView", Root);
    View->GetComponent<RectTransform>()->Stretch(0, 0, 0, L.ViewTop);
    View->AddComponent<RectMask2D>();
    auto* Scroll = View->AddComponent<ScrollRect>();
    Scroll->horizontal = true;
    Scroll->vertical = false;
    GameObject* Content = CreateUiObject("Content", View);
    auto* ContentRect = Content->GetComponent<RectTransform>();
    ContentRect->anchorMin = ContentRect->anchorMax = ContentRect->pivot = {0, 1};
    // The height is 330 - 48 = 282, what remains under the header, so the strip has nothing to
    // scroll vertically.
    ContentRect->sizeDelta = {L.ContentWidth, L.Size.y - L.ViewTop};
    Scroll->content = MakeRef(ContentRect);
    Road->Scroll = MakeRef(Scroll);
    Road->Content = MakeRef(Content);

    Road->BuildDots();
    Image* Pointer = CreateImage("Pointer", Content, L.PointerColor);
    Pointer->raycastTarget = false;
    Road->Pointer = MakeRef(Pointer);
    Road->Refresh();
    // Zero seconds means a jump, so the road opens already at its focus.
    Road->ScrollToFocus(0);
    return Road;
}

void UITasksRoadmap::BuildDots() {
    EVO::EvoTaskMaster* M = Master();
    // Without a configured road Dots stays empty; CurrentDot, PlacePointer and ScrollToFocus check
    // for that.
    if (!M || !M->RewardRoad || !M->RewardRoad->Config || !Content) {
        return;
    }
    const auto& Levels = M->RewardRoad->Config->Levels;
    for (size_t i = 0; i < Levels.size(); ++i) {
        engine::GameObject* G = engine::CreateUiObject("Dot" + std::to_string(i), Content.Get());
        auto* R = G->GetComponent<engine::RectTransform>();
        // Anchored to the content's bottom left with the pivot at the dot's bottom centre, which
        // is the point DotAt returns.
        R->anchorMin = R->anchorMax = {0, 0};
        R->pivot = {0.5f, 0};
        R->sizeDelta = Lay().DotSize;
        R->anchoredPosition = DotAt(i, Levels.size());
        auto* Dot = G->AddComponent<UITaskRoadDot>();
        Dot->LevelIndex = static_cast<int>(i);
        const std::optional<Lumo::Item>& Prize = Levels[i].Reward;
        // A level without a prize still gets its bar and its number, but no icon, amount or claim
        // button. Code that uses those references has to test them.
        if (Prize) {
            engine::Image* Icon = engine::CreateImage("Prize", G);
            // Loot boxes take their picture from UILootBox; the other types use the file named
            // after their UID under art/resources.
            Icon->sprite = Prize->Type == Lumo::ItemType::LootBox ? UILootBox::BoxSprite(Prize->UID)
                                                                  : "art/resources/" + Prize->UID + ".svg";
            Icon->preserveAspect = true;
            Icon->raycastTarget = false;
            PlaceIn(&Icon->gameObject(), Lay().IconAnchor, Lay().IconSize);
            Dot->PrizeIcon = engine::MakeRef(Icon);
            engine::Text* Amount =
                engine::CreateText("PrizeAmount", G, "x" + std::to_string(Prize->Amount), Lay().AmountFont);
            Amount->bold = true;
            PlaceIn(&Amount->gameObject(), Lay().AmountAnchor, Lay().AmountSize);
            Dot->PrizeAmount = engine::MakeRef(Amount);
        }
        engine::Image* BarBack = engine::CreateImage("BarBack", G, Lay().BarBack);
        BarBack->raycastTarget = false;
        PlaceIn(&BarBack->gameObject(), Lay().BarAnchor, Lay().BarSize);
        // A child stretched over the back, so a fillAmount of 0.5 covers half of the bar.
        engine::Image* Bar = engine::CreateImage("Bar", &BarBack->gameObject(), Lay().BarFill);
        Bar->raycastTarget = false;
        Bar->gameObject().GetComponent<engine::RectTransform>()->Stretch();
        Dot->Bar = engine::MakeRef(Bar);
        engine::Text* Required =
            engine::CreateText("Required", G, std::to_string(Levels[i].Required), Lay().RequiredFont);
        PlaceIn(&Required->gameObject(), Lay().RequiredAnchor, Lay().RequiredSize);
        Dot->Required = engine::MakeRef(Required);
        if (Prize) {
            engine::Button* Claim = engine::CreateButton(
                "ClaimButton", G, Lumo::Locale::GetText("SID_COLLECT"), Lay().ClaimAnchor, Lay().ClaimSize);
            Claim->gameObject().GetComponent<engine::Image>()->color = Lay().Claim;
            if (engine::GameObject* Label = Claim->gameObject().transform().Find("Label")) {
                Label->GetComponent<engine::Text>()->fontSize = Lay().ClaimFont;
                Label->GetComponent<engine::Text>()->bold = true;
            }
            const auto Self = SelfRef<UITasksRoadmap>();
            // Copied by value into the handler, which runs long after the loop variable is gone.
            const int Index = static_cast<int>(i);
            clicks_.push_back(Claim->onClick.Add([Self, Index] {
                if (Self) {
                    Self->OnClaim(Index);
                }
            }));
            Dot->ClaimButton = engine::MakeRef(Claim);
        }
        // One dot is added per level in order, so a dot's position in Dots equals its LevelIndex.
        // Follow and PlacePointer index by level on that basis.
        Dots.push_back(engine::MakeRef(Dot));
    }
}

// The current level is the one whose Required equals the start of the running interval exactly,
// not the nearest below it. If no level matches, or there is no road, the result is -1.
int UITasksRoadmap::CurrentIndex() const {
    EVO::EvoTaskMaster* M = Master();
    if (!M || !M->RewardRoad || !M->RewardRoad->Config) {
        return -1;
    }
    const auto& Levels = M->RewardRoad->Config->Levels;
    for (size_t i = 0; i < Levels.size(); ++i) {
        if (Levels[i].Required == M->RewardRoad->CurrentInterval.Amount) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

UITaskRoadDot* UITasksRoadmap::CurrentDot() const {
    const int I = CurrentIndex();
    // Checks against Dots as well, which can be empty even though the master now has levels.
    return I >= 0 && I < static_cast<int>(Dots.size()) ? Dots[static_cast<size_t>(I)].Get() : nullptr;
}

// Checks nothing itself: the caller needs a master with a configured road and a valid level index.
// Levels before the current one are full, later ones empty.
UITasksRoadmap::DotState UITasksRoadmap::StateOf(int LevelIndex) const {
    const AProgress& Road = *Master()->RewardRoad;
    const auto& Levels = Road.Config->Levels;
    const int Required = Levels[static_cast<size_t>(LevelIndex)].Required;
    if (Required < Road.CurrentInterval.Amount) {
        return {1, false};
    }
    if (Required > Road.CurrentInterval.Amount) {
        return {0, false};
    }
    // The last level has no next one; Next then equals Required, and the bar counts as full
    // instead of dividing by zero.
    const int Next = LevelIndex + 1 < static_cast<int>(Levels.size())
                         ? Levels[static_cast<size_t>(LevelIndex) + 1].Required
                         : Required;
    // With the current level at 100, the next at 200 and 150 points, the fill is (150 - 100) /
    // (200 - 100) = 0.5. The clamp holds 250 points at 1. Both sides are cast first, because an
    // integer division would drop the fraction.
    const float Fill = Next > Required ? std::clamp(static_cast<float>(Road.CurrentAmount - Required) /
                                                        static_cast<float>(Next - Required),
                                                    0.f, 1.f)
                                       : 1.f;
    return {Fill, true};
}

void UITasksRoadmap::PlacePointer(int LevelIndex) {
    if (!Pointer || LevelIndex < 0 || LevelIndex >= static_cast<int>(Dots.size()) ||
        !Dots[static_cast<size_t>(LevelIndex)]) {
        return;
    }
    // The pointer becomes a child of the dot, so it scrolls and scales along with it. Place then
    // sets its position afresh under the new parent.
    Pointer->gameObject().transform().SetParent(&Dots[static_cast<size_t>(LevelIndex)]->gameObject(), false);
    Pointer->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, Lay().PointerSize,
                                                                       PointerOffset);
    // Recorded only once the pointer has really moved. An index out of range leaves both the
    // pointer and this value as they were.
    shownCurrent_ = LevelIndex;
}

// Updates what must change at once, without touching bars or pointer. It needs a master with a
// road.
void UITasksRoadmap::RefreshButtons() {
    const AProgress& Road = *Master()->RewardRoad;
    if (ProgressText) {
        ProgressText->text =
            Lumo::Locale::GetText("SID_TASKS_ROAD") + ": " + std::to_string(Road.CurrentAmount);
    }
    for (const auto& DotRef : Dots) {
        UITaskRoadDot* Dot = DotRef.Get();
        if (!Dot) {
            continue;
        }
        if (Dot->ClaimButton) {
            Dot->ClaimButton->gameObject().SetActive(Road.CanClaimReward(Dot->LevelIndex));
        }
        if (Dot->PrizeIcon) {
            // A claimed prize fades.
            Dot->PrizeIcon->color =
                Road.IsRewardClaimed(Dot->LevelIndex) ? Lay().ClaimedPrize : Color::White();
        }
    }
    // Follow compares against this value to see whether points came in, so it has to make that
    // comparison before calling here.
    shownAmount_ = Road.CurrentAmount;
}

// Also drops a pointer move that is still waiting. shownCurrent_ then keeps the old dot, and the
// next Follow starts again from there.
void UITasksRoadmap::KillTweens() {
    for (engine::Tween& T : tweens_) {
        T.Kill();
    }
    tweens_.clear();
}

// Puts the road into its final state with no animation. Running tweens go first, or they would
// write over the values set here.
void UITasksRoadmap::Refresh() {
    EVO::EvoTaskMaster* M = Master();
    if (!M || !M->RewardRoad) {
        return;
    }
    KillTweens();
    for (const auto& DotRef : Dots) {
        if (UITaskRoadDot* Dot = DotRef.Get()) {
            const DotState S = StateOf(Dot->LevelIndex);
            if (Dot->Bar) {
                Dot->Bar->fillAmount = S.Fill;
            }
            // A punch cut short by KillTweens could leave the dot at an odd size.
            Dot->gameObject().transform().SetLocalScale({1, 1, 1});
        }
    }
    PlacePointer(CurrentIndex());
    RefreshButtons();
}

void UITasksRoadmap::Follow() {
    EVO::EvoTaskMaster* M = Master();
    if (!M || !M->RewardRoad) {
        return;
    }
    const int Target = CurrentIndex();
    const int From = shownCurrent_;
    // Animation makes sense only forwards from a known state. With no tween runner, no dot shown
    // yet, a step back or a drop in points, say from 120 to 0, the road snaps instead.
    if (!Lumo::HasTweenRunner(engine()) || From < 0 || Target < From ||
        M->RewardRoad->CurrentAmount < shownAmount_) {
        Refresh();
        ScrollToFocus(0);
        return;
    }
    if (Target == From && M->RewardRoad->CurrentAmount == shownAmount_) {
        RefreshButtons(); // nothing moved on the road
        return;
    }
    KillTweens();
    auto FillTo = [this](UITaskRoadDot& Dot, float To, float Seconds, float Delay) {
        // The bar is captured as a reference and tested in each lambda, because it may be
        // destroyed before the tween ends. The fill starts from the value the bar shows at that
        // time.
        const auto Bar = Dot.Bar;
        if (!Bar) {
            return;
        }
        tweens_.push_back(engine::tween::To([Bar] { return Bar ? Bar->fillAmount : 0.f; },
                                            [Bar](const float& F) {
                                                if (Bar) {
                                                    Bar->fillAmount = F;
                                                }
                                            },
                                            To, Seconds, engine::TweenTarget(Bar))
                              .SetDelay(Delay)
                              .SetUnscaled());
    };
    // The dots passed since, one after another; then the pointer moves on.
    float Delay = 0;
    // Going from dot 1 to dot 3, dot 1 starts filling at 0 and dot 2 at PassSeconds. The pointer
    // moves at twice PassSeconds, and dot 3 starts to fill FillDelay after that. A missing dot
    // takes no time.
    for (int I = From; I < Target; ++I) {
        if (UITaskRoadDot* Dot = Dots[static_cast<size_t>(I)].Get()) {
            FillTo(*Dot, 1, PassSeconds, Delay);
            Delay += PassSeconds;
        }
    }
    if (Target >= 0) {
        UITaskRoadDot* Dot = Dots[static_cast<size_t>(Target)].Get();
        const auto Self = SelfRef<UITasksRoadmap>();
        if (Target != From) {
            // Until this fires, shownCurrent_ still names the old dot.
            tweens_.push_back(engine::tween::DelayedCall(
                                  Delay,
                                  [Self, Target] {
                                      if (Self) {
                                          Self->PlacePointer(Target);
                                      }
                                  },
                                  engine::TweenTarget(Self))
                                  .SetUnscaled());
        }
        if (Dot) {
            // The fill waits for the passed dots, while the punch below has no delay and plays at
            // once.
            FillTo(*Dot, StateOf(Target).Fill, FillSeconds, Delay + FillDelay);
            engine::Transform& T = Dot->gameObject().transform();
            // Brings back the normal size first, so that the punch does not start from one left by
            // an earlier punch.
            T.SetLocalScale({1, 1, 1});
            tweens_.push_back(
                engine::tween::PunchScale(T, {PunchStrength, PunchStrength, 0}, PunchSeconds).SetUnscaled());
        }
    }
    // Claim buttons and the total appear right away and don't wait for the bars.
    RefreshButtons();
    // Comes after KillTweens, since the scroll tween is kept in the same list and would be stopped
    // with the rest.
    ScrollToFocus(Lay().ScrollSeconds);
}

void UITasksRoadmap::ScrollToFocus(float Seconds) {
    EVO::EvoTaskMaster* M = Master();
    if (!Scroll || !M || !M->RewardRoad || Dots.empty()) {
        return;
    }
    int Focus = CurrentIndex();
    for (const auto& Dot : Dots) {
        // The first dot with a prize to claim takes precedence over the current one. Dots are in
        // level order, so this is the lowest such level.
        if (Dot && M->RewardRoad->CanClaimReward(Dot->LevelIndex) && Dot->ClaimButton) {
            Focus = Dot->LevelIndex;
            break;
        }
    }
    const float Range = Scroll->ScrollRange().x;
    // With nothing to scroll there is no position to set, and the division below would fail.
    if (Focus < 0 || Range <= 0) {
        return;
    }
    const float ViewWidth = Lay().Size.x;
    const float DotX = DotAt(static_cast<size_t>(Focus), Dots.size()).x;
    // Centres the dot in the view, as a fraction of the range. With a range of 740, a dot at 1200
    // gives (1200 - 480) / 740, about 0.97; a dot at 90 gives a negative value, which the clamp
    // turns into 0.
    const float To = std::clamp((DotX - ViewWidth / 2) / Range, 0.f, 1.f);
    const auto S = Scroll;
    if (Seconds <= 0 || !Lumo::HasTweenRunner(engine())) {
        S->SetNormalizedPosition({To, 1});
        return;
    }
    // Follow and OnClaim have cleared the earlier tweens by now, so two scrolls don't pull against
    // each other.
    tweens_.push_back(engine::tween::To([S] { return S ? S->NormalizedPosition().x : 0.f; },
                                        [S](const float& X) {
                                            if (S) {
                                                S->SetNormalizedPosition({X, 1});
                                            }
                                        },
                                        To, Seconds, engine::TweenTarget(S))
                          .SetUnscaled());
}

// Returns true only if the master paid out a prize. The bounds check below serves the flight
// alone; the index is passed to the master as it came.
bool UITasksRoadmap::OnClaim(int LevelIndex) {
    EVO::EvoTaskMaster* M = Master();
    if (!M) {
        return false;
    }
    engine::GameObject* From = nullptr;
    if (LevelIndex >= 0 && LevelIndex < static_cast<int>(Dots.size()) &&
        Dots[static_cast<size_t>(LevelIndex)]) {
        From = &Dots[static_cast<size_t>(LevelIndex)]->gameObject();
    }
    const std::optional<Lumo::Item> Prize = M->ClaimRoadPrize(LevelIndex);
    if (!Prize) {
        // A refused claim still redraws, so the buttons match what can be claimed now.
        Refresh();
        return false;
    }
    // A resource flies from the dot into the resource bar, which counts it in as it lands.
    if (Prize->Type == Lumo::ItemType::Resource && From && LobbyGameMode::Exist() &&
        LobbyGameMode::I()->UILobby) {
        // Prizes of other types are not flown from here.
        LobbyGameMode::I()->UILobby->SetResVFXFromWidget(*From, *Prize);
    }
    // Fades the claimed prize and hides its button; the scroll after it can then move on to the
    // next prize waiting.
    Refresh();
    ScrollToFocus(Lay().ScrollSeconds);
    return true;
}

} // namespace Orb
