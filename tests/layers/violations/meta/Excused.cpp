// A fixture for the layer check: an upward include that the exception list names.
#include "combat/Gun.h"
