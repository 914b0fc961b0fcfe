/*
 * Runs the main menu and is the hub through which its panels reach each other. BeginPlay wires the
 * widgets, callbacks and subscriptions, and then shows the menu. Later calls raise panels in one
 * of three ways: through Spawn with a step that runs once the panel is made, by building them
 * under PanelsParent, or by reopening one that already exists. Panels answer through callbacks
 * that hold a Ref to the lobby and test it. Rewards travel from a widget's position through the
 * SetResVFX methods to the resource counters. A running match search keeps several of the panels
 * shut.
 */
#include "ui/UILobby.h"

#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/ArcadeProgress.h"
#include "core/Configs.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/EvoGridController.h"
#include "meta/Evolution.h"
#include "meta/FEvoForm.h"
#include "meta/LootBoxController.h"
#include "meta/SaleController.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/SoundUIDs.h"
#include "ui/BottomButtons.h"
#include "ui/CanUpgradeLabel.h"
#include "ui/CardVFX.h"
#include "ui/LobbyCamera.h"
#include "ui/LobbyFormModel.h"
#include "ui/LootboxPanel.h"
#include "ui/NewRewardPanel.h"
#include "ui/OpenedBoxPanel.h"
#include "ui/ResVFX.h"
#include "ui/SalesPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/ShowHideElement.h"
#include "ui/TapToModifyElement.h"
#include "ui/UIArcadePanel.h"
#include "ui/UIChooseModeButton.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UIGameModePanel.h"
#include "ui/UILobbyRess.h"
#include "ui/UILootBoxes.h"
#include "ui/UINameEditPanel.h"
#include "ui/UIRatingRoadmap.h"
#include "ui/UISalesButton.h"
#include "ui/UIShop.h"
#include "ui/UIStats.h"
#include "ui/UITasksPanel.h"
#include "ui/UIUnitInfo.h"
#include "ui/UIUpgradeEvoFormButton.h"
#include "ui/UIUpgradePopup.h"
#include "ui/UIUserPanel.h"

