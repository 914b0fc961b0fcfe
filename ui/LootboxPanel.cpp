#include "ui/LootboxPanel.h"

#include "core/TimerFormat.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "meta/LootBoxController.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "ui/RewardItemView.h"
#include "ui/UILootBox.h"
#include "ui/UiFade.h"

namespace Orb {

using EState = Lumo::FLootBox::EState;

void LootboxPanel::Init(Lumo::LootBoxController& Boxes, int SlotNum) {
    boxes_ = engine::MakeRef(&Boxes);
    slot_ = SlotNum;
    const Lumo::FLootBox* Box = Boxes.GetMyBox(SlotNum);
    if (!Box) {
        OnCloseClick();
        return;
    }
    if (Title) {
        Title->text = Lumo::Locale::GetText("SID_" + Box->UID);
    }
    if (BoxImage) {
        BoxImage->sprite = UILootBox::BoxSprite(Box->UID);
    }
    if (OpenTime) {
        OpenTime->text = Lumo::TimerFormat::ShortTime(Box->OpenConditions.MaxAmount);
    }
    if (Contents) {
        if (const auto Possible = Boxes.GACHA.GetPossibleReward(Box->GACHAuid)) {
            const float Count = static_cast<float>(Possible->size());
            for (size_t i = 0; i < Possible->size(); ++i) {
                BuildRewardItemView(Contents.Get(), (*Possible)[i], true,
                                    {(static_cast<float>(i) + 0.5f) / Count, 0.5f}, {170, 190});
            }
        }
    }
    const auto Self = SelfRef<LootboxPanel>();
    auto Bind = [&](const engine::Ref<engine::Button>& B, void (LootboxPanel::*Handler)()) {
        if (B) {
            clicks_.push_back(B->onClick.Add([Self, Handler] {
                if (LootboxPanel* P = Self.Get()) {
                    (P->*Handler)();
                }
            }));
        }
    };
    Bind(OpenButton, &LootboxPanel::OnOpenClick);
    Bind(HardButton, &LootboxPanel::OnHardClick);
    Bind(StartButton, &LootboxPanel::OnStartClick);
    Bind(AdButton, &LootboxPanel::OnAdClick);
    Bind(CloseButton, &LootboxPanel::OnCloseClick);
    update_ = Boxes.EventOnUpdate.Add([this](const Lumo::FLootBoxStore&) { Refresh(); });
    gameObject().SetActive(true);
    Show();
    OnShowFinish();
    Refresh();
    StartRoutine(RefreshEverySecond());
}

engine::Routine LootboxPanel::RefreshEverySecond() {
    while (boxes_) {
        co_await engine::WaitForSecondsRealtime(1.0);
        Refresh();
    }
}

void LootboxPanel::Refresh() {
    const Lumo::FLootBox* Box = boxes_ ? boxes_->GetMyBox(slot_) : nullptr;
    if (!Box) {
        // Opened (or gone) meanwhile.
        OnCloseClick();
        return;
    }
    const EState State = Box->State;
    const bool bLimit = boxes_->OpeningLimitReached();
    const int Left = boxes_->SecondsLeft(slot_);
    auto Active = [](const auto& Ref, bool bOn) {
        if (Ref) {
            Ref->gameObject().SetActive(bOn);
        }
    };
    Active(OpenButton, State == EState::READY_TO_OPEN);
    Active(HardButton, State == EState::IDLE || State == EState::OPENING);
    Active(StartButton, State == EState::IDLE && !bLimit);
    Active(Locked, State == EState::IDLE && bLimit);
    Active(AdButton, State == EState::OPENING);
    Active(TimeLeft, State == EState::OPENING);
    if (TimeLeft) {
        TimeLeft->text = Lumo::TimerFormat::ShortTime(Left);
    }
    if (HardButton) {
        if (engine::GameObject* Label = HardButton->gameObject().transform().Find("Label")) {
            Label->GetComponent<engine::Text>()->text =
                Lumo::Locale::GetText("SID_OPEN_NOW") + "  " + std::to_string(boxes_->OpenNowPrice(slot_));
        }
    }
    if (AdButton) {
        AdButton->interactable = !bAdRunning;
    }
}

void LootboxPanel::OnOpenClick() {
    if (!boxes_) {
        return;
    }
    // Start when idle, open when ready.
    boxes_->BoxAction(slot_, Lumo::LootBoxController::AdsSpeedUpSeconds);
}

void LootboxPanel::OnStartClick() {
    OnOpenClick();
}

void LootboxPanel::OnHardClick() {
    if (!boxes_) {
        return;
    }
    if (!boxes_->OpenSlotForHard(slot_)) {
        auto NotEnough = OnNotEnoughHard;
        OnCloseClick();
        if (NotEnough) {
            NotEnough();
        }
    }
}

void LootboxPanel::OnAdClick() {
    if (!boxes_ || bAdRunning) {
        return;
    }
    if (!RewardedAds().IsLoaded()) {
        if (OnNoAds) {
            OnNoAds();
        }
        return;
    }
    bAdRunning = true;
    Refresh();
    const auto Self = SelfRef<LootboxPanel>();
    boxes_->SpeedUpByAd(slot_, Lumo::LootBoxController::SpeedUpPlacement, [Self](ERewardedAdResult Result) {
        LootboxPanel* P = Self.Get();
        if (!P) {
            return;
        }
        P->bAdRunning = false;
        if (Result == ERewardedAdResult::FINISHED && P->TimeLeft && Lumo::HasTweenRunner(P->engine())) {
            engine::tween::PunchScale(P->TimeLeft->transform(), {0.3f, 0.3f, 0}, 0.5f);
        }
        if (!P->bClosed) {
            P->Refresh();
        }
    });
}

void LootboxPanel::OnCloseClick() {
    if (bClosed) {
        return;
    }
    bClosed = true;
    update_.Disconnect();
    Close();
    OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
}

void LootboxPanel::OnDestroy() {
    update_.Disconnect();
    clicks_.clear();
}

LootboxPanel* LootboxPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("LootboxPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<LootboxPanel>();
    CreateImage("Dim", Root, Color{0.02f, 0.03f, 0.08f, 0.8f});
    Image* Window = CreateImage("Window", Root, Color{0.13f, 0.15f, 0.24f, 1});
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {920, 1180});
    GameObject* Box = &Window->gameObject();

