#include "ui/UILobby.h"

#include "core/LobbyGameMode.h"
#include "core/OrbGameInstance.h"
#include "core/TimerFormat.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/LootBoxController.h"
#include "services/Locale.h"
#include "ui/LobbyProfile.h"
#include "ui/LootboxPanel.h"
#include "ui/OpenedBoxPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UILootBoxes.h"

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
    if (UIBoxes) {
        UIBoxes->Lobby = SelfRef<UILobby>();
        UIBoxes->BeginPlay();
    }
    if (InfoPanel) {
        InfoPanel->SetActive(false);
    }
    if (SettingsButton) {
        settingsClick_ = SettingsButton->onClick.Add([this] { OnSettingsClick(); });
    }
    // Texts made from several keys follow a language change too.
    if (Lumo::Locale* Loc = Lumo::Locale::I()) {
        languageChanged_ = Loc->OnLanguageChangedEvent.Add([this] {
            RefreshPlayButton();
            RefreshProfile();
        });
    }
    Show();
}

void UILobby::OnSettingsClick() {
    if (SettingsPanel* Dialog = Settings.Get()) {
        Dialog->transform().SetAsLastSibling();
        Dialog->Show();
    }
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
    if (FormPicture) {
        FormPicture->sprite = profile.FormUID.empty() ? "" : "art/forms/" + profile.FormUID + ".svg";
        FormPicture->color = profile.FormUID.empty() ? engine::Color::Clear() : engine::Color::White();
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

engine::GameObject* UILobby::PanelsParent() {
    return UIPanels ? UIPanels.Get() : &gameObject();
}

void UILobby::ShowCombatReward() {
    if (UIBoxes) {
        UIBoxes->ShowArrivals();
    }
}

void UILobby::ShowOpenedBoxReward(const Lumo::FLootBox& Box, const std::vector<Lumo::Item>& Reward) {
    OpenedBoxPanel* Panel = OpenedBoxPanel::Build(PanelsParent());
    Panel->OnCollected = [Self = SelfRef<UILobby>()](const std::vector<Lumo::Item>&) {
        if (Self) {
            Self->RefreshProfile();
        }
    };
    Panel->Init(Box, Reward);
}

void UILobby::ShowLootboxPanel(int SlotNum) {
    Lumo::LootBoxController* Boxes =
        OrbGameInstance::Exist() ? OrbGameInstance::I()->LBController.Get() : nullptr;
    if (!Boxes) {
        return;
    }
    LootboxPanel* Panel = LootboxPanel::Build(PanelsParent());
    const auto Self = SelfRef<UILobby>();
    Panel->OnNotEnoughHard = [Self] {
        if (Self) {
            Self->ShowNoResources();
        }
    };
    Panel->OnNoAds = [Self] {
        if (Self) {
            Self->ShowNoAds();
        }
    };
    Panel->Init(*Boxes, SlotNum);
}

void UILobby::ShowInfo(const std::string& Text) {
    if (!InfoText || !InfoPanel) {
        return;
    }
    InfoText->text = Text;
    InfoPanel->SetActive(true);
    InfoPanel->transform().SetAsLastSibling();
    StartRoutine(HideInfoLater(++infoSerial_));
}

engine::Routine UILobby::HideInfoLater(int Serial) {
    co_await engine::WaitForSecondsRealtime(1.2);
    if (Serial == infoSerial_ && InfoPanel) {
        InfoPanel->SetActive(false);
    }
}

void UILobby::ShowComingSoon(int Seconds) {
    ShowInfo(Lumo::Locale::GetText("SID_COMING_SOON") + "\n" + Lumo::TimerFormat::ShortTime(Seconds));
}

void UILobby::ShowNoAds() {
    ShowInfo(Lumo::Locale::GetText("SID_NO_ADS"));
}

void UILobby::ShowNoResources() {
    ShowInfo(Lumo::Locale::GetText("SID_NO_RES"));
}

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
