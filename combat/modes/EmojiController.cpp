#include "combat/modes/EmojiController.h"

namespace Orb {

// Placeholder until the emoji reactions land: requests are dropped.
void EmojiController::Show(EEmojiType /*Type*/, engine::Transform* /*Parent*/) {}

} // namespace Orb
