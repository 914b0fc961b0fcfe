#pragma once
// A fixture for the layer check: each include here crosses a layer.
#include "core/AManager.h"
#include <SDL2/SDL.h>
