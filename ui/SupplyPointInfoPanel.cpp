/*
 * Runs an offer that the player answers with an ad, a payment or a refusal. ShowHeals and
 * ShowSkills both go through Open, which keeps the callback and the cost, fills in the widgets and
 * shows the panel. The click handlers lead to Finish, which closes the panel and then calls back.
 * Two flags steer this: bOffering is set from Open until Finish, and bShopOpen while the small
 * shop is up, when clicks on the offer are ignored.
 */
#include "ui/SupplyPointInfoPanel.h"

#include "core/AmountFormat.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"

namespace Orb {

namespace {

// Layout of the dialog (reference pixels of the 1080 x 1920 screen).
struct FInfoPanelLayout {
    engine::Vec2 Window{900, 1000};
    engine::Color WindowColor{0.13f, 0.15f, 0.24f, 1};
    engine::Color DimColor{0.02f, 0.03f, 0.08f, 1};
    engine::Vec2 TitleAt{0.5f, 0.9f}, TitleSize{820, 110};
    int TitleFont = 72;
    engine::Vec2 IconAt{0.5f, 0.66f}, IconSize{300, 300};
    const char* HealArt = "art/supply/heal_point.svg";
    const char* SkillArt = "art/supply/skill_point.svg";
    engine::Vec2 DescriptionAt{0.5f, 0.45f}, DescriptionSize{820, 100};
    int DescriptionFont = 48;
    // Without an ad to offer the price stands alone in the middle.
    engine::Vec2 AdAt{0.25f, 0.3f}, BuyAt{0.75f, 0.3f}, BuyAloneAt{0.5f, 0.3f}, ButtonSize{340, 140};
    engine::Color AdColor{0.3f, 0.75f, 1, 1};
    // Dark enough for the price in white, and in the light red of a price the player cannot pay.
    engine::Color BuyColor{0.32f, 0.14f, 0.48f, 1};
    engine::Color TooDearColor{1, 0.55f, 0.55f, 1};
    // Shares its x with the buy button in both layouts, 0.75 beside an ad and 0.5 alone, so the
    // balance stays in line with the price.
    engine::Vec2 OwnedAt{0.75f, 0.19f}, OwnedAloneAt{0.5f, 0.19f}, OwnedSize{380, 50};
    int OwnedFont = 36;
    engine::Vec2 CloseAt{0.5f, 0.07f}, CloseSize{420, 110};
    engine::Color CloseColor{0.78f, 0.82f, 0.93f, 1};
};
constexpr FInfoPanelLayout kLayout{};

// Null when there is no user or the user has no inventory; callers must check it.
Inventory* PlayerInventory() {
    User* Player = OrbGameInstance::GetUser();
    return Player ? Player->Inv.get() : nullptr;
}

// A missing inventory and a missing HARD entry both count as 0, so the label has a number to show
// in either case.
int OwnedHard() {
    Inventory* Inv = PlayerInventory();
    const Lumo::Item* Hard =
        Inv ? Inv->AllItems.Get(std::string(Lumo::ItemType::Resource), std::string(Lumo::ItemUID::HARD))
            : nullptr;
    return Hard ? Hard->Amount : 0;
}

} // namespace

void SupplyPointInfoPanel::ShowHeals(ClosedCallback Callback, const Lumo::Item& Cost) {
    bHeal = true;
    // Open picks the icon from bHeal, so the flag has to be set before this call.
    Open(std::move(Callback), Cost, "SID_HEAL", "SID_HP_RESTORE");
}

// bMoreSkills changes nothing but the description text.
void SupplyPointInfoPanel::ShowSkills(int /*SkillsLeft*/, ClosedCallback Callback, const Lumo::Item& Cost,
                                      bool bMoreSkills) {
    bHeal = false;
    Open(std::move(Callback), Cost, "SID_TRAIN", bMoreSkills ? "SID_ADD_MORE_SKILLS" : "SID_ADD_SKILL");
}

void SupplyPointInfoPanel::Open(ClosedCallback Callback, const Lumo::Item& Cost, const char* TitleSid,
                                const char* DescriptionSid) {
    if (bOffering) {
        return; // one offer at a time: the first one is answered first
    }
    OnPanelClosedCallback = std::move(Callback);
    HardCost = Cost;
    bOffering = true;
    bShopOpen = false;
    if (Title) {
        Title->text = Lumo::Locale::GetText(TitleSid);
    }
    if (Icon) {
        Icon->sprite = bHeal ? kLayout.HealArt : kLayout.SkillArt;
    }
    if (Description) {
        Description->text = Lumo::Locale::GetText(DescriptionSid);
    }
    // Only the number is written here; its colour depends on what the player owns and is set by
    // RefreshOwned.
    if (HardCostView) {
        HardCostView->text = std::to_string(HardCost.Amount);
    }
    // The panel is reused, so the handlers are bound on the first offer only. Binding again at
    // each opening would make one click run its handler several times.
    if (clicks_.empty()) {
        const auto Self = SelfRef<SupplyPointInfoPanel>();
        auto Bind = [&](const engine::Ref<engine::Button>& B, void (SupplyPointInfoPanel::*Handler)()) {
            if (B) {
                clicks_.push_back(B->onClick.Add([Self, Handler] {
                    if (SupplyPointInfoPanel* P = Self.Get()) {
                        (P->*Handler)();
                    }
                }));
            }
        };
        Bind(AdButton, &SupplyPointInfoPanel::OnAdClick);
        Bind(BuyButton, &SupplyPointInfoPanel::OnBuyClick);
        Bind(CloseB, &SupplyPointInfoPanel::OnCloseClick);
    }
    // Asked once per opening, and the layout follows the answer: with an ad the buy button stands
    // at x 0.75, without one the ad button is hidden and buy moves to 0.5.
    const bool bAd = RewardedAds().IsLoaded();
    if (AdButton) {
        AdButton->gameObject().SetActive(bAd);
    }
    const FInfoPanelLayout& L = kLayout;
    if (BuyButton) {
        BuyButton->gameObject().GetComponent<engine::RectTransform>()->Place(bAd ? L.BuyAt : L.BuyAloneAt,
                                                                             L.ButtonSize);
    }
    if (OwnedHardLabel) {
        OwnedHardLabel->gameObject().GetComponent<engine::RectTransform>()->Place(
            bAd ? L.OwnedAt : L.OwnedAloneAt, L.OwnedSize);
    }
    SetInteractable(true);
    // Needs HardCost from above, since it compares the inventory with it.
    RefreshOwned();
    // Build leaves the root inactive, so it is switched on before the base class shows it.
    gameObject().SetActive(true);
    Show();
}

// Paints the price white if the inventory holds the cost and light red if not, also when there is
// no inventory, and rewrites the balance. It has to run whenever the balance may have changed
// while the offer is up.
void SupplyPointInfoPanel::RefreshOwned() {
    Inventory* Inv = PlayerInventory();
    if (HardCostView) {
        HardCostView->color =
            Inv && Inv->AllItems.Has(HardCost) ? engine::Color::White() : kLayout.TooDearColor;
    }
    if (OwnedHardLabel) {
        OwnedHardLabel->text = Lumo::Locale::GetText("SID_YOU_HAVE") + " " + Lumo::FormatAmount(OwnedHard());
    }
}

// The group sits on the window and not on the root, so the dim background behind it is not
// switched with it.
void SupplyPointInfoPanel::SetInteractable(bool bOn) {
    if (CGroup) {
        CGroup->interactable = bOn;
        CGroup->blocksRaycasts = bOn;
    }
}

// The one way out for ad, payment and refusal. A further call for an offer already answered finds
// bOffering false and returns, so the callback runs once.
void SupplyPointInfoPanel::Finish(bool bSuccess) {
    if (!bOffering) {
        return;
    }
    // Cleared before the callback runs, otherwise Open would turn down an offer made from inside
    // it.
    bOffering = false;
    bShopOpen = false;
    resChanged_.Disconnect();
    SetInteractable(true);
    // Taken first: the callback may open the next offer.
    ClosedCallback Callback = std::move(OnPanelClosedCallback);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    OnPanelClosedCallback = nullptr;
    Close();
    if (Callback) {
        Callback(bSuccess, bHeal);
    }
}

// While the shop is open a close request does nothing; the offer waits for the shop's callback to
// clear bShopOpen.
void SupplyPointInfoPanel::OnCloseClick() {
    if (bOffering && !bShopOpen) {
        Finish(false);
    }
}

void SupplyPointInfoPanel::OnAdClick() {
    if (!bOffering || bShopOpen) {
        return;
    }
    // Asked again because the ad seen by Open may be gone by the time of the click.
    if (!RewardedAds().IsLoaded()) {
        return;
    }
    // Locked before the ad starts, so that no second click comes in while it runs.
    SetInteractable(false);
    const auto Self = SelfRef<SupplyPointInfoPanel>();
    // Each result other than FINISHED ends the offer as a failure; the player does not get back to
    // the choice. The panel is reached through a Ref because the result can arrive later.
    RewardedAds().Show(std::string(AdPlacementPrefix) + (bHeal ? "heal" : "skill"),
                       [Self](ERewardedAdResult R) {
                           if (SupplyPointInfoPanel* P = Self.Get()) {
                               P->Finish(R == ERewardedAdResult::FINISHED);
                           }
                       });
}

// Tries to pay first. Success finishes the offer; a refusal leaves it standing and opens the shop
// if there is one.
void SupplyPointInfoPanel::OnBuyClick() {
    if (!bOffering || bShopOpen) {
        return;
    }
    Inventory* Inv = PlayerInventory();
    // Kept outside the block so that the batch has ended before Finish runs the callback.
    bool bPaid = false;
    if (Inv) {
        // The payment is one save: never a heal for nothing, nor paid twice.
        engine::PrefsStore::Batch Batch(engine().prefs());
        Lumo::Item Remained;
        bPaid = Inv->PayItem(HardCost, Remained);
        if (bPaid) {
            OrbGameInstance::Save();
        }
    }
    if (bPaid) {
        Finish(true);
        return;
    }
    // With no shop to open, the offer stays up and only the price colour and balance are brought
    // up to date.
    if (!OpenSmallShop || !Inv) {
        RefreshOwned();
        return;
    }
    // Set before the shop opens: if its callback ran at once, setting the flag afterwards would
    // leave the offer blocked.
    bShopOpen = true;
    SetInteractable(false);
    // Captures this directly, so the connection must not outlive the panel. It is cut when the
    // shop closes, in Finish and in OnDestroy.
    resChanged_ = Inv->EventOnResChange.Add([this](const Lumo::Item&, int, bool) { RefreshOwned(); });
    const auto Self = SelfRef<SupplyPointInfoPanel>();
    // The shop's result is not used. Even after a purchase the player has to press buy again, now
    // with the refreshed balance.
    OpenSmallShop([Self](bool) {
        if (SupplyPointInfoPanel* P = Self.Get()) {
            P->bShopOpen = false;
            P->resChanged_.Disconnect();
            P->SetInteractable(true);
            P->RefreshOwned();
        }
    });
}

void SupplyPointInfoPanel::OnDestroy() {
    resChanged_.Disconnect();
    clicks_.clear();
    PopupPanel::OnDestroy();
}

SupplyPointInfoPanel* SupplyPointInfoPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const FInfoPanelLayout& L = kLayout;
    GameObject* Root = CreateUiObject("SupplyPointInfoPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    Root->SetActive(false);
    auto* Panel = Root->AddComponent<SupplyPointInfoPanel>();
    // The same panel serves later offers, so closing must not delete it.
    Panel->DeleteOnClose = false;
    Panel->Background = MakeRef(CreateImage("Background", Root, L.DimColor));
    Image* Window = CreateImage("Window", Root, L.WindowColor);
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.Window);
    Panel->ScalableRect = MakeRef(Window->gameObject().GetComponent<RectTransform>());
    auto* Group = Window->gameObject().AddComponent<CanvasGroup>();
    // The base class and this one share a single group, so whatever either sets on it holds for
    // both.
    Panel->InnerCGroup = MakeRef(Group);
    Panel->CGroup = MakeRef(Group);
    GameObject* Box = &Window->gameObject();

