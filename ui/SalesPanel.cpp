/*
 * Shows one sale at a time and sells it, either for an in-game cost or through the platform store.
 * Build creates the widgets with empty texts, then Init must supply the controller and the first
 * sale before the panel has anything to show. Draw fills the widgets from sale_, the panel's own
 * copy of the offer, and runs again after a step through the offers, a recalculated sale list or a
 * store answer. bWaitingStore blocks a second purchase while the store is busy. Closing ends in
 * the destruction of the panel's object, so results are handed to the callbacks through copies.
 */
#include "ui/SalesPanel.h"

#include "core/TimerFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "meta/SaleController.h"
#include "services/Locale.h"
#include "ui/ButtonAnimation.h"
#include "ui/PopupFrame.h"
#include "ui/RewardItemView.h"
#include "ui/UiText.h"

#include <algorithm>

namespace Orb {

namespace {

// Positions ending in At are fractions of the parent, and sizes are in the units of the window.
// Build reads the table once for the fixed widgets; Draw reads it again for the contents and the
// price margin.
struct Layout {
    engine::Vec2 window{1000, 1500};
    engine::Vec2 timerAt{0.5f, 0.85f};
    engine::Vec2 timerSize{900, 70};
    engine::Vec2 profitAt{0.5f, 0.78f};
    engine::Vec2 profitSize{460, 80};
    engine::Vec2 contentsAt{0.5f, 0.52f};
    engine::Vec2 contentsSize{780, 420};
    engine::Vec2 itemSize{240, 300};
    float adsFreeScale = 1.8f;
    // Fades in over 0.2 s while the window grows from 0.3 in 0.3 s; fades and shrinks away in 0.3 s.
    Lumo::PopupPanel::Motion motion{0.2f, 0.3f, true, 0.3f, 0.3f, 0.3f};
    engine::Vec2 oldPriceAt{0.5f, 0.3f};
    engine::Vec2 oldPriceSize{400, 70};
    engine::Vec2 buyAt{0.5f, 0.19f};
    engine::Vec2 buySize{560, 160};
    engine::Vec2 priceIconSize{90, 90};
    engine::Vec2 statusAt{0.5f, 0.08f};
    engine::Vec2 statusSize{900, 70};
    engine::Vec2 arrowSize{100, 180};
    float arrowInset = 70;
    engine::Color profit{0.95f, 0.3f, 0.35f, 1};
    engine::Color buy{0.35f, 0.85f, 0.45f, 1};
    engine::Color arrow{0.3f, 0.36f, 0.6f, 1};
    engine::Color strike{0.95f, 0.3f, 0.35f, 1};
    engine::Color muted{0.75f, 0.78f, 0.9f, 1};
    float timerFont = 40;
    float profitFont = 44;
    float oldPriceFont = 44;
    float priceFont = 60;
    float statusFont = 36;
};
constexpr Layout kLayout{};

// Relies on the button's text child being named "Label"; null when the child or its Text is
// absent, so callers test the result.
engine::Text* LabelOf(engine::Button* B) {
    engine::GameObject* L = B->gameObject().transform().Find("Label");
    return L ? L->GetComponent<engine::Text>() : nullptr;
}

} // namespace

// Profit is a percentage added on top of the current price: price 100 with profit 50 gives 1.5 x
// 100 = 150. Halves go to the even neighbour: price 3 with profit 50 is 4.5 and gives 4, price 5
// is 7.5 and gives 8.
int SalesPanel::OldPrice(int Price, int Profit) {
    const float Factor = static_cast<float>(Profit) / 100.f + 1.f;
    return engine::math::RoundToEven(Factor * static_cast<float>(Price));
}

// The handlers capture a Ref to the panel instead of this and test it at the call, because a click
// or a sale event can arrive after the panel is gone.
void SalesPanel::Init(SaleController& Sales, const Lumo::FSaleData& Sale) {
    sales_ = Sales.SelfRef<SaleController>();
    sale_ = Sale;
    const auto Self = SelfRef<SalesPanel>();
    auto Bind = [&](const engine::Ref<engine::Button>& B, void (SalesPanel::*Fn)()) {
        if (B) {
            clicks_.push_back(B->onClick.Add([Self, Fn] {
                if (SalesPanel* P = Self.Get()) {
                    (P->*Fn)();
                }
            }));
        }
    };
    clicks_.clear();
    Bind(BuyButton, &SalesPanel::OnBuyClick);
    if (LeftArrow) {
        clicks_.push_back(LeftArrow->onClick.Add([Self] {
            if (Self) {
                Self->StepOffer(-1);
            }
        }));
    }
    if (RightArrow) {
        clicks_.push_back(RightArrow->onClick.Add([Self] {
            if (Self) {
                Self->StepOffer(1);
            }
        }));
    }
    // An offer that ends or is bought elsewhere leaves the panel's list too.
    calculated_ = Sales.SalesCalculatedEvent.Add([Self](const SaleController::SaleList& List) {
        SalesPanel* P = Self.Get();
        // A panel already closing must not be redrawn, switched to another offer or closed a
        // second time by a late recalculation.
        if (!P || P->IsClosingAnim) {
            return;
        }
        const bool bStill = std::any_of(List.begin(), List.end(),
                                        [P](const Lumo::FSaleData& S) { return S.UID == P->sale_.UID; });
        // When the shown offer has left the list, the first remaining one takes its place; with
        // none remaining the panel closes.
        if (!bStill) {
            if (List.empty()) {
                P->Close();
            } else {
                P->sale_ = List.front();
                P->Draw();
            }
        } else {
            P->Draw();
        }
    });
    gameObject().SetActive(true);
    // Drawn before Show, so the opening animation starts with the offer already filled in.
    Draw();
    Show();
    StartRoutine(TickTimer());
}

// Moves through the active offers as a ring and does nothing with fewer than two of them. The
// shown offer is looked up by UID at each step, since the list can have changed since the last
// one.
void SalesPanel::StepOffer(int Direction) {
    SaleController* S = sales_.Get();
    if (!S || S->ActiveSales.size() < 2) {
        return;
    }
    const auto& List = S->ActiveSales;
    const auto It = std::find_if(List.begin(), List.end(),
                                 [this](const Lumo::FSaleData& D) { return D.UID == sale_.UID; });
    const int N = static_cast<int>(List.size());
    // An offer no longer in the list counts as position 0, so a step right shows the second offer
    // and a step left the last.
    const int At = It == List.end() ? 0 : static_cast<int>(It - List.begin());
    // The remainder of a negative number is negative in C++, hence the added N: with 3 offers,
    // stepping left from 0 gives (-1 + 3) % 3 = 2.
    sale_ = List[static_cast<size_t>(((At + Direction) % N + N) % N)];
    // The status line speaks of the offer just left, so it must not carry over to the next.
    if (StatusText) {
        StatusText->text.clear();
    }
    Draw();
}

// Rebuilds the contents and sets the other widgets from sale_, so it can be repeated at will.
// Widgets whose references are unset are skipped.
void SalesPanel::Draw() {
    using namespace engine;
    const Layout& L = kLayout;
    if (Title) {
        Title->text = Lumo::Locale::GetText("SID_SALE_" + sale_.UID);
    }
    if (ProfitText) {
        if (ProfitBadge) {
            ProfitBadge->SetActive(sale_.Profit > 0);
        }
        ProfitText->text =
            Lumo::LocalizedOr("SID_PROFIT", "PROFIT") + " " + std::to_string(sale_.Profit) + "%";
    }
    if (Contents) {
        // Runs from the last child down, so the indexes still to visit stay right even if a
        // destroyed child leaves the list at once.
        for (int I = static_cast<int>(Contents->transform().ChildCount()) - 1; I >= 0; --I) {
            GameObject::Destroy(Contents->transform().GetChild(static_cast<size_t>(I)));
        }
        const auto Count = static_cast<float>(sale_.SalesContent.size());
        for (size_t I = 0; I < sale_.SalesContent.size(); ++I) {
            const Lumo::Item& Item = sale_.SalesContent[I];
            // Gives the items equal columns and puts them at the column centres: three items stand
            // at 1/6, 1/2 and 5/6 of the width.
            const Vec2 At{(static_cast<float>(I) + 0.5f) / std::max(1.f, Count), 0.5f};
            // Ads-free has no amount to show, so it gets a bare picture instead of a reward card:
            // 300 x 0.7 = 210 a side, then scaled by 1.8 x 0.6 = 1.08.
            if (Item.Type == Lumo::ItemType::AdsFree) {
                Image* Pic = CreateImage("AdsFree", Contents.Get(), Color::White());
                Pic->sprite = "art/lobby/NoAds.svg";
                Pic->preserveAspect = true;
                Pic->raycastTarget = false;
                Pic->gameObject().GetComponent<RectTransform>()->Place(
                    At, {L.itemSize.y * 0.7f, L.itemSize.y * 0.7f});
                Pic->transform().SetLocalScale({L.adsFreeScale * 0.6f, L.adsFreeScale * 0.6f, 1});
                continue;
            }
            GameObject* View = BuildRewardItemView(Contents.Get(), Item, false, {0.5f, 0.5f}, L.itemSize);
            View->GetComponent<RectTransform>()->Place(At, L.itemSize);
            if (Item.Type == Lumo::ItemType::LootBox) {
                // Boxes are named; "x" + amount only for more than one.
                if (GameObject* Amount = View->transform().Find("Amount")) {
                    Text* T = Amount->GetComponent<Text>();
                    T->text = Lumo::UpperCase(Lumo::Locale::GetText("SID_" + Item.UID)) +
                              (Item.Amount > 1 ? " x" + std::to_string(Item.Amount) : std::string());
                    T->fontSize = 24;
                }
            }
        }
    }
    // A cost with a UID means an in-game price; without one the offer is sold by SKU through the
    // store. OnBuyClick makes the same choice, and the two must agree or the button would show one
    // price and charge another.
    const bool bCost = !sale_.Cost.UID.empty();
    int Price = 0;
    if (PriceText) {
        if (bCost) {
            Price = sale_.Cost.Amount;
            PriceText->text = std::to_string(Price);
        } else {
            if (sale_.SKU.empty()) {
                engine::Log::Warning("No cost data in Sales", sale_.UID);
            }
            // Without a SKU, or when the store gives no price, the label says unavailable and the
            // button is disabled.
            const std::optional<std::string> P =
                sale_.SKU.empty() ? std::nullopt : engine::Platform::Get().store->LocalizedPrice(sale_.SKU);
            PriceText->text = P ? *P : Lumo::LocalizedOr("SID_UNAVAILABLE", "UNAVAILABLE");
            if (BuyButton) {
                BuyButton->interactable = P.has_value() && !bWaitingStore;
            }
        }
    }
    if (bCost && BuyButton) {
        // Stays enabled even when the player cannot pay: the click is what leads to
        // OnNotEnoughResources. It also undoes the disabled state a store offer may have left
        // behind.
        BuyButton->interactable = true;
    }
    if (PriceText) {
        // Room for the gem beside an in-game price; a store price stands in the middle.
        const float Left = bCost ? L.priceIconSize.x + 30 : 20;
        PriceText->gameObject().GetComponent<RectTransform>()->Stretch(Left, 0, 20, 0);
    }
    if (PriceIcon) {
        PriceIcon->gameObject().SetActive(bCost);
        PriceIcon->sprite = bCost ? ItemSprite(sale_.Cost) : "";
    }
    if (OldPriceText) {
        // The store's price is the store's text: only an in-game price shows the crossed-out one.
        const bool bOld = bCost && Price > 0 && sale_.Profit > 0;
        OldPriceText->gameObject().SetActive(bOld);
        OldPriceText->text = std::to_string(OldPrice(Price, sale_.Profit));
    }
    const bool bSeveral = sales_ && sales_->ActiveSales.size() > 1;
    if (LeftArrow) {
        LeftArrow->gameObject().SetActive(bSeveral);
    }
    if (RightArrow) {
        RightArrow->gameObject().SetActive(bSeveral);
    }
    DrawTimer();
}

// Shows "forever" for the ads-free sale and for a sale without a positive duration. Otherwise it
// shows the controller's remaining seconds, held at 0 when they run below it or the controller is
// gone.
void SalesPanel::DrawTimer() {
    if (!TimerText) {
        return;
    }
    if (SaleController::IsAdsFreeSale(sale_) || sale_.Duration <= 0) {
        TimerText->text = Lumo::LocalizedOr("SID_FOREVER", "FOREVER");
        return;
    }
    SaleController* S = sales_.Get();
    const double Left = S ? S->GetSecondsLeft(sale_) : 0;
    TimerText->text =
        Lumo::LocalizedOr("SID_ENDS_IN", "ENDS IN") + " " + Lumo::TimerFormat::ShortTime(std::max(0.0, Left));
}

// Refreshes only the label, once a second, and has no end of its own. An offer that runs out is
// not handled here: the panel learns of it through SalesCalculatedEvent.
engine::Routine SalesPanel::TickTimer() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(1.0);
        DrawTimer();
    }
}

