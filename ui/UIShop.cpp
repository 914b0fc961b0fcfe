/*
 * Builds the shop window in code, fills it with cards from the configuration and keeps its two
 * offers in step with the sale controller. Build creates the empty layout, and Preload then
 * subscribes to the sales, spawns the cards, spreads them over their rows and starts the
 * countdown. Each recalculation of the sales passes through OnSalesRecalculated, which picks the
 * offers and shows or hides their views. The lobby's callbacks are copied into the cards during
 * Preload, so they have to be set between Build and Preload.
 */
#include "ui/UIShop.h"

#include "core/Configs.h"
#include "core/ShopSettingsSO.h"
#include "core/TimerFormat.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "meta/SaleController.h"
#include "services/Locale.h"
#include "ui/ButtonAnimation.h"
#include "ui/PopupFrame.h"
#include "ui/UIDailyDeals.h"
#include "ui/UISalesButton.h"
#include "ui/UIShopItem.h"
#include "ui/UiText.h"

#include <algorithm>

namespace Orb {

namespace {

struct Layout {
    engine::Vec2 window{1040, 1840};
    // Rows by the height of their bottom edge in the window (the title bar takes its top 150).
    float salesBottom = 1480;
    engine::Vec2 salesSize{1000, 210};
    engine::Vec2 saleCardSize{500, 210};
    // Measured from the row's middle: the offer card spans -490 to 10 and the ads-free card 30 to
    // 470, so they stay 20 apart inside the 1000 wide row.
    float saleCardX = -240;
    // The offer's picture on the left of its card, its texts and button to the right.
    engine::Vec2 saleIconSize{130, 130};
    float saleIconX = 8;
    // Also from the card's middle: the texts cover 145 to 495 of the 500 wide card, which leaves
    // the left 145 for the 130 wide picture.
    float saleTextX = 70;
    float saleTextWidth = 350;
    engine::Vec2 adsFreeSize{440, 210};
    float adsFreeX = 250;
    // The rows stack with gaps of 10: softs 10 to 390, hards 400 to 780, boxes 790 to 1170, deals
    // 1180 to 1470, sales 1480 to 1690, where the title bar begins (1840 - 150). Changing one
    // height means moving the rows above it.
    float dealsBottom = 1180;
    engine::Vec2 dealsSize{1000, 290};
    float boxesBottom = 790;
    float hardsBottom = 400;
    float softsBottom = 10;
    engine::Vec2 rowSize{1000, 380};
    engine::Color saleCard{0.55f, 0.2f, 0.45f, 1};
    engine::Color adsFreeCard{0.2f, 0.45f, 0.55f, 1};
    engine::Color view{1, 0.75f, 0.2f, 1};
    engine::Color storeButton{0.35f, 0.85f, 0.45f, 1};
    float saleTitleFont = 40;
    float saleTimerFont = 28;
    float buttonFont = 38;
};
constexpr Layout kLayout{};

// Null when the button has no "Label" child or that child carries no text, so callers have to
// check.
engine::Text* LabelOf(engine::Button* B) {
    engine::GameObject* L = B->gameObject().transform().Find("Label");
    return L ? L->GetComponent<engine::Text>() : nullptr;
}

} // namespace

// Boxes and resources are told apart by type, and only resources look at the UID: HARD has its own
// row and any other resource lands in Softs. An unknown type is logged and still gets a place
// among the boxes.
engine::GameObject* UIShop::GetParent(const ShopItemData& Item) {
    const Lumo::Item& Data = Item.ItemWithPrice.Data;
    if (Data.Type == Lumo::ItemType::LootBox) {
        return Boxes.Get();
    }
    if (Data.Type == Lumo::ItemType::Resource) {
        return Data.UID == Lumo::ItemUID::HARD ? Hards.Get() : Softs.Get();
    }
    engine::Log::Warning("Wrong Type: " + Data.Type, Item.UID);
    return Boxes.Get();
}

void UIShop::Preload(SaleController* SController) {
    gameObject().SetActive(true); // its parts start their timers
    if (SController) {
        sales_ = SController->SelfRef<SaleController>();
        // This handler captures the raw pointer, unlike the click handlers below, so OnDestroy has
        // to disconnect it.
        calculated_ = SController->SalesCalculatedEvent.Add(
            [this](const std::vector<Lumo::FSaleData>& L) { OnSalesRecalculated(L); });
        // The controller may have calculated its sales before the shop existed, so the current
        // list is applied at once instead of waiting for the next event.
        OnSalesRecalculated(SController->ActiveSales);
    } else {
        OnSalesRecalculated({});
    }
    for (const ShopItemData& Item : Configs::GetShopData()) {
        if (!Item.ItemWithPrice.Data.UID.empty()) {
            Spawn(Item);
        }
    }
    // Only after all cards are spawned, because a card's place depends on how many share its row.
    for (engine::GameObject* Row : {Boxes.Get(), Hards.Get(), Softs.Get()}) {
        LayOutRow(Row);
    }
    if (DailyDeals) {
        // Handed over before Begin, so the deals have their callbacks from the moment they start.
        DailyDeals->OnNoAds = OnNoAds;
        DailyDeals->OnReward = OnReward;
        DailyDeals->Begin();
    }
    const auto Self = SelfRef<UIShop>();
    if (SaleButton) {
        clicks_.push_back(SaleButton->onClick.Add([Self] {
            // OnOpenSale and the shown offer are read at the tap, so the panel gets the offer of
            // the latest recalculation. An empty UID means that no offer is shown.
            if (UIShop* S = Self.Get(); S && S->OnOpenSale && !S->shownSale_.UID.empty()) {
                S->OnOpenSale(S->shownSale_);
            }
        }));
    }
    if (AdsFreeButton) {
        clicks_.push_back(AdsFreeButton->onClick.Add([Self] {
            if (Self) {
                Self->OnAdsFreeClick();
            }
        }));
    }
    Show();
    StartRoutine(TickSaleTimer());
}

void UIShop::Spawn(const ShopItemData& Item) {
    engine::GameObject* Parent = GetParent(Item);
    // With no parent row the card goes under the shop itself rather than being lost.
    engine::GameObject* Made = UIShopItem::Build(engine(), Parent ? Parent : &gameObject());
    auto* View = Made->GetComponent<UIShopItem>();
    View->OnNotEnoughResources = OnNotEnoughResources;
    View->OnNoAds = OnNoAds;
    View->OnBoxInfo = OnBoxInfo;
    // The callbacks above are copies; changing the shop's own later does not reach cards already
    // made.
    View->InitWithData(Item, Item.ItemWithPrice.Data.Type == Lumo::ItemType::LootBox);
    items_.push_back(engine::MakeRef(View));
}

void UIShop::LayOutRow(engine::GameObject* Row) {
    if (!Row) {
        return;
    }
    const size_t N = Row->transform().ChildCount();
    for (size_t I = 0; I < N; ++I) {
        engine::GameObject* Card = Row->transform().GetChild(I);
        if (auto* R = Card->GetComponent<engine::RectTransform>()) {
            // Each card is centred in an equal slot: with four cards the anchors are 0.125, 0.375,
            // 0.625 and 0.875. In a 1000 wide row that is 250 per slot, exactly a card's width, so
            // a fifth card would overlap its neighbours.
            R->Place({(static_cast<float>(I) + 0.5f) / static_cast<float>(N), 0.5f}, R->sizeDelta);
            R->pivot = {0.5f, 0.5f};
        }
    }
}

void UIShop::OnSalesRecalculated(const std::vector<Lumo::FSaleData>& SalesList) {
    // The duration alone separates the two kinds: the first sale with a positive one is the timed
    // offer, the first with zero or less is the ads-free one. Any further sales in the list are
    // not shown here.
    const auto Regular = std::find_if(SalesList.begin(), SalesList.end(),
                                      [](const Lumo::FSaleData& S) { return S.Duration > 0; });
    const auto AdsFree = std::find_if(SalesList.begin(), SalesList.end(),
                                      [](const Lumo::FSaleData& S) { return S.Duration <= 0; });
    shownSale_ = Regular != SalesList.end() ? *Regular : Lumo::FSaleData{};
    // Serves as a flag, 0 or 1, and not as the number of active sales; the timer and
    // DisableAdsFree read it too.
    SalesAmount = Regular != SalesList.end() ? 1 : 0;
    if (SaleView) {
        SaleView->SetActive(SalesAmount > 0);
    }
    if (SaleTitle && SalesAmount > 0) {
        SaleTitle->text = Lumo::Locale::GetText("SID_SALE_" + shownSale_.UID);
    }
    if (SaleIcon && SalesAmount > 0) {
        SaleIcon->sprite = UISalesButton::SaleSprite(shownSale_);
    }
    const bool bAdsFree = AdsFree != SalesList.end() && !OrbGameInstance::OwnsAdsFreeItem();
    if (AdsFreeView) {
        AdsFreeView->SetActive(bAdsFree);
    }
    if (AdsFreePrice && bAdsFree) {
        const std::optional<std::string> P = engine::Platform::Get().store->LocalizedPrice(AdsFree->SKU);
        AdsFreePrice->text = P ? *P : Lumo::LocalizedOr("SID_UNAVAILABLE", "UNAVAILABLE");
        if (AdsFreeButton) {
            // A recalculation can arrive while a purchase is still open, so the waiting flag keeps
            // the button off even though a price is known.
            AdsFreeButton->interactable = P.has_value() && !bAdsFreeWaiting;
        }
    }
    // The row goes only when both of its views are hidden.
    if (Sales) {
        Sales->SetActive(SalesAmount > 0 || bAdsFree);
    }
}

// Runs beside the events and touches only the text. Hiding an ended offer is left to
// OnSalesRecalculated, so until that comes the time left is held at zero instead of turning
// negative.
engine::Routine UIShop::TickSaleTimer() {
    while (true) {
        if (SaleTimer && SalesAmount > 0 && sales_) {
            SaleTimer->text = Lumo::LocalizedOr("SID_ENDS_IN", "ENDS IN") + " " +
                              Lumo::TimerFormat::ShortTime(std::max(0.0, sales_->GetSecondsLeft(shownSale_)));
        }
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}

void UIShop::OnAdsFreeClick() {
    SaleController* S = sales_.Get();
    if (!S || bAdsFreeWaiting) {
        return;
    }
    // Looked up again at the tap, so a sale that has left the list since the last draw is not
    // bought.
    const auto It = std::find_if(S->ActiveSales.begin(), S->ActiveSales.end(), SaleController::IsAdsFreeSale);
    if (It == S->ActiveSales.end()) {
        return;
    }
    // Set before the purchase starts, so an answer that arrives inside the call is not overwritten
    // afterwards.
    bAdsFreeWaiting = true;
    if (AdsFreeButton) {
        AdsFreeButton->interactable = false;
    }
    const auto Self = SelfRef<UIShop>();
    S->BuyFromStore(*It, [Self](bool bPaid, bool bPending) {
        UIShop* Shop = Self.Get();
        if (!Shop) {
            return;
        }
        // A pending payment keeps the flag up and the button off, while a cancelled or failed one
        // clears both for another try.
        Shop->bAdsFreeWaiting = bPending;
        if (bPaid) {
            Shop->DisableAdsFree();
        } else if (Shop->AdsFreeButton) {
            Shop->AdsFreeButton->interactable = !bPending;
        }
    });
}

void UIShop::DisableAdsFree() {
    if (AdsFreeView) {
        AdsFreeView->SetActive(false);
    }
    // The timed offer may still be using the row, in which case only the ads-free view disappears.
    if (Sales && SalesAmount == 0) {
        Sales->SetActive(false);
    }
}

void UIShop::OnCloseFinish() {
    Lumo::PopupPanel::OnCloseFinish();
    // Closing ends this shop for good: opening it again takes a new Build and Preload.
    engine::GameObject::Destroy(&gameObject());
}

void UIShop::OnDestroy() {
    calculated_.Disconnect();
    clicks_.clear();
    Lumo::PopupPanel::OnDestroy();
}

// Only creates objects and stores references to them; prices, cards and click handlers arrive with
// Preload. The component sits on the popup's root, while the rows go under its window.
UIShop* UIShop::Build(engine::GameObject* Parent) {
    using namespace engine;
    const Layout& L = kLayout;
    Lumo::PopupFrame Frame =
        Lumo::BuildPopupFrame(Parent, "UIShop", L.window, Lumo::LocalizedOr("SID_SHOP", "SHOP"));
    auto* Shop = Frame.Root->AddComponent<UIShop>();
    Lumo::WirePopup(*Shop, Frame);
    GameObject* W = Frame.Window;
    auto Row = [&](const char* Name, float Bottom, Vec2 Size) {
        GameObject* R = CreateUiObject(Name, W);
        R->GetComponent<RectTransform>()->Place({0.5f, 0}, Size, {0, Bottom});
        return R;
    };
    GameObject* SalesRow = Row("Sales", L.salesBottom, L.salesSize);
    Shop->Sales = MakeRef(SalesRow);

    Image* Sale = CreateImage("SaleView", SalesRow, L.saleCard);
    Sale->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.saleCardSize, {L.saleCardX, 0});
    Image* SaleIcon = CreateImage("Icon", &Sale->gameObject(), Color::White());
    SaleIcon->preserveAspect = true;
    SaleIcon->raycastTarget = false;
    SaleIcon->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, L.saleIconSize, {L.saleIconX, 0});
    Shop->SaleIcon = MakeRef(SaleIcon);
    Text* SaleTitle = CreateText("Title", &Sale->gameObject(), "", L.saleTitleFont);
    SaleTitle->bold = true;
    SaleTitle->wrap = false; // one line, drawn smaller when long
    SaleTitle->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {L.saleTextWidth, 60},
                                                                 {L.saleTextX, 68});
    Text* SaleTimer = CreateText("Timer", &Sale->gameObject(), "", L.saleTimerFont);
    SaleTimer->wrap = false;
    SaleTimer->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {L.saleTextWidth, 44},
                                                                 {L.saleTextX, 16});
    Button* View = CreateButton("ViewButton", &Sale->gameObject(), Lumo::LocalizedOr("SID_VIEW", "VIEW"),
                                {0.5f, 0.5f}, {300, 70});
    View->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {300, 70}, {L.saleTextX, -60});
    View->gameObject().GetComponent<Image>()->color = L.view;
    View->gameObject().AddComponent<Lumo::ButtonAnimation>();
    if (Text* T = LabelOf(View)) {
        T->fontSize = L.buttonFont;
        T->bold = true;
    }
    Shop->SaleView = MakeRef(&Sale->gameObject());
    Shop->SaleTitle = MakeRef(SaleTitle);
    Shop->SaleTimer = MakeRef(SaleTimer);
    Shop->SaleButton = MakeRef(View);

    Image* AdsFree = CreateImage("AdsFreeView", SalesRow, L.adsFreeCard);
    AdsFree->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.adsFreeSize, {L.adsFreeX, 0});
    Image* NoAds = CreateImage("Icon", &AdsFree->gameObject(), Color::White());
    NoAds->sprite = "art/lobby/NoAds.svg";
    NoAds->preserveAspect = true;
    NoAds->raycastTarget = false;
    NoAds->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {110, 110}, {0, 42});
    Button* Buy = CreateButton("BuyButton", &AdsFree->gameObject(), "", {0.5f, 0.5f}, {300, 70});
    Buy->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {300, 70}, {0, -60});
    Buy->gameObject().GetComponent<Image>()->color = L.storeButton;
    Buy->gameObject().AddComponent<Lumo::ButtonAnimation>();
    if (Text* T = LabelOf(Buy)) {
        T->fontSize = L.buttonFont;
        T->bold = true;
        // The price is written into the button's own label, which starts empty and is filled by
        // OnSalesRecalculated.
        Shop->AdsFreePrice = MakeRef(T);
    }
    Shop->AdsFreeView = MakeRef(&AdsFree->gameObject());
    Shop->AdsFreeButton = MakeRef(Buy);

    GameObject* Deals = Row("DailyDeals", L.dealsBottom, L.dealsSize);
    Shop->DailyDeals = MakeRef(UIDailyDeals::Build(Deals));
    Shop->Boxes = MakeRef(Row("Boxes", L.boxesBottom, L.rowSize));
    Shop->Hards = MakeRef(Row("Hards", L.hardsBottom, L.rowSize));
    Shop->Softs = MakeRef(Row("Softs", L.softsBottom, L.rowSize));
    return Shop;
}

} // namespace Orb
