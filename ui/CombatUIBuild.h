#pragma once
// Builds the battle screen (HUD) in the arena scene, laid out for a portrait phone: a 1080x1920
// reference with 40 px safe margins, readable at 540x960. Anchors are fractions of the screen with
// (0, 0) at the bottom left. The controllers made later find the joystick, the fire button and the
// auto-fire switch in the scene, so call this before the fighters are made.

#include "engine/core/Math.h"
#include "ui/ScreenLayout.h"

namespace engine {
class Engine;
}

namespace Orb {

class CombatUI;

namespace CombatHud {
inline constexpr int CanvasSortingOrder = 10;
// The HUD's layout file, for the content check.
ScreenLayout::Entry LayoutFile();
} // namespace CombatHud

// The battle screen on a canvas of its own, with the settings panel and the between-scenes cover
// (shown: the battle starts covered and the mode uncovers it once the fighters are placed).
CombatUI* BuildCombatUI(engine::Engine& Engine);

} // namespace Orb