namespace Orb {

namespace {
// A spawn step for a panel of kind T: another kind of panel at the address is an error and goes.
template <class T>
std::function<void(Lumo::Panel&)> StepFor(const std::string& Address, std::function<void(T&)> Step) {
    // The address and the step are copied into the returned function, because it runs when the
    // panel has been made, which may be after the caller has returned.
    return [Address, Step = std::move(Step)](Lumo::Panel& Made) {
        if (T* Panel = Made.gameObject().GetComponent<T>()) {
            Step(*Panel);
            return;
        }
        engine::Log::Error("The panel made from " + Address + " is not of the expected kind");
        engine::GameObject::Destroy(&Made.gameObject());
    };
}

// The post-battle arrival: boxes first, each reward kind a little after the last, then the panels.
struct RewardTiming {
    float AfterBoxes;
    float BetweenKinds;
    float Landing; // the last kind's icons reach their counter
};
// With two kinds won the routine waits 0.5 + 2 * 0.35 + 1.7 = 2.9 seconds in all; with nothing won
// it waits only 0.5.
constexpr RewardTiming kRewardTiming{0.5f, 0.35f, 1.7f};
} // namespace

// The text is translated at the moment of the call, so a caller that keeps it must ask again after
// a language change. TBA and unknown values get the general battle text.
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

// Wires the lobby once its widgets are set. Each widget is optional and is skipped when missing.
// The order matters in places: the list of sliding elements must be filled before Show at the end,
// and the grid and the roadmap are preloaded before they are counted.
void UILobby::BeginPlay() {
    ShowHideElems.clear();
    // Only direct children are collected, so a ShowHideElement deeper in the tree is not moved by
    // Show and Hide.
    for (engine::GameObject* Child : gameObject().transform().Children()) {
        if (auto* She = Child->GetComponent<Lumo::ShowHideElement>()) {
            ShowHideElems.push_back(engine::MakeRef(She));
        }
    }
    RefreshPlayButton();
    RefreshForm();
    if (ChooseModeButton) {
        const ECombatMode Mode = OrbGameInstance::GetSelectedGameMode();
        // The colour table belongs to the mode panel; without that panel the button is painted
        // white.
        SetChooseModeButton(Mode, GameModePanel ? GameModePanel->GetColor(static_cast<int>(Mode))
                                                : engine::Color::White());
        ChooseModeButton->MarkNewModes();
        if (ChooseModeButton->Button) {
            // The click goes through the lobby's game mode when there is one, and opens the panel
            // directly otherwise.
            modeClick_ = ChooseModeButton->Button->onClick.Add([this] {
                if (LobbyGameMode::Exist()) {
                    LobbyGameMode::I()->OnModeTypeClick();
                } else {
                    ShowGameModePanel();
                }
            });
        }
    }
    if (User* user = OrbGameInstance::GetUser(); user && user->Inv) {
        formsChanged_ = user->Inv->EventOnEvoFormChange.Add([this](const Lumo::Item&, int, bool) {
            RefreshForm();
            // Counted once the grid has redrawn its cells for the change.
            bCanUpgradeStale = true;
        });
    }
    if (Lumo::Locale* Loc = Lumo::Locale::I()) {
        // These texts are written by code, so they have to be set again when the language changes.
        languageChanged_ = Loc->OnLanguageChangedEvent.Add([this] {
            RefreshPlayButton();
            if (ChooseModeButton) {
                const ECombatMode Mode = OrbGameInstance::GetSelectedGameMode();
                SetChooseModeButton(Mode, GameModePanel ? GameModePanel->GetColor(static_cast<int>(Mode))
                                                        : engine::Color::White());
            }
            if (UnitInfo) {
                UnitInfo->Refresh();
            }
        });
    }
    if (LobbyRess) {
        LobbyRess->BeginPlay();
    }
    if (UIUserPanel) {
        UIUserPanel->BeginPlay();
        // Renaming needs both the button and the edit panel. Both the panel and its owner are
        // tested again at the click, as either may be gone by then.
        if (UIUserPanel->NameButton && NameEditPanel) {
            nameClick_ = UIUserPanel->NameButton->onClick.Add([this] {
                if (NameEditPanel && UIUserPanel) {
                    NameEditPanel->Open(UIUserPanel->CurrentUserName);
                }
            });
            // Gives back whether the name was taken; if the user panel is gone the answer is
            // false.
            NameEditPanel->OnDone = [Panel = engine::MakeRef(UIUserPanel.Get())](const std::string& Name) {
                return Panel && Panel->OnEndEditName(Name);
            };
        }
    }
    if (UnitInfo) {
        UnitInfo->BeginPlay(this);
    }
    // Upgrade is null when there is no popup or the popup has no button, and the three callbacks
    // are then left out.
    if (EVO::UIUpgradeEvoFormButton* Upgrade =
            UpgradePopup ? UpgradePopup->UpgradeEvoFormButton.Get() : nullptr) {
        const auto Self = SelfRef<UILobby>();
        Upgrade->OnNoAds = [Self] {
            if (Self) {
                Self->ShowInfoPanel(Lumo::InfoPanelType::NO_ADS);
            }
        };
        Upgrade->OnNoResources = [Self] {
            if (Self) {
                Self->ShowInfoPanel(Lumo::InfoPanelType::NO_RES);
            }
        };
        Upgrade->OnFind = [Self] {
            if (Self) {
                Self->ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, -1, "SID_FIND_IN_BOXES");
            }
        };
    }
    if (StatsPanel && StatsPanel->Stats) {
        // The stats widget gets its numbers through this function, so it does not need to know the
        // game instance.
        StatsPanel->Stats->StatOf = [](const std::string& UID) { return OrbGameInstance::GetStat(UID); };
    }
    // The offer is hidden once bought; the new-player grace does not count as owning it.
    if (OrbGameInstance::OwnsAdsFreeItem()) {
        HideAdsFreeIcon();
    }
    if (UIBoxes) {
        // Set before BeginPlay, so the boxes already have their lobby while they start up.
        UIBoxes->Lobby = SelfRef<UILobby>();
        UIBoxes->BeginPlay();
    }
    if (BottomButtons) {
        const auto Self = SelfRef<UILobby>();
        BottomButtons->AddEntry("Shop", "art/lobby/Shop.svg", "SID_LOBBY_SHOP", [Self] {
            if (Self) {
                Self->OnUpperRessClick();
            }
        });
    }
    if (EvoGrid) {
        // Preloaded first, because the count that follows is taken from the grid.
        EvoGrid->Preload();
        RefreshCanUpgrade();
    }
    if (RatingRoadmap) {
        RatingRoadmap->Preload();
        roadClaims_ = RatingRoadmap->EventOnClaimableChanged.Add([this](int Count) {
            SetNotification(Count);
            if (BottomButtons) {
                BottomButtons->SetBadge("Road", Count);
            }
        });
        // The handler above hears only of later changes, so the event is raised once by hand to
        // give the badge its starting count.
        RatingRoadmap->EventOnClaimableChanged.Invoke(RatingRoadmap->ClaimableCount());
    }
    Show();
}

