#pragma once
// A small headless world for the user profile tests: the bare test engine with a configuration
// registry of test content and the game instance object carrying the user. Restart() builds a new
// engine on the same folder, as a player coming back would.

#include "core/Configs.h"
#include "core/ShopSettingsSO.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "items/User.h"
#include "meta/LeaguesConfigSO.h"
#include "meta/LootBoxController.h"
#include "tests/support/TestEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace Orb::test {

class PlayerWorld : public TestEngine {
public:
    PlayerWorld() : TestEngine("orb-player") {}

    // What the registry answers; applied when the registry is made.
    std::vector<Lumo::Item> InitialInventory = {{"Resource", "SOFT", 100}, {"Resource", "HARD", 10}};
    std::shared_ptr<LeaguesConfigSO> Leagues;
    std::shared_ptr<ShopSettingsSO> Shop;

    Configs* Registry = nullptr;
    OrbGameInstance* Game = nullptr;
    User* Usr = nullptr;

    engine::PrefsStore& Prefs() { return Eng->prefs(); }

    // The registry and the game instance object with its user; the user has not begun play.
    void Build() {
        Registry = Eng->CreateObject("Configs")->AddComponent<Configs>();
        Registry->InitialInventory = InitialInventory;
        Registry->Leagues = Leagues;
        Registry->ShopSettings = Shop;
        // The services first: the instance finds them on its object when it wakes.
        engine::GameObject* GO = Eng->CreateObject("GameInstance");
        GO->AddComponent<Lumo::LootBoxController>();
        Usr = GO->AddComponent<User>();
        Game = GO->AddComponent<OrbGameInstance>();
    }
    void Begin() {
        if (!Usr) {
            Build();
        }
        Usr->BeginPlay();
    }
    void Restart() {
        Registry = nullptr;
        Game = nullptr;
        Usr = nullptr;
        TestEngine::Restart();
    }

    static std::shared_ptr<ProgressConfigSO> League(const std::string& Key, std::vector<int> Required) {
        auto L = std::make_shared<ProgressConfigSO>();
        L->Key = Key;
        L->ProgressItem = Lumo::Item("Resource", "RATING");
        for (const int R : Required) {
            L->Levels.push_back(ProgressLevel{R, std::nullopt});
        }
        return L;
    }
};

} // namespace Orb::test
