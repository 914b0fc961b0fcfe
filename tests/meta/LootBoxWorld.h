#pragma once
// A small headless world for the loot box tests: the bare test engine, a registry with a loot box
// configuration of short timers and simple gacha tables, and the game instance object carrying the
// user and the box controller. Restart() comes back on the same data folder and clock.

#include "core/Configs.h"
#include "core/ShopSettingsSO.h"
#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/GachaConfigSO.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/LootBoxController.h"
#include "services/RewardedAd.h"
#include "tests/support/TestEngine.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Orb::test {

inline Lumo::FLootBox ConfiguredBox(std::string UID, std::string Gacha, int Seconds, int Reward = 1) {
    Lumo::FLootBox B;
    B.UID = std::move(UID);
    B.GACHAuid = std::move(Gacha);
    B.OpenConditions = Lumo::Item("Timer", "OpenTime", 0, Seconds);
    B.RewardAmount = Reward;
    return B;
}

inline Lumo::GachaItem Entry(const char* UID, int Min, int Max, int Weight, const char* Type = "Resource") {
    return Lumo::GachaItem(Lumo::Item(Type, UID, Min, Max), Weight);
}

// Slots: SUPPLY_1 (600 s), then three empty ones; one ordinary box may open at a time.
inline std::shared_ptr<LootBoxConfigSO> TestBoxConfig(int Slots = 4) {
    auto Gacha = std::make_shared<GachaConfigSO>();
    Gacha->Boxes = {{"SUPPLY", {Entry("SOFT", 5, 5, 1)}},
                    {"COMMON", {Entry("SOFT", 10, 20, 3), Entry("HARD", 1, 1, 1)}},
                    {"RARE", {Entry("HARD", 7, 7, 1)}}};
    Gacha->OnEnable();
    auto Config = std::make_shared<LootBoxConfigSO>();
    Config->LootBoxes = {ConfiguredBox("SUPPLY_1", "SUPPLY", 600, 2),
                         ConfiguredBox("CommonBox", "COMMON", 3600, 3),
                         ConfiguredBox("RareBox", "RARE", 7200), ConfiguredBox("BrokenBox", "NOPE", 60)};
    Config->StoreSettings.Slots.push_back(Config->LootBoxes[0]);
    for (int i = 1; i < Slots; ++i) {
        Config->StoreSettings.Slots.emplace_back(std::nullopt);
    }
    Config->StoreSettings.SimultaneousOpeningBoxesCount = 1;
    Config->GACHAData = ConfigRef<GachaConfigSO>(Gacha);
    return Config;
}

// Answers each Show with the next queued outcome (FAILED when none is queued).
class FakeRewardedAd final : public IRewardedAd {
public:
    bool bLoaded = true;
    std::deque<ERewardedAdResult> Outcomes;
    std::vector<std::string> Shown;

    bool IsLoaded() const override { return bLoaded; }
    void Show(const std::string& Placement, Callback Done) override {
        Shown.push_back(Placement);
        ERewardedAdResult R = ERewardedAdResult::FAILED;
        if (!Outcomes.empty()) {
            R = Outcomes.front();
            Outcomes.pop_front();
        }
        Done(R);
    }
};

class LootBoxWorld : public TestEngine {
public:
    LootBoxWorld() : TestEngine("orb-boxes") {}

    std::shared_ptr<LootBoxConfigSO> BoxConfig = TestBoxConfig();
    std::vector<Lumo::Item> InitialInventory = {{"Resource", "SOFT", 100}, {"Resource", "HARD", 50}};

    // The shop the registry answers with (none: an empty one).
    std::shared_ptr<ShopSettingsSO> Shop;
    Configs* Registry = nullptr;
    OrbGameInstance* Game = nullptr;
    User* Usr = nullptr;
    Lumo::LootBoxController* Boxes = nullptr;

    // The registry and the game instance, started up as the loading scene does.
    void Begin() {
        Registry = Eng->CreateObject("Configs")->AddComponent<Configs>();
        Registry->InitialInventory = InitialInventory;
        Registry->LootBoxes = BoxConfig;
        Registry->ShopSettings = Shop ? Shop : std::make_shared<ShopSettingsSO>(); // 2 seconds per HARD
        engine::GameObject* GO = Eng->CreateObject("GameInstance");
        Boxes = GO->AddComponent<Lumo::LootBoxController>();
        Usr = GO->AddComponent<User>();
        Game = GO->AddComponent<OrbGameInstance>();
        Game->StartUp();
        Boxes->ToggleTickCoroutine(true); // as the lobby does
    }
    // Ends the run (saving first, as a quit does); Restart() then comes back.
    void Quit(bool bSaveFirst = true) {
        if (Eng && bSaveFirst) {
            OrbGameInstance::Save();
        }
        Registry = nullptr;
        Game = nullptr;
        Usr = nullptr;
        Boxes = nullptr;
        Eng.reset();
    }
    void Restart(bool bSaveFirst = true) {
        Quit(bSaveFirst);
        TestEngine::Restart();
        Begin();
    }
    // Seconds of wall clock and of frames (the tick runs once a second).
    void Wait(double Seconds) {
        Clock->Advance(engine::TimeSpan::FromSeconds(Seconds));
        Eng->Run(6, 0.25f);
    }
    int Amount(const char* UID) const {
        const Lumo::Item* I = Usr->Inv->GetUserItem("Resource", UID);
        return I ? I->Amount : 0;
    }
    Lumo::FLootBox::EState State(int Slot) const {
        const Lumo::FLootBox* B = Boxes->GetMyBox(Slot);
        return B ? B->State : Lumo::FLootBox::EState::NONE;
    }
    int Elapsed(int Slot) const {
        const Lumo::FLootBox* B = Boxes->GetMyBox(Slot);
        return B ? B->OpenConditions.Amount : -1;
    }
};

} // namespace Orb::test
