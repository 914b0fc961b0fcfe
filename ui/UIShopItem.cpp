#include "ui/UIShopItem.h"

#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/LootBoxController.h"
#include "services/Audio.h"
#include "services/RewardedAd.h"
#include "services/SoundUIDs.h"
#include "ui/ButtonAnimation.h"
#include "ui/RewardItemView.h"
#include "ui/UILootBox.h"
#include "ui/UiFade.h"
#include "ui/UiText.h"

namespace Orb {

namespace {
const engine::Color kCard{0.2f, 0.24f, 0.38f, 1};
const engine::Color kBuy{0.35f, 0.85f, 0.45f, 1};
const engine::Color kAd{0.3f, 0.75f, 1, 1};
const engine::Color kFailed{1, 0.45f, 0.4f, 1};
const engine::Color kBought{0.55f, 1, 0.6f, 1};
const engine::Color kUnavailable{0.22f, 0.22f, 0.28f, 1};

Inventory* PlayerInventory() {
    User* Player = OrbGameInstance::GetUser();
    return Player ? Player->Inv.get() : nullptr;
}
} // namespace

void UIShopItem::InitWithData(const ShopItemData& Data, bool bIsBox) {
    SIData = Data;
    bUnavailable = false;
    const Lumo::Item& Sold = SIData.ItemWithPrice.Data;
    const bool bCost = HasGamePrice();
    bForAds = !bCost && SIData.SKU == AdsSKU;
    if (Picture) {
        // Packs show their resource; boxes their box.
        Picture->sprite = bIsBox ? UILootBox::BoxSprite(Sold.UID) : "art/resources/" + Sold.UID + ".svg";
    }
    if (AmountText) {
        AmountText->text =
            bIsBox ? Lumo::LocalizedOr("SID_" + Sold.UID, Sold.UID) : std::to_string(Sold.Amount);
        // A box's name is long where a pack's number is short.
        AmountText->fontSize = bIsBox ? 22.f : 56.f;
        AmountText->wrap = !bIsBox;
    }
    bBox = bIsBox;
    if (CostIcon) {
        CostIcon->gameObject().SetActive(bCost && SIData.ItemWithPrice.Cost);
        CostIcon->sprite = bCost && SIData.ItemWithPrice.Cost ? ItemSprite(*SIData.ItemWithPrice.Cost) : "";
    }
    if (PriceText) {
        if (bCost && SIData.ItemWithPrice.Cost) {
            PriceText->text = std::to_string(SIData.ItemWithPrice.Cost->Amount);
        } else if (bForAds) {
            PriceText->text = Lumo::LocalizedOr("SID_FREE", "FREE");
            PriceText->fontSize = 28; // "БЕСПЛАТНО" on one line
            PriceText->wrap = false;
        } else {
            // The store's own price in the player's currency; a product it does not sell cannot be bought.
            const std::optional<std::string> Price =
                engine::Platform::Get().store->LocalizedPrice(SIData.SKU);
            bUnavailable = !Price;
            if (bUnavailable) {
                engine::Log::Warning("The store does not sell the shop item's product", SIData.SKU);
            }
            PriceText->text = Price ? *Price : Lumo::LocalizedOr("SID_UNAVAILABLE", "UNAVAILABLE");
        }
    }
    if (BuyButton) {
        if (auto* Face = BuyButton->gameObject().GetComponent<engine::Image>()) {
            Face->color = bUnavailable ? kUnavailable : bForAds ? kAd : kBuy;
        }
    }
    if (PriceText) {
        PriceText->color = bUnavailable ? engine::Color::White() : engine::Color::Black();
    }
    state_ = EState::IDLE;
    Bind();
    Draw();
}

bool UIShopItem::HasGamePrice() const {
    return SIData.SKU.empty() || (SIData.ItemWithPrice.Cost && !SIData.ItemWithPrice.Cost->Type.empty());
}

void UIShopItem::Bind() {
    const auto Self = SelfRef<UIShopItem>();
    if (BuyManyButton && !manyClick_.Connected()) {
        manyClick_ = BuyManyButton->onClick.Add([Self] {
            if (UIShopItem* V = Self.Get(); V && V->BuyManyCount() > 1) {
                V->TryBuyLootbox(V->BuyManyCount());
            }
        });
    }
    if (!BuyButton || click_.Connected()) {
        return;
    }
    click_ = BuyButton->onClick.Add([Self] {
        if (UIShopItem* V = Self.Get()) {
            V->OnButtonClick();
        }
    });
}

void UIShopItem::OnButtonClick() {
    if (IsPending() || bUnavailable || SIData.ItemWithPrice.Data.UID.empty()) {
        return;
    }
    if (bForAds) {
        BuyForAd();
    } else if (!SIData.SKU.empty() &&
               !(SIData.ItemWithPrice.Cost && !SIData.ItemWithPrice.Cost->Type.empty())) {
        BuyFromStore();
    } else if (bBox) {
        TryBuyLootbox(1);
    } else {
        BuyForCost();
    }
}

int UIShopItem::BuyManyCount() const {
    const auto& Cost = SIData.ItemWithPrice.Cost;
    if (!bBox || !Cost || Cost->Amount <= 0) {
        return 0;
    }
    Inventory* Inv = PlayerInventory();
    const Lumo::Item* Held = Inv ? Inv->AllItems.Get(Cost->Type, Cost->UID) : nullptr;
    const int Count = std::min(5, (Held ? Held->Amount : 0) / Cost->Amount);
    return Count >= 2 ? Count : 0;
}

bool UIShopItem::TryBuyLootbox(int Amount) {
    Inventory* Inv = PlayerInventory();
    Lumo::LootBoxController* Boxes =
        OrbGameInstance::Exist() ? OrbGameInstance::I()->LBController.Get() : nullptr;
    const std::optional<Lumo::FLootBox> Box = Configs::GetBoxToOpen(SIData.ItemWithPrice.Data.UID);
    if (!Inv || !Boxes || !Box || !SIData.ItemWithPrice.Cost || Amount < 1) {
        engine::Log::Error("The shop cannot sell the box", SIData.UID);
        return false;
    }
    Lumo::Item Total = *SIData.ItemWithPrice.Cost;
    Total.Amount *= Amount;
    bool bBought = false;
    {
        // Paid and opened together: a kill leaves both or neither.
        engine::PrefsStore::Batch Batch(engine().prefs());
        Lumo::Item Remained;
        bBought = Inv->PayItem(Total, Remained) && Boxes->OpenBox(*Box, Amount);
    }
    Finish(bBought);
    if (!bBought && OnNotEnoughResources) {
        OnNotEnoughResources();
    }
    return bBought;
}

void UIShopItem::BuyFromStore() {
    state_ = EState::PENDING;
    Draw();
    const auto Self = SelfRef<UIShopItem>();
    const std::string Offer = SIData.SKU;
    // The store may answer inside this call or many frames later; the game instance grants the pack
    // when the store reports the payment, so this callback only updates the card (when it still exists).
    engine::Platform::Get().store->Purchase(Offer, [Self, Offer](const engine::PurchaseResult& Result) {
        UIShopItem* V = Self.Get();
        if (!V || !V->IsPending() || Result.productId != Offer) {
            return;
        }
        switch (Result.outcome) {
        case engine::PurchaseOutcome::Pending:
            V->state_ = EState::WAITING_PAYMENT;
            V->Draw();
            break;
        case engine::PurchaseOutcome::Cancelled:
            V->state_ = EState::IDLE;
            V->Draw();
            break;
        default:
            V->Finish(Result.IsPaid());
            break;
        }
    });
}

void UIShopItem::BuyForAd() {
    state_ = EState::PENDING;
    Draw();
    const auto Self = SelfRef<UIShopItem>();
    const Lumo::Item Pack = SIData.ItemWithPrice.Data;
    RewardedAds().Show(AdPlacementPrefix + SIData.UID, [Self, Pack](ERewardedAdResult Result) {
        const bool bWatched = Result == ERewardedAdResult::FINISHED;
        // Watched is earned: granted even when the card went away while the ad played.
        if (bWatched) {
            if (Inventory* Inv = PlayerInventory()) {
                Inv->Add(Pack, false);
            }
        }
        if (UIShopItem* V = Self.Get(); V && V->IsPending()) {
            V->Finish(bWatched);
            if (Result == ERewardedAdResult::FAILED && V->OnNoAds) {
                V->OnNoAds();
            }
        }
    });
}

void UIShopItem::BuyForCost() {
    Inventory* Inv = PlayerInventory();
    Lumo::Item Remained;
    const bool bBought = Inv && Inv->BuyItem(SIData.ItemWithPrice, Remained, false);
    Finish(bBought);
    if (!bBought && OnNotEnoughResources) {
        OnNotEnoughResources();
    }
}

void UIShopItem::Finish(bool bSuccess) {
    state_ = bSuccess ? EState::BOUGHT : EState::FAILED;
    Draw();
    if (bSuccess) {
        Lumo::Audio::PlaySound(Lumo::SoundUIDs::Coins);
        if (Picture && Lumo::HasTweenRunner(engine())) {
            engine::Transform& T = Picture->transform();
            engine::tween::Kill(T);
            T.SetLocalScale({1, 1, 1});
            engine::tween::PunchScale(T, {0.3f, 0.3f, 0}, 0.4f, 4, 1).SetUnscaled();
        }
    }
}

void UIShopItem::Draw() {
    if (BuyButton) {
        BuyButton->interactable = !IsPending() && !bUnavailable;
    }
    if (BuyManyButton) {
        const int Many = BuyManyCount();
        BuyManyButton->gameObject().SetActive(Many > 1);
        if (BuyManyText && Many > 1) {
            BuyManyText->text =
                "x" + std::to_string(Many) + "  " + std::to_string(Many * SIData.ItemWithPrice.Cost->Amount);
        }
    }
    if (!StatusText) {
        return;
    }
    switch (state_) {
    case EState::IDLE:
        StatusText->text.clear();
        break;
    case EState::PENDING:
        StatusText->text = Lumo::LocalizedOr("SID_PURCHASE_PENDING", "WAITING FOR THE STORE...");
        StatusText->color = engine::Color::White();
        break;
    case EState::WAITING_PAYMENT:
        StatusText->text = Lumo::LocalizedOr("SID_PAYMENT_PENDING", "PAYMENT PENDING");
        StatusText->color = engine::Color::White();
        break;
    case EState::BOUGHT:
        StatusText->text = "+" + std::to_string(SIData.ItemWithPrice.Data.Amount);
        StatusText->color = kBought;
        break;
    case EState::FAILED:
        StatusText->text = Lumo::LocalizedOr("SID_PURCHASE_FAILED", "PURCHASE FAILED");
        StatusText->color = kFailed;
        break;
    }
}

void UIShopItem::OnDestroy() {
    click_.Disconnect();
    manyClick_.Disconnect();
    if (Picture && Lumo::HasTweenRunner(engine())) {
        engine::tween::Kill(Picture->transform());
    }
}

engine::GameObject* UIShopItem::Build(engine::Engine& /*Engine*/, engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UIShopItem", Parent);
    Root->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {250, 380});
    Image* Card = Root->AddComponent<Image>();
    Card->color = kCard;
    auto* View = Root->AddComponent<UIShopItem>();

