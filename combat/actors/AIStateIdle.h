#pragma once
// Stands by: the agent keeps whatever destination it had.

#include "combat/actors/AIStateBase.h"

namespace Orb {

class AIStateIdle : public AIStateBase {};

} // namespace Orb
