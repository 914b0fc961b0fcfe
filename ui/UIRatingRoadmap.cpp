/*
 * Builds the rating road screen, keeps it in step with the user's rating progress and pays out the
 * prizes of reached levels. Build creates the fixed widgets on an inactive root; Preload then adds
 * the league icons and one dot per level of the current road's config, subscribes to language and
 * rating changes, and ends in Refresh, which copies the progress into the widgets. A tap on a dot
 * reaches Claim, which marks the level, calls Grant, saves, refreshes and raises
 * EventOnClaimableChanged. ClaimableCount asks the dots, not the road, so Refresh has to run first
 * for an up-to-date number.
 */
#include "ui/UIRatingRoadmap.h"

#include "core/Configs.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/AProgress.h"
#include "meta/LeaguesConfigSO.h"
#include "meta/LootBoxController.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "ui/UILobby.h"
#include "ui/UIRatingRoadDot.h"
#include "ui/UiFade.h"
#include "ui/WidgetBoxLayout.h"

#include <algorithm>

namespace Orb {

using engine::Color;
using engine::Vec2;

namespace {

// Inside one dot (340x1000), from its top edge.
struct FDotLayout {
    WidgetBox Level{{0.5f, 1}, {120, 120}, {0, -10}};
    Color LevelBack{0.27f, 0.31f, 0.5f, 1};
    float LevelFont = 56;
    WidgetBox RequiredIcon{{0.5f, 1}, {56, 56}, {-84, -160}};
    WidgetBox Required{{0.5f, 1}, {170, 64}, {40, -156}};
    float RequiredFont = 44;
    WidgetBox Prize{{0.5f, 1}, {290, 340}, {0, -240}};
    WidgetBox PrizeImage{{0.5f, 1}, {180, 180}, {0, -28}};
    WidgetBox PrizeText{{0.5f, 0}, {270, 100}, {0, 18}};
    float PrizeFont = 36;
    // Bar, Node and NextLeague share one centre line. Measured to their top edges, 628 + 17, 613 +
    // 32 and 580 + 65 all give 645, so changing one of the heights means moving its offset by half
    // the difference.
    WidgetBox Bar{{0.5f, 1}, {340, 34}, {0, -628}};
    WidgetBox Node{{0.5f, 1}, {64, 64}, {0, -613}};
    WidgetBox NextLeague{{0.5f, 1}, {130, 130}, {0, -580}};
    WidgetBox Pointer{{0.5f, 1}, {90, 90}, {0, -690}};
    WidgetBox Claim{{0.5f, 0}, {280, 120}, {0, 40}};
    Color ClaimColour{0.1f, 0.5f, 0.22f, 1};
    float ClaimFont = 44;
    WidgetBox Claimed{{0.5f, 0}, {110, 110}, {0, 45}};
    Color BarBack{0.05f, 0.06f, 0.12f, 1};
    Color BarFill{1.f, 0.78f, 0.2f, 1};
    Color PrizeBack{0.17f, 0.2f, 0.36f, 1};
};
// The pointer parameter is never read; its type alone picks the overload for this struct. A new
// layout field has to be added to the record as well as to the struct, or it keeps its default
// value whatever the layout file says.
constexpr auto JsonFieldsOf(const FDotLayout*) {
    using namespace ScreenLayout;
    using L = FDotLayout;
    return Lumo::JsonFields::Record(
        "Dot", Field("Level", &L::Level), Colour("LevelBack", &L::LevelBack),
        Font("LevelFont", &L::LevelFont), Field("RequiredIcon", &L::RequiredIcon),
        Field("Required", &L::Required), Font("RequiredFont", &L::RequiredFont), Field("Prize", &L::Prize),
        Field("PrizeImage", &L::PrizeImage), Field("PrizeText", &L::PrizeText),
        Font("PrizeFont", &L::PrizeFont), Field("Bar", &L::Bar), Field("Node", &L::Node),
        Field("NextLeague", &L::NextLeague), Field("Pointer", &L::Pointer), Field("Claim", &L::Claim),
        Colour("ClaimColour", &L::ClaimColour), Font("ClaimFont", &L::ClaimFont),
        Field("Claimed", &L::Claimed), Colour("BarBack", &L::BarBack), Colour("BarFill", &L::BarFill),
        Colour("PrizeBack", &L::PrizeBack));
}

// The screen's layout in reference pixels of the 1080x1920 canvas, from the top edge down.
struct Layout {
    Color Background{0.07f, 0.09f, 0.17f, 1};
    Color RoadBackground{0.11f, 0.13f, 0.24f, 1};
    WidgetBox Title{{0.5f, 1}, {760, 110}, {0, -30}};
    float TitleFont = 64;
    WidgetBox Close{{1, 1}, {120, 120}, {-24, -24}};
    Color CloseColour{0.7f, 0.15f, 0.15f, 1};
    float CloseFont = 56;
    WidgetBox Leagues{{0.5f, 1}, {1000, 190}, {0, -165}};
    float LeagueIcon = 140;
    // Applied as a scale on top of LeagueIcon, so the own league's icon comes to 140 * 1.25 = 175,
    // which still fits the row's height of 190.
    float OwnLeagueScale = 1.25f;
    Color OtherLeague{1, 1, 1, 0.2f};
    WidgetBox RatingIcon{{0.5f, 1}, {76, 76}, {-90, -385}};
    WidgetBox Rating{{0.5f, 1}, {300, 84}, {80, -381}};
    float RatingFont = 60;
    // The road view: full width, between these distances from the top and the bottom edge.
    float RoadTop = 500;
    float RoadBottom = 120;
    // The width is also the distance from one dot to the next, so the Bar width of 340 inside the
    // dot has to match it for the bars to join into one line.
    Vec2 DotSize{340, 900};
    float DotTop = 30;
    FDotLayout Dot;
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record(
        "RatingRoad", Colour("Background", &L::Background), Colour("RoadBackground", &L::RoadBackground),
        Field("Title", &L::Title), Font("TitleFont", &L::TitleFont), Field("Close", &L::Close),
        Colour("CloseColour", &L::CloseColour), Font("CloseFont", &L::CloseFont),
        Field("Leagues", &L::Leagues), Size("LeagueIcon", &L::LeagueIcon),
        Field("OwnLeagueScale", &L::OwnLeagueScale).Min(0.1).Max(4), Colour("OtherLeague", &L::OtherLeague),
        Field("RatingIcon", &L::RatingIcon), Field("Rating", &L::Rating), Font("RatingFont", &L::RatingFont),
        Size("RoadTop", &L::RoadTop), Size("RoadBottom", &L::RoadBottom), Size("DotSize", &L::DotSize),
        Size("DotTop", &L::DotTop), Field("Dot", &L::Dot));
}
constexpr const char* kScreen = "RatingRoad";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

constexpr const char* kPanelArt = "art/ui/panel.svg";

std::string LeagueSprite(int Number) {
    return "art/leagues/League_" + std::to_string(Number) + ".svg";
}

bool KnownResource(const std::string& UID) {
    // RATING is not on this list, so a currency prize does not set off the ratingChanged_ handler.
    // That handler can rebuild the dots, and Claim is still using one of them while it grants the
    // prize.
    return UID == Lumo::ItemUID::SOFT || UID == Lumo::ItemUID::HARD || UID == Lumo::ItemUID::TASK_POINTS;
}

// A prize the game can hand out: a currency, or a box the box list knows.
bool CanBeGranted(const Lumo::Item& Prize) {
    if (Prize.Type == Lumo::ItemType::Resource) {
        return KnownResource(Prize.UID) && Prize.Amount > 0;
    }
    if (Prize.Type == Lumo::ItemType::LootBox) {
        // The box is looked up by the same call Grant makes later, so a prize that passes here
        // when the road is built is one Grant can find a box for under the same configs.
        return Configs::GetBoxToOpen(Prize.UID).has_value();
    }
    return false;
}

// Creates one level's column of widgets and hands the references to its UIRatingRoadDot. Texts,
// the prize picture and the claim callback are left empty here; BuildDots and Refresh fill them
// in.
UIRatingRoadDot* BuildDot(engine::GameObject* Parent, int Index) {
    using namespace engine;
    const Layout& L = Lay();
    const FDotLayout& D = L.Dot;
    GameObject* Root = CreateUiObject("Dot_" + std::to_string(Index), Parent);
    auto* Rect = Root->GetComponent<RectTransform>();
    // Anchoring to the content's top left corner makes the position a plain offset from there:
    // with the default layout, Index 2 lands at x = 2 * 340 = 680 and y = -30.
    Rect->anchorMin = Rect->anchorMax = Rect->pivot = {0, 1};
    Rect->sizeDelta = L.DotSize;
    Rect->anchoredPosition = {static_cast<float>(Index) * L.DotSize.x, -L.DotTop};
    auto* Dot = Root->AddComponent<UIRatingRoadDot>();

    Image* Bar = PlaceImage(Root, "Bar", "", D.BarBack, D.Bar, false);
    Dot->BarBack = MakeRef(&Bar->gameObject());
    Image* Fill = CreateImage("Fill", &Bar->gameObject(), D.BarFill);
    Fill->raycastTarget = false;
    Dot->BarFill = MakeRef(Fill);
    PlaceImage(Root, "Node", kPanelArt, D.BarFill, D.Node, false);
    Image* Next = PlaceImage(Root, "NextLeague", "", Color::White(), D.NextLeague);
    // Stays hidden unless BuildDots finds that this is the last level and that a higher league
    // exists.
    Next->gameObject().SetActive(false);
    Dot->NextLeagueIcon = MakeRef(Next);

    Image* Level = PlaceImage(Root, "Level", kPanelArt, D.LevelBack, D.Level, false);
    Dot->LevelText = MakeRef(CreateText("Text", &Level->gameObject(), "", D.LevelFont));
    Dot->LevelText->bold = true;
    PlaceImage(Root, "RequiredIcon", "art/resources/RATING.svg", Color::White(), D.RequiredIcon);
    Text* Required = PlaceText(Root, "Required", "", D.RequiredFont, D.Required, true);
    Required->alignment = TextAnchor::MiddleLeft;
    Dot->RequiredText = MakeRef(Required);

    Image* Prize = PlaceImage(Root, "Prize", kPanelArt, D.PrizeBack, D.Prize, false);
    // The picture and its text are children of the prize panel, so their boxes are measured inside
    // that panel and move along with it.
    Dot->PrizeImage = MakeRef(PlaceImage(&Prize->gameObject(), "Picture", "", Color::White(), D.PrizeImage));
    Dot->PrizeText = MakeRef(PlaceText(&Prize->gameObject(), "Text", "", D.PrizeFont, D.PrizeText, true));

    Image* Pointer = PlaceImage(Root, "Pointer", "art/ui/up_arrow.svg", Color::White(), D.Pointer);
    Pointer->gameObject().SetActive(false);
    Dot->PointerAnchor = MakeRef(&Pointer->gameObject());

    Button* Claim = PlaceButton(Root, "ClaimButton", "", D.ClaimColour, D.Claim, D.ClaimFont);
    ButtonLabel(Claim)->color = Color::White();
    Dot->ClaimButton = MakeRef(Claim);
    Image* Claimed = PlaceImage(Root, "Claimed", "art/ui/check.svg", Color::White(), D.Claimed);
    Dot->ClaimedMark = MakeRef(&Claimed->gameObject());
    return Dot;
}

} // namespace

AProgress* UIRatingRoadmap::Road() const {
    // A set RoadSource wins outright, even when it returns null; the user's road is then not
    // consulted. Without a user the result is null too, so callers have to check it.
    if (RoadSource) {
        return RoadSource();
    }
    User* U = OrbGameInstance::GetUser();
    return U ? U->RatingProgress.get() : nullptr;
}

void UIRatingRoadmap::BuildLeagueIcons() {
    // The row is built once. If the league config was not there yet, LeagueIcons is still empty
    // and the next Preload tries again.
    if (!LeagueIconsParent || !LeagueIcons.empty()) {
        return;
    }
    const auto Leagues = Configs::LeaguesConfig();
    const int Count = Leagues ? static_cast<int>(Leagues->Leagues.size()) : 0;
    for (int i = 0; i < Count; ++i) {
        // Each icon is centred in an equal share of the row: with five leagues the anchors are
        // 0.1, 0.3, 0.5, 0.7 and 0.9.
        const float X = (static_cast<float>(i) + 0.5f) / static_cast<float>(Count);
        engine::Image* Icon =
            PlaceImage(LeagueIconsParent.Get(), "League_" + std::to_string(i + 1), LeagueSprite(i + 1),
                       Color::White(), {{X, 0.5f}, {Lay().LeagueIcon, Lay().LeagueIcon}, {}});
        LeagueIcons.push_back(engine::MakeRef(Icon));
    }
}

void UIRatingRoadmap::BuildDots(const AProgress& Road) {
    // The old road's dots go first, since a new league may have another number of levels.
    // References that are already empty are skipped.
    for (const auto& Dot : Dots) {
        if (Dot) {
            engine::GameObject::Destroy(&Dot->gameObject());
        }
    }
    Dots.clear();
    // Preload compares this pointer with the road's config to decide whether to rebuild. Holding
    // it as a shared pointer also keeps the old config alive, so a new config cannot turn up at
    // the same address and pass for the old one.
    builtFor_ = Road.Config;
    if (!Road.Config || !Content) {
        return;
    }
    const auto& Levels = Road.Config->Levels;
    const int LeagueNumber = LeaguesConfigSO::GetLeagueNumber(Road.Config->Key);
    for (size_t i = 0; i < Levels.size(); ++i) {
        UIRatingRoadDot* Dot = BuildDot(Content.Get(), static_cast<int>(i));
        std::optional<Lumo::Item> Prize = Levels[i].Reward;
        // A prize that cannot be handed out is logged and dropped, which leaves a dot without a
        // reward. Refresh then treats the level as passed, so the player never gets a button that
        // gives nothing.
        if (Prize && !CanBeGranted(*Prize)) {
            engine::Log::Error("Unknown rating road prize: " + Prize->Type + " " + Prize->UID,
                               Road.Config->Key);
            Prize.reset();
        }
        Dot->Init(static_cast<int>(i), Levels[i].Required, Prize);
        Dot->OnClaim = [this](UIRatingRoadDot& D) { Claim(D); };
        if (i + 1 == Levels.size()) {
            // The road's end leads to the next league.
            Dot->BarBack->SetActive(false);
            // League numbers start at 1, and the icon count stands for the number of leagues. With
            // five leagues, number 4 shows the picture of league 5, while number 5 shows none. A
            // number of 0 or less also shows none.
            if (LeagueNumber > 0 && LeagueNumber < static_cast<int>(LeagueIcons.size())) {
                Dot->NextLeagueIcon->sprite = LeagueSprite(LeagueNumber + 1);
                Dot->NextLeagueIcon->gameObject().SetActive(true);
            }
        }
        Dots.push_back(engine::MakeRef(Dot));
    }
    // The scroll range comes from this size, so it has to cover all the dots: ten levels at the
    // default layout give 3400 by 930.
    Content->GetComponent<engine::RectTransform>()->sizeDelta = {
        static_cast<float>(Levels.size()) * Lay().DotSize.x, Lay().DotSize.y + Lay().DotTop};
}

void UIRatingRoadmap::Preload() {
    // The icons have to come before the dots, because BuildDots reads the size of LeagueIcons to
    // know whether a next league exists.
    BuildLeagueIcons();
    AProgress* R = Road();
    if (R && R->Config != builtFor_) {
        BuildDots(*R);
    }
    // Preload runs many times, from Show and from the rating handler, so the Connected check keeps
    // it from subscribing twice. If the locale service is missing now, a later call connects it.
    if (Lumo::Locale* Loc = Lumo::Locale::I(); Loc && !languageChanged_.Connected()) {
        languageChanged_ = Loc->OnLanguageChangedEvent.Add([this] { Refresh(); });
    }
    if (User* U = OrbGameInstance::GetUser(); U && U->Inv && !ratingChanged_.Connected()) {
        // The store's own event, heard after the user moved its road (the inventory's comes first).
        ratingChanged_ =
            U->Inv->AllItems.EventOnItemChanged.Add([this](const Lumo::Item& Changed, int, bool) {
                if (Changed.Type == Lumo::ItemType::Resource && Changed.UID == Lumo::ItemUID::RATING) {
                    Preload(); // a new league gets its own road
                    Refresh();
                    EventOnClaimableChanged.Invoke(ClaimableCount());
                }
            });
    }
    Refresh();
}

void UIRatingRoadmap::Refresh() {
    if (Title) {
        Title->text = Lumo::Locale::GetText("SID_RATING_ROAD");
    }
    AProgress* R = Road();
    if (!R) {
        return;
    }
    const int OwnLeague = R->Config ? LeaguesConfigSO::GetLeagueNumber(R->Config->Key) : 0;
    for (size_t i = 0; i < LeagueIcons.size(); ++i) {
        if (!LeagueIcons[i]) {
            continue;
        }
        // LeagueIcons counts from 0 and league numbers from 1. Without a config OwnLeague is 0,
        // which matches no icon, so the whole row is drawn dimmed.
        const bool bOwn = static_cast<int>(i) + 1 == OwnLeague;
        LeagueIcons[i]->color = bOwn ? Color::White() : Lay().OtherLeague;
        const float Scale = bOwn ? Lay().OwnLeagueScale : 1.f;
        LeagueIcons[i]->transform().SetLocalScale({Scale, Scale, 1});
    }
    if (RatingText) {
        RatingText->text = std::to_string(R->CurrentAmount);
    }
    for (const auto& Dot : Dots) {
        Dot->Init(Dot->Index, Dot->Required, Dot->Reward); // the box names follow the language
        Dot->Refresh(*R);
        // This has to follow Dot->Refresh, because it overrides what that call set for a dot
        // without a prize. With CurrentLevel 2, dots 0 to 2 pass true as the second argument and
        // dot 3 passes false; the check mark is hidden for both, as nothing was collected there.
        if (!Dot->Reward && Dot->ClaimButton) {
            // Nothing to hand out here: the level is passed without a claim, so no later prize is lost.
            Dot->SetRewardClaimed(true, Dot->Index <= R->CurrentLevel);
            if (Dot->ClaimedMark) {
                Dot->ClaimedMark->SetActive(false);
            }
        }
        if (Dot->PointerAnchor) {
            // At most one dot carries the pointer. A CurrentLevel below 0 matches no index, so the
            // pointer then shows nowhere.
            Dot->PointerAnchor->SetActive(Dot->Index == R->CurrentLevel);
        }
        if (engine::Text* Label = ButtonLabel(Dot->ClaimButton.Get())) {
            Label->text = Lumo::Locale::GetText("SID_CLAIM");
        }
    }
}

int UIRatingRoadmap::ClaimableCount() const {
    int Count = 0;
    for (const auto& Dot : Dots) {
        // The null check binds tighter than the conditional, so an empty reference counts as 0.
        Count += Dot && Dot->IsClaimable() ? 1 : 0;
    }
    return Count;
}

void UIRatingRoadmap::Show() {
    Preload();
    bShown = true;
    gameObject().SetActive(true);
    Refresh();
    if (Group) {
        // Taps are held off until the panel has faded in. The callback goes through a SelfRef
        // because the tween may finish after this component is gone.
        Group->interactable = false;
        Lumo::SetAlpha(*Group, 0);
        const auto Self = SelfRef<UIRatingRoadmap>();
        engine::Tween Fade = Lumo::FadeAlpha(*Group, 1, FadeSeconds);
        // A tween that is not active would not report its completion, so the panel is made
        // interactable at once; otherwise its buttons would stay dead.
        if (Fade.IsActive()) {
            Fade.OnComplete([Self] {
                if (Self && Self->Group) {
                    Self->Group->interactable = true;
                }
            });
        } else {
            Group->interactable = true;
        }
    }
    Lumo::Audio::PlaySound("PanelOpen");
    if (Scroll && !Dots.empty()) {
        const AProgress* R = Road();
        // Scrolls by the share of levels already reached: level 3 of 12 gives 0.25. A negative
        // level counts as 0, and the empty check above keeps the division from dividing by zero.
        const float Level = R ? static_cast<float>(std::max(0, R->CurrentLevel)) : 0.f;
        Scroll->SetNormalizedPosition({Level / static_cast<float>(Dots.size()), 1});
    }
}

void UIRatingRoadmap::Close() {
    if (!bShown) {
        return;
    }
    bShown = false;
    Lumo::Audio::PlaySound("PanelClose");
    if (!Group) {
        gameObject().SetActive(false);
        return;
    }
    Group->interactable = false;
    const auto Self = SelfRef<UIRatingRoadmap>();
    engine::Tween Fade = Lumo::FadeAlpha(*Group, 0, FadeSeconds);
    auto Done = [Self] {
        // bShown is tested again when the fade ends, because Show may have been called in the
        // meantime; a reopened panel must not be switched off by the old fade.
        if (Self && !Self->bShown) {
            Self->gameObject().SetActive(false);
        }
    };
    if (Fade.IsActive()) {
        Fade.OnComplete(Done);
    } else {
        Done();
    }
}

bool UIRatingRoadmap::Grant(const Lumo::Item& Prize) {
    if (!CanBeGranted(Prize)) {
        return false;
    }
    if (Prize.Type == Lumo::ItemType::LootBox) {
        auto* Game = OrbGameInstance::Exist() ? OrbGameInstance::I() : nullptr;
        const auto Box = Configs::GetBoxToOpen(Prize.UID);
        // The tests run from left to right, so OpenBox is reached only with a game, a controller
        // and a known box. Its result decides whether the prize counts as granted.
        return Game && Game->LBController && Box && Game->LBController->OpenBox(*Box, 1);
    }
    User* U = OrbGameInstance::GetUser();
    if (!U || !U->Inv) {
        return false;
    }
    U->Inv->Add(Prize, false);
    return true;
}

void UIRatingRoadmap::Claim(UIRatingRoadDot& Dot) {
    AProgress* R = Road();
    // The road itself is asked again, as the button may show an older state. When the claim is
    // refused, Refresh brings the dots back in line and nothing is saved.
    if (!R || !R->CanClaimReward(Dot.Index) || !Dot.Reward) {
        Refresh();
        return;
    }
    // Example: with three prizes waiting, the tapped dot no longer counts, so the dots report 2
    // and Before is 3. The count after the claim has to be lower; it can drop by more than one,
    // since lower levels are marked as claimed too.
    const int Before = ClaimableCount() + 1; // the dot already gave up its button
    {
        // The claim mark and the prize reach the disk together.
        engine::PrefsStore::Batch Transaction(engine().prefs());
        R->ClaimReward(Dot.Index);
        if (!Grant(*Dot.Reward)) {
            engine::Log::Error("Unable to grant the rating road prize " + Dot.Reward->UID);
        }
        // Save has to run before the closing brace, where Transaction goes out of scope, so that
        // what it writes belongs to the same batch as the claim mark.
        OrbGameInstance::Save();
    }
    Lumo::Audio::PlaySound("CollectSound");
    // A currency is added as a gain the bar shows by the icons flying into it.
    if (Dot.Reward->Type == Lumo::ItemType::Resource && LobbyGameMode::Exist() &&
        LobbyGameMode::I()->UILobby) {
        LobbyGameMode::I()->UILobby->SetResVFXFromWidget(Dot.gameObject(), *Dot.Reward);
    }
    // The event below carries a count taken from the dots, so they are refreshed first; listeners
    // would otherwise get the number from before the claim.
    Refresh();
    if (ClaimableCount() >= Before) {
        engine::Log::Error("Something is wrong with notifs");
    }
    EventOnClaimableChanged.Invoke(ClaimableCount());
}

void UIRatingRoadmap::OnDestroy() {
    // The three handlers capture a raw pointer to this component, so they have to be cut before it
    // goes away.
    close_.Disconnect();
    languageChanged_.Disconnect();
    ratingChanged_.Disconnect();
}

UIRatingRoadmap* UIRatingRoadmap::Build(engine::GameObject* Parent) {
    using namespace engine;
    const Layout& L = Lay();
    GameObject* Root = CreateUiObject("UIRatingRoadmap", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Map = Root->AddComponent<UIRatingRoadmap>();
    Map->Group = MakeRef(Root->AddComponent<CanvasGroup>());
    Root->AddComponent<Image>()->color = L.Background;

    Map->Title = MakeRef(PlaceText(Root, "Title", "", L.TitleFont, L.Title, true));
    Button* Close = PlaceButton(Root, "CloseButton", "X", L.CloseColour, L.Close, L.CloseFont);
    ButtonLabel(Close)->color = Color::White();
    Close->answersBack = true;
    Map->CloseButton = MakeRef(Close);
    Map->close_ = Close->onClick.Add([Map] { Map->Close(); });

    GameObject* Leagues = CreateUiObject("Leagues", Root);
    Leagues->GetComponent<RectTransform>()->Place(L.Leagues.anchor, L.Leagues.size, L.Leagues.offset);
    Map->LeagueIconsParent = MakeRef(Leagues);
    PlaceImage(Root, "RatingIcon", "art/resources/RATING.svg", Color::White(), L.RatingIcon);
    Text* Rating = PlaceText(Root, "Rating", "", L.RatingFont, L.Rating, true);
    Rating->alignment = TextAnchor::MiddleLeft;
    Map->RatingText = MakeRef(Rating);

    Image* View = CreateImage("RoadView", Root, L.RoadBackground);
    // The insets run left, bottom, right, top. On the 1920 high canvas the view is 1920 - 120 -
    // 500 = 1300 high, enough for the 930 of the default content.
    View->gameObject().GetComponent<RectTransform>()->Stretch(0, L.RoadBottom, 0, L.RoadTop);
    View->gameObject().AddComponent<RectMask2D>();
    auto* Scroll = View->gameObject().AddComponent<ScrollRect>();
    Scroll->horizontal = true;
    // Vertical too: on a short (landscape) canvas the claim buttons scroll into view.
    Scroll->vertical = true;
    GameObject* Content = CreateUiObject("Content", &View->gameObject());
    auto* ContentRect = Content->GetComponent<RectTransform>();
    // With the pivot in the top left corner, the content grows to the right and downwards when
    // BuildDots sets its size, and the first dot stays at the start.
    ContentRect->anchorMin = ContentRect->anchorMax = ContentRect->pivot = {0, 1};
    Scroll->content = MakeRef(ContentRect);
    Map->Scroll = MakeRef(Scroll);
    Map->Content = MakeRef(Content);

    // Only the frame exists at this point. Preload adds the icons and dots, and Show switches the
    // root on.
    Root->SetActive(false);
    return Map;
}

ScreenLayout::Entry UIRatingRoadmap::LayoutFile() {
    // Uses the same type and name as Lay(), so the content check looks at the layout the screen
    // really draws with.
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
