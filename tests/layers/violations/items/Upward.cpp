// A fixture for the layer check: a lower folder reaching up to a screen.
#include "ui/ScorePanel.h"