// Does two things late in the frame: the recount asked for by a form change, and the fit of the
// canvas to the present screen size.
void UILobby::LateUpdate() {
    // The flag is cleared as it is read, so several form changes in one frame lead to a single
    // recount.
    if (std::exchange(bCanUpgradeStale, false)) {
        RefreshCanUpgrade();
    }
    auto* Rect = gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* Canvas = Rect ? Rect->RootCanvas() : nullptr;
    const engine::Vec2 Screen = engine().input().screenSize;
    // Without a canvas or a real screen size the match stays as it was.
    if (!Canvas || Screen.x <= 0 || Screen.y <= 0) {
        return;
    }
    const engine::Vec2 Ref = Canvas->referenceResolution;
    // Follows the axis with the smaller scale, so the whole reference area fits. With a reference
    // of 1080 by 1920, a 1080 by 2400 screen compares 1.0 with 1.25 and follows the width, while
    // 1536 by 2048 compares 1.42 with 1.07 and follows the height.
    Canvas->matchWidthOrHeight = Screen.x / Ref.x < Screen.y / Ref.y ? 0.f : 1.f;
}

void UILobby::RefreshPlayButton() {
    if (PlayLabel) {
        // The mode button beside it names the mode.
        PlayLabel->text = Lumo::Locale::GetText("SID_PLAY");
    }
}

// Shows the current evolution form, as a model when there is one and as a flat picture otherwise.
// With no current form the model gets an empty UID, or the picture is cleared.
void UILobby::RefreshForm() {
    const EVO::FEvoForm* Form = EVO::Evolution::GetCurrentEvoForm();
    if (FormModel) {
        FormModel->Show(Form ? Form->UID() : std::string(), true);
        if (FormPicture) {
            // The picture is emptied but its object stays, because won resources take its position
            // as their starting point.
            FormPicture->sprite.clear();
            FormPicture->color = engine::Color::Clear();
        }
        return;
    }
    if (FormPicture) {
        FormPicture->sprite = Form ? "art/forms/" + Form->UID() + ".svg" : "";
        FormPicture->color = Form ? engine::Color::White() : engine::Color::Clear();
    }
}

void UILobby::Show() {
    bMenuShown = true;
    gameObject().SetActive(true);
    for (auto& She : ShowHideElems) {
        if (She) {
            She->Show(false);
        }
    }
    if (TapToModifyElement) {
        TapToModifyElement->Show();
    }
}

// Slides the menu away without switching off the lobby's own object, so its updates and routines
// go on.
void UILobby::Hide(bool bHideRess) {
    bMenuShown = false;
    for (auto& She : ShowHideElems) {
        // The resource bar is recognised by its game object and stays when bHideRess is false,
        // which is how the inventory keeps it on screen.
        if (!She || (!bHideRess && LobbyRess && &She->gameObject() == &LobbyRess->gameObject())) {
            continue;
        }
        She->Hide(false);
    }
    if (TapToModifyElement) {
        TapToModifyElement->Hide();
    }
}

void UILobby::HideAdsFreeIcon() {
    if (AdsFreeIcon) {
        AdsFreeIcon->SetActive(false);
    }
}

// IsIdle looks through the children of this same parent, so a panel put here counts as open while
// it is active.
engine::GameObject* UILobby::PanelsParent() {
    return UIPanels ? UIPanels.Get() : &gameObject();
}

// Starts the arrival after a battle: the boxes at once, then the resources one kind after another
// in the routine.
void UILobby::ShowCombatReward() {
    if (UIBoxes) {
        UIBoxes->ShowArrivals();
    }
    std::vector<Lumo::Item> Won;
    if (OrbGameInstance::Exist()) {
        // Shown once: the next visit of the lobby without a battle has nothing to fly.
        Won = std::exchange(OrbGameInstance::I()->LastReward, {});
    }
    StartRoutine(CombatRewardRoutine(FlyingOrder(Won)));
}

// Keeps only resources with a positive amount and sorts them into rating, soft, hard. A reward of
// 50 SOFT, a form card, 10 RATING and 0 HARD becomes 10 RATING and 50 SOFT. Entries of the same
// kind are not merged.
std::vector<Lumo::Item> UILobby::FlyingOrder(const std::vector<Lumo::Item>& Reward) {
    std::vector<Lumo::Item> Out;
    for (const std::string_view UID : {Lumo::ItemUID::RATING, Lumo::ItemUID::SOFT, Lumo::ItemUID::HARD}) {
        for (const Lumo::Item& I : Reward) {
            if (I.Type == Lumo::ItemType::Resource && I.UID == UID && I.Amount > 0) {
                Out.push_back(I);
            }
        }
    }
    return Out;
}

