/*
 * Picks the text to show for a key and raises letters to upper case directly on UTF-8 bytes,
 * without using the system locale.
 */
#include "ui/UiText.h"

#include "services/Locale.h"

namespace Lumo {

std::string LocalizedOr(std::string_view sid, std::string_view english) {
    std::string text = Locale::GetText(sid);
    return text.empty() || text == sid ? std::string(english) : text;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(out[i]);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<unsigned char>(c - 'a' + 'A');
            continue;
        }
        if (i + 1 >= out.size() || (c != 0xD0 && c != 0xD1)) {
            continue;
        }
        auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
        if (c == 0xD0 && next >= 0xB0 && next <= 0xBF) { // а..п
            next = static_cast<unsigned char>(next - 0x20);
        } else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) { // р..я
            // The capitals of this range lie under the other lead byte, so both bytes change: D1
            // 80 becomes D0 A0. The length stays the same.
            c = 0xD0;
            next = static_cast<unsigned char>(next + 0x20);
        } else if (c == 0xD1 && next >= 0x90 && next <= 0x9F) { // ѐ..џ (ё among them)
            c = 0xD0;
            next = static_cast<unsigned char>(next - 0x10);
        }
        // Steps over the second byte, which belongs to the pair just handled.
        ++i;
    }
    return out;
}

} // namespace Lumo
