#pragma once
// One offer of the shop as a card: the pack's picture and amount and a buy button. A store product is
// bought through the platform's store; its grant is applied by the user when the store reports the
// purchase (through the game instance), never by this view, so a card that goes away while the store
// is still answering loses nothing and grants nothing twice. An advertisement item grants its pack
// after a finished rewarded ad; an item with an in-game price is bought through the inventory.
// Loaded by address (HardAddress: the HARD pack card of the small shop).

#include "core/ShopSettingsSO.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "meta/FLootBox.h"

#include <functional>
#include <string>

namespace engine {
class AssetLoader;
class Button;
class Engine;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class UIShopLootboxDesc;

class UIShopItem : public engine::Component {
public:
    static constexpr const char* HardAddress = "UIShopItemHard";
    static constexpr const char* AdsSKU = "ads";
    static constexpr const char* AdPlacementPrefix = "shop_";

    // PENDING: waiting for the store's answer; WAITING_PAYMENT: the store said the payment is pending
    // (the grant comes with its later answer, whether or not the card still exists).
    enum class EState { IDLE, PENDING, WAITING_PAYMENT, BOUGHT, FAILED };

    ShopItemData SIData;
    bool bForAds = false;
    // A store product the store does not sell: shown, not buyable.
    bool bUnavailable = false;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::Text> AmountText;
    engine::Ref<engine::Text> PriceText;
    // A short line under the card: waiting for the store, bought, failed.
    engine::Ref<engine::Text> StatusText;

    engine::Ref<engine::Image> CostIcon;
    // Boxes: what the box may hold, and the info button that opens the box panel for buying.
    engine::Ref<UIShopLootboxDesc> BoxDescription;
    engine::Ref<engine::Button> InfoButton;
    // The screen's notices (the shop shows them; the small shop has none).
    std::function<void()> OnNotEnoughResources;
    std::function<void()> OnNoAds;
    // The box panel in shop mode: the box, its price and what buying N at once does.
    std::function<void(const Lumo::FLootBox&, const Lumo::Item&, std::function<void(int)>)> OnBoxInfo;

    void InitWithData(const ShopItemData& Data, bool bIsBox);
    void OnButtonClick();
    void OnInfoClick();
    // Pays the box's cost times Amount and opens a ready copy at once with that amount.
    bool TryBuyLootbox(int Amount);
    // How many boxes the box panel's buy-many button buys (0: hidden): what the HARD held pays for,
    // at most 5, shown from 2.
    int BuyManyCount() const;
    // How many times the player can pay Cost from what they hold, at most 5.
    static int AffordableCount(const Lumo::Item& Cost);
    EState State() const { return state_; }
    bool IsPending() const { return state_ == EState::PENDING || state_ == EState::WAITING_PAYMENT; }

    static engine::GameObject* Build(engine::Engine& Engine, engine::GameObject* Parent);
    static void RegisterTemplate(engine::AssetLoader& Loader);

protected:
    void OnDestroy() override;

private:
    // Paid in game currency (no store product, or a cost given).
    bool HasGamePrice() const;
    void Bind();
    void BuyFromStore();
    void BuyForAd();
    void BuyForCost();
    void Finish(bool bSuccess);
    void Draw();

    EState state_ = EState::IDLE;
    bool bBox = false;
    engine::Connection click_;
    engine::Connection infoClick_;
};

} // namespace Orb