// An in-game cost is settled at once and closes the panel whether or not it was paid. A store
// purchase keeps the panel open until the answer, and closes it only when paid.
void SalesPanel::OnBuyClick() {
    SaleController* S = sales_.Get();
    if (!S || IsClosingAnim || bWaitingStore) {
        return;
    }
    // A copy, because a recalculated list arriving during the purchase can replace sale_, and the
    // reward must be that of the offer clicked.
    const Lumo::FSaleData Sale = sale_;
    if (!Sale.Cost.UID.empty()) {
        if (S->BuyForCost(Sale)) {
            // Copied out before Close, so the call does not depend on the panel still existing. It
            // runs after Close, so whatever it opens comes once this panel has begun to leave.
            auto Bought = OnBought;
            Close();
            if (Bought) {
                Bought(Sale.SalesContent);
            }
            return;
        }
        auto NotEnough = OnNotEnoughResources;
        Close();
        if (NotEnough) {
            NotEnough();
        }
        return;
    }
    // Set before the store is called: if the answer came within the call, setting it afterwards
    // would overwrite the result and leave the panel waiting.
    bWaitingStore = true;
    if (StatusText) {
        StatusText->text = Lumo::LocalizedOr("SID_PURCHASE_PENDING", "WAITING FOR THE STORE...");
    }
    // Redrawn now so that the buy button goes dead while the store works.
    Draw();
    const auto Self = SelfRef<SalesPanel>();
    S->BuyFromStore(Sale, [Self, Sale](bool bPaid, bool bPending) {
        SalesPanel* P = Self.Get();
        if (!P) {
            return;
        }
        // A pending payment keeps the panel waiting, so the buy button stays off and further
        // clicks are ignored. A failed one clears the flag, and the Draw below enables the button
        // again if the store has a price.
        P->bWaitingStore = bPending;
        if (bPaid) {
            auto Bought = P->OnBought;
            P->Close();
            if (Bought) {
                Bought(Sale.SalesContent);
            }
            return;
        }
        if (P->StatusText) {
            P->StatusText->text = bPending ? Lumo::LocalizedOr("SID_PAYMENT_PENDING", "PAYMENT PENDING")
                                           : Lumo::LocalizedOr("SID_PURCHASE_FAILED", "PURCHASE FAILED");
        }
        P->Draw();
    });
}

