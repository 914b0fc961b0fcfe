#pragma once
// Localization stand-in: no language tables are loaded yet, so every text is its own key. Init reports
// at once that it is ready, so the services that wait for it start in the same frame.

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"

#include <string>
#include <string_view>

namespace Lumo {

class Locale : public engine::Component {
public:
    // Raised when initialisation ends; the flag tells whether a language table was loaded.
    engine::Event<bool> OnInitDone;
    engine::Event<> OnLanguageChangedEvent;

    void Init();
    // The text of the trimmed key; an empty key is returned as is.
    std::string Get(std::string_view sid) const;
    // The text through the ready instance, or the key itself without one.
    static std::string GetText(std::string_view sid);
    // The instance once initialised, else null.
    static Locale* I();

protected:
    void OnDestroy() override;

private:
    // One per engine.
    struct Instance {
        engine::Ref<Locale> ref;
    };
    static engine::Ref<Locale>& Slot() { return engine::PerEngine<Instance>().ref; }
};

} // namespace Lumo
