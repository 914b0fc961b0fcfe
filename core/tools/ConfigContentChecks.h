#pragma once
// The content checks of the registry and its assets, run by CheckContent in the order of the list in
// ContentCheck.cpp. The combat and meta ones turn the feature validators' lines into problem lines.

namespace Orb {

class ContentCheck;

// Every file of configs/ is valid JSON.
void CheckJsonFiles(ContentCheck& Check);
// Every file of scenes/ is readable and is the settings record of a scene the game builds.
void CheckSceneFiles(ContentCheck& Check);
// Configs.json: the initial inventory holds real items, a text colour per rarity; level-up skills
// exist; shop offers grant and cost real items.
void CheckRegistryFile(ContentCheck& Check);
// Effects, skills -> effects, guns -> projectiles, projectiles.
void CheckCombatCatalogues(ContentCheck& Check);
// The quick match, arcade and boss duel configs and every settings asset they name.
void CheckCombatModes(ContentCheck& Check);
// Loot boxes, their gacha tables, the daily deals and the sales.
void CheckMetaRewards(ContentCheck& Check);

} // namespace Orb