// Won is taken by value because the routine goes on after the caller's list is gone.
engine::Routine UILobby::CombatRewardRoutine(std::vector<Lumo::Item> Won) {
    bShowingReward = true;
    // The battle granted its reward at once; the counters count it in from the amounts before it.
    if (LobbyRess) {
        for (const Lumo::Item& I : Won) {
            if (LobbyRess->LabelFor(I.UID)) {
                Lumo::Item Before = I;
                // A counter showing 120 after a win of 20 is set back to 100, so the flight can
                // count it up again. The result never goes below zero.
                Before.Amount = std::max(0, LobbyRess->Shown(I.UID) - I.Amount);
                LobbyRess->Fake(Before);
            }
        }
    }
    co_await engine::WaitForSeconds(kRewardTiming.AfterBoxes);
    for (const Lumo::Item& I : Won) {
        if (FormPicture) {
            SetResVFXFromWidget(FormPicture->gameObject(), I);
        }
        // The wait also runs when there is no picture to fly from, so the panels that follow keep
        // their timing.
        co_await engine::WaitForSeconds(kRewardTiming.BetweenKinds);
    }
    if (!Won.empty()) {
        co_await engine::WaitForSeconds(kRewardTiming.Landing);
    }
    bShowingReward = false;
    const LobbyGameMode* Mode = LobbyGameMode::Exist() ? LobbyGameMode::I() : nullptr;
    // The chapter panel needs both a positive arcade result and the arcade still being selected;
    // the sales popup is tried afterwards in either case.
    if (Mode && Mode->ArcadeResult > 0 && OrbGameInstance::GetSelectedGameMode() == ECombatMode::ARCADE) {
        ShowNewChapterPanel();
    }
    ShowSalesPopupIfNeeded();
}

void UILobby::ShowOpenedBoxReward(const Lumo::FLootBox& Box, const std::vector<Lumo::Item>& Reward) {
    // The box and the reward are copied into the step, since the panel may be made after this call
    // has ended.
    Spawn(OpenedBoxPanelRef, StepFor<OpenedBoxPanel>(OpenedBoxPanelRef, [Self = SelfRef<UILobby>(), Box,
                                                                         Reward](OpenedBoxPanel& Panel) {
              // Collected: the resources fly into the bar, the form cards into the inventory.
              Panel.OnCollected = [Self](const std::vector<Lumo::Item>& Shown) {
                  UILobby* L = Self.Get();
                  if (!L || !L->FormPicture) {
                      return;
                  }
                  for (const Lumo::Item& I : Shown) {
                      if (I.Type == Lumo::ItemType::Resource) {
                          L->SetResVFXFromWidget(L->FormPicture->gameObject(), I);
                      }
                  }
              };
              // Called last, when OnCollected is already in place.
              Panel.Init(Box, Reward);
          }));
}

// Opens the panel for the box in the given slot. Without a loot box controller nothing is spawned.
void UILobby::ShowLootboxPanel(int SlotNum) {
    Lumo::LootBoxController* Boxes =
        OrbGameInstance::Exist() ? OrbGameInstance::I()->LBController.Get() : nullptr;
    if (!Boxes) {
        return;
    }
    const auto Self = SelfRef<UILobby>();
    Spawn(LootboxPanelRef, StepFor<LootboxPanel>(LootboxPanelRef, [Self, SlotNum](LootboxPanel& Panel) {
              // Looked up again, because the controller may have gone while the panel was being
              // made; the panel then has nothing to show and is removed.
              Lumo::LootBoxController* Controller =
                  OrbGameInstance::Exist() ? OrbGameInstance::I()->LBController.Get() : nullptr;
              if (!Controller) {
                  engine::GameObject::Destroy(&Panel.gameObject());
                  return;
              }
              Panel.OnNotEnoughHard = [Self] {
                  if (Self) {
                      Self->OnUpperRessClick(); // HARD short: the shop
                  }
              };
              Panel.OnNoAds = [Self] {
                  if (Self) {
                      Self->ShowInfoPanel(Lumo::InfoPanelType::NO_ADS);
                  }
              };
              Panel.Init(*Controller, SlotNum);
          }));
}

void UILobby::ShowBuyLootboxPanel(const Lumo::FLootBox& Box, const Lumo::Item& Cost,
                                  std::function<void(int)> BuyLootboxAction) {
    // Built at once rather than spawned, so the purchase action can be moved straight into the
    // panel.
    LootboxPanel::Build(PanelsParent())->InitForShop(Box, Cost, std::move(BuyLootboxAction));
}

