#pragma once
// Screens as data: a screen's layout table (anchors, sizes, colours, font sizes) is a record with a
// declared field list (core/JsonRecord.h), read from content/ui/<Screen>.json, so a screen can be
// adjusted without a rebuild and is checked by --check-content.
//
//   struct FSettingsLayout { Vec2 Window{940, 1640}; float TitleFont = 60; Color Close{...}; };
//   constexpr auto JsonFieldsOf(const FSettingsLayout*) {
//       using namespace Orb::ScreenLayout;
//       return Lumo::JsonFields::Record("Settings", Size("Window", &FSettingsLayout::Window),
//                                       Font("TitleFont", &FSettingsLayout::TitleFont),
//                                       Colour("Close", &FSettingsLayout::Close));
//   }
//   const FSettingsLayout& L = Orb::ScreenLayout::Get<FSettingsLayout>("Settings");
//
// The struct's member initialisers are the built-in layout. A file that cannot be read, or that has
// an unknown field, a value outside its range or a missing field, is not used: the screen keeps its
// built-in layout and one log line says why. Each engine reads a screen's file once (restart to see
// an edit). A screen joins the content check with one line in ui/ScreenLayouts.cpp.

#include "core/ConfigJson.h"
#include "core/JsonRecord.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Math.h"

#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {
class GameObject;
}

namespace Orb::ScreenLayout {

using Json = nlohmann::ordered_json;

// ---- Codecs of the values a layout holds ----

// A point or size, written [x, y]; {"x", "y"} is accepted.
struct Vec2Codec {
    static void Read(const Json& J, const char* Key, engine::Vec2& Out) { ConfigJson::ReadVec2(J, Key, Out); }
    static Json Write(engine::Vec2 V) {
        return Json::array({engine::ShortestFloat(V.x), engine::ShortestFloat(V.y)});
    }
};

// A colour, written [r, g, b, a] (exactly the built-in value); "#RRGGBB(AA)" is accepted. Components
// outside 0..1 are refused.
struct ColourCodec {
    static void Read(const Json& J, const char* Key, engine::Color& Out);
    static Json Write(const engine::Color& C);
};

template <class V> struct CodecFor { using Type = Lumo::JsonFields::Plain; };
template <> struct CodecFor<engine::Vec2> { using Type = Vec2Codec; };
template <> struct CodecFor<engine::Color> { using Type = ColourCodec; };

// A field with the codec its type needs. Ranges (Min/Max) apply to each component of a point, size
// or list of numbers too.
template <class Owner, class V> constexpr auto Field(const char* Name, V Owner::*Member) {
    return Lumo::JsonFields::Field<typename CodecFor<V>::Type>(Name, Member);
}
// A fraction of the parent (anchors, positions along a row).
template <class Owner, class V> constexpr auto Anchor(const char* Name, V Owner::*Member) {
    return Field(Name, Member).Min(0).Max(1);
}
// Reference pixels (sizes, offsets from an edge, spacings).
template <class Owner, class V> constexpr auto Size(const char* Name, V Owner::*Member) {
    return Field(Name, Member).Min(0).Max(4000);
}
// A font size in reference pixels.
template <class Owner, class V> constexpr auto Font(const char* Name, V Owner::*Member) {
    return Field(Name, Member).Min(8).Max(400);
}
template <class Owner> constexpr auto Colour(const char* Name, engine::Color Owner::*Member) {
    return Field(Name, Member);
}
// Seconds of an animation or a wait.
template <class Owner, class V> constexpr auto Seconds(const char* Name, V Owner::*Member) {
    return Field(Name, Member).Min(0).Max(60);
}

// ---- Records shared by many screens ----

// A widget's place: its anchor in the parent (also its pivot) and its size.
struct FPlace {
    engine::Vec2 At{0.5f, 0.5f};
    engine::Vec2 Size{100, 100};
};
constexpr auto JsonFieldsOf(const FPlace*) {
    return Lumo::JsonFields::Record("Place", Anchor("At", &FPlace::At), Size("Size", &FPlace::Size));
}
// Puts the widget (a UI object) there.
void Place(engine::GameObject& Widget, const FPlace& P);

// ---- Checking a layout file ----

namespace detail {

template <class V> struct IsStdArray : std::false_type {};
template <class E, size_t N> struct IsStdArray<std::array<E, N>> : std::true_type {};

template <class V> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};

using Reporter = Lumo::JsonFields::FieldReporter;

template <class T> void CheckComplete(const Json& J, const std::string& Path, const Reporter& Report);

template <class V> void CheckNested(const Json& J, const std::string& Path, const Reporter& Report) {
    if constexpr (Lumo::JsonFields::HasFields<V>) {
        CheckComplete<V>(J, Path, Report);
    } else if constexpr (IsVector<V>::value || IsStdArray<V>::value) {
        if (J.is_array()) {
            for (size_t i = 0; i < J.size(); ++i) {
                CheckNested<typename V::value_type>(J[i], Path + "[" + std::to_string(i) + "]", Report);
            }
        }
    }
}

// The components of a point or a list of numbers against the field's range (the field check ranges
// plain numbers only).
inline void CheckComponents(const Json& J, double Lo, double Hi, const std::string& Path,
                            const Reporter& Report) {
    auto One = [&](const Json& N) {
        if (N.is_number()) {
            const double D = N.get<double>();
            if (D < Lo || D > Hi) {
                Report(Path, N.dump() + " is outside its sensible range");
            }
        }
    };
    if (J.is_array()) {
        for (const Json& N : J) {
            One(N);
        }
    } else if (J.is_object()) {
        for (const auto& [Key, N] : J.items()) {
            One(N);
        }
    }
}

// Every declared field must be in the file (a layout file is the whole table: what it leaves out
// would silently keep a number nobody sees), nested records included.
template <class T> void CheckComplete(const Json& J, const std::string& Path, const Reporter& Report) {
    if (!J.is_object()) {
        return;
    }
    constexpr auto Decl = Lumo::JsonFields::FieldsOf<T>();
    const std::string Where = Path.empty() ? std::string(Decl.What) : Path;
    auto One = [&](const auto& F) {
        using V = typename std::remove_cvref_t<decltype(F)>::ValueType;
        const auto It = J.find(F.Name);
        if (It == J.end() || It->is_null()) {
            Report(Where, std::string("has no '") + F.Name + "'");
            return;
        }
        const std::string FieldPath = (Path.empty() ? std::string() : Path + ".") + F.Name;
        if constexpr (std::is_same_v<V, engine::Vec2> || IsStdArray<V>::value) {
            CheckComponents(*It, F.Lo, F.Hi, FieldPath, Report);
        }
        CheckNested<V>(*It, FieldPath, Report);
    };
    std::apply([&](const auto&... F) { (One(F), ...); }, Decl.Fields);
}

} // namespace detail

