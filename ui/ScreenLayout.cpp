/*
 * Supplies the parts of the screen layouts that do not depend on the layout's type: the colour
 * codec, the file paths, the per-engine cache and the fallback log line. The Get template asks
 * Slot for the cached layout and, when it is empty, calls ReadFile, checks the result and stores
 * it. A failed read or check goes to LogFallback.
 */
#include "ui/ScreenLayout.h"

#include "core/ConfigAssets.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <utility>

namespace Orb::ScreenLayout {

namespace {
// Each engine's layouts, by content folder, screen and layout type.
struct Store {
    // The value's type is erased, so the type in the key is what makes the cast back in Get match
    // the stored object.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> layouts;
};

void ReadComponent(const Json& J, float& Out) {
    Lumo::JsonFields::ReadValue(J, "colour", Out);
    if (Out < 0 || Out > 1) {
        throw Json::out_of_range::create(406, "a colour component must be within 0..1, not " + J.dump(), &J);
    }
}
} // namespace

// An absent or null key leaves Out as it was. The colour is built in C and copied at the end, so a
// bad component throws without leaving Out half changed.
void ColourCodec::Read(const Json& J, const char* Key, engine::Color& Out) {
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    engine::Color C;
    if (It->is_string()) {
        if (!engine::Color::FromHex(It->get_ref<const std::string&>().c_str(), C)) {
            throw Json::type_error::create(302,
                                           std::string(Key) + ": '" + It->get<std::string>() +
                                               "' is not a #RRGGBB or #RRGGBBAA colour",
                                           &*It);
        }
    } else if (It->is_array() && (It->size() == 3 || It->size() == 4)) {
        ReadComponent((*It)[0], C.r);
        ReadComponent((*It)[1], C.g);
        ReadComponent((*It)[2], C.b);
        if (It->size() == 4) {
            ReadComponent((*It)[3], C.a);
        }
    } else {
        throw Json::type_error::create(
            302, std::string(Key) + " must be [r, g, b, a] or \"#RRGGBBAA\", not " + It->dump(), &*It);
    }
    Out = C;
}

Json ColourCodec::Write(const engine::Color& C) {
    return Json::array({engine::ShortestFloat(C.r), engine::ShortestFloat(C.g), engine::ShortestFloat(C.b),
                        engine::ShortestFloat(C.a)});
}

void Place(engine::GameObject& Widget, const FPlace& P) {
    if (auto* R = Widget.GetComponent<engine::RectTransform>()) {
        R->Place(P.At, P.Size);
    }
}

std::filesystem::path FileOf(const std::filesystem::path& ContentDir, const std::string& Screen) {
    return ContentDir / "ui" / (Screen + ".json");
}

std::filesystem::path FileOf(const std::string& Screen) {
    return FileOf(ConfigAssets::ContentDir(), Screen);
}

namespace detail {

// Looking up a new key inserts an empty pointer, which Get takes as "not read yet". The reference
// stays valid while other layouts are added, but not after Reset.
std::shared_ptr<void>& Slot(const std::string& Screen, std::type_index Type) {
    return engine::PerEngine<Store>().layouts[{ConfigAssets::ContentDir().string() + "|" + Screen, Type}];
}

bool ReadFile(const std::string& Screen, Json& Out, std::string& Error) {
    // Checked before the name becomes part of a path.
    if (!ConfigAssets::IsValidName(Screen)) {
        Error = "not a valid screen name";
        return false;
    }
    return ConfigAssets::ReadJson(FileOf(Screen), Out, Error);
}

void LogFallback(const std::string& Screen, const std::vector<std::string>& Problems) {
    std::string Text = "The screen layout ui/" + Screen + ".json is not used, the built-in layout is: ";
    for (size_t i = 0; i < Problems.size(); ++i) {
        Text += (i ? "; " : "") + Problems[i];
    }
    engine::Log::Error(Text);
}

} // namespace detail

// The cache owns the layouts, so references obtained from Get must not be used after this.
void Reset() {
    engine::PerEngine<Store>().layouts.clear();
}

} // namespace Orb::ScreenLayout