void UILobby::ShowInfoPanel(Lumo::InfoPanelType Type, int Seconds, const std::string& LocaledText) {
    // Three banners at most: past that the oldest is taken, shown again on top and moved to the back.
    while (!InfoPanels.empty() && !InfoPanels.front()) {
        // Drops banners that no longer exist from the front, so the oldest entry is a live one
        // when it is reused below.
        InfoPanels.pop_front();
    }
    const BannerRequest Request{Type, Seconds, LocaledText};
    // Banners still on their way are counted too. With one on screen and two coming, a fourth
    // request does not spawn another but waits below.
    if (InfoPanels.size() + static_cast<size_t>(PendingSpawns(InfoPanelRef)) < MaxInfoPanels) {
        const auto Self = SelfRef<UILobby>();
        Spawn(InfoPanelRef,
              StepFor<Lumo::InfoPanel>(InfoPanelRef,
                                       [Self, Request](Lumo::InfoPanel& Banner) {
                                           // If the lobby is gone by now, the banner is neither
                                           // listed nor filled.
                                           if (UILobby* L = Self.Get()) {
                                               L->InfoPanels.push_back(engine::MakeRef(&Banner));
                                               Banner.Init(Request.Type, Request.Seconds, Request.Text);
                                               // Requests made while every banner was on its way,
                                               // once the last of them is here.
                                               while (L->PendingSpawns(L->InfoPanelRef) == 0 &&
                                                      !L->waitingBanners_.empty()) {
                                                   // Copied before pop_front, which destroys the entry
                                                   // in the queue.
                                                   const BannerRequest Next = L->waitingBanners_.front();
                                                   L->waitingBanners_.pop_front();
                                                   L->ShowInfoPanel(Next.Type, Next.Seconds, Next.Text);
                                               }
                                           }
                                       }),
              BannerLayer ? BannerLayer.Get() : &gameObject());
        return;
    }
    // Taken in turn once the banners on their way are here.
    if (PendingSpawns(InfoPanelRef) > 0) {
        waitingBanners_.push_back(Request);
        return;
    }
    // No banner is on its way here and the limit is reached, so the list is not empty and its
    // front was found alive at the top.
    Lumo::InfoPanel* Banner = InfoPanels.front().Get();
    InfoPanels.pop_front();
    Banner->transform().SetAsLastSibling();
    InfoPanels.push_back(engine::MakeRef(Banner));
    Banner->Init(Request.Type, Request.Seconds, Request.Text);
}

void UILobby::ShowEffectPanel(const std::string& Effect) {
    // The skill's text key is made from its name, so "FIRE" would ask for "SID_SKILL_FIRE". The
    // banner kind serves only to carry that text.
    ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, -1, "SID_SKILL_" + Effect);
}

// Flies one item from StartPos, a point on the fly layer, to a counter. With no destination given,
// the UID decides: HARD and SOFT have their own targets and everything else goes to the rating.
void UILobby::SetResVFXForItem(engine::Vec2 StartPos, const Lumo::Item& Item,
                               engine::GameObject* Destination) {
    if (!Destination) {
        Destination = Item.UID == Lumo::ItemUID::HARD   ? HardT.Get()
                      : Item.UID == Lumo::ItemUID::SOFT ? SoftT.Get()
                                                        : RatingT.Get();
    }
    engine::GameObject* Layer = FlyLayer ? FlyLayer.Get() : &gameObject();
    engine::GameObject* Holder = engine::CreateUiObject("ResVFX", Layer);
    // Stretched over the layer, so a point measured on the layer also holds inside the holder.
    Holder->GetComponent<engine::RectTransform>()->Stretch();
    Holder->AddComponent<ResVFX>()->Init(StartPos, Item, Destination, LobbyRess.Get());
}

void UILobby::SetResVFXFromWidget(const engine::GameObject& From, const Lumo::Item& Item) {
    // Must be the same layer that SetResVFXForItem picks, or the point would be measured on one
    // layer and used on another.
    engine::GameObject* Layer = FlyLayer ? FlyLayer.Get() : &gameObject();
    const std::optional<engine::Vec2> At = ResVFX::LayerPointOf(*Layer, &From);
    // When no point can be found for the widget, the flight starts at 540, 960 instead of being
    // dropped.
    SetResVFXForItem(At.value_or(engine::Vec2{540, 960}), Item);
}

// Entries without a view and items that are not resources are passed over.
void UILobby::SetResVFX(const std::vector<std::pair<const engine::GameObject*, Lumo::Item>>& ResList) {
    for (const auto& [View, Item] : ResList) {
        if (View && Item.Type == Lumo::ItemType::Resource) {
            SetResVFXFromWidget(*View, Item);
        }
    }
}

