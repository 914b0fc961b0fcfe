/*
 * Offers a single won box with three answers: watch an ad, pay HARD or leave it. Init fills the
 * widgets and binds the buttons; the ad and HARD paths go through OpenNow and then Finish(true),
 * while the later button goes straight to Finish(false). bBusy holds off clicks while an ad or the
 * small shop is up, and bDone makes the first Finish the only one. Finish reports to the caller
 * and destroys the panel, so a panel serves one box.
 */
#include "ui/LootboxInCombatPanel.h"

#include "core/Configs.h"
#include "core/TimerFormat.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/LootBoxController.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "ui/UILootBox.h"
#include "ui/UiFade.h"

namespace Orb {

namespace {
// Null before the game instance exists or when it holds no controller; OpenNow checks for that.
Lumo::LootBoxController* Controller() {
    return OrbGameInstance::Exist() ? OrbGameInstance::I()->LBController.Get() : nullptr;
}
} // namespace

// Call once per panel: a second call would add another set of click handlers.
void LootboxInCombatPanel::Init(const std::string& BoxUID, int SlotNum, std::function<void(bool)> OnClose) {
    // Stored ahead of the lookup so that an unknown box still answers the caller, with false,
    // through Finish.
    onClose_ = std::move(OnClose);
    slot_ = SlotNum;
    const Lumo::FLootBox* Configured = Configs::GetBox(BoxUID);
    if (!Configured) {
        engine::Log::Error("Unable to find loot box by UID: " + BoxUID);
        Finish(false);
        return;
    }
    box_ = *Configured;
    // Worked out once, so the number on the button is the number OnHardClick pays.
    price_ = Lumo::LootBoxController::InCombatPrice(box_, Configs::GetSecInGemCoeff(), HardCostCoeff);
    if (Title) {
        Title->text = Lumo::Locale::GetText("SID_" + box_.UID);
    }
    if (BoxImage) {
        BoxImage->sprite = UILootBox::BoxSprite(box_.UID);
    }
    if (OpenTime) {
        OpenTime->text = Lumo::TimerFormat::ShortTime(box_.OpenConditions.MaxAmount).substr(0, 3);
        OpenTime->gameObject().SetActive(HasSlot());
    }
    // Shares its place with OpenTime, and the opposite conditions keep the two from overlapping.
    if (FullNotice) {
        FullNotice->gameObject().SetActive(!HasSlot());
    }
    if (LaterButton) {
        if (engine::GameObject* Label = LaterButton->gameObject().transform().Find("Label")) {
            // With a slot the box waits there; without one, leaving means losing it.
            Label->GetComponent<engine::Text>()->text =
                Lumo::Locale::GetText(HasSlot() ? "SID_LATER" : "SID_LOSE_IT");
        }
    }
    if (HardButton) {
        if (engine::GameObject* Label = HardButton->gameObject().transform().Find("Label")) {
            Label->GetComponent<engine::Text>()->text = std::to_string(price_);
        }
    }
    const bool bAd = RewardedAds().IsLoaded();
    if (AdButton && !bAd) {
        // Only the tint changes; a click still reaches OnAdClick, and the ad's result decides
        // whether the box opens.
        AdButton->gameObject().GetComponent<engine::Image>()->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
    }
    if (NoAdsText) {
        NoAdsText->gameObject().SetActive(!bAd);
    }
    if (User* Player = OrbGameInstance::GetUser(); Player && Player->Inv) {
        // This listener captures the bare panel, so both Finish and OnDestroy disconnect it.
        resChanged_ =
            Player->Inv->EventOnResChange.Add([this](const Lumo::Item&, int, bool) { RefreshHard(); });
    }
    RefreshHard();
    // The click handlers hold a reference they test on each call, so a click that outlives the
    // panel does nothing.
    const auto Self = SelfRef<LootboxInCombatPanel>();
    auto Bind = [&](const engine::Ref<engine::Button>& B, void (LootboxInCombatPanel::*Handler)()) {
        if (B) {
            clicks_.push_back(B->onClick.Add([Self, Handler] {
                if (LootboxInCombatPanel* P = Self.Get()) {
                    (P->*Handler)();
                }
            }));
        }
    };
    Bind(AdButton, &LootboxInCombatPanel::OnAdClick);
    Bind(HardButton, &LootboxInCombatPanel::OnHardClick);
    Bind(LaterButton, &LootboxInCombatPanel::OnLaterClick);
    gameObject().SetActive(true);
    Show();
    OnShowFinish();
    // Invisible is not enough: the group must also refuse input, or the hidden button could be
    // pressed during the delay.
    if (LaterGroup) {
        Lumo::SetAlpha(*LaterGroup, 0);
        LaterGroup->interactable = false;
        LaterGroup->blocksRaycasts = false;
    }
    StartRoutine(ShowLaterAfterDelay());
}

engine::Routine LootboxInCombatPanel::ShowLaterAfterDelay() {
    co_await engine::WaitForSecondsRealtime(LaterDelay);
    if (LaterGroup) {
        Lumo::FadeAlpha(*LaterGroup, 1, LaterFade);
        // Input returns as the fade starts, so the button can be pressed before it is fully
        // visible.
        LaterGroup->interactable = true;
        LaterGroup->blocksRaycasts = true;
    }
}

void LootboxInCombatPanel::RefreshHard() {
    if (!HardOwned) {
        return;
    }
    const User* Player = OrbGameInstance::GetUser();
    const Lumo::Item* Hard = Player && Player->Inv
                                 ? Player->Inv->AllItems.Get(std::string(Lumo::ItemType::Resource),
                                                             std::string(Lumo::ItemUID::HARD))
                                 : nullptr;
    // A user without a HARD entry is shown as 0.
    HardOwned->text = std::to_string(Hard ? Hard->Amount : 0);
}

void LootboxInCombatPanel::OpenNow() {
    Lumo::LootBoxController* Boxes = Controller();
    if (!Boxes) {
        engine::Log::Error("No loot box controller to open the box " + box_.UID);
        return;
    }
    // Added before the box is opened, since a reward announced during the opening call would
    // otherwise be missed. Reward() then returns this copy.
    auto Heard = Boxes->EventOnLootBoxOpenReward.Add(
        [this](const Lumo::FLootBox&, int, const std::vector<Lumo::Item>& Reward) { reward_ = Reward; });
    if (HasSlot()) {
        Boxes->OpenSlot(slot_);
    } else {
        // A box without a slot is unknown to the slot calls, so a copy is marked ready and opened
        // directly; box_ keeps its own state.
        Lumo::FLootBox Ready = box_;
        Ready.State = Lumo::FLootBox::EState::READY_TO_OPEN;
        Boxes->OpenBox(Ready, 1);
    }
}

void LootboxInCombatPanel::OnAdClick() {
    if (bBusy || bDone) {
        return;
    }
    // Set before the ad is requested, so neither HARD nor the later button can finish the panel
    // while the ad runs.
    bBusy = true;
    if (AdButton) {
        AdButton->interactable = false;
    }
    const auto Self = SelfRef<LootboxInCombatPanel>();
    RewardedAds().Show(AdPlacement, [Self](ERewardedAdResult Result) {
        LootboxInCombatPanel* P = Self.Get();
        if (!P) {
            return;
        }
        // Cleared on every result, so an ad that was skipped or failed leaves the panel usable for
        // another try.
        P->bBusy = false;
        if (P->AdButton) {
            P->AdButton->interactable = true;
        }
        // Only an ad watched to the end opens the box.
        if (Result == ERewardedAdResult::FINISHED) {
            P->OpenNow();
            P->Finish(true);
        }
    });
}

void LootboxInCombatPanel::OnHardClick() {
    if (bBusy || bDone) {
        return;
    }
    User* Player = OrbGameInstance::GetUser();
    if (!Player || !Player->Inv) {
        return;
    }
    bool bPaid = false;
    {
        // The payment and the reward are one save.
        engine::PrefsStore::Batch Batch(engine().prefs());
        Lumo::Item Remained;
        // The payment's own answer decides the branch; no separate balance check is made
        // beforehand.
        bPaid = Player->Inv->PayItem(
            Lumo::Item(std::string(Lumo::ItemType::Resource), std::string(Lumo::ItemUID::HARD), price_),
            Remained);
        if (bPaid) {
            OpenNow();
            OrbGameInstance::Save();
        }
    }
    // Outside the block on purpose: the batch has ended before the caller's callback runs.
    if (bPaid) {
        Finish(true);
        return;
    }
    // Reached only when the payment was refused. Without an opener the panel simply stays as it
    // was.
    if (OpenSmallShop) {
        // Held until the shop closes; the shop may answer inside this call.
        bBusy = bShopOpen = true;
        const auto Self = SelfRef<LootboxInCombatPanel>();
        OpenSmallShop([Self](bool) {
            if (LootboxInCombatPanel* P = Self.Get()) {
                P->OnSmallShopClosed();
            }
        });
    }
}

void LootboxInCombatPanel::OnSmallShopClosed() {
    // Ignores a repeated answer from the shop, which could otherwise clear a bBusy set by an ad
    // started since.
    if (!bShopOpen) {
        return;
    }
    bShopOpen = bBusy = false;
    // The player may have bought HARD in the shop; the payment itself waits for another click.
    RefreshHard();
}

void LootboxInCombatPanel::OnLaterClick() {
    if (bBusy || bDone) {
        return;
    }
    Finish(false);
}

void LootboxInCombatPanel::Finish(bool bOpened) {
    if (bDone) {
        return;
    }
    // Set before anything is closed or called, so a nested Finish returns at once.
    bDone = true;
    resChanged_.Disconnect();
    Close();
    OnCloseFinish();
    // Moved out of the member first, so the callback runs at most once. It runs ahead of Destroy,
    // which lets the caller still read Reward() and Price().
    if (auto Callback = std::move(onClose_)) {
        Callback(bOpened);
    }
    engine::GameObject::Destroy(&gameObject());
}

void LootboxInCombatPanel::OnDestroy() {
    // Covers a panel removed without passing through Finish; after Finish it has no further
    // effect.
    resChanged_.Disconnect();
    clicks_.clear();
}

// Creates the widgets and hands them to the panel's references. The title, prices and later label
// stay empty until Init, which also chooses between the overlapping time and notice.
LootboxInCombatPanel* LootboxInCombatPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("LootboxInCombatPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<LootboxInCombatPanel>();
    CreateImage("Dim", Root, Color{0.02f, 0.03f, 0.08f, 0.85f});
    Image* Window = CreateImage("Window", Root, Color{0.13f, 0.15f, 0.24f, 1});
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {900, 1100});
    GameObject* Box = &Window->gameObject();

