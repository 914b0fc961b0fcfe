#pragma once
// Builds the battle screen (HUD) in the arena scene, laid out for a portrait phone: a 1080x1920
// reference with 40 px safe margins, readable at 540x960. Anchors are fractions of the screen with
// (0, 0) at the bottom left. The controllers made later find the joystick, the fire button and the
// auto-fire switch in the scene, so call this before the fighters are made.

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace Orb {

class CombatUI;

namespace CombatHud {
inline constexpr int CanvasSortingOrder = 10;
inline constexpr float SafeMargin = 40;
// Top row: the elapsed time in the centre, the menu button at the right margin. The rows' widgets
// are centred on their row's height, as the counters and the emoji button beside them are.
inline constexpr engine::Vec2 TimerAnchor{0.5f, 0.955f};
inline constexpr engine::Vec2 MenuButtonAnchor{1.f, 0.955f};
inline constexpr engine::Vec2 MenuButtonSize{84, 84};
// Second row: the danger-zone warning in the centre.
inline constexpr engine::Vec2 DangerZoneAnchor{0.5f, 0.905f};
inline constexpr engine::Vec2 DangerZoneSize{620, 76};
inline constexpr engine::Vec2 JoystickAnchor{0.22f, 0.14f};
inline constexpr engine::Vec2 JoystickSize{360, 360};
inline constexpr engine::Vec2 FireButtonAnchor{0.82f, 0.12f};
inline constexpr engine::Vec2 FireButtonSize{240, 240};
inline constexpr engine::Vec2 AutoFireAnchor{0.86f, 0.25f};
inline constexpr engine::Vec2 AutoFireSize{132, 132};
} // namespace CombatHud

// The battle screen on a canvas of its own, with the settings panel and the between-scenes cover
// (shown: the battle starts covered and the mode uncovers it once the fighters are placed).
CombatUI* BuildCombatUI(engine::Engine& Engine);

} // namespace Orb
