// A fixture for the layer check: the composition may reach every folder below it.
#include "core/Persistence.h"
#include "ui/ScorePanel.h"
