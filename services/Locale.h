#pragma once
// The texts of the current language, looked up by key ("SID_..."). Init decides the language once (the
// saved "Lang", otherwise the device's preferred locale, stored at once), loads its table from
// content/locale/ through the asset loader, falls back to English, and raises OnInitDone. Until then,
// and for a key the table lacks, a text is its own (trimmed) key. One instance per engine.

#include "engine/Engine.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "services/LocaleTable.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

class Locale : public engine::Component {
public:
    // Raised when initialisation ends; the flag tells whether a language table was loaded.
    engine::Event<bool> OnInitDone;
    // Raised after ChangeLanguage switched the table; LocaleText labels listen to it.
    engine::Event<> OnLanguageChangedEvent;
    Lang CurrentLanguage = Lang::en;

    void Init();
    // The text of the trimmed key; an empty key is returned as is, a missing one as the trimmed key.
    std::string Get(std::string_view sid) const;
    // Whether the loaded table has a text for the trimmed key.
    bool Has(std::string_view sid) const;
    // The text through the ready instance, or the key itself without one.
    static std::string GetText(std::string_view sid);
    // The instance once initialised, else null.
    static Locale* I();
    // Calls Cb once this engine's locale has finished initialising (labels made before that wait).
    [[nodiscard]] static engine::Connection WhenReady(std::function<void()> Cb);
    // Switches at run time; a language whose table does not load changes nothing.
    void ChangeLanguage(Lang NewLanguage);
    // Hands the parts of "SID_TIME_FORMAT" to the timer texts.
    void SetTimePostfixes();

protected:
    void OnDestroy() override;

private:
    using Dictionary = std::map<std::string, std::string, std::less<>>;
    std::optional<Dictionary> dictionary_;
    engine::AssetHandle<engine::TextAsset> pending_;
    bool initStarted_ = false;

    // Reads the table of L on a later frame and calls Done with it (LanguageCode empty: not loaded).
    void LoadTable(Lang L, std::function<void(LocaleData)> Done);
    void FinishInit(Lang Chosen, LocaleData Table);
    void ApplyTable(const LocaleData& Table);

    // One per engine.
    struct Instance {
        engine::Ref<Locale> ref;
        engine::Event<> ready;
    };
    static engine::Ref<Locale>& Slot() { return engine::PerEngine<Instance>().ref; }
};

} // namespace Lumo
