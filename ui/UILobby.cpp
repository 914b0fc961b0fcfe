#include "ui/UILobby.h"

#include "core/LobbyGameMode.h"
#include "core/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "services/Locale.h"
#include "ui/LobbyProfile.h"

namespace Orb {

std::string UILobby::ModeLabel(ECombatMode mode) {
    switch (mode) {
    case ECombatMode::QUICK_MATCH:
        return Lumo::Locale::GetText("SID_QUICK_MATCH");
    case ECombatMode::ARCADE:
        return Lumo::Locale::GetText("SID_ARCADE");
    case ECombatMode::BOSS_DUEL:
        return Lumo::Locale::GetText("SID_BOSS_DUEL");
    case ECombatMode::TBA:
        break;
    }
    return Lumo::Locale::GetText("SID_BATTLE");
}

void UILobby::BeginPlay() {
    RefreshPlayButton();
    RefreshProfile();
    if (User* user = OrbGameInstance::GetUser(); user && user->Inv) {
        auto refresh = [this](const Lumo::Item&, int, bool) { RefreshProfile(); };
        resourcesChanged_ = user->Inv->EventOnResChange.Add(refresh);
        formsChanged_ = user->Inv->EventOnEvoFormChange.Add(refresh);
    }
    // The offer is hidden once bought; the new-player grace does not count as owning it.
    if (OrbGameInstance::OwnsAdsFreeItem()) {
        HideAdsFreeIcon();
    }
    Show();
}

void UILobby::RefreshPlayButton() {
    if (PlayLabel) {
        PlayLabel->text =
            Lumo::Locale::GetText("SID_PLAY") + "\n" + ModeLabel(OrbGameInstance::GetSelectedGameMode());
    }
}

void UILobby::RefreshProfile() {
    const LobbyProfile profile = LobbyProfile::Read();
    SetProfileText(profile.NameLine());
    if (ResourcesText) {
        ResourcesText->text = profile.ResourcesLine();
    }
    if (FormText) {
        FormText->text = profile.FormLines();
    }
}

void UILobby::SetProfileText(const std::string& text) {
    if (ProfileText) {
        ProfileText->text = text;
    }
}

void UILobby::Show() {
    bMenuShown = true;
    if (MenuGroup) {
        MenuGroup->alpha = 1;
        MenuGroup->interactable = true;
        MenuGroup->blocksRaycasts = true;
    }
}

void UILobby::Hide(bool /*bHideRess*/) {
    bMenuShown = false;
    if (MenuGroup) {
        MenuGroup->alpha = 0;
        MenuGroup->interactable = false;
        MenuGroup->blocksRaycasts = false;
    }
}

void UILobby::HideAdsFreeIcon() {
    if (AdsFreeIcon) {
        AdsFreeIcon->SetActive(false);
    }
}

void UILobby::ShowOpenedBoxReward(const Lumo::FLootBox& /*Box*/, const std::vector<Lumo::Item>& /*Reward*/) {}

void UILobby::ShowGameModePanel() {
    engine::Log::Info("The game mode panel is not available yet");
}

void UILobby::OpenHeroInventory() {
    engine::Log::Info("The form inventory is not available yet");
}

void UILobby::ShowArcadePanel() {
    if (LobbyGameMode::Exist()) {
        LobbyGameMode::I()->LoadCombat();
    }
}

} // namespace Orb
