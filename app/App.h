#pragma once
// One run of orb after its command line was parsed: builds the engine and the front end, hands over to
// the game and runs the frame loop. Returns the process exit code.

#include "app/CommandLine.h"

namespace app {

int RunApp(const Options& options);

} // namespace app
