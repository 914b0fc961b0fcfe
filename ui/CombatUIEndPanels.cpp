// The battle screen's revive offer, end screen and small shop, full-screen panels over everything else.
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/CombatUI.h"
#include "ui/RevivePanel.h"
#include "ui/SettingsPanel.h"
#include "ui/StageUnlockedPanel.h"
#include "ui/SupplyPointInfoPanel.h"
#include "ui/UICombatEnd.h"
#include "ui/UICombatEndSlider.h"
#include "ui/UISmallShopPanel.h"
#include "ui/UiFade.h"

namespace Orb {

namespace {
// Above the HUD and its dialogs, below the full-screen test ad.
constexpr int kEndPanelsSortingOrder = 500;

// Finds the canvas by name under the HUD's own object, or makes it on first use, so the panels
// opened below share one canvas and one sorting order.
engine::GameObject* EndPanelsRoot(CombatUI& UI) {
    engine::Transform& Own = UI.transform();
    if (engine::GameObject* Existing = Own.Find("EndPanels")) {
        return Existing;
    }
    engine::Canvas* Canvas = engine::CreateCanvas("EndPanels", kEndPanelsSortingOrder);
    // The next call's Find searches under this parent; without it each call would make another
    // canvas.
    Canvas->gameObject().transform().SetParent(&UI.gameObject(), false);
    return &Canvas->gameObject();
}

// The opener keeps a checked reference instead of a raw pointer, because a panel may use it after
// the UI is gone. It then answers false, so the asking panel still hears back.
SmallShopOpener ShopOpenerOf(CombatUI& UI) {
    return [Self = UI.SelfRef<CombatUI>()](std::function<void(bool)> OnClosed) {
        if (CombatUI* Owner = Self.Get()) {
            Owner->ShowSmallShopPanel(std::move(OnClosed));
        } else if (OnClosed) {
            OnClosed(false);
        }
    };
}
} // namespace

void CombatUI::ShowSmallShopPanel(std::function<void(bool)> CloseCallback) {
    auto* Loader = engine().GetSystem<engine::AssetLoader>();
    // A shop that is already closing does not count as open, so a new one can be loaded while the
    // old one goes away.
    const UISmallShopPanel* Open =
        SmallShopPanel ? SmallShopPanel->GetComponent<UISmallShopPanel>() : nullptr;
    if (!Loader || (Open && !Open->IsClosing())) {
        // No shop to show (or one already up): the asking panel must not wait for nothing.
        if (!Loader) {
            engine::Log::Error("Unable to load the small shop: no asset loader");
        }
        if (CloseCallback) {
            CloseCallback(false);
        }
        return;
    }
    // The lambda's captures are const, so the callback sits behind a shared pointer: it can still
    // be moved out into Init, and copies of the lambda refer to the same function.
    auto Callback = std::make_shared<std::function<void(bool)>>(std::move(CloseCallback));
    Loader->LoadAsync<engine::ObjectTemplate>(
        UISmallShopPanel::Address, *this,
        [this, Callback](const engine::AssetHandle<engine::ObjectTemplate>& Handle) {
            auto* L = engine().GetSystem<engine::AssetLoader>();
            engine::GameObject* Made =
                L && Handle.Result() ? Handle.Result()->Instantiate(engine(), EndPanelsRoot(*this)) : nullptr;
            UISmallShopPanel* Panel = Made ? Made->GetComponent<UISmallShopPanel>() : nullptr;
            // Catches a failed load, a failed instantiation and a template without the panel
            // component. What was made is destroyed and the handle released before the caller is
            // told false.
            if (!Panel) {
                engine::Log::Error("Unable to load the small shop panel");
                if (Made) {
                    engine::GameObject::Destroy(Made);
                }
                if (L) {
                    L->Release(Handle);
                }
                if (*Callback) {
                    (*Callback)(false);
                }
                return;
            }
            // On success the handle goes to the panel and is not released here.
            Panel->TemplateHandle = Handle;
            SmallShopPanel = engine::MakeRef(Made);
            Panel->Init(std::move(*Callback));
        });
}

// Builds the panel on first use and reuses it afterwards. The HUD is hidden through its canvas
// group, and the last callback given to Init brings it back through ShowCombatUI.
void CombatUI::ShowRevivePanel(const Lumo::Item& Cost, std::function<void()> ReviveCallback,
                               std::function<void()> ExitCallback) {
    Orb::RevivePanel* Panel = RevivePanel ? RevivePanel->GetComponent<Orb::RevivePanel>() : nullptr;
    if (!Panel) {
        Panel = Orb::RevivePanel::Build(EndPanelsRoot(*this));
        RevivePanel = engine::MakeRef(&Panel->gameObject());
    }
    // Alpha only changes how the HUD looks, so interaction and raycasts are switched off too;
    // otherwise its buttons could still take touches meant for the panel.
    if (OverlayGroup) {
        OverlayGroup->alpha = 0;
        OverlayGroup->interactable = false;
        OverlayGroup->blocksRaycasts = false;
    }
    Panel->OpenSmallShop = ShopOpenerOf(*this);
    const auto Self = SelfRef<CombatUI>();
    Panel->Init(Cost, std::move(ReviveCallback), std::move(ExitCallback), [Self] {
        if (CombatUI* UI = Self.Get()) {
            UI->ShowCombatUI();
        }
    });
}

// False as well before the end screen is built, while it is inactive, and when it has no slider.
bool CombatUI::IsEndScreenSettled() const {
    const Orb::UICombatEnd* End = UICombatEnd ? UICombatEnd->GetComponent<Orb::UICombatEnd>() : nullptr;
    if (!End || !End->gameObject().ActiveInHierarchy()) {
        return false;
    }
    return End->Slider && (End->Slider->IsComplete() || End->Slider->IsSkipped());
}

// Builds or reuses the end screen, then clears the HUD, settings and revive panel before Init
// shows the result. Here the HUD object is deactivated outright, not just faded as for the revive
// offer.
void CombatUI::OnCombatEnd(const CombatResult& Result, ECombatMode Mode) {
    Orb::UICombatEnd* End = UICombatEnd ? UICombatEnd->GetComponent<Orb::UICombatEnd>() : nullptr;
    if (!End) {
        End = Orb::UICombatEnd::Build(EndPanelsRoot(*this));
        UICombatEnd = engine::MakeRef(&End->gameObject());
    }
    // The battle's own screens give way to the end screen.
    if (InCombatUI) {
        InCombatUI->SetActive(false);
    }
    if (SettingsPanelRef && SettingsPanelRef->gameObject().ActiveSelf()) {
        SettingsPanelRef->gameObject().SetActive(false);
    }
    if (RevivePanel) {
        RevivePanel->SetActive(false);
    }
    // Ends the routines running on this component, so that none goes on updating the HUD behind
    // the result.
    StopAllRoutines();
    End->OpenSmallShop = ShopOpenerOf(*this);
    End->Init(Result, Mode);
}

// The panel is found by its object name, so Build has to use this same name or each call would
// make a new one. The shop opener is wired once, at creation.
SupplyPointInfoPanel* CombatUI::SupplyPointPanel() {
    engine::GameObject* Root = EndPanelsRoot(*this);
    if (engine::GameObject* Existing = Root->transform().Find("SupplyPointInfoPanel")) {
        return Existing->GetComponent<SupplyPointInfoPanel>();
    }
    SupplyPointInfoPanel* Panel = SupplyPointInfoPanel::Build(Root);
    Panel->OpenSmallShop = ShopOpenerOf(*this);
    return Panel;
}

// The track is built once; later calls show the same panel with the new chapter and index.
void CombatUI::ShowStageTrack(const ArcadeChapter& Chapter, int NextIndex) {
    if (!StageTrack) {
        StageTrack = engine::MakeRef(StageUnlockedPanel::Build(EndPanelsRoot(*this)));
    }
    StageTrack->Show(Chapter, NextIndex);
}

} // namespace Orb
