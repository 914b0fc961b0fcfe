/*
 * Turns a box's gacha id into the list of items it may give and fills the two description widgets
 * from that list. Build makes the widget tree and stores its parts in the component's Refs;
 * SetDescription then asks PossibleRewardsOf for the items, picks out the resources and, in the
 * full form, the form rarities. It can be called again for another box, since it reuses or hides
 * what the previous call left. Without tables the list counts as empty: the resources and badges
 * are hidden and the title stays.
 */
#include "ui/UIChestDescription.h"

#include "core/Configs.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "meta/EvoFormsSO.h"
#include "meta/Gacha.h"
#include "meta/LootBoxConfigSO.h"
#include "ui/RewardItemView.h"
#include "ui/UIRarityPart.h"
#include "ui/UIResView.h"
#include "ui/UiText.h"
#include "ui/WidgetParts.h"

#include <algorithm>

namespace Orb {

namespace {
using engine::Color;
using engine::Vec2;

constexpr struct {
    float titleHeight = 50;
    float titleFont = 34;
    Vec2 resView{150, 120};
    float resFont = 32;
    float resGap = 40;
    float rowTop = 56; // below the title
    Vec2 badge{180, 50};
    float badgeGap = 10;
    float badgeFont = 17;
    float badgeBottom = 4;
    // The resource row ends 56 + 120 = 176 below the top and the badge row takes 50 + 2 * 4 = 58
    // at the bottom, so 250 leaves 16 between them.
    float height = 250;
    // The shop card's short form.
    float shopTitleFont = 18;
    Vec2 shopIcon{36, 36};
    float shopHeight = 84;
} kLayout;

// Gives the first match as a pointer into Possible, so it holds only while that vector lives
// unchanged; null means the box can't give this resource.
const Lumo::Item* FindResource(const std::vector<Lumo::Item>& Possible, std::string_view UID) {
    const auto It = std::find_if(Possible.begin(), Possible.end(), [&](const Lumo::Item& I) {
        return I.Type == Lumo::ItemType::Resource && I.UID == UID;
    });
    return It == Possible.end() ? nullptr : &*It;
}

// LayOut finds the label again by the child name "Text", so the name here and there must agree.
engine::GameObject* BuildBadge(engine::GameObject* Parent) {
    using namespace engine;
    const auto& L = kLayout;
    Image* Back = CreateImage("RarityBadge", Parent, Color::White());
    Back->sprite = "art/lobby/Pill.svg";
    Back->raycastTarget = false;
    Back->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, L.badge, {0, L.badgeBottom});
    auto* Part = Back->gameObject().AddComponent<EVO::UIRarityPart>();
    Part->Background = MakeRef(Back);
    Part->RarityText =
        MakeRef(PlaceText(&Back->gameObject(), "Text", "", L.badgeFont, {{0.5f, 0.5f}, L.badge}, true));
    return &Back->gameObject();
}
} // namespace

std::optional<std::vector<Lumo::Item>> PossibleRewardsOf(const Lumo::FLootBox& Box) {
    const std::shared_ptr<LootBoxConfigSO> Config = Configs::Exist() ? Configs::GetLootBoxConfig() : nullptr;
    if (!Config || !Config->GACHAData) {
        return std::nullopt;
    }
    // The tables are built from the config anew on each call and dropped at its end, so no state
    // is kept between boxes.
    Lumo::Gacha Tables;
    Tables.Init(*Config->GACHAData);
    return Tables.GetPossibleReward(Box.GACHAuid);
}

std::vector<int> PossibleFormRarities(const std::vector<Lumo::Item>& Possible) {
    const std::shared_ptr<EVO::EvoFormsSO> Forms = Configs::Exist() ? Configs::GetEvolutionConfig() : nullptr;
    std::vector<int> Rarities;
    for (const Lumo::Item& I : Possible) {
        // Without the evolution config Form stays null for each item and the result is empty.
        const EVO::FEvoForm* Form = I.Type == Lumo::ItemType::EvoForm && Forms ? Forms->Get(I.UID) : nullptr;
        if (Form) {
            Rarities.push_back(static_cast<int>(Form->Unit.Rarity));
        }
    }
    // std::unique drops only equal neighbours, so the sort has to come first: 2, 0, 2 becomes 0,
    // 2, 2 and then 0, 2.
    std::sort(Rarities.begin(), Rarities.end());
    Rarities.erase(std::unique(Rarities.begin(), Rarities.end()), Rarities.end());
    return Rarities;
}

