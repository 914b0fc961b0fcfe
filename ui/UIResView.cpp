/*
 * Shows one item as a picture with an amount, or a range of amounts, below it. Build creates the
 * widgets and the setters fill them in; each setter skips a widget whose reference is empty.
 * SetBoth is the one place that changes the stored item, so GetItem does not follow a later
 * SetAmount or SetAmountRange.
 */
#include "ui/UIResView.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/RewardItemView.h"

namespace Orb {

namespace {
struct Layout {
    // The two shares add up to 0.96, which leaves 4% of the height as a gap between picture and
    // amount.
    float pictureShare = 0.62f; // of the cell's height
    float amountShare = 0.34f;
    engine::Color shadow{0, 0, 0, 0.35f};
    engine::Vec2 shadowScale{0.8f, 0.18f};
};
constexpr Layout kLayout{};
} // namespace

void UIResView::SetBoth(const Lumo::Item& Item, bool bUseX) {
    // An item without a UID leaves the previous item, picture and amount in place.
    if (Item.UID.empty()) {
        return;
    }
    item_ = Item;
    if (Picture) {
        Picture->sprite = ItemSprite(Item);
    }
    SetAmount(Item.Amount, bUseX);
}

void UIResView::SetAmount(int Amount, bool bUseX) {
    if (AmountText) {
        AmountText->text = (bUseX ? "x" : "") + std::to_string(Amount);
    }
}

void UIResView::SetForReward(const Lumo::Item& Item) {
    SetBoth(Item, false);
    EnableShadow(true);
}

void UIResView::SetAmountRange(int Min, int Max) {
    if (AmountText) {
        // 20 and 60 give "20 - 60"; 50 and 50 give just "50", as does a Max below Min.
        AmountText->text =
            Max > Min ? std::to_string(Min) + " - " + std::to_string(Max) : std::to_string(Min);
    }
}

void UIResView::SetTextColor(engine::Color Color) {
    if (AmountText) {
        AmountText->color = Color;
    }
}

void UIResView::EnableShadow(bool bUseShadow) {
    if (Shadow) {
        Shadow->SetActive(bUseShadow);
    }
}

UIResView* UIResView::Build(engine::GameObject* Parent, engine::Vec2 Size, float FontSize) {
    using namespace engine;
    const Layout& L = kLayout;
    GameObject* Root = CreateUiObject("UIResView", Parent);
    Root->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, Size);
    auto* View = Root->AddComponent<UIResView>();
    const float Side = Size.y * L.pictureShare;
    Image* Shadow = CreateImage("Shadow", Root, L.shadow);
    Shadow->sprite = "art/ui/card.svg";
    Shadow->raycastTarget = false;
    // The shadow is centred on the picture's bottom edge. In a cell 200 high the picture is 124
    // square and ends 76 above the cell's bottom, which is 0.38 of the height; the shadow there is
    // 99.2 by 22.32.
    Shadow->gameObject().GetComponent<RectTransform>()->Place(
        {0.5f, 1 - L.pictureShare}, {Side * L.shadowScale.x, Side * L.shadowScale.y});
    Shadow->gameObject().SetActive(false);
    View->Shadow = MakeRef(&Shadow->gameObject());
    Image* Picture = CreateImage("Picture", Root, Color::White());
    Picture->preserveAspect = true;
    Picture->raycastTarget = false;
    Picture->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1}, {Side, Side});
    Picture->gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 1};
    View->Picture = MakeRef(Picture);
    Text* Amount = CreateText("Amount", Root, "", FontSize);
    Amount->bold = true;
    Amount->wrap = false; // "80 - 200" on one line, smaller if need be
    Amount->raycastTarget = false;
    Amount->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {Size.x, Size.y * L.amountShare});
    Amount->gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0};
    View->AmountText = MakeRef(Amount);
    return View;
}

} // namespace Orb