    GameObject* Pic = CreateUiObject("Picture", Root);
    Pic->GetComponent<RectTransform>()->Place({0.5f, 0.7f}, {150, 150});
    Image* PicImage = Pic->AddComponent<Image>();
    PicImage->preserveAspect = true;
    PicImage->raycastTarget = false;
    View->Picture = MakeRef(PicImage);
    Text* Amount = CreateText("Amount", Root, "", 56);
    Amount->bold = true;
    Amount->raycastTarget = false;
    Amount->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.43f}, {240, 70});
    View->AmountText = MakeRef(Amount);
    Button* Buy = CreateButton("BuyButton", Root, "", {0.5f, 0.17f}, {220, 96});
    Buy->gameObject().GetComponent<Image>()->color = kBuy;
    Buy->gameObject().AddComponent<Lumo::ButtonAnimation>();
    View->BuyButton = MakeRef(Buy);
    if (GameObject* Label = Buy->gameObject().transform().Find("Label")) {
        Text* PriceLabel = Label->GetComponent<Text>();
        PriceLabel->fontSize = 40;
        PriceLabel->bold = true;
        View->PriceText = MakeRef(PriceLabel);
    }
    Image* Gem = CreateImage("CostIcon", &Buy->gameObject(), engine::Color::White());
    Gem->preserveAspect = true;
    Gem->raycastTarget = false;
    Gem->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {60, 60}, {10, 0});
    Gem->gameObject().SetActive(false);
    View->CostIcon = MakeRef(Gem);
    Button* Many = CreateButton("BuyManyButton", Root, "", {1, 1}, {120, 56});
    Many->gameObject().GetComponent<RectTransform>()->Place({1, 1}, {130, 56}, {-6, -6});
    Many->gameObject().GetComponent<Image>()->color = kAd;
    Many->gameObject().AddComponent<Lumo::ButtonAnimation>();
    if (GameObject* Label = Many->gameObject().transform().Find("Label")) {
        Text* T = Label->GetComponent<Text>();
        T->fontSize = 24;
        T->bold = true;
        View->BuyManyText = MakeRef(T);
    }
    Many->gameObject().SetActive(false);
    View->BuyManyButton = MakeRef(Many);
    Text* Status = CreateText("Status", Root, "", 26);
    Status->raycastTarget = false;
    Status->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.f}, {250, 44}, {0, -28});
    View->StatusText = MakeRef(Status);
    return Root;
}

void UIShopItem::RegisterTemplate(engine::AssetLoader& Loader) {
    Loader.RegisterTemplate(HardAddress, &UIShopItem::Build);
}

} // namespace Orb
