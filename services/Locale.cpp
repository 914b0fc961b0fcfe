#include "services/Locale.h"

namespace Lumo {

namespace {
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}
} // namespace

void Locale::Init() {
    // Filled before the event, so handlers already get this instance from I().
    Slot() = SelfRef<Locale>();
    OnInitDone.Invoke(false);
}

std::string Locale::Get(std::string_view sid) const {
    if (sid.empty()) {
        return std::string(sid);
    }
    return std::string(Trim(sid));
}

std::string Locale::GetText(std::string_view sid) {
    if (Locale* l = I()) {
        return l->Get(sid);
    }
    return std::string(sid);
}

Locale* Locale::I() {
    return Slot().Get();
}

void Locale::OnDestroy() {
    // Another instance's destruction must not clear the slot.
    if (Slot().Get() == this) {
        Slot().Reset();
    }
}

} // namespace Lumo