void UILobby::SetCardsVFX(const std::vector<const engine::GameObject*>& CardsList) {
    engine::GameObject* Layer = FlyLayer ? FlyLayer.Get() : &gameObject();
    // The cards fly to the inventory button when the bottom bar has one, and to FactoryT
    // otherwise.
    engine::GameObject* Target = FactoryT.Get();
    if (BottomButtons) {
        if (engine::Button* Inventory = BottomButtons->Entry("Inventory")) {
            Target = &Inventory->gameObject();
        }
    }
    for (const engine::GameObject* Card : CardsList) {
        const std::optional<engine::Vec2> At = ResVFX::LayerPointOf(*Layer, Card);
        const auto* Picture = Card ? Card->GetComponentInChildren<engine::Image>() : nullptr;
        // A card without a place on the layer or without a picture is left out, and the rest still
        // fly.
        if (!At || !Picture) {
            continue;
        }
        engine::GameObject* Holder = engine::CreateUiObject("CardVFX", Layer);
        Holder->AddComponent<CardVFX>()->Init(*At, Picture->sprite, Target);
    }
}

void UILobby::SetNotification(int Count) {
    if (UIUserPanel) {
        UIUserPanel->SetNotification(Count);
    }
}

void UILobby::SetCanUpgradeAmount(int Count) {
    canUpgrade_ = Count;
    // The count goes to one place only: the badge on the inventory button is used when there is no
    // label.
    if (CanUpgradeLabel) {
        CanUpgradeLabel->SetAmount(Count);
    } else if (BottomButtons) {
        BottomButtons->SetBadge("Inventory", Count);
    }
}

// Stays shut during a match search, so the mode cannot be changed while one runs. The panel is
// moved to the end of its siblings to lie over them.
void UILobby::ShowGameModePanel() {
    if (GameModePanel && !(LobbyGameMode::Exist() && LobbyGameMode::I()->bMatchSearching)) {
        GameModePanel->transform().SetAsLastSibling();
        GameModePanel->Open();
    }
}

void UILobby::SetChooseModeButton(ECombatMode Mode, engine::Color Color) {
    if (ChooseModeButton) {
        ChooseModeButton->UpdateImage(Mode, Color);
    }
    RefreshPlayButton();
}

void UILobby::OnNewGameModeCheckedOut(ECombatMode Mode) {
    if (ChooseModeButton) {
        // Called once a card's gems have been taken, so the mark on the mode button can follow.
        ChooseModeButton->MarkNewModes(static_cast<int>(Mode));
    }
}

// Swaps the menu for the evolution grid. It does nothing when the inventory is already open, when
// there is no grid, or during a match search.
void UILobby::OpenHeroInventory() {
    LobbyGameMode* Mode = LobbyGameMode::Exist() ? LobbyGameMode::I() : nullptr;
    if (bInventoryOpen || !EvoGrid || (Mode && Mode->bMatchSearching)) {
        return;
    }
    bInventoryOpen = true;
    EvoGrid->Show();
    if (BottomButtons) {
        BottomButtons->gameObject().SetActive(false);
    }
    if (LobbyCamera) {
        LobbyCamera->ShowForInventory();
    }
    // False leaves the resource bar in view while the grid is open.
    Hide(false);
    Lumo::Audio::PlaySound("MechSelect");
    if (Mode && Mode->EGridCTR) {
        Mode->EGridCTR->OnInventoryOpen();
    }
}

// Undoes OpenHeroInventory step by step. The flag test makes a second call harmless: without it
// the sound and the controller's close call would repeat.
void UILobby::CloseHeroInventory() {
    if (!bInventoryOpen) {
        return;
    }
    bInventoryOpen = false;
    if (EvoGrid) {
        EvoGrid->Hide();
    }
    if (LobbyCamera) {
        LobbyCamera->ShowForMenu();
    }
    if (BottomButtons) {
        BottomButtons->gameObject().SetActive(true);
    }
    Show();
    Lumo::Audio::PlaySound("MechSelect");
    LobbyGameMode* Mode = LobbyGameMode::Exist() ? LobbyGameMode::I() : nullptr;
    if (Mode && Mode->EGridCTR) {
        Mode->EGridCTR->OnInventoryClose();
    }
    // The active branch may have changed.
    RefreshForm();
}

void UILobby::ShowRoadmap() {
    if (RatingRoadmap) {
        RatingRoadmap->Show();
    }
}

