// The battle screen's revive offer and end screen, full-screen panels over everything else.
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/CombatUI.h"
#include "ui/RevivePanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UICombatEnd.h"
#include "ui/UiFade.h"

namespace Orb {

namespace {
// Above the HUD and its dialogs, below the full-screen test ad.
constexpr int kEndPanelsSortingOrder = 500;

engine::GameObject* EndPanelsRoot(CombatUI& UI) {
    engine::Transform& Own = UI.transform();
    if (engine::GameObject* Existing = Own.Find("EndPanels")) {
        return Existing;
    }
    engine::Canvas* Canvas = engine::CreateCanvas("EndPanels", kEndPanelsSortingOrder);
    Canvas->gameObject().transform().SetParent(&UI.gameObject(), false);
    return &Canvas->gameObject();
}
} // namespace

void CombatUI::ShowRevivePanel(const Lumo::Item& Cost, std::function<void()> ReviveCallback,
                               std::function<void()> ExitCallback) {
    Orb::RevivePanel* Panel = RevivePanel ? RevivePanel->GetComponent<Orb::RevivePanel>() : nullptr;
    if (!Panel) {
        Panel = Orb::RevivePanel::Build(EndPanelsRoot(*this));
        RevivePanel = engine::MakeRef(&Panel->gameObject());
    }
    if (OverlayGroup) {
        OverlayGroup->alpha = 0;
        OverlayGroup->interactable = false;
        OverlayGroup->blocksRaycasts = false;
    }
    const auto Self = SelfRef<CombatUI>();
    Panel->Init(Cost, std::move(ReviveCallback), std::move(ExitCallback), [Self] {
        if (CombatUI* UI = Self.Get()) {
            UI->ShowCombatUI();
        }
    });
}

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
    StopAllRoutines();
    End->Init(Result, Mode);
}

} // namespace Orb
