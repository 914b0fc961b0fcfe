#pragma once
// `--check-content` for arenas: every arena the combat settings name has a readable file in
// content/scenes/ whose fields are known, whose layout is sound (CheckArenaLayout), whose pictures
// exist (when the folder has art) and whose safe-area effect is in the effects catalogue; an arena file no
// setting names is reported too.

#include <string>

namespace Orb {

class ContentCheck;

// Arena files are named "Arena_<Place>".
bool IsArenaFileName(const std::string& Scene);

void CheckArenaFiles(ContentCheck& Check);

} // namespace Orb
