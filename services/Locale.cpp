#include "services/Locale.h"

#include "core/Persistence.h"
#include "core/TimerFormat.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <fstream>
#include <sstream>

namespace Lumo {

namespace {

using engine::Log;

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

LocaleData ParseOrLog(Lang L, const std::string* Text) {
    LocaleData Table;
    if (!Text || Text->empty()) {
        Log::Error(std::string("[ERROR] Can't load Language Data with Lang = ") + LangName(L));
        return Table;
    }
    std::string Error;
    std::vector<std::string> Problems;
    if (!ParseLocaleData(*Text, Table, Error, &Problems)) {
        Log::Error("Language table unreadable, its texts are shown as keys",
                   LocaleData::GetFileName(L) + ": " + Error);
        return Table;
    }
    for (const std::string& P : Problems) {
        Log::Warning("Language table entry skipped", LocaleData::GetFileName(L) + ": " + P);
    }
    return Table;
}

} // namespace

void Locale::Init() {
    if (initStarted_) {
        return;
    }
    initStarted_ = true;
    Lang Chosen = Lang::en;
    if (Persistence::IsHasSavedLang()) {
        const int Saved = Persistence::GetLang();
        if (Saved >= 0 && Saved < static_cast<int>(Lang::NUM)) {
            Chosen = static_cast<Lang>(Saved);
        } else {
            Log::Warning("Saved language unknown, English is used", std::to_string(Saved));
        }
    } else {
        Chosen = LangForDeviceLocales(engine::Platform::Get().preferredLocales);
        Persistence::SetLang(static_cast<int>(Chosen));
    }
    CurrentLanguage = Chosen;
    LoadTable(Chosen, [this, Chosen](LocaleData Table) {
        if (Table.LanguageCode.empty() && Chosen != Lang::en) {
            Log::Error(std::string("Can't load locale ") + LangName(Chosen) + ". Try to load English");
            LoadTable(Lang::en, [this](LocaleData English) { FinishInit(Lang::en, std::move(English)); });
            return;
        }
        FinishInit(Chosen, std::move(Table));
    });
}

void Locale::FinishInit(Lang Chosen, LocaleData Table) {
    const bool Loaded = !Table.LanguageCode.empty();
    if (Loaded) {
        CurrentLanguage = Chosen;
        ApplyTable(Table);
    }
    Slot() = SelfRef<Locale>();
    SetTimePostfixes();
    engine::PerEngine<Instance>().ready.Invoke();
    OnInitDone.Invoke(Loaded);
}

engine::Connection Locale::WhenReady(std::function<void()> Cb) {
    return engine::PerEngine<Instance>().ready.Add(std::move(Cb));
}

void Locale::ApplyTable(const LocaleData& Table) {
    if (!Table.Data.empty()) {
        dictionary_ = BuildLocaleDictionary(Table);
    }
    LangFromName(Table.LanguageCode, CurrentLanguage);
}

void Locale::LoadTable(Lang L, std::function<void(LocaleData)> Done) {
    engine::Engine& Eng = engine::Engine::Current();
    const std::string Path = LocaleData::GetFileName(L);
    if (auto* Loader = Eng.GetSystem<engine::AssetLoader>()) {
        pending_ = Loader->LoadAsync<engine::TextAsset>(
            Path, *this, [L, Done = std::move(Done)](const engine::AssetHandle<engine::TextAsset>& H) {
                const engine::TextAsset* Text = H.Result();
                LocaleData Table = ParseOrLog(L, Text ? &Text->text : nullptr);
                if (auto* Owner = engine::Engine::Current().GetSystem<engine::AssetLoader>()) {
                    Owner->Release(H); // the table is copied into the dictionary
                }
                Done(std::move(Table));
            });
        return;
    }
    // Without a loader (tools, bare tests) the file is read at once.
    std::ifstream In(Eng.contentDir() / Path, std::ios::binary);
    std::optional<std::string> Text;
    if (In) {
        std::ostringstream S;
        S << In.rdbuf();
        Text = S.str();
    }
    Done(ParseOrLog(L, Text ? &*Text : nullptr));
}

void Locale::ChangeLanguage(Lang NewLanguage) {
    if (NewLanguage == Lang::NUM) {
        return;
    }
    LoadTable(NewLanguage, [this](LocaleData Table) {
        if (Table.LanguageCode.empty()) {
            return; // nothing changes
        }
        dictionary_.reset();
        ApplyTable(Table);
        Persistence::SetLang(static_cast<int>(CurrentLanguage));
        SetTimePostfixes();
        OnLanguageChangedEvent.Invoke();
    });
}

void Locale::SetTimePostfixes() {
    if (Has("SID_TIME_FORMAT")) {
        TimerFormat::SetTimePostfixesFromText(Get("SID_TIME_FORMAT"));
    }
}

bool Locale::Has(std::string_view sid) const {
    return dictionary_ && dictionary_->find(Trim(sid)) != dictionary_->end();
}

std::string Locale::Get(std::string_view sid) const {
    if (sid.empty()) {
        return std::string(sid);
    }
    const std::string_view Key = Trim(sid);
    if (dictionary_) {
        if (auto It = dictionary_->find(Key); It != dictionary_->end()) {
            return It->second;
        }
    }
    return std::string(Key);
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
    if (Slot().Get() == this) {
        Slot().Reset();
    }
}

} // namespace Lumo
