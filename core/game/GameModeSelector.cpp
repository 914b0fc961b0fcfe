/*
 * Turns the selected combat mode into a prefab address, loads that prefab and instantiates it in
 * the arena. The work runs as a routine from Start, since both the configs and the template may
 * take several frames to arrive. If no object results, the player is sent back to the lobby.
 */
#include "core/game/GameModeSelector.h"

#include "combat/modes/CombatGameMode.h"
#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"

namespace Orb {

// SubMode counts only for ARCADE: with BOSS it gives BP_ArcadeBoss, otherwise BP_Arcade. TBA
// leaves the switch and gets BP_Combat with bDefault set.
std::string GameModeSelector::TemplateBaseName(ECombatMode Mode, ECombatSubMode SubMode, bool& bDefault) {
    bDefault = false;
    switch (Mode) {
    case ECombatMode::QUICK_MATCH:
        return "BP_QuickMatch";
    case ECombatMode::ARCADE:
        return SubMode == ECombatSubMode::BOSS ? "BP_ArcadeBoss" : "BP_Arcade";
    case ECombatMode::BOSS_DUEL:
        return "BP_BossDuel";
    case ECombatMode::TBA:
        break;
    }
    bDefault = true;
    return "BP_Combat";
}

// BP_Arcade becomes Assets/Orb/Prefabs/Combat/GameModes/BP_Arcade.prefab.
std::string GameModeSelector::TemplateAddress(const std::string& BaseName) {
    return std::string(GameModesFolder) + BaseName + TemplateExtension;
}

void GameModeSelector::Start() {
    StartRoutine(SelectRoutine());
}

engine::Routine GameModeSelector::SelectRoutine() {
    if (!Configs::Exist()) {
        co_await Configs::Load();
    }
    // Checked after the config wait, so a mode object that appeared meanwhile is not doubled.
    if (CombatGameMode::Exist()) {
        co_return;
    }
    bool bDefault = false;
    const std::string baseName = TemplateBaseName(OrbGameInstance::GetSelectedGameMode(),
                                                  OrbGameInstance::GetCombatSubMode(), bDefault);
    if (bDefault) {
        engine::Log::Error("Default GAME MODE OBJECT in use!", gameObject().Name());
    }
    // Stays false for a missing loader, an empty load result or a failed instantiation, so one
    // fallback below handles all three.
    bool bLoaded = false;
    if (engine::AssetLoader* loader = engine().GetSystem<engine::AssetLoader>()) {
        auto handle = loader->LoadAsync<engine::ObjectTemplate>(TemplateAddress(baseName));
        while (!handle.IsDone()) {
            co_await engine::NextFrame();
        }
        if (const engine::ObjectTemplate* modeTemplate = handle.Result()) {
            // Instantiated while the handle is still held; the template must not be used after the
            // release below.
            bLoaded = modeTemplate->Instantiate(engine()) != nullptr;
        }
        // Looked up again: the wait spans frames.
        if (engine::AssetLoader* again = engine().GetSystem<engine::AssetLoader>()) {
            again->Release(handle);
        }
    }
    if (!bLoaded) {
        engine::Log::Error("Unable to load Game Mode: " + baseName, gameObject().Name());
        if (OrbGameInstance::Exist()) {
            OrbGameInstance::I()->LoadLobby();
        }
    }
}

} // namespace Orb