    Text* Title = CreateText("Title", Box, "", 62);
    Title->bold = true;
    Title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.9f}, {800, 110});
    Panel->Title = MakeRef(Title);
    GameObject* Chest = CreateUiObject("Chest", Box);
    Chest->GetComponent<RectTransform>()->Place({0.5f, 0.66f}, {340, 340});
    Image* ChestImage = Chest->AddComponent<Image>();
    ChestImage->preserveAspect = true;
    ChestImage->raycastTarget = false;
    Panel->BoxImage = MakeRef(ChestImage);
    Text* Time = CreateText("OpenTime", Box, "", 44);
    Time->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.46f}, {800, 60});
    Panel->OpenTime = MakeRef(Time);
    Text* Full = CreateText("FullNotice", Box, Lumo::Locale::GetText("SID_SLOTS_FULL"), 40);
    Full->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.46f}, {800, 60});
    Panel->FullNotice = MakeRef(Full);

    Button* Ad =
        CreateButton("AdButton", Box, Lumo::Locale::GetText("SID_OPEN_AD"), {0.28f, 0.3f}, {380, 130});
    Ad->gameObject().GetComponent<Image>()->color = Color{0.3f, 0.75f, 1, 1};
    Panel->AdButton = MakeRef(Ad);
    Text* NoAds = CreateText("NoAds", Box, Lumo::Locale::GetText("SID_NO_ADS"), 30);
    NoAds->gameObject().GetComponent<RectTransform>()->Place({0.28f, 0.215f}, {380, 50});
    Panel->NoAdsText = MakeRef(NoAds);
    Button* Hard = CreateButton("HardButton", Box, "", {0.72f, 0.3f}, {380, 130});
    Hard->gameObject().GetComponent<Image>()->color = Color{0.75f, 0.4f, 0.95f, 1};
    Panel->HardButton = MakeRef(Hard);
    Text* Owned = CreateText("HardOwned", Box, "", 36);
    Owned->gameObject().GetComponent<RectTransform>()->Place({0.72f, 0.215f}, {380, 50});
    Panel->HardOwned = MakeRef(Owned);

    // The button gets a parent with its own CanvasGroup, so its image and label fade and take
    // input as one.
    GameObject* Later = CreateUiObject("Later", Box);
    Later->GetComponent<RectTransform>()->Place({0.5f, 0.08f}, {420, 120});
    Panel->LaterGroup = MakeRef(Later->AddComponent<CanvasGroup>());
    Button* LaterButton = CreateButton("LaterButton", Later, "", {0.5f, 0.5f}, {420, 120});
    LaterButton->gameObject().GetComponent<Image>()->color = Color{0.22f, 0.25f, 0.37f, 1};
    LaterButton->answersBack = true;
    Panel->LaterButton = MakeRef(LaterButton);
    return Panel;
}

} // namespace Orb
