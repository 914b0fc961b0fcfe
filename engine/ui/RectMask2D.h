#pragma once
// Clips the drawing and the pointer hits of its subtree to its own rect (scroll views, bars).

#include "engine/object/Component.h"

namespace engine {

class RectMask2D : public Component {};

} // namespace engine
