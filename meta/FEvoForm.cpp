#include "meta/FEvoForm.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"

namespace EVO {} // namespace EVO
