#pragma once
// The content check of the sounds: every recipe under sounds/ renders, every scene list names clips
// that exist, and every sound UID the game asks for is played by a clip of the scenes that ask.

namespace Orb {

class ContentCheck;

void CheckSoundContent(ContentCheck& Check);

} // namespace Orb
