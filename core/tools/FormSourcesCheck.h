#pragma once
// Every form of the evolution grid must be one a player who never pays can come to own: the starting
// inventory, a battle's reward, a box that battles, a road or a supply slot give (what its gacha
// draws, a multi box's draws included), a task or the task road, a daily deal. A form none of them
// grants can only be looked at; `orb --check-content` reports it.

#include "items/Item.h"

#include <set>
#include <string>
#include <vector>

namespace Orb {

class ContentCheck;
class GachaConfigSO;
class LootBoxConfigSO;

// What the free sources give, boxes opened all the way down to the forms they may draw.
struct FreeGrants {
    std::set<std::string> Forms;
    std::set<std::string> Boxes;  // loot box UIDs
    std::set<std::string> Tables; // gacha UIDs already opened

    // A form, a box (and whatever it draws), or nothing for other items.
    void Add(const Lumo::Item& Granted, const LootBoxConfigSO* Boxes, const GachaConfigSO* Gacha);
    // Every item of a gacha box or multi box by its gacha UID.
    void AddGachaBox(const std::string& GachaUID, const LootBoxConfigSO* Boxes, const GachaConfigSO* Gacha);
};

void CheckFormSources(ContentCheck& Check);

} // namespace Orb
