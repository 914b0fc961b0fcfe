#pragma once
// The systems a frame runs, listed once, in the order the frame calls them. The app, the headless
// battle, the benches and the test fixture all add them with this one call, right after making the
// engine and before anything is loaded; no system adds itself later.
//
//   engine::Engine eng(config);
//   engine::AddFrameSystems(eng);
//
// RenderWorld is made by the engine's constructor, before any object, and runs first at the frame's
// end (the draw lists). Then:
//   UISystem     OnInput       pointer events to the widgets under them
//   Physics2D    OnFixedStep   bodies and contacts; triggers are dispatched after the step
//   NavMesh      OnNavigation  the crowd of agents on the arena's mesh
//   TweenRunner  OnTweens      the running tweens
//   AssetLoader  OnFrameEnd    loads that finished this frame
// A front end adds its own after these (the windowed app's HTTP and notification pumps).

namespace engine {

class Engine;

// Adds each system of the list the engine does not have yet, in the list's order; returns eng.
Engine& AddFrameSystems(Engine& eng);

} // namespace engine
