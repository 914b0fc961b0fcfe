#pragma once
// A small headless world for the user profile tests: an engine on a temporary data folder with a
// manual clock, a configuration registry with test content, and the game instance object carrying
// the user. Restart() builds a new engine on the same folder, as a player coming back would.

#include "core/Configs.h"
#include "core/OrbGameInstance.h"
#include "core/ShopSettingsSO.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "items/User.h"
#include "meta/LeaguesConfigSO.h"
#include "meta/LootBoxController.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Orb::test {

class PlayerWorld {
public:
    PlayerWorld() : Dir(MakeDir()) { Start(); }
    ~PlayerWorld() {
        Eng.reset();
        std::error_code Ec;
        std::filesystem::remove_all(Dir, Ec);
    }
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    // What the registry answers; applied when the registry is made.
    std::vector<Lumo::Item> InitialInventory = {{"Resource", "SOFT", 100}, {"Resource", "HARD", 10}};
    std::shared_ptr<LeaguesConfigSO> Leagues;
    std::shared_ptr<ShopSettingsSO> Shop;

    std::filesystem::path Dir;
    std::shared_ptr<engine::ManualClock> Clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> Eng;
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
        Eng.reset();
        Registry = nullptr;
        Game = nullptr;
        Usr = nullptr;
        Start();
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

private:
    void Start() {
        engine::EngineConfig Config;
        Config.dataDir = Dir;
        Config.seed = 1;
        Config.clock = Clock;
        Eng = std::make_unique<engine::Engine>(Config);
    }

    static std::filesystem::path MakeDir() {
        static std::atomic<int> Counter{0};
        for (;;) {
            auto D = std::filesystem::temp_directory_path() /
                     ("orb-player-" + std::to_string(::getpid()) + "-" + std::to_string(Counter++));
            std::error_code Ec;
            if (std::filesystem::create_directory(D, Ec)) {
                return D;
            }
        }
    }
};

} // namespace Orb::test
