/*
 * Runs the lobby from its first frame to the hand-over to an arena. Start waits for the configs,
 * BeginPlay wires up the screens, and the cover is lifted last. The play button then leads to a
 * battle directly, through the arcade panel or through an opponent search. Two flags,
 * bMatchSearching and bLoadingCombat, block further play clicks until the search fails or the
 * hand-over has run. Most parts are optional references and are skipped when absent.
 */
#include "core/game/LobbyGameMode.h"

#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/MatchSearchController.h"
#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "items/User.h"
#include "meta/EvoGridController.h"
#include "meta/FEvoForm.h"
#include "meta/SaleController.h"
#include "ui/DragRotation.h"
#include "ui/LobbyCamera.h"
#include "ui/UILoaderBetween.h"
#include "ui/UILobby.h"
#include "ui/UiFade.h"

namespace Orb {

namespace {
constexpr float kRotateSeconds = 0.5f;
// Pause in seconds between a found match and the start of loading.
constexpr float kLoadCombatDelay = 1.f;
} // namespace

// Searches the children, so the grid controller must already be attached below this object;
// without one, BeginPlay leaves out the grid.
void LobbyGameMode::Init() {
    EGridCTR = engine::MakeRef(gameObject().GetComponentInChildren<EVO::EvoGridController>(true));
}

void LobbyGameMode::Start() {
    StartRoutine(StartRoutineImpl());
}

engine::Routine LobbyGameMode::StartRoutineImpl() {
    if (!Configs::Exist()) {
        co_await Configs::Load();
    }
    BeginPlay();
    // Hidden only after BeginPlay, so the player never sees screens that are still being set up.
    if (Loader && Loader->IsActive()) {
        Loader->Hide();
    }
}

// The order matters: sales begin before the lobby screen attaches to them, and the arcade result
// is fetched before the reward and chapter panels. Listeners are added here, so a second call
// would repeat the whole set-up.
void LobbyGameMode::BeginPlay() {
    if (Sales) {
        Sales->BeginPlay();
    }
    if (UILobby) {
        UILobby->BeginPlay();
        if (UILobby->PlayButton) {
            playClick_ = UILobby->PlayButton->onClick.Add([this] { PlayButtonClicked(); });
        }
        if (UILobby->AdsFreeButton) {
            adsFreeClick_ = UILobby->AdsFreeButton->onClick.Add([this] { OnAdsFreeClick(); });
        }
    }
    if (Sales) {
        if (UILobby) {
            UILobby->AttachSales(*Sales);
        }
        // The lobby's screens listen by now: the offers of this visit.
        Sales->RunSchedule();
    }
    if (DragRotation) {
        pointerUp_ = DragRotation->OnPointerUpEvent.Add([this] { OnUnitClick(); });
    }
    if (OrbGameInstance::Exist()) {
        User* user = OrbGameInstance::I()->Usr.Get();
        if (user && user->ArcadeProgressData) {
            // Kept in a field because the new chapter check below needs it after the progress has
            // been saved.
            ArcadeResult = user->ArcadeProgressData->OnLobbyLoad();
        }
        if (UILobby) {
            UILobby->ShowCombatReward();
        }
        if (user) {
            if (user->ArcadeProgressData) {
                // Saved after OnLobbyLoad and the reward display, so progress changed by either is
                // included.
                user->ArcadeProgressData->Save();
            }
            // The run's data is dropped only once the reward has been shown.
            user->ArcadeUserData.reset();
        }
        // Back from an arcade run that opened a chapter or a difficulty: say so.
        if (UILobby && ArcadeResult > 0 && OrbGameInstance::GetSelectedGameMode() == ECombatMode::ARCADE) {
            UILobby->ShowNewChapterPanel();
        }
    }
    if (EGridCTR) {
        // Connected before the grid's BeginPlay, so a unit switch raised during it is already
        // passed on.
        unitSwitch_ =
            EGridCTR->EventOnUnitSwitch.Add([this](const EVO::FEvoForm& Form) { OnUnitSwitchEvent(Form); });
        EGridCTR->BeginPlay();
    }
    bStarted = true;
}

void LobbyGameMode::OnUnitClick() {
    if (UILobby) {
        UILobby->OpenHeroInventory();
    }
}

void LobbyGameMode::OnUnitSwitchEvent(const EVO::FEvoForm& Form) {
    EventOnUnitSwitch.Invoke(Form);
}

void LobbyGameMode::OnModeTypeClick() {
    if (UILobby) {
        UILobby->ShowGameModePanel();
    }
}

// BOSS_DUEL loads at once and ARCADE only opens its panel, while QUICK_MATCH and TBA both go
// through the search.
void LobbyGameMode::PlayButtonClicked() {
    if (bMatchSearching || bLoadingCombat) {
        return;
    }
    switch (OrbGameInstance::GetSelectedGameMode()) {
    case ECombatMode::BOSS_DUEL:
        LoadCombat();
        return;
    case ECombatMode::ARCADE:
        if (UILobby) {
            UILobby->ShowArcadePanel();
        }
        return;
    case ECombatMode::QUICK_MATCH:
    case ECombatMode::TBA:
        break;
    }
    StartRoutine(QuickMatchRoutine());
}

engine::Routine LobbyGameMode::QuickMatchRoutine() {
    bMatchSearching = true;
    // Stays 0 when the quick match settings are missing; the search still starts with that value.
    int maxPlayers = 0;
    if (std::shared_ptr<CombatSettingsSO> settings = Configs::COMBAT_SETTINGS(ECombatMode::QUICK_MATCH)) {
        maxPlayers = settings->ActiveMaxPlayers.y;
    }
    // With the default SearchTime of 3 and 6, the search is given a length between 3 and 6
    // seconds.
    const float searchTime = engine().random().Range(SearchTime.x, SearchTime.y);
    if (!MSearch) {
        // Without a search there is nothing to wait for.
        OnSearchResult(true);
        co_return;
    }
    // Connected before Search, so an early result is not missed.
    searchResult_ = MSearch->EventOnSearchResult.Add([this](bool bSuccess) { OnSearchResult(bSuccess); });
    MSearch->Search(maxPlayers, searchTime);
    if (UILobby) {
        UILobby->Hide(true);
        if (UILobby->LobbyCamera) {
            UILobby->LobbyCamera->ShowForCombatSearch();
        }
    }
}

void LobbyGameMode::OnSearchResult(bool bSuccess) {
    // Dropped after each result, since the next search adds its own listener.
    searchResult_.Disconnect();
    if (bSuccess) {
        // bMatchSearching stays set here, so the play button remains blocked through the delay and
        // the loading.
        StartRoutine(DelayedLoadCombat(kLoadCombatDelay));
        return;
    }
    if (UILobby) {
        UILobby->Show();
        if (UILobby->LobbyCamera) {
            UILobby->LobbyCamera->ShowForMenu();
        }
    }
    // Allows a new search after a failed one.
    bMatchSearching = false;
}

engine::Routine LobbyGameMode::DelayedLoadCombat(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    LoadCombat();
}

// Covers the screen first and changes scene from the cover's callback, so the switch is not
// visible. Without a cover the same step runs at once.
void LobbyGameMode::LoadCombat() {
    if (bLoadingCombat) {
        return;
    }
    bLoadingCombat = true;
    auto self = SelfRef<LobbyGameMode>();
    auto go = [self] {
        // The lobby may be gone by the time the cover calls back; then nothing is loaded.
        if (!self) {
            return;
        }
        if (OrbGameInstance::Exist()) {
            OrbGameInstance::I()->LoadCombat();
        }
        self->bMatchSearching = false;
        self->bLoadingCombat = false;
    };
    if (Loader) {
        Loader->Show(go);
    } else {
        go();
    }
}

void LobbyGameMode::SendUnitUpgradEvent(const Lumo::Item* UpgradedUnit) {
    if (UpgradedUnit) {
        EventOnUnitUpgrade.Invoke(*UpgradedUnit);
    }
}

void LobbyGameMode::Rotate(float Degree) {
    if (!DragRotation || !DragRotation->HeroVisual) {
        return;
    }
    engine::Transform& t = DragRotation->HeroVisual->transform();
    // Only the angle around y is compared, and a model already facing that way starts no tween.
    if (engine::math::Approximately(Degree, t.LocalEulerAngles().y)) {
        return;
    }
    // Without a runner nothing would advance the tween, so the angle is set directly.
    if (!Lumo::HasTweenRunner(engine())) {
        t.SetLocalEulerAngles({0, Degree, 0});
        return;
    }
    // Ends an earlier turn first, or two tweens would pull the same model towards different
    // angles.
    engine::tween::Kill(t);
    engine::tween::RotateLocal(t, {0, Degree, 0}, kRotateSeconds);
}

void LobbyGameMode::PlayUpgradeVFX() {
    if (!UpgradeVFX) {
        return;
    }
    // Switched off and on again so that an effect still active from the last upgrade starts over.
    if (UpgradeVFX->ActiveSelf()) {
        UpgradeVFX->SetActive(false);
    }
    UpgradeVFX->transform().SetPosition(transform().Position() + UpgradeVFXOffset);
    UpgradeVFX->SetActive(true);
}

void LobbyGameMode::OnAdsFreeClick() {
    if (!OrbGameInstance::Exist()) {
        return;
    }
    // The listener is in place before the purchase starts, so a store that answers immediately is
    // still heard.
    purchaseResult_ = OrbGameInstance::I()->OnPurchaseResultEvent.Add(
        [this](bool bSuccess, const std::string& OfferId) { OnPurchaseResult(bSuccess, OfferId); });
    engine::Platform::Get().store->Purchase(OrbGameInstance::AdsFreeOfferId, {});
}

void LobbyGameMode::OnPurchaseResult(bool bSuccess, const std::string& OfferId) {
    // Results for other offers are ignored and leave the listener connected; it is dropped once
    // this offer's result arrives, whether bought or not.
    if (!OrbGameInstance::IsAdsFreeOffer(OfferId)) {
        return;
    }
    purchaseResult_.Disconnect();
    if (bSuccess && UILobby) {
        UILobby->HideAdsFreeIcon();
    }
}

} // namespace Orb
