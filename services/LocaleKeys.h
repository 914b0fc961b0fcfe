#pragma once
// The text keys the game forms, so the content check can tell a table that lacks one. A screen that
// starts using a new key lists it here (direct keys) or names the content list its keys come from.

#include <string>
#include <vector>

namespace Lumo {

// Keys the code uses as they stand ("SID_PLAY", "SID_TIME_FORMAT", ...), the streaks' "SID_KILL_STREAK_"
// 2 to 5 and the game modes' "SID_" + mode name included.
const std::vector<std::string>& LocaleCodeKeys();

// A key family formed from content: Prefix + the string at UidPath ("/"-separated fields) of every
// entry of the list Field in the configs/ file File ("SID_SKILL_" + every skill of AllSkills.json).
struct LocaleKeySource {
    const char* File;
    const char* Field;
    const char* UidPath;
    const char* Prefix;
};
const std::vector<LocaleKeySource>& LocaleContentKeySources();

} // namespace Lumo