void UILobby::ShowStatsPanel() {
    if (StatsPanel && !(LobbyGameMode::Exist() && LobbyGameMode::I()->bMatchSearching)) {
        StatsPanel->transform().SetAsLastSibling();
        StatsPanel->Show();
    }
}

void UILobby::ShowUpgradePopup(const UIEvoFormRewardView& Card) {
    if (UpgradePopup) {
        User* Player = OrbGameInstance::GetUser();
        // The popup gets a null inventory when there is no player.
        UpgradePopup->Show(Card, Player ? Player->Inv.get() : nullptr);
    }
}

void UILobby::RefreshCanUpgrade() {
    if (EvoGrid) {
        SetCanUpgradeAmount(EvoGrid->CanUpgradeCount());
    }
}

void UILobby::OnSettingsClick() {
    if (SettingsPanel* Dialog = Settings.Get()) {
        Dialog->transform().SetAsLastSibling();
        Dialog->Show();
    }
}

// Builds a new tasks panel on each call, and sets its lobby and callback before Init.
void UILobby::ShowTasksPanel() {
    UITasksPanel* Panel = UITasksPanel::Build(PanelsParent());
    const auto Self = SelfRef<UILobby>();
    Panel->Lobby = Self;
    Panel->OnNoAds = [Self] {
        if (Self) {
            Self->ShowInfoPanel(Lumo::InfoPanelType::NO_ADS);
        }
    };
    Panel->Init();
}

void UILobby::AttachSales(SaleController& SalesController) {
    // Kept even when no button is added below, because the shop and the sales panel use it too.
    Sales = SalesController.SelfRef<SaleController>();
    // A second call changes the controller but does not add a second button.
    if (!SideButtons || SalesButton) {
        return;
    }
    const auto Self = SelfRef<UILobby>();
    // SalesButton is set only further down, so the handler looks it up at the click instead of
    // capturing it.
    engine::Button* Entry = SideButtons->AddEntry("Sales", "art/lobby/Shop.svg", "", [Self] {
        if (Self && Self->SalesButton) {
            Self->SalesButton->OnClick();
        }
    });
    UISalesButton* Button = UISalesButton::Attach(Entry->gameObject());
    Button->OpenSale = [Self](const Lumo::FSaleData& Sale, double SecondsLeft, int Active) {
        if (Self) {
            Self->OpenSalesPanel(Sale, SecondsLeft, Active);
        }
    };
    // Answers false when the lobby is gone, so no popup is offered over a menu that is not there.
    Button->IsLobbyIdle = [Self] { return Self && Self->IsIdle(); };
    SalesButton = engine::MakeRef(Button);
    // Comes last, when the callbacks and SalesButton are already set.
    Button->Init(SalesController);
}

