#pragma once
// Localizes a static label: at start it takes the label's text as its key and shows that key's text,
// and shows the new language's text after a language change. A label started before the locale is
// ready keeps its key text.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace Lumo {

class Locale;

class LocaleText : public engine::Component {
public:
    std::string Sid;
    engine::Ref<engine::Text> Label; // the label on this object when unset
    bool IsInitialised = false;
    bool IsCheckForNewline = true; // "\N" becomes a line break

    // Repeats the lookup of Sid in Loc.
    void UpdateText(const Locale& Loc);
    // Adds a LocaleText to the label's object; the label's text is its key, localized at once when
    // the locale is ready.
    static LocaleText* Attach(engine::Text* Label);

    // Shows NewText for the key Sid (already localized by the caller) and keeps Sid for language changes.
    void SetText(std::string_view NewText, std::string_view NewSid);

protected:
    void Start() override;

private:
    engine::Connection languageChanged_;
    engine::Connection ready_;
    void Localize();
    void Show(std::string_view Text);
    void Listen();
};

} // namespace Lumo
