#pragma once
// A small evolution grid with a user's items, for the rules' tests. Branches 0 and 1 have chains of
// three rows; branch 2 has only a base form.

#include "items/FUser.h"
#include "items/ItemStore.h"
#include "meta/Evolution.h"

#include <memory>
#include <string>
#include <vector>

namespace evotest {

inline EVO::FEvoForm Form(std::string UID, int Branch, int Lvl, std::string Next, int HP = 0, int DMG = 0,
                          Orb::ERarity Rarity = Orb::ERarity::COMMON) {
    EVO::FEvoForm F;
    F.Unit.UID = std::move(UID);
    F.Unit.Rarity = Rarity;
    if (HP) {
        F.Unit.Stats.emplace_back("Stat", "HP", HP);
    }
    if (DMG) {
        F.Unit.Stats.emplace_back("Stat", "DMG", DMG);
    }
    F.EvoBranch = Branch;
    F.Lvl = Lvl;
    F.Next = std::move(Next);
    return F;
}

inline std::shared_ptr<EVO::EvoFormsSO> SmallGrid() {
    auto Forms = std::make_shared<EVO::EvoFormsSO>();
    Forms->AllForms = {
        Form("WOLF_1", 0, 0, "WOLF_2", 100, 10), Form("WOLF_2", 0, 1, "WOLF_3"), Form("WOLF_3", 0, 2, ""),
        Form("BEAR_1", 1, 0, "BEAR_2", 140, 8),  Form("BEAR_2", 1, 1, "BEAR_3"), Form("BEAR_3", 1, 4, ""),
        Form("SNAKE_1", 2, 0, "", 80, 14),
    };
    Forms->OnEnable();
    return Forms;
}

// The rules' view of a game with a registry and a user, recording what an upgrade calls.
struct TestWorld {
    std::shared_ptr<EVO::EvoFormsSO> Forms = SmallGrid();
    std::shared_ptr<EVO::EvoFormUpgradeConfigSO> Upgrade = std::make_shared<EVO::EvoFormUpgradeConfigSO>();
    Orb::FUser User;
    Lumo::ItemStore Items;
    int Saves = 0;
    std::vector<Lumo::Item> Upgraded;

    EVO::EvoWorld World() {
        EVO::EvoWorld W;
        W.bRegistry = true;
        W.Forms = Forms;
        W.Upgrade = Upgrade;
        W.bGameInstance = true;
        W.UserData = &User;
        W.UserItems = &Items;
        W.SaveGame = [this] { ++Saves; };
        W.OnUnitUpgraded = [this](const Lumo::Item& I) { Upgraded.push_back(I); };
        return W;
    }
    void Own(const std::string& UID, int Cards, int Level) {
        Items.Add(Lumo::Item("EvoForm", UID, Cards, Level), true);
    }
    const EVO::FEvoForm* Get(const std::string& UID) const { return Forms->Get(UID); }
};

} // namespace evotest
