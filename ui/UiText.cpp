/*
 * Looks a key up in Locale, taking an empty or echoed result as missing.
 */
#include "ui/UiText.h"

#include "services/Locale.h"

namespace Lumo {

std::string LocalizedOr(std::string_view sid, std::string_view english) {
    std::string text = Locale::GetText(sid);
    return text.empty() || text == sid ? std::string(english) : text;
}

} // namespace Lumo
