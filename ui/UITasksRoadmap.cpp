#include "ui/UITasksRoadmap.h"

#include "core/game/LobbyGameMode.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "meta/EvoTaskMaster.h"
#include "services/Locale.h"
#include "ui/RewardItemView.h"
#include "ui/UILobby.h"
#include "ui/UILootBox.h"

#include <algorithm>

namespace Orb {

namespace {

using engine::Color;
using engine::Vec2;

// Reference units inside the road's own box, y up.
struct RoadLayout {
    Vec2 Size{960, 300};
    Vec2 HeaderAnchor{0.5f, 0.92f};
    Vec2 HeaderSize{900, 50};
    float HeaderFont = 34;
    // The row of dots, spread evenly across DotsWidth.
    float DotsWidth = 930;
    float DotsY = 0.45f;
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
    float PointerY = -8;
    Color Back{0.09f, 0.1f, 0.18f, 1};
    Color BarBack{0.2f, 0.22f, 0.32f, 1};
    Color BarFill{0.98f, 0.78f, 0.2f, 1};
    Color Claim{0.3f, 0.8f, 0.4f, 1};
    Color PointerColor{1.f, 0.85f, 0.1f, 1};
};
constexpr RoadLayout kRoad{};

engine::RectTransform* PlaceIn(engine::GameObject* G, Vec2 Anchor, Vec2 Size) {
    auto* R = G->GetComponent<engine::RectTransform>();
    R->Place(Anchor, Size);
    return R;
}

EVO::EvoTaskMaster* Master() {
    return EVO::EvoTaskMaster::Current();
}

} // namespace

engine::Vec2 UITasksRoadmap::Size() {
    return kRoad.Size;
}

UITasksRoadmap* UITasksRoadmap::Build(engine::GameObject* Parent) {
    engine::GameObject* Root = engine::CreateUiObject("UITasksRoadmap", Parent);
    Root->AddComponent<engine::Image>()->color = kRoad.Back;
    Root->GetComponent<engine::RectTransform>()->sizeDelta = kRoad.Size;
    auto* Road = Root->AddComponent<UITasksRoadmap>();
    engine::Text* Header = engine::CreateText("RoadProgress", Root, "", kRoad.HeaderFont);
    Header->bold = true;
    PlaceIn(&Header->gameObject(), kRoad.HeaderAnchor, kRoad.HeaderSize);
    Road->ProgressText = engine::MakeRef(Header);
    Road->BuildDots();
    engine::Image* Pointer = engine::CreateImage("Pointer", Root, kRoad.PointerColor);
    Pointer->raycastTarget = false;
    Road->Pointer = engine::MakeRef(Pointer);
    Road->Refresh();
    return Road;
}

void UITasksRoadmap::BuildDots() {
    EVO::EvoTaskMaster* M = Master();
    if (!M || !M->RewardRoad || !M->RewardRoad->Config) {
        return;
    }
    const auto& Levels = M->RewardRoad->Config->Levels;
    const float Step = kRoad.DotsWidth / static_cast<float>(std::max<size_t>(1, Levels.size()));
    for (size_t i = 0; i < Levels.size(); ++i) {
        engine::GameObject* G = engine::CreateUiObject("Dot" + std::to_string(i), &gameObject());
        auto* R = G->GetComponent<engine::RectTransform>();
        const float CentreX = (kRoad.Size.x - kRoad.DotsWidth) / 2 + Step * (static_cast<float>(i) + 0.5f);
        R->Place({CentreX / kRoad.Size.x, kRoad.DotsY}, kRoad.DotSize);
        R->pivot = {0.5f, 0.5f};
        auto* Dot = G->AddComponent<UITaskRoadDot>();
        Dot->LevelIndex = static_cast<int>(i);
        const std::optional<Lumo::Item>& Prize = Levels[i].Reward;
        if (Prize) {
            engine::Image* Icon = engine::CreateImage("Prize", G);
            Icon->sprite = Prize->Type == Lumo::ItemType::LootBox ? UILootBox::BoxSprite(Prize->UID)
                                                                  : "art/resources/" + Prize->UID + ".svg";
            Icon->preserveAspect = true;
            Icon->raycastTarget = false;
            PlaceIn(&Icon->gameObject(), kRoad.IconAnchor, kRoad.IconSize);
            Dot->PrizeIcon = engine::MakeRef(Icon);
            engine::Text* Amount =
                engine::CreateText("PrizeAmount", G, "x" + std::to_string(Prize->Amount), kRoad.AmountFont);
            Amount->bold = true;
            PlaceIn(&Amount->gameObject(), kRoad.AmountAnchor, kRoad.AmountSize);
            Dot->PrizeAmount = engine::MakeRef(Amount);
        }
        engine::Image* BarBack = engine::CreateImage("BarBack", G, kRoad.BarBack);
        BarBack->raycastTarget = false;
        PlaceIn(&BarBack->gameObject(), kRoad.BarAnchor, kRoad.BarSize);
        engine::Image* Bar = engine::CreateImage("Bar", &BarBack->gameObject(), kRoad.BarFill);
        Bar->raycastTarget = false;
        Bar->gameObject().GetComponent<engine::RectTransform>()->Stretch();
        Dot->Bar = engine::MakeRef(Bar);
        engine::Text* Required =
            engine::CreateText("Required", G, std::to_string(Levels[i].Required), kRoad.RequiredFont);
        PlaceIn(&Required->gameObject(), kRoad.RequiredAnchor, kRoad.RequiredSize);
        Dot->Required = engine::MakeRef(Required);
        if (Prize) {
            engine::Button* Claim = engine::CreateButton(
                "ClaimButton", G, Lumo::Locale::GetText("SID_COLLECT"), kRoad.ClaimAnchor, kRoad.ClaimSize);
            Claim->gameObject().GetComponent<engine::Image>()->color = kRoad.Claim;
            if (engine::GameObject* Label = Claim->gameObject().transform().Find("Label")) {
                Label->GetComponent<engine::Text>()->fontSize = kRoad.ClaimFont;
                Label->GetComponent<engine::Text>()->bold = true;
            }
            const auto Self = SelfRef<UITasksRoadmap>();
            const int Index = static_cast<int>(i);
            clicks_.push_back(Claim->onClick.Add([Self, Index] {
                if (Self) {
                    Self->OnClaim(Index);
                }
            }));
            Dot->ClaimButton = engine::MakeRef(Claim);
        }
        Dots.push_back(engine::MakeRef(Dot));
    }
}

void UITasksRoadmap::Refresh() {
    EVO::EvoTaskMaster* M = Master();
    if (!M || !M->RewardRoad) {
        return;
    }
    const AProgress& Road = *M->RewardRoad;
    if (ProgressText) {
        ProgressText->text =
            Lumo::Locale::GetText("SID_TASKS_ROAD") + ": " + std::to_string(Road.CurrentAmount);
    }
    const auto& Levels = Road.Config->Levels;
    for (const auto& DotRef : Dots) {
        UITaskRoadDot* Dot = DotRef.Get();
        if (!Dot) {
            continue;
        }
        const int I = Dot->LevelIndex;
        const int Required = Levels[static_cast<size_t>(I)].Required;
        float Fill = 0;
        if (Required < Road.CurrentInterval.Amount) {
            Fill = 1;
        } else if (Required == Road.CurrentInterval.Amount) {
            const int Next = I + 1 < static_cast<int>(Levels.size())
                                 ? Levels[static_cast<size_t>(I) + 1].Required
                                 : Required;
            Fill = Next > Required ? std::clamp(static_cast<float>(Road.CurrentAmount - Required) /
                                                    static_cast<float>(Next - Required),
                                                0.f, 1.f)
                                   : 1.f;
            if (Pointer) {
                Pointer->gameObject().transform().SetParent(&Dot->gameObject(), false);
                auto* PR = Pointer->gameObject().GetComponent<engine::RectTransform>();
                PR->Place({0.5f, 0}, kRoad.PointerSize, {0, kRoad.PointerY});
            }
        }
        if (Dot->Bar) {
            Dot->Bar->fillAmount = Fill;
        }
        if (Dot->ClaimButton) {
            Dot->ClaimButton->gameObject().SetActive(Road.CanClaimReward(I));
        }
        if (Dot->PrizeIcon) {
            // A claimed prize fades; one not reached yet is dimmed less.
            const bool bClaimed = Road.IsRewardClaimed(I);
            Dot->PrizeIcon->color = bClaimed ? Color{1, 1, 1, 0.35f} : Color::White();
        }
    }
}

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
        Refresh();
        return false;
    }
    // A resource flies from the dot into the resource bar, which counts it in as it lands.
    if (Prize->Type == Lumo::ItemType::Resource && From && LobbyGameMode::Exist() &&
        LobbyGameMode::I()->UILobby) {
        LobbyGameMode::I()->UILobby->SetResVFXFromWidget(*From, *Prize);
    }
    Refresh();
    return true;
}

} // namespace Orb
