#pragma once
// The preferences store as one JSON object {key: value as stored}, keys in order.

#include "engine/prefs/PrefsStore.h"

#include <string>

namespace app {

std::string PrefsToJson(const engine::PrefsStore& prefs);

} // namespace app
