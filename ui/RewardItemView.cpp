/*
 * Turns a reward item into what the box and offer screens show. BuildRewardItemView makes a
 * coloured card, asks ItemSprite for the picture path and ItemAmountText for the line below, and
 * returns the card's root. Nothing is kept between calls; the card belongs to the object tree
 * under Parent.
 */
#include "ui/RewardItemView.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "services/Locale.h"

namespace Orb {

// The UID becomes the file name inside a folder chosen by type; ads-free has one fixed picture
// whatever its UID. An empty result makes the card leave out its icon.
std::string ItemSprite(const Lumo::Item& Item) {
    if (Item.Type == Lumo::ItemType::Resource) {
        return "art/resources/" + Item.UID + ".svg";
    }
    if (Item.Type == Lumo::ItemType::EvoForm) {
        return "art/forms/" + Item.UID + ".svg";
    }
    if (Item.Type == Lumo::ItemType::LootBox) {
        return "art/lootboxes/" + Item.UID + ".svg";
    }
    if (Item.Type == Lumo::ItemType::AdsFree) {
        return "art/lobby/NoAds.svg";
    }
    return {};
}

// A range needs a maximum above the amount: 10 and 20 give "10-20", while 10 and 10 give "x10"
// even with bRange set.
std::string ItemAmountText(const Lumo::Item& Item, bool bRange) {
    if (bRange && Item.MaxAmount > Item.Amount) {
        return std::to_string(Item.Amount) + "-" + std::to_string(Item.MaxAmount);
    }
    return "x" + std::to_string(Item.Amount);
}

engine::GameObject* BuildRewardItemView(engine::GameObject* Parent, const Lumo::Item& Item, bool bRange,
                                        engine::Vec2 Anchor, engine::Vec2 Size) {
    using namespace engine;
    Image* Back = CreateImage("Reward_" + Item.UID, Parent, Color{0.22f, 0.25f, 0.37f, 1});
    GameObject* Root = &Back->gameObject();
    Root->GetComponent<RectTransform>()->Place(Anchor, Size);
    const std::string Sprite = ItemSprite(Item);
    if (!Sprite.empty()) {
        GameObject* Icon = CreateUiObject("Icon", Root);
        // Both sides derive from the width, so the icon stays square: a card 240 wide gets 148.8
        // by 148.8.
        Icon->GetComponent<RectTransform>()->Place({0.5f, 0.6f}, {Size.x * 0.62f, Size.x * 0.62f});
        Image* Picture = Icon->AddComponent<Image>();
        Picture->sprite = Sprite;
        Picture->preserveAspect = true;
        Picture->raycastTarget = false;
    }
    // Forms are named under their card; resources speak through their picture.
    if (Item.Type == Lumo::ItemType::EvoForm) {
        Text* Name = CreateText("Name", Root, Lumo::Locale::GetText("SID_" + Item.UID), 24);
        Name->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.27f}, {Size.x - 8, 34});
    }
    // SalesPanel::Draw finds this label by the name "Amount" to rewrite it for boxes, so the name
    // must stay.
    Text* Amount = CreateText("Amount", Root, ItemAmountText(Item, bRange), 38);
    Amount->bold = true;
    Amount->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.1f}, {Size.x - 8, 46});
    return Root;
}

} // namespace Orb
