#pragma once
// Routes the frame's pointer events to widgets (in the input phase, before Update). Hits are tested in
// draw order, top-most first: later siblings over earlier ones, higher canvas layers over lower.
// Inactive objects, disabled components, groups that do not block raycasts and clipped areas are
// passed over; a non-interactable widget still swallows the hit. A Button clicks on pointer up over
// the same handler the pointer went down on.

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

class Button;
class GameObject;
class PointerHandler;

class UISystem : public EngineSystem {
public:
    void OnInput(Engine& engine) override;
    void OnSceneUnload(Engine& engine) override;

    // The top-most catching object under a screen point, or null.
    static GameObject* Raycast(Engine& engine, Vec2 screen);
    // The handler that would take a press at the point (null when none, or it does not accept it).
    static PointerHandler* HandlerAt(Engine& engine, Vec2 screen);

    // The button the back key presses now: the top-most one that answers back, is interactable and
    // would take a tap at its centre (nothing covers it). Null when none.
    static Button* BackButtonOnTop(Engine& engine);

    // Did the pointer go down over a widget this frame (so the game should not treat it as a world tap)?
    bool PointerDownOverUI() const { return downOverUI_; }
    // Is a held pointer currently captured by a widget?
    bool PointerCaptured() const;

    // Screen pixels the pointer must travel before a drag begins.
    float dragThreshold = 10;

private:
    struct Pointer {
        Ref<PointerHandler> pressed;
        Ref<PointerHandler> dragCandidate;
        Ref<PointerHandler> dragging;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool held = false;
        bool clickEligible = false;
    };

    void Down(Engine& engine, Pointer& s, Vec2 p, int32_t id);
    void Move(Pointer& s, Vec2 p, int32_t id);
    void Up(Engine& engine, Pointer& s, Vec2 p, int32_t id);

    std::map<int32_t, Pointer> pointers_; // by pointer id; fingers that went up are dropped
    bool downOverUI_ = false;
};

} // namespace engine