// Tells whether the player is looking at the bare menu: it is shown, no match is being searched,
// the mode panel is closed and no panel lies over it.
bool UILobby::IsIdle() {
    if (!IsMenuShown() || (LobbyGameMode::Exist() && LobbyGameMode::I()->bMatchSearching)) {
        return false;
    }
    if (GameModePanel && GameModePanel->gameObject().ActiveInHierarchy()) {
        return false;
    }
    // No screen of its own open over the lobby.
    for (engine::GameObject* Child : PanelsParent()->transform().Children()) {
        if (Child->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

// Seconds and active count are taken only to fit the callback and are not used; the shop passes
// zeros for them.
void UILobby::OpenSalesPanel(const Lumo::FSaleData& SaleData, double /*SecondsLeft*/, int /*ActiveSales*/) {
    if (!Sales) {
        return;
    }
    SalesPanel* Panel = SalesPanel::Build(PanelsParent());
    const auto Self = SelfRef<UILobby>();
    Panel->OnNotEnoughResources = [Self] {
        if (Self) {
            Self->OnUpperRessClick();
        }
    };
    Panel->OnBought = [Self](const std::vector<Lumo::Item>& Reward) {
        if (Self) {
            Self->ShowNewRewardPanel(Reward);
        }
    };
    Panel->Init(*Sales, SaleData);
}

void UILobby::OnUpperRessClick() {
    // The mark is cleared even when the shop is already open.
    if (LobbyRess) {
        LobbyRess->SetNotification(false);
    }
    if (Shop) {
        return; // open already
    }
    UIShop* Made = UIShop::Build(PanelsParent());
    const auto Self = SelfRef<UILobby>();
    Made->OnOpenSale = [Self](const Lumo::FSaleData& Sale) {
        if (Self) {
            Self->OpenSalesPanel(Sale, 0, 0);
        }
    };
    Made->OnNotEnoughResources = [Self] {
        if (Self) {
            Self->ShowInfoPanel(Lumo::InfoPanelType::NO_RES);
        }
    };
    Made->OnNoAds = [Self] {
        if (Self) {
            Self->ShowInfoPanel(Lumo::InfoPanelType::NO_ADS);
        }
    };
    Made->OnReward = [Self](const std::vector<Lumo::Item>& Reward) {
        if (Self) {
            Self->ShowNewRewardPanel(Reward);
        }
    };
    Made->OnBoxInfo = [Self](const Lumo::FLootBox& Box, const Lumo::Item& Cost,
                             std::function<void(int)> Buy) {
        if (Self) {
            Self->ShowBuyLootboxPanel(Box, Cost, std::move(Buy));
        }
    };
    // Remembered before Preload, so a further click from now on finds the shop open. The
    // controller passed on may be null if no sales were attached.
    Shop = engine::MakeRef(Made);
    Made->Preload(Sales.Get());
}

void UILobby::ShowNewRewardPanel(const std::vector<Lumo::Item>& Reward) {
    // Boxes open on their own panel and the ads-free status shows on the lobby: nothing else to show.
    if (!NewRewardPanel::HasShownItems(Reward)) {
        return;
    }
    NewRewardPanel* Panel = NewRewardPanel::Build(PanelsParent());
    const auto Self = SelfRef<UILobby>();
    Panel->OnCollected =
        [Self](const std::vector<std::pair<const engine::GameObject*, Lumo::Item>>& Currencies,
               const std::vector<const engine::GameObject*>& Cards) {
            if (UILobby* L = Self.Get()) {
                // Resources fly to their counters and form cards to the inventory, both starting
                // from the panel's own widgets.
                L->SetResVFX(Currencies);
                L->SetCardsVFX(Cards);
            }
        };
    Panel->OnCardClick = [Self](UIEvoFormRewardView& Card) {
        if (Self) {
            Self->ShowUpgradePopup(Card);
        }
    };
    User* Player = OrbGameInstance::GetUser();
    Panel->Init(Reward, Player ? Player->Inv.get() : nullptr);
}

void UILobby::ShowSalesPopupIfNeeded() {
    if (SalesButton) {
        SalesButton->ShowPopUpIfNeeded();
    }
}

// Shows the chapter reached by the last arcade run. It gives up quietly without a config, a
// player, saved progress or a positive result.
void UILobby::ShowNewChapterPanel() {
    const std::shared_ptr<ArcadeConfigSO> Config = Configs::GetArcadeConfig();
    const User* U = OrbGameInstance::GetUser();
    const int Result = LobbyGameMode::Exist() ? LobbyGameMode::I()->ArcadeResult : 0;
    if (!Config || !U || !U->ArcadeProgressData || Result <= 0) {
        return;
    }
    Spawn(NewChapterPanelRef,
          StepFor<NewChapterPanel>(NewChapterPanelRef, [Result, Config](NewChapterPanel& Panel) {
              // The player is looked up again when the panel is made, while Result and the shared
              // config are held by the step and cannot go away meanwhile.
              const User* Player = OrbGameInstance::GetUser();
              if (!Player || !Player->ArcadeProgressData) {
                  engine::GameObject::Destroy(&Panel.gameObject());
                  return;
              }
              Panel.OnPlay = [] {
                  if (LobbyGameMode::Exist()) {
                      LobbyGameMode::I()->PlayButtonClicked();
                  }
              };
              Panel.Init(Result, *Config, *Player->ArcadeProgressData);
          }));
}

// Opens the arcade campaign. Missing data is logged as an error here, unlike in
// ShowNewChapterPanel.
void UILobby::ShowArcadePanel() {
    const std::shared_ptr<ArcadeConfigSO> Config = Configs::GetArcadeConfig();
    const User* U = OrbGameInstance::GetUser();
    if (!Config || !U || !U->ArcadeProgressData) {
        engine::Log::Error("The arcade cannot be shown: no campaign or no player");
        return;
    }
    // A panel still open is not doubled, but one that has closed and not yet gone does not block a
    // new one.
    if (ArcadePanel && !ArcadePanel->IsClosed()) {
        return;
    }
    UIArcadePanel* Panel = UIArcadePanel::Build(PanelsParent());
    ArcadePanel = engine::MakeRef(Panel);
    Panel->OnPlay = [] {
        if (LobbyGameMode::Exist()) {
            LobbyGameMode::I()->LoadCombat();
        }
    };
    Panel->Init(*Config, *U->ArcadeProgressData, ArcadeProgress::GetBest());
}

} // namespace Orb
