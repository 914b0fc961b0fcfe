#pragma once
// The battle's small shop, a pop-up dialog opened by the in-battle panels when HARD is short: the
// player's HARD (following every inventory change) and one card per HARD pack of the shop settings,
// each loaded by address. Closing calls the opener back with false (once, also when the panel goes
// away without being closed), so the panel that opened it always becomes usable again.
// Loaded by address (Address); it destroys itself when it has closed and gives back its template and
// its cards' templates when destroyed.

#include "engine/assets/AssetHandle.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "ui/PopupPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AssetLoader;
class Engine;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class UIShopItem;

// Opens the battle's small shop; OnClosed runs once when it has closed (or could not be opened).
using SmallShopOpener = std::function<void(std::function<void(bool)> OnClosed)>;

class UISmallShopPanel : public Lumo::PopupPanel {
public:
    static constexpr const char* Address = "UISmallShopPanel";

    // The card template of a HARD pack.
    std::string ItemHardReference = "UIShopItemHard";
    engine::Ref<engine::GameObject> Parent;
    engine::Ref<engine::Text> OwnedHardLabel;
    std::function<void(bool)> CloseCallback;
    // The template this panel was made from, given back when it is destroyed.
    engine::AssetHandle<engine::ObjectTemplate> TemplateHandle;

    void Init(std::function<void(bool)> OnClose);
    void OnCloseClick();

    const std::vector<engine::Ref<UIShopItem>>& Items() const { return items_; }
    // Cards asked for and not yet arrived.
    int PendingItems() const { return pendingItems_; }

    static engine::GameObject* Build(engine::Engine& Engine, engine::GameObject* Parent);
    // The panel and its card, under their addresses.
    static void RegisterTemplates(engine::AssetLoader& Loader);

protected:
    void OnDestroy() override;
    void OnCloseFinish() override;
    void OnCloseButtonClick() override { OnCloseClick(); }

private:
    void RefreshOwned();
    void SpawnItems();
    void LayOut();
    void NotifyClosed();

    std::vector<engine::Ref<UIShopItem>> items_;
    std::vector<engine::AssetHandle<engine::ObjectTemplate>> loads_;
    int pendingItems_ = 0;
    bool bNotified = false;
    bool bInitialized = false;
    engine::Connection resChanged_;
};

} // namespace Orb
