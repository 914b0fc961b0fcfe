#include "meta/FEvoForm.h"

#include "core/ConfigJson.h"
#include "items/JsonFields.h"

namespace EVO {} // namespace EVO
