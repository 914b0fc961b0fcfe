#include "combat/modes/BossDuelConfigSO.h"

#include "core/JsonFields.h"

namespace Orb {} // namespace Orb
