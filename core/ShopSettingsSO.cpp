#include "core/ShopSettingsSO.h"

#include "core/ConfigJson.h"
#include "items/JsonFields.h"

namespace Orb {} // namespace Orb
