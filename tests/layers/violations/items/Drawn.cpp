// A fixture for the layer check: the game reaching for SDL.
#include <SDL.h>
