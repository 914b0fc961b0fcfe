/*
 * Turns a label's own text into a lookup key once, then redraws the label from that key. Attach
 * and Start both lead to Localize, which does its work at the first call that finds the locale and
 * a label; SetText is the other way in, with text and key supplied. Both ways end in Listen, so a
 * language change repeats the lookup.
 */
#include "services/LocaleText.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "services/Locale.h"

namespace Lumo {

LocaleText* LocaleText::Attach(engine::Text* Label) {
    if (!Label) {
        return nullptr;
    }
    auto* Loc = Label->gameObject().AddComponent<LocaleText>();
    Loc->Label = engine::MakeRef(Label);
    // Shown localized from the first frame it is drawn, not only from its Start.
    Loc->Localize();
    return Loc;
}

void LocaleText::Start() {
    if (!Locale::I()) {
        // Shows the key until the locale is ready, then localizes itself.
        ready_ = Locale::WhenReady([this] { Localize(); });
        return;
    }
    Localize();
}

void LocaleText::Localize() {
    Locale* Loc = Locale::I();
    if (IsInitialised || !Loc) {
        return;
    }
    if (!Label) {
        Label = engine::MakeRef(gameObject().GetComponent<engine::Text>());
    }
    if (!Label) {
        return;
    }
    // The key must be read before UpdateText overwrites the label; IsInitialised then keeps a
    // later call from taking the translated text as a key.
    Sid = Label->text;
    IsInitialised = true;
    UpdateText(*Loc);
    Listen();
}

void LocaleText::UpdateText(const Locale& Loc) {
    Show(Loc.Get(Sid));
}

void LocaleText::SetText(std::string_view NewText, std::string_view NewSid) {
    Sid = std::string(NewSid);
    // Marks the key as settled, so a Start that runs later does not replace Sid with the text
    // shown here.
    IsInitialised = true;
    if (!Label) {
        Label = engine::MakeRef(gameObject().GetComponent<engine::Text>());
    }
    Show(NewText);
    Listen();
}

void LocaleText::Show(std::string_view Text) {
    if (engine::Text* L = Label.Get()) {
        L->text = IsCheckForNewline ? ReplaceNewlineEscapes(Text) : std::string(Text);
    }
}

void LocaleText::Listen() {
    if (Locale* Loc = Locale::I()) {
        languageChanged_ = Loc->OnLanguageChangedEvent.Add([this] {
            if (Locale* Now = Locale::I()) {
                UpdateText(*Now);
            }
        });
    }
}

} // namespace Lumo