    Text* Title = CreateText("Title", Box, "", 62);
    Title->bold = true;
    Title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.92f}, {800, 110});
    Panel->Title = MakeRef(Title);
    Panel->CloseButton = MakeRef(CreateButton("CloseButton", Box, "X", {0.93f, 0.95f}, {90, 90}));
    Panel->CloseButton->answersBack = true;

    GameObject* Chest = CreateUiObject("Chest", Box);
    Chest->GetComponent<RectTransform>()->Place({0.5f, 0.73f}, {280, 280});
    Image* ChestImage = Chest->AddComponent<Image>();
    ChestImage->preserveAspect = true;
    ChestImage->raycastTarget = false;
    Panel->BoxImage = MakeRef(ChestImage);

    Text* OpenTime = CreateText("OpenTime", Box, "", 40);
    OpenTime->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.585f}, {800, 60});
    Panel->OpenTime = MakeRef(OpenTime);
    Text* Possible = CreateText("ContentsTitle", Box, Lumo::Locale::GetText("SID_POSSIBLE_REWARDS"), 34);
    Possible->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.53f}, {800, 50});
    GameObject* Contents = CreateUiObject("Contents", Box);
    Contents->GetComponent<RectTransform>()->Place({0.5f, 0.43f}, {860, 200});
    Panel->Contents = MakeRef(Contents);

    Text* Left = CreateText("TimeLeft", Box, "", 56);
    Left->bold = true;
    Left->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.29f}, {800, 80});
    Panel->TimeLeft = MakeRef(Left);
    Text* Locked = CreateText("Locked", Box, Lumo::Locale::GetText("SID_OPENING_LIMIT"), 36);
    Locked->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.29f}, {800, 80});
    Panel->Locked = MakeRef(Locked);

    Button* Open =
        CreateButton("OpenButton", Box, Lumo::Locale::GetText("SID_OPEN"), {0.5f, 0.12f}, {420, 130});
    Open->gameObject().GetComponent<Image>()->color = Color{1.f, 0.75f, 0.2f, 1};
    Panel->OpenButton = MakeRef(Open);
    Button* Start =
        CreateButton("StartButton", Box, Lumo::Locale::GetText("SID_START"), {0.27f, 0.12f}, {380, 130});
    Start->gameObject().GetComponent<Image>()->color = Color{0.25f, 0.62f, 0.38f, 1};
    Panel->StartButton = MakeRef(Start);
    Button* Ad =
        CreateButton("AdButton", Box, Lumo::Locale::GetText("SID_SPEED_UP"), {0.27f, 0.12f}, {380, 130});
    Ad->gameObject().GetComponent<Image>()->color = Color{0.3f, 0.75f, 1, 1};
    Panel->AdButton = MakeRef(Ad);
    Button* Hard = CreateButton("HardButton", Box, "", {0.73f, 0.12f}, {380, 130});
    Hard->gameObject().GetComponent<Image>()->color = Color{0.75f, 0.4f, 0.95f, 1};
    Panel->HardButton = MakeRef(Hard);
    return Panel;
}

} // namespace Orb