// What is wrong with J as the layout T: type errors, unknown fields (with the nearest name), values
// outside their range, missing fields; one line each, "<path>: <what>". Empty: J is usable, and Out
// (when given) holds it.
template <class T> std::vector<std::string> Problems(const Json& J, T* Out = nullptr) {
    std::vector<std::string> Lines;
    auto Report = [&Lines](const std::string& Path, const std::string& Text) {
        Lines.push_back(Path + ": " + Text);
    };
    if (!J.is_object()) {
        Lines.push_back(std::string("the layout must be an object, not ") + J.type_name());
        return Lines;
    }
    T Parsed{};
    try {
        Lumo::JsonFields::ReadRecord(J, Parsed);
    } catch (const std::exception& E) {
        Lines.push_back(E.what());
    }
    Lumo::JsonFields::FieldCheck Check;
    Check.Report = Report;
    Lumo::JsonFields::CheckFields<T>(J, "", Check);
    detail::CheckComplete<T>(J, "", Report);
    if (Lines.empty() && Out) {
        *Out = std::move(Parsed);
    }
    return Lines;
}

// The built-in layout as its file is written: one field a line.
template <class T> std::string DefaultText() {
    Json J;
    Lumo::JsonFields::WriteRecord(J, T{});
    std::string Text = "{\n";
    size_t i = 0;
    for (const auto& [Key, Value] : J.items()) {
        Text += "  " + Json(Key).dump() + ": " + Value.dump() + (++i < J.size() ? ",\n" : "\n");
    }
    return Text + "}\n";
}

// <content>/ui/<Screen>.json of the current engine's content folder.
std::filesystem::path FileOf(const std::string& Screen);
std::filesystem::path FileOf(const std::filesystem::path& ContentDir, const std::string& Screen);

namespace detail {
// The current engine's cached layout of this screen and type; empty until first read.
std::shared_ptr<void>& Slot(const std::string& Screen, std::type_index Type);
// Reads the screen's file; false (Error set) when it is missing or is not JSON.
bool ReadFile(const std::string& Screen, Json& Out, std::string& Error);
void LogFallback(const std::string& Screen, const std::vector<std::string>& Problems);
} // namespace detail

// The layout of this screen: its file's, or the built-in one when the file is missing or wrong.
template <class T> const T& Get(const std::string& Screen) {
    std::shared_ptr<void>& Slot = detail::Slot(Screen, std::type_index(typeid(T)));
    if (!Slot) {
        auto Layout = std::make_shared<T>();
        Json J;
        std::string Error;
        if (!detail::ReadFile(Screen, J, Error)) {
            detail::LogFallback(Screen, {Error});
        } else if (const std::vector<std::string> Lines = Problems<T>(J, Layout.get()); !Lines.empty()) {
            *Layout = T{};
            detail::LogFallback(Screen, Lines);
        }
        Slot = Layout;
    }
    return *std::static_pointer_cast<const T>(Slot);
}

// Forgets the current engine's layouts (tests; content edited while running).
void Reset();

// A screen's file as the content check sees it: its name, its problems, its built-in text.
struct Entry {
    const char* Screen;
    std::vector<std::string> (*Check)(const Json& J);
    std::string (*Default)();
};
template <class T> Entry EntryOf(const char* Screen) {
    return {Screen, [](const Json& J) { return Problems<T>(J); }, &DefaultText<T>};
}

} // namespace Orb::ScreenLayout