    Text* TitleText = CreateText("Title", Box, "", L.TitleFont);
    TitleText->bold = true;
    TitleText->gameObject().GetComponent<RectTransform>()->Place(L.TitleAt, L.TitleSize);
    Panel->Title = MakeRef(TitleText);
    GameObject* Icon = CreateUiObject("Icon", Box);
    Icon->GetComponent<RectTransform>()->Place(L.IconAt, L.IconSize);
    Image* IconImage = Icon->AddComponent<Image>();
    IconImage->sprite = L.HealArt;
    IconImage->preserveAspect = true;
    IconImage->raycastTarget = false;
    Panel->Icon = MakeRef(IconImage);
    Text* Desc = CreateText("Description", Box, "", L.DescriptionFont);
    Desc->gameObject().GetComponent<RectTransform>()->Place(L.DescriptionAt, L.DescriptionSize);
    Panel->Description = MakeRef(Desc);

    Button* Ad = CreateButton("AdButton", Box, Lumo::Locale::GetText("SID_FREE"), L.AdAt, L.ButtonSize);
    Ad->gameObject().GetComponent<Image>()->color = L.AdColor;
    Panel->AdButton = MakeRef(Ad);
    Button* Buy = CreateButton("BuyButton", Box, "", L.BuyAt, L.ButtonSize);
    Buy->gameObject().GetComponent<Image>()->color = L.BuyColor;
    Panel->BuyButton = MakeRef(Buy);
    // The button's own label becomes the price, moved right to leave room for the gem on the left.
    if (GameObject* Label = Buy->gameObject().transform().Find("Label")) {
        Label->GetComponent<RectTransform>()->Place({0.62f, 0.5f}, {200, 120});
        Panel->HardCostView = MakeRef(Label->GetComponent<Text>());
    }
    GameObject* Gem = CreateUiObject("HardIcon", &Buy->gameObject());
    Gem->GetComponent<RectTransform>()->Place({0.25f, 0.5f}, {96, 96});
    Image* GemImage = Gem->AddComponent<Image>();
    GemImage->sprite = "art/resources/HARD.svg";
    GemImage->preserveAspect = true;
    // The gem is decoration on the button and must not take the touch itself.
    GemImage->raycastTarget = false;
    Text* Owned = CreateText("OwnedHardLabel", Box, "", L.OwnedFont);
    Owned->wrap = false;
    Owned->gameObject().GetComponent<RectTransform>()->Place(L.OwnedAt, L.OwnedSize);
    Panel->OwnedHardLabel = MakeRef(Owned);
    Button* Close =
        CreateButton("CloseB", Box, Lumo::Locale::GetText("SID_NO_THANKS"), L.CloseAt, L.CloseSize);
    Close->gameObject().GetComponent<Image>()->color = L.CloseColor;
    Close->answersBack = true;
    Panel->CloseB = MakeRef(Close);
    return Panel;
}

} // namespace Orb
