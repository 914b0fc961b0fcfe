#pragma once
// Alpha fades of widgets on the engine's tween runner. Without a runner (a bare engine in a tool or a
// test) the end value is set at once, so a screen never stays half faded.

namespace engine {
class CanvasGroup;
class Image;
class Engine;
} // namespace engine

namespace Lumo {

bool HasTweenRunner(engine::Engine& engine);
// Stops the running fade of the widget and fades its alpha to `to` in `seconds` of game time.
void FadeAlpha(engine::CanvasGroup& group, float to, float seconds);
void FadeAlpha(engine::Image& image, float to, float seconds);
// Stops a running fade and sets the alpha now.
void SetAlpha(engine::CanvasGroup& group, float alpha);
void SetAlpha(engine::Image& image, float alpha);

} // namespace Lumo
