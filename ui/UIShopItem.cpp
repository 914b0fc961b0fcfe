/*
 * Runs one shop card, from showing its price to paying for it and reporting the result.
 * InitWithData decides how the item is paid for and dresses the card accordingly; a tap then takes
 * one of four ways: a rewarded ad, the store, a box purchase or a plain resource purchase. Ad and
 * store answers come through callbacks that may outlive the card, so these hold a reference they
 * check first. The ways meet in state_, which Draw turns into the button's state and the status
 * line, and in Finish, which records success or failure.
 */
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
#include "ui/UIChestDescription.h"
#include "ui/UILootBox.h"
#include "ui/UiFade.h"
#include "ui/UiText.h"
#include "ui/WidgetParts.h"

namespace Orb {

namespace {
const engine::Color kCard{0.2f, 0.24f, 0.38f, 1};
const engine::Color kBuy{0.35f, 0.85f, 0.45f, 1};
const engine::Color kAd{0.3f, 0.75f, 1, 1};
const engine::Color kFailed{1, 0.45f, 0.4f, 1};
const engine::Color kBought{0.55f, 1, 0.6f, 1};
// Dark, unlike the other button faces, which is why InitWithData switches the price text to white
// on it.
const engine::Color kUnavailable{0.22f, 0.22f, 0.28f, 1};

// A box card has its name on top beside the info button, a smaller chest and its description.
constexpr struct {
    engine::Vec2 size{250, 380};
    WidgetBox picture{{0.5f, 0.7f}, {150, 150}};
    WidgetBox amount{{0.5f, 0.43f}, {240, 70}};
    WidgetBox boxPicture{{0.5f, 0.66f}, {100, 100}};
    // On the 250 wide card the name covers 62 to 246 and the info button 6 to 60, so widening
    // either one makes them collide.
    WidgetBox boxName{{1, 1}, {184, 56}, {-4, -6}};
    WidgetBox info{{0, 1}, {54, 54}, {6, -8}};
    float infoFont = 36;
    WidgetBox boxDescription{{0.5f, 0.405f}, {244, 84}};
    float boxNameFont = 22;
    float amountFont = 56;
} kCardLayout;

// Null while there is no player, so each caller checks it before paying or granting.
Inventory* PlayerInventory() {
    User* Player = OrbGameInstance::GetUser();
    return Player ? Player->Inv.get() : nullptr;
}
} // namespace

// May run again on the same card: it rewrites the looks and returns the state to IDLE, while Bind
// keeps the existing click connections.
void UIShopItem::InitWithData(const ShopItemData& Data, bool bIsBox) {
    SIData = Data;
    bUnavailable = false;
    const Lumo::Item& Sold = SIData.ItemWithPrice.Data;
    const bool bCost = HasGamePrice();
    // A price in game resources wins over the SKU, so an item carrying both is never treated as an
    // ad item.
    bForAds = !bCost && SIData.SKU == AdsSKU;
    const auto& L = kCardLayout;
    auto PlaceIn = [](engine::Component* C, const WidgetBox& B) {
        C->gameObject().GetComponent<engine::RectTransform>()->Place(B.anchor, B.size, B.offset);
    };
    if (Picture) {
        // Packs show their resource; boxes their box.
        Picture->sprite = bIsBox ? UILootBox::BoxSprite(Sold.UID) : "art/resources/" + Sold.UID + ".svg";
        PlaceIn(Picture.Get(), bIsBox ? L.boxPicture : L.picture);
    }
    if (AmountText) {
        AmountText->text = bIsBox ? Lumo::UpperCase(Lumo::LocalizedOr("SID_" + Sold.UID, Sold.UID))
                                  : std::to_string(Sold.Amount);
        // A box's name is long where a pack's number is short.
        AmountText->fontSize = bIsBox ? L.boxNameFont : L.amountFont;
        AmountText->wrap = bIsBox;
        PlaceIn(AmountText.Get(), bIsBox ? L.boxName : L.amount);
    }
    bBox = bIsBox;
    // Stays empty for packs and for boxes the configuration does not know; the description and the
    // info button are then hidden.
    const std::optional<Lumo::FLootBox> Box = bIsBox ? Configs::GetBoxToOpen(Sold.UID) : std::nullopt;
    if (BoxDescription) {
        BoxDescription->gameObject().SetActive(Box.has_value());
        if (Box) {
            BoxDescription->SetDescription(*Box);
        }
    }
    if (InfoButton) {
        // The info panel is handed the cost, so a box without a game price gets no info button.
        InfoButton->gameObject().SetActive(Box.has_value() && HasGamePrice() && SIData.ItemWithPrice.Cost);
    }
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
            // No price means that the store does not offer the product; the flag then greys the
            // button out and makes OnButtonClick ignore taps.
            bUnavailable = !Price;
            if (bUnavailable) {
                engine::Log::Warning("The store does not sell the shop item's product", SIData.SKU);
            }
            PriceText->text = Price ? *Price : Lumo::LocalizedOr("SID_UNAVAILABLE", "UNAVAILABLE");
            if (bUnavailable) {
                PriceText->fontSize = 26; // "НЕДОСТУПНО" on one line
                PriceText->wrap = false;
            }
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

// True for an item without an SKU or with a cost that names a resource type. A cost with an empty
// type next to an SKU does not count, which leaves the item to the ad or the store.
bool UIShopItem::HasGamePrice() const {
    return SIData.SKU.empty() || (SIData.ItemWithPrice.Cost && !SIData.ItemWithPrice.Cost->Type.empty());
}

void UIShopItem::Bind() {
    const auto Self = SelfRef<UIShopItem>();
    if (InfoButton && !infoClick_.Connected()) {
        infoClick_ = InfoButton->onClick.Add([Self] {
            if (UIShopItem* V = Self.Get()) {
                V->OnInfoClick();
            }
        });
    }
    // An existing connection is kept, since a second one would start two purchases with one tap.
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
    // Checked here as well as in the button's interactable flag, so a direct call cannot start a
    // second purchase while one is open.
    if (IsPending() || bUnavailable || SIData.ItemWithPrice.Data.UID.empty()) {
        return;
    }
    // The ad has to be tested first: such an item has an SKU and no game price, so it would also
    // match the store's condition below, which is HasGamePrice negated.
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

void UIShopItem::OnInfoClick() {
    const std::optional<Lumo::FLootBox> Box =
        bBox ? Configs::GetBoxToOpen(SIData.ItemWithPrice.Data.UID) : std::nullopt;
    if (!Box || !SIData.ItemWithPrice.Cost || !OnBoxInfo) {
        return;
    }
    const auto Self = SelfRef<UIShopItem>();
    // The panel calls back with the number of boxes chosen, possibly after this card is gone,
    // hence the check.
    OnBoxInfo(*Box, *SIData.ItemWithPrice.Cost, [Self](int Amount) {
        if (UIShopItem* V = Self.Get()) {
            V->TryBuyLootbox(Amount);
        }
    });
}

int UIShopItem::AffordableCount(const Lumo::Item& Cost) {
    // Also keeps the division below from dividing by zero.
    if (Cost.Amount <= 0) {
        return 0;
    }
    Inventory* Inv = PlayerInventory();
    const Lumo::Item* Held = Inv ? Inv->AllItems.Get(Cost.Type, Cost.UID) : nullptr;
    // Whole boxes only and at most five: holding 250 at a cost of 80 gives 3, holding 1000 gives
    // 12 and is cut to 5. A missing inventory or resource counts as 0.
    return std::min(5, (Held ? Held->Amount : 0) / Cost.Amount);
}

int UIShopItem::BuyManyCount() const {
    const auto& Cost = SIData.ItemWithPrice.Cost;
    const int Count = bBox && Cost ? AffordableCount(*Cost) : 0;
    // A single affordable box returns 0, because the normal buy button already covers it; results
    // are therefore 0 or 2 to 5.
    return Count >= 2 ? Count : 0;
}

bool UIShopItem::TryBuyLootbox(int Amount) {
    Inventory* Inv = PlayerInventory();
    Lumo::LootBoxController* Boxes =
        OrbGameInstance::Exist() ? OrbGameInstance::I()->LBController.Get() : nullptr;
    const std::optional<Lumo::FLootBox> Box = Configs::GetBoxToOpen(SIData.ItemWithPrice.Data.UID);
    // These are setup errors rather than a lack of resources, so they are logged and leave the
    // card's state and the lobby's notice alone.
    if (!Inv || !Boxes || !Box || !SIData.ItemWithPrice.Cost || Amount < 1) {
        engine::Log::Error("The shop cannot sell the box", SIData.UID);
        return false;
    }
    Lumo::Item Total = *SIData.ItemWithPrice.Cost;
    // Charged as one sum: three boxes at 80 are a single payment of 240, so the player cannot end
    // up paying for only some of them.
    Total.Amount *= Amount;
    bool bBought = false;
    {
        // Paid and opened together: a kill leaves both or neither.
        engine::PrefsStore::Batch Batch(engine().prefs());
        Lumo::Item Remained;
        // The order matters: the box is opened only when the payment went through.
        bBought = Inv->PayItem(Total, Remained) && Boxes->OpenBox(*Box, Amount);
    }
    // Outside the braces, so the batch has ended before the card is redrawn and the notice is
    // shown.
    Finish(bBought);
    if (!bBought && OnNotEnoughResources) {
        OnNotEnoughResources();
    }
    return bBought;
}

void UIShopItem::BuyFromStore() {
    // Has to come before Purchase: an answer given inside that call would otherwise find the card
    // not pending and be dropped.
    state_ = EState::PENDING;
    Draw();
    const auto Self = SelfRef<UIShopItem>();
    const std::string Offer = SIData.SKU;
    // The store may answer inside this call or many frames later; the game instance grants the pack
    // when the store reports the payment, so this callback only updates the card (when it still exists).
    engine::Platform::Get().store->Purchase(Offer, [Self, Offer](const engine::PurchaseResult& Result) {
        UIShopItem* V = Self.Get();
        // Ignores answers for another product and answers that come when this card is no longer
        // waiting.
        if (!V || !V->IsPending() || Result.productId != Offer) {
            return;
        }
        switch (Result.outcome) {
        case engine::PurchaseOutcome::Pending:
            V->state_ = EState::WAITING_PAYMENT;
            V->Draw();
            break;
        // Backing out is not a failure, so the card returns to IDLE without the red message.
        case engine::PurchaseOutcome::Cancelled:
            V->state_ = EState::IDLE;
            V->Draw();
            break;
        // Every other outcome ends here, and IsPaid decides between BOUGHT and FAILED.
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
    // Copied, so that the reward can be granted without the card.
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
            // An ad that was not watched to the end marks the card as failed, but the "no ads"
            // notice is kept for the FAILED result.
            V->Finish(bWatched);
            if (Result == ERewardedAdResult::FAILED && V->OnNoAds) {
                V->OnNoAds();
            }
        }
    });
}

// The answer is known at once, so unlike the ad and the store this way has no PENDING state.
void UIShopItem::BuyForCost() {
    Inventory* Inv = PlayerInventory();
    Lumo::Item Remained;
    const bool bBought = Inv && Inv->BuyItem(SIData.ItemWithPrice, Remained, false);
    Finish(bBought);
    if (!bBought && OnNotEnoughResources) {
        OnNotEnoughResources();
    }
}

// Grants nothing itself; the item has to be handed out elsewhere, as the ad, box and store ways
// do.
void UIShopItem::Finish(bool bSuccess) {
    state_ = bSuccess ? EState::BOUGHT : EState::FAILED;
    Draw();
    if (bSuccess) {
        Lumo::Audio::PlaySound(Lumo::SoundUIDs::Coins);
        if (Picture && Lumo::HasTweenRunner(engine())) {
            engine::Transform& T = Picture->transform();
            // A quick second purchase may catch the last punch halfway. Stopping it and restoring
            // full size keeps the new one from starting at, and later returning to, a wrong scale.
            engine::tween::Kill(T);
            T.SetLocalScale({1, 1, 1});
            // Unscaled, so it plays at normal speed even when game time is slowed or stopped.
            engine::tween::PunchScale(T, {0.3f, 0.3f, 0}, 0.4f, 4, 1).SetUnscaled();
        }
    }
}

// The only place that turns state_ into visuals, so it has to be called after every change of
// state. The button is updated first, because a card without a status text returns early.
void UIShopItem::Draw() {
    if (BuyButton) {
        BuyButton->interactable = !IsPending() && !bUnavailable;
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
        // Shows the amount of the item sold, so a pack of 500 reads "+500".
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
    infoClick_.Disconnect();
    // A punch still running would go on scaling a picture that is being destroyed.
    if (Picture && Lumo::HasTweenRunner(engine())) {
        engine::tween::Kill(Picture->transform());
    }
}

// The engine argument is unused but belongs to the signature the asset loader's templates need.
// The sizes set here are those of a pack; InitWithData moves the picture and the amount when the
// card holds a box.
engine::GameObject* UIShopItem::Build(engine::Engine& /*Engine*/, engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UIShopItem", Parent);
    Root->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kCardLayout.size);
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
        // Without a label PriceText stays unset, and InitWithData then skips the price.
        View->PriceText = MakeRef(PriceLabel);
    }
    Image* Gem = CreateImage("CostIcon", &Buy->gameObject(), engine::Color::White());
    Gem->preserveAspect = true;
    Gem->raycastTarget = false;
    Gem->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {60, 60}, {10, 0});
    // The cost icon, the info button and the description start hidden, and InitWithData reveals
    // those the item needs.
    Gem->gameObject().SetActive(false);
    View->CostIcon = MakeRef(Gem);
    Button* Info = PlaceButton(Root, "InfoButton", "i", kAd, kCardLayout.info, kCardLayout.infoFont);
    Info->gameObject().AddComponent<Lumo::ButtonAnimation>();
    Info->gameObject().SetActive(false);
    View->InfoButton = MakeRef(Info);
    UIShopLootboxDesc* Description = UIShopLootboxDesc::Build(Root, kCardLayout.boxDescription.size.x);
    Description->gameObject().GetComponent<RectTransform>()->Place(kCardLayout.boxDescription.anchor,
                                                                   kCardLayout.boxDescription.size);
    Description->gameObject().SetActive(false);
    View->BoxDescription = MakeRef(Description);
    Text* Status = CreateText("Status", Root, "", 26);
    Status->raycastTarget = false;
    Status->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.f}, {250, 44}, {0, -28});
    View->StatusText = MakeRef(Status);
    return Root;
}

void UIShopItem::RegisterTemplate(engine::AssetLoader& Loader) {
    // Lets the loader make a card from code under this address; UIShop calls Build directly and
    // does not depend on it.
    Loader.RegisterTemplate(HardAddress, &UIShopItem::Build);
}

} // namespace Orb