std::string PossibleRewardsTitle(const Lumo::FLootBox& Box, bool bUpperCase) {
    const std::string Title = Lumo::LocalizedOr("SID_POSSIBLE_REWARDS", "POSSIBLE REWARDS") + "(" +
                              std::to_string(Box.RewardAmount) + "):";
    return bUpperCase ? Lumo::UpperCase(Title) : Title;
}

void UIChestDescription::SetDescription(const Lumo::FLootBox& Box) {
    if (Title) {
        Title->text = PossibleRewardsTitle(Box, bUpperCaseTitle);
    }
    const std::vector<Lumo::Item> Possible = PossibleRewardsOf(Box).value_or(std::vector<Lumo::Item>{});
    for (auto [View, UID] :
         {std::pair{Hard.Get(), Lumo::ItemUID::HARD}, std::pair{Soft.Get(), Lumo::ItemUID::SOFT}}) {
        const Lumo::Item* Res = FindResource(Possible, UID);
        if (!View) {
            continue;
        }
        View->gameObject().SetActive(Res != nullptr);
        if (Res) {
            View->SetBoth(*Res, false);
            // The upper end is raised to Amount when MaxAmount is lower, so the range can't run
            // backwards: Amount 50 with MaxAmount 0 gives 50 to 50.
            View->SetAmountRange(Res->Amount, std::max(Res->Amount, Res->MaxAmount));
        }
    }
    rarities_ = PossibleFormRarities(Possible);
    if (!Badges) {
        return;
    }
    engine::Transform& Row = Badges->transform();
    std::vector<int> Shown;
    for (size_t I = 0; I < rarities_.size(); ++I) {
        // Badges are matched to rarities by child index, and one is built only past the last
        // child, so repeated calls don't pile up badges.
        engine::GameObject* Badge = I < Row.ChildCount() ? Row.GetChild(I) : BuildBadge(Badges.Get());
        auto* Part = Badge->GetComponent<EVO::UIRarityPart>();
        if (!Part) {
            engine::Log::Warning("Something went wrong here!", Badge->Name());
            // A child without the part is passed over and its rarity stays out of Shown, so
            // ShownRarities lists just those handed to a badge.
            continue;
        }
        // SetRarity takes a whole form, so a throwaway one carries the rarity.
        EVO::FEvoForm Sample;
        Sample.Unit.UID = "RARITY";
        Sample.Unit.Rarity = static_cast<Orb::ERarity>(rarities_[I]);
        Part->SetRarity(Sample);
        Badge->SetActive(true);
        Shown.push_back(rarities_[I]);
    }
    // Hides badges left from a box with more rarities: with 4 children and 2 rarities, children 2
    // and 3 go. It needs the full count, so it runs before rarities_ is replaced.
    for (size_t I = rarities_.size(); I < Row.ChildCount(); ++I) {
        Row.GetChild(I)->SetActive(false);
    }
    rarities_ = std::move(Shown);
    LayOut();
}

// Centres the shown badges in the row and narrows them when they don't fit. It takes their number
// from rarities_, so SetDescription stores that first.
void UIChestDescription::LayOut() {
    const auto& L = kLayout;
    engine::Transform& Row = Badges->transform();
    const float Width = Badges->GetComponent<engine::RectTransform>()->RectSize().x;
    const size_t N = rarities_.size();
    // Leaves before the division by N below.
    if (N == 0) {
        return;
    }
    // In a row 600 wide, four badges get 600 / 4 - 10 = 140 instead of 180. Step is then 150 and
    // the centres lie at -225, -75, 75 and 225.
    const float Each = std::min(L.badge.x, Width / static_cast<float>(N) - L.badgeGap);
    const float Step = Each + L.badgeGap;
    for (size_t I = 0; I < N && I < Row.ChildCount(); ++I) {
        auto* R = Row.GetChild(I)->GetComponent<engine::RectTransform>();
        R->sizeDelta = {Each, L.badge.y};
        R->anchoredPosition = {Step * (static_cast<float>(I) - 0.5f * static_cast<float>(N - 1)),
                               L.badgeBottom};
        if (engine::GameObject* T = Row.GetChild(I)->transform().Find("Text")) {
            T->GetComponent<engine::RectTransform>()->sizeDelta = {Each, L.badge.y};
        }
    }
}

