#pragma once
// Alpha fades of widgets on the engine's tween runner. Without a runner (a bare engine in a tool or a
// test) the end value is set at once, so a screen never stays half faded.

#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Engine;
} // namespace engine

namespace Lumo {

bool HasTweenRunner(engine::Engine& engine);
// Stops the running fade of the widget and fades its alpha to `to` in `seconds` of game time (or of
// unscaled time, for dialogs that must animate while the game is paused). The tween is returned for
// completion callbacks; it is empty when the end value was set at once.
engine::Tween FadeAlpha(engine::CanvasGroup& group, float to, float seconds, bool unscaled = false);
engine::Tween FadeAlpha(engine::Image& image, float to, float seconds, bool unscaled = false);
// Stops a running fade and sets the alpha now.
void SetAlpha(engine::CanvasGroup& group, float alpha);
void SetAlpha(engine::Image& image, float alpha);

} // namespace Lumo
