#pragma once
// Player-visible texts: the localized text of a key, or the given English one while the language
// tables do not have the key yet (a raw "SID_..." is never shown).

#include <string>
#include <string_view>

namespace Lumo {

std::string LocalizedOr(std::string_view sid, std::string_view english);
// Upper case for the languages the game ships: Latin and Cyrillic letters; everything else as it is.
std::string UpperCase(std::string_view text);

} // namespace Lumo
