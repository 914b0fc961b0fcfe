#pragma once
// The content check of the language tables: each table under locale/ reads, and has a text for every
// key the game uses: the keys the code forms (LocaleKeys), the keys formed from content lists, and
// every "SID_" value in the content files.

namespace Orb {

class ContentCheck;

void CheckLocaleContent(ContentCheck& Check);

} // namespace Orb