UIChestDescription* UIChestDescription::Build(engine::GameObject* Parent, float Width) {
    using namespace engine;
    const auto& L = kLayout;
    GameObject* Root = CreateUiObject("UIChestDescription", Parent);
    Root->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {Width, L.height});
    auto* D = Root->AddComponent<UIChestDescription>();
    D->Title = MakeRef(PlaceText(Root, "Title", "", L.titleFont, {{0.5f, 1}, {Width, L.titleHeight}}));
    GameObject* Res = CreateUiObject("Resources", Root);
    // Two views of 150 and the gap of 40 make 340; pinning one view to each end leaves exactly
    // that gap between them.
    Res->GetComponent<RectTransform>()->Place({0.5f, 1}, {2 * L.resView.x + L.resGap, L.resView.y},
                                              {0, -L.rowTop});
    UIResView* Hard = UIResView::Build(Res, L.resView, L.resFont);
    Hard->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, L.resView);
    UIResView* Soft = UIResView::Build(Res, L.resView, L.resFont);
    Soft->gameObject().GetComponent<RectTransform>()->Place({1, 0.5f}, L.resView);
    D->Hard = MakeRef(Hard);
    D->Soft = MakeRef(Soft);
    GameObject* Badges = CreateUiObject("Badges", Root);
    Badges->GetComponent<RectTransform>()->Place({0.5f, 0}, {Width, L.badge.y + 2 * L.badgeBottom});
    // The first badge waits hidden, and SetDescription turns it on when there is a rarity for it.
    BuildBadge(Badges)->SetActive(false);
    D->Badges = MakeRef(Badges);
    return D;
}

void UIShopLootboxDesc::SetDescription(const Lumo::FLootBox& Box) {
    if (Title) {
        Title->text = PossibleRewardsTitle(Box, true);
    }
    const std::vector<Lumo::Item> Possible = PossibleRewardsOf(Box).value_or(std::vector<Lumo::Item>{});
    const bool bHard = FindResource(Possible, Lumo::ItemUID::HARD) != nullptr;
    const bool bSoft = FindResource(Possible, Lumo::ItemUID::SOFT) != nullptr;
    if (HardIcon) {
        HardIcon->gameObject().SetActive(bHard);
    }
    if (SoftIcon) {
        // With both shown each icon moves 36 * 0.6 = 21.6 from the middle, so the centres are 43.2
        // apart and 7.2 stays free between them. The position is written on each call because the
        // previous box may have had another pair.
        SoftIcon->gameObject().SetActive(bSoft);
        // Side by side when both show, centred when alone.
        SoftIcon->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {
            bHard ? kLayout.shopIcon.x * 0.6f : 0, 0};
    }
    if (HardIcon) {
        HardIcon->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {
            bSoft ? -kLayout.shopIcon.x * 0.6f : 0, 0};
    }
}

UIShopLootboxDesc* UIShopLootboxDesc::Build(engine::GameObject* Parent, float Width) {
    using namespace engine;
    const auto& L = kLayout;
    GameObject* Root = CreateUiObject("UIShopLootboxDesc", Parent);
    Root->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {Width, L.shopHeight});
    auto* D = Root->AddComponent<UIShopLootboxDesc>();
    // The title gets what the icons leave: 84 - 36 = 48.
    Text* Title =
        PlaceText(Root, "Title", "", L.shopTitleFont, {{0.5f, 1}, {Width, L.shopHeight - L.shopIcon.y}});
    Title->wrap = true; // the Russian title takes two lines
    D->Title = MakeRef(Title);
    GameObject* Icons = CreateUiObject("Icons", Root);
    Icons->GetComponent<RectTransform>()->Place({0.5f, 0}, {Width, L.shopIcon.y});
    D->HardIcon = MakeRef(
        PlaceImage(Icons, "Hard", "art/resources/HARD.svg", Color::White(), {{0.5f, 0.5f}, L.shopIcon}));
    D->SoftIcon = MakeRef(
        PlaceImage(Icons, "Soft", "art/resources/SOFT.svg", Color::White(), {{0.5f, 0.5f}, L.shopIcon}));
    return D;
}

} // namespace Orb
