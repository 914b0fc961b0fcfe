#pragma once
// The preferences store as one JSON object {key: value as stored}, keys in order. Decoded, each entry
// is {"value": as stored, "holds": what the saved-keys table says it is, "owner": who writes it} and a
// scrambled record adds "record": its JSON, unscrambled; keys no one writes say so.

#include "engine/prefs/PrefsStore.h"

#include <string>

namespace app {

std::string PrefsToJson(const engine::PrefsStore& prefs, bool decoded = false);

} // namespace app
