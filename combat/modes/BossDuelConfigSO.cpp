#include "combat/modes/BossDuelConfigSO.h"

#include "items/JsonFields.h"

namespace Orb {} // namespace Orb