// A closed panel is not reused: its object is destroyed here, and the next opening needs a new
// Build and Init.
void SalesPanel::OnCloseFinish() {
    Lumo::PopupPanel::OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
}

void SalesPanel::OnDestroy() {
    clicks_.clear();
    calculated_.Disconnect();
    Lumo::PopupPanel::OnDestroy();
}

// Creates the widgets and stores references to them, but connects no clicks and starts no timer;
// that is left to Init.
SalesPanel* SalesPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const Layout& L = kLayout;
    Lumo::PopupFrame Frame = Lumo::BuildPopupFrame(Parent, "SalesPanel", L.window, "");
    auto* Panel = Frame.Root->AddComponent<SalesPanel>();
    Lumo::WirePopup(*Panel, Frame);
    Panel->Animation = L.motion;
    Panel->Title = MakeRef(Frame.Title);
    GameObject* W = Frame.Window;

    Text* Timer = CreateText("Timer", W, "", L.timerFont);
    Timer->bold = true;
    Timer->gameObject().GetComponent<RectTransform>()->Place(L.timerAt, L.timerSize);
    Panel->TimerText = MakeRef(Timer);
    Image* ProfitBack = CreateImage("Profit", W, L.profit);
    ProfitBack->gameObject().GetComponent<RectTransform>()->Place(L.profitAt, L.profitSize);
    Text* Profit = CreateText("Label", &ProfitBack->gameObject(), "", L.profitFont);
    Profit->bold = true;
    Panel->ProfitText = MakeRef(Profit);
    Panel->ProfitBadge = MakeRef(&ProfitBack->gameObject());

    GameObject* Contents = CreateUiObject("Contents", W);
    Contents->GetComponent<RectTransform>()->Place(L.contentsAt, L.contentsSize);
    Panel->Contents = MakeRef(Contents);

    Text* Old = CreateText("OldPrice", W, "", L.oldPriceFont);
    Old->color = L.muted;
    Old->gameObject().GetComponent<RectTransform>()->Place(L.oldPriceAt, L.oldPriceSize);
    // A child of the old price, so hiding that text in Draw hides the line with it. It is half the
    // text box's width: 200 by 6.
    Image* Strike = CreateImage("Strike", &Old->gameObject(), L.strike);
    Strike->raycastTarget = false;
    Strike->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {L.oldPriceSize.x * 0.5f, 6});
    Panel->OldPriceText = MakeRef(Old);

    Button* Buy = CreateButton("BuyButton", W, "", L.buyAt, L.buySize);
    Buy->gameObject().GetComponent<Image>()->color = L.buy;
    Buy->gameObject().AddComponent<Lumo::ButtonAnimation>();
    // The button's own label serves as the price text. Its left margin of 90 + 30 = 120 leaves
    // room for the icon, and Draw narrows it to 20 for a store price.
    if (Text* T = LabelOf(Buy)) {
        T->fontSize = L.priceFont;
        T->bold = true;
        Panel->PriceText = MakeRef(T);
        T->gameObject().GetComponent<RectTransform>()->Stretch(L.priceIconSize.x + 30, 0, 20, 0);
    }
    Image* Icon = CreateImage("PriceIcon", &Buy->gameObject(), Color::White());
    Icon->preserveAspect = true;
    Icon->raycastTarget = false;
    Icon->gameObject().GetComponent<RectTransform>()->Place({0, 0.5f}, L.priceIconSize, {24, 0});
    Panel->PriceIcon = MakeRef(Icon);
    Panel->BuyButton = MakeRef(Buy);

    Text* Status = CreateText("Status", W, "", L.statusFont);
    Status->gameObject().GetComponent<RectTransform>()->Place(L.statusAt, L.statusSize);
    Panel->StatusText = MakeRef(Status);

    // X is the window edge the arrow is anchored to, 0 or 1, and Offset moves it inwards: +70 from
    // the left edge, -70 from the right.
    auto Arrow = [&](const char* Name, const char* Label, float X, float Offset) {
        Button* B = CreateButton(Name, W, Label, {X, 0.52f}, L.arrowSize);
        B->gameObject().GetComponent<RectTransform>()->Place({X, 0.52f}, L.arrowSize, {Offset, 0});
        B->gameObject().GetComponent<Image>()->color = L.arrow;
        if (Text* T = LabelOf(B)) {
            T->fontSize = 72;
            T->bold = true;
            T->color = Color::White();
        }
        return B;
    };
    Panel->LeftArrow = MakeRef(Arrow("LeftArrow", "<", 0, L.arrowInset));
    Panel->RightArrow = MakeRef(Arrow("RightArrow", ">", 1, -L.arrowInset));
    return Panel;
}

} // namespace Orb
