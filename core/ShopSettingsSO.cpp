#include "core/ShopSettingsSO.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"

namespace Orb {} // namespace Orb
