/*
 * Runs a pop-up that shows the player's HARD balance and a row of cards for the HARD entries of
 * the shop settings. Build makes the hidden dialog, and Init must follow to subscribe to inventory
 * changes, start the card loads and show it. Cards arrive one by one through load callbacks, and
 * each arrival lays out the whole row again. A close click and destruction both lead to
 * NotifyClosed, whose flag lets the opener's callback run once per Init.
 */
#include "ui/UISmallShopPanel.h"

#include "core/AmountFormat.h"
#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "services/Locale.h"
#include "ui/PopupFrame.h"
#include "ui/UIShopItem.h"
#include "ui/UiText.h"

namespace Orb {

namespace {
Inventory* PlayerInventory() {
    User* Player = OrbGameInstance::GetUser();
    return Player ? Player->Inv.get() : nullptr;
}
} // namespace

// May run again on the same panel: the new callback replaces the old one and the notified flag is
// reset, while bInitialized keeps the subscription and the card loads from being made twice.
void UISmallShopPanel::Init(std::function<void(bool)> OnClose) {
    CloseCallback = std::move(OnClose);
    bNotified = false;
    if (!bInitialized) {
        bInitialized = true;
        if (Inventory* Inv = PlayerInventory()) {
            resChanged_ = Inv->EventOnResChange.Add([this](const Lumo::Item&, int, bool) { RefreshOwned(); });
        }
        SpawnItems();
    }
    // Outside the first-time block, so a later Init also starts from the current balance rather
    // than the text left from before.
    RefreshOwned();
    BindCloseButton();
    gameObject().SetActive(true);
    Show();
}

void UISmallShopPanel::RefreshOwned() {
    if (!OwnedHardLabel) {
        return;
    }
    const Inventory* Inv = PlayerInventory();
    const Lumo::Item* Hard =
        Inv ? Inv->AllItems.Get(std::string(Lumo::ItemType::Resource), std::string(Lumo::ItemUID::HARD))
            : nullptr;
    // With no user, no inventory or no HARD item in it, the amount shown is 0.
    OwnedHardLabel->text =
        Lumo::LocalizedOr("SID_YOU_HAVE", "You have:") + " " + Lumo::FormatAmount(Hard ? Hard->Amount : 0);
}

void UISmallShopPanel::SpawnItems() {
    auto* Loader = engine().GetSystem<engine::AssetLoader>();
    if (!Loader) {
        engine::Log::Error("No asset loader for the small shop's items");
        return;
    }
    for (const ShopItemData& Entry : Configs::GetShopData()) {
        if (Entry.ItemWithPrice.Data.UID != Lumo::ItemUID::HARD) {
            continue;
        }
        // Counted before the request, so a callback that runs inside LoadAsync itself brings the
        // count back to 0 and never below it.
        ++pendingItems_;
        // The handle is kept even if no card comes of it, because OnDestroy gives back what loads_
        // holds. Entry is copied into the callback, as the loop's reference is gone by the time a
        // later load ends.
        loads_.push_back(Loader->LoadAsync<engine::ObjectTemplate>(
            ItemHardReference, *this,
            [this, Entry](const engine::AssetHandle<engine::ObjectTemplate>& Handle) {
                --pendingItems_;
                auto* L = engine().GetSystem<engine::AssetLoader>();
                engine::GameObject* Made = L && Handle.Result()
                                               ? L->Instantiate(Handle, Parent ? Parent.Get() : &gameObject())
                                               : nullptr;
                UIShopItem* View = Made ? Made->GetComponent<UIShopItem>() : nullptr;
                if (!View) {
                    engine::Log::Error("Unable to load the shop item " + ItemHardReference);
                    // An instance without a UIShopItem never enters items_, so OnDestroy would not
                    // find it; it has to be released and destroyed here.
                    if (Made) {
                        L->ReleaseInstance(Made);
                        engine::GameObject::Destroy(Made);
                    }
                    return;
                }
                View->InitWithData(Entry, false);
                items_.push_back(engine::MakeRef(View));
                LayOut();
            }));
    }
}

void UISmallShopPanel::LayOut() {
    // One row of cards, evenly spread.
    const float Count = static_cast<float>(items_.size());
    for (size_t I = 0; I < items_.size(); ++I) {
        if (UIShopItem* View = items_[I].Get()) {
            if (auto* R = View->gameObject().GetComponent<engine::RectTransform>()) {
                R->Place({(static_cast<float>(I) + 0.5f) / Count, 0.5f}, R->sizeDelta);
                R->pivot = {0.5f, 0.5f}; // centred on its share of the row
            }
        }
    }
}

// A click during the closing animation is ignored, so Close is not started twice.
void UISmallShopPanel::OnCloseClick() {
    if (IsClosingAnim) {
        return;
    }
    Close();
    NotifyClosed();
}

void UISmallShopPanel::NotifyClosed() {
    if (bNotified) {
        return;
    }
    // Set before the callback runs, so if the opener destroys this panel from inside it, the call
    // from OnDestroy returns early.
    bNotified = true;
    // Moved to a local first, so the callback can set a new CloseCallback without destroying the
    // function that is still running.
    if (auto Callback = std::move(CloseCallback)) {
        Callback(false);
    }
}

void UISmallShopPanel::OnCloseFinish() {
    Lumo::PopupPanel::OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
}

void UISmallShopPanel::OnDestroy() {
    resChanged_.Disconnect();
    // Gone without being closed (the battle's screen went away): the opener still hears.
    NotifyClosed();
    if (auto* Loader = engine().GetSystem<engine::AssetLoader>()) {
        for (const auto& View : items_) {
            if (View) {
                Loader->ReleaseInstance(&View->gameObject());
            }
        }
        // Released after the instances made from these handles; the panel's own template goes
        // last.
        for (const auto& Handle : loads_) {
            Loader->Release(Handle);
        }
        if (TemplateHandle.IsValid()) {
            Loader->Release(TemplateHandle);
        }
    }
    items_.clear();
    loads_.clear();
    TemplateHandle = {};
    Lumo::PopupPanel::OnDestroy();
}

engine::GameObject* UISmallShopPanel::Build(engine::Engine& /*Engine*/, engine::GameObject* Parent) {
    using namespace engine;
    Lumo::PopupFrame Frame = Lumo::BuildPopupFrame(
        Parent, "UISmallShopPanel", {960, 860}, Lumo::LocalizedOr("SID_SMALL_SHOP_TITLE", "NEED MORE GEMS?"));
    auto* Panel = Frame.Root->AddComponent<UISmallShopPanel>();
    Lumo::WirePopup(*Panel, Frame);

    GameObject* Owned = CreateUiObject("Owned", Frame.Window);
    Owned->GetComponent<RectTransform>()->Place({0.5f, 0.74f}, {600, 90});
    GameObject* Gem = CreateUiObject("HardIcon", Owned);
    Gem->GetComponent<RectTransform>()->Place({0.1f, 0.5f}, {80, 80});
    Image* GemImage = Gem->AddComponent<Image>();
    GemImage->sprite = "art/resources/HARD.svg";
    GemImage->preserveAspect = true;
    GemImage->raycastTarget = false;
    Text* OwnedText = CreateText("OwnedHardLabel", Owned, "", 48);
    OwnedText->bold = true;
    OwnedText->gameObject().GetComponent<RectTransform>()->Place({0.58f, 0.5f}, {480, 90});
    Panel->OwnedHardLabel = MakeRef(OwnedText);

    GameObject* Items = CreateUiObject("Items", Frame.Window);
    Items->GetComponent<RectTransform>()->Place({0.5f, 0.36f}, {900, 420});
    Panel->Parent = MakeRef(Items);
    // Hidden until Init has set the callback and the balance.
    Frame.Root->SetActive(false); // shown by Init
    return Frame.Root;
}

void UISmallShopPanel::RegisterTemplates(engine::AssetLoader& Loader) {
    Loader.RegisterTemplate(Address, &UISmallShopPanel::Build);
    UIShopItem::RegisterTemplate(Loader);
}

} // namespace Orb
