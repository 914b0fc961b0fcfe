#pragma once
// A record's JSON fields, declared once beside its struct. Writing (in the declared order), tolerant
// reading (JsonFields readers: a missing or null field keeps its default, a wrong type throws) and the
// set of known names that the content check compares files with all come from that one list.
//
//   struct FShot { std::string BulletUID; float Delay = 0; };
//   constexpr auto JsonFieldsOf(const FShot*) {
//       using namespace Lumo::JsonFields;
//       return Record("FShot", Field("BulletUID", &FShot::BulletUID), Field("Delay", &FShot::Delay).Min(0));
//   }
//
// JsonFieldsOf is found by argument-dependent lookup, so it lives in the record's namespace. A record
// that needs more than the plain mapping passes a codec for that field (Codec::Read / Codec::Write) or
// defines `void AfterFieldsRead(T&)` beside the list (keys of a store copied into its entries).
// Min/Max are the sensible range of a number: the content check reports values outside it; reading
// itself only refuses numbers that do not fit their type.

#include "core/JsonFields.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Lumo::JsonFields {

using Json = nlohmann::ordered_json;

// The field's value as the file holds it, read with the range-checked readers.
struct Plain {
    template <class V> static void Read(const Json& J, const char* Key, V& Out) {
        JsonFields::Read(J, Key, Out);
    }
    template <class V> static Json Write(const V& Value) { return WriteValue(Value); }
};

template <class Owner, class V, class Codec> struct FieldDecl {
    using OwnerType = Owner;
    using ValueType = V;
    using CodecType = Codec;

    const char* Name;
    V Owner::*Member;
    double Lo = -std::numeric_limits<double>::infinity();
    double Hi = std::numeric_limits<double>::infinity();
    // Missing or null makes the whole record unreadable.
    bool bRequired = false;
    // Missing or null reads as the empty value instead of the member's default.
    bool bEmptyWhenMissing = false;

    constexpr FieldDecl Min(double V2) const {
        FieldDecl F = *this;
        F.Lo = V2;
        return F;
    }
    constexpr FieldDecl Max(double V2) const {
        FieldDecl F = *this;
        F.Hi = V2;
        return F;
    }
    constexpr FieldDecl Required() const {
        FieldDecl F = *this;
        F.bRequired = true;
        return F;
    }
    constexpr FieldDecl EmptyWhenMissing() const {
        FieldDecl F = *this;
        F.bEmptyWhenMissing = true;
        return F;
    }
};

template <class Codec = Plain, class Owner, class V>
constexpr FieldDecl<Owner, V, Codec> Field(const char* Name, V Owner::*Member, Codec = {}) {
    return {Name, Member};
}

template <class... Fs> struct RecordDecl {
    const char* What;
    std::tuple<Fs...> Fields;
};

template <class... Fs> constexpr RecordDecl<Fs...> Record(const char* What, Fs... Fields) {
    return {What, std::tuple<Fs...>(Fields...)};
}

// A record of a derived type: the base's fields first, then its own.
template <class... Bs, class... Fs>
constexpr RecordDecl<Bs..., Fs...> Extend(const RecordDecl<Bs...>& Base, const char* What, Fs... Fields) {
    return {What, std::tuple_cat(Base.Fields, std::tuple<Fs...>(Fields...))};
}

template <class T>
concept HasFields = requires {
    JsonFieldsOf(static_cast<const T*>(nullptr));
};

template <class T> constexpr auto FieldsOf() {
    return JsonFieldsOf(static_cast<const T*>(nullptr));
}

template <class T> void WriteRecord(Json& J, const T& Value) {
    constexpr auto Decl = FieldsOf<T>();
    J = Json::object();
    std::apply(
        [&](const auto&... F) {
            ((J[F.Name] = std::remove_cvref_t<decltype(F)>::CodecType::Write(Value.*F.Member)), ...);
        },
        Decl.Fields);
}

template <class T> void ReadRecord(const Json& J, T& Out) {
    constexpr auto Decl = FieldsOf<T>();
    constexpr bool bAnyRequired =
        std::apply([](const auto&... F) { return (F.bRequired || ...); }, Decl.Fields);
    // Read into a fresh record so a throw leaves the target as it was.
    T Parsed{};
    if (!IsRecord(J, Decl.What)) {
        if (bAnyRequired) {
            throw Json::type_error::create(302, std::string(Decl.What) + " must be an object, not null", &J);
        }
        Out = std::move(Parsed);
        return;
    }
    auto ReadOne = [&](const auto& F) {
        using FieldType = std::remove_cvref_t<decltype(F)>;
        const auto It = J.find(F.Name);
        const bool bMissing = It == J.end() || It->is_null();
        if (bMissing && F.bRequired) {
            throw Json::out_of_range::create(403, std::string(Decl.What) + " has no " + F.Name, &J);
        }
        if (F.bEmptyWhenMissing) {
            Parsed.*F.Member = typename FieldType::ValueType{};
        }
        if constexpr (requires { FieldType::CodecType::ReadInRecord(J, F.Name, Parsed); }) {
            // The field's form depends on fields read before it.
            FieldType::CodecType::ReadInRecord(J, F.Name, Parsed);
        } else {
            FieldType::CodecType::Read(J, F.Name, Parsed.*F.Member);
        }
    };
    std::apply([&](const auto&... F) { (ReadOne(F), ...); }, Decl.Fields);
    if constexpr (requires { AfterFieldsRead(Parsed); }) {
        AfterFieldsRead(Parsed);
    }
    Out = std::move(Parsed);
}

// The declared names, in order.
template <class T> std::vector<std::string_view> FieldNames() {
    constexpr auto Decl = FieldsOf<T>();
    return std::apply([](const auto&... F) { return std::vector<std::string_view>{F.Name...}; }, Decl.Fields);
}

// ---- Codecs shared by several records ----

// A list whose null entries (unset slots of an authored list) are dropped.
struct List {
    template <class V> static void Read(const Json& J, const char* Key, std::vector<V>& Out) {
        const auto It = J.find(Key);
        if (It == J.end() || It->is_null()) {
            return;
        }
        if (!It->is_array()) {
            throw Json::type_error::create(302, std::string(Key) + " must be a list, not " + It->type_name(),
                                           &*It);
        }
        std::vector<V> Parsed;
        Parsed.reserve(It->size());
        for (const auto& Entry : *It) {
            if (!Entry.is_null()) {
                V Value{};
                ReadValue(Entry, Key, Value);
                Parsed.push_back(std::move(Value));
            }
        }
        Out = std::move(Parsed);
    }
    template <class V> static Json Write(const V& Value) { return WriteValue(Value); }
};

// An optional value written as null when absent.
struct OrNull {
    template <class V> static void Read(const Json& J, const char* Key, std::optional<V>& Out) {
        const auto It = J.find(Key);
        if (It != J.end() && !It->is_null()) {
            V Value{};
            ReadValue(*It, Key, Value);
            Out = std::move(Value);
        }
    }
    template <class V> static Json Write(const std::optional<V>& Value) { return WriteValue(Value); }
};

// ---- Checking a file against the declared fields (the content check) ----

// Called with the path of the value ("Data[2].Shots[0]") and what is wrong with it.
using FieldReporter = std::function<void(const std::string& Path, const std::string& Text)>;

struct FieldCheck;
// Checks the text of another asset as its record type.
using NamedAssetCheck = void (*)(const Json& J, const FieldCheck& Check);

struct FieldCheck {
    FieldReporter Report;
    // Called for a field that names another asset ("Easy": "QM_Easy") with the way to check that
    // asset's file; empty: named assets are not followed.
    std::function<void(const std::string& Name, NamedAssetCheck CheckAs)> OnNamedAsset;
};

// Edit distance, for suggesting the field that a misspelled name meant.
inline size_t EditDistance(std::string_view A, std::string_view B) {
    std::vector<size_t> Row(B.size() + 1);
    for (size_t j = 0; j <= B.size(); ++j) {
        Row[j] = j;
    }
    for (size_t i = 1; i <= A.size(); ++i) {
        size_t Diagonal = Row[0];
        Row[0] = i;
        for (size_t j = 1; j <= B.size(); ++j) {
            const size_t Above = Row[j];
            const bool bSame = A[i - 1] == B[j - 1];
            Row[j] = std::min({Row[j] + 1, Row[j - 1] + 1, Diagonal + (bSame ? 0 : 1)});
            Diagonal = Above;
        }
    }
    return Row[B.size()];
}

// The known name nearest to Name when it is near enough to be a slip; empty otherwise.
inline std::string_view NearestName(std::string_view Name, const std::vector<std::string_view>& Known) {
    std::string_view Best;
    size_t BestDistance = std::max<size_t>(2, Name.size() / 3) + 1;
    for (const std::string_view K : Known) {
        const size_t D = EditDistance(Name, K);
        if (D < BestDistance) {
            Best = K;
            BestDistance = D;
        }
    }
    return Best;
}

template <class T> void CheckFields(const Json& J, const std::string& Path, const FieldCheck& Report);

template <class T> void CheckNamedAs(const Json& J, const FieldCheck& Check) {
    CheckFields<T>(J, "", Check);
}

// A reference to another asset: written in place it is checked here, by name its file is handed on.
template <class U> void CheckReference(const Json& J, const std::string& Path, const FieldCheck& Report) {
    if constexpr (HasFields<U>) {
        if (J.is_string() && Report.OnNamedAsset) {
            Report.OnNamedAsset(J.template get<std::string>(), &CheckNamedAs<U>);
        } else {
            CheckFields<U>(J, Path, Report);
        }
    }
}

template <class V> void CheckValue(const Json& J, const std::string& Path, const FieldCheck& Report) {
    if constexpr (HasFields<V>) {
        CheckFields<V>(J, Path, Report);
    } else if constexpr (requires { typename V::AssetType; }) {
        CheckReference<typename V::AssetType>(J, Path, Report);
    } else if constexpr (requires {
                             typename V::value_type;
                             typename V::mapped_type;
                         }) {
        if (J.is_object()) {
            for (const auto& [Key, Entry] : J.items()) {
                CheckValue<typename V::mapped_type>(Entry, Path + "." + Key, Report);
            }
        }
    } else if constexpr (requires {
                             typename V::value_type;
                             V().push_back(typename V::value_type());
                         } &&
                         !std::is_same_v<V, std::string>) {
        if (J.is_array()) {
            for (size_t i = 0; i < J.size(); ++i) {
                CheckValue<typename V::value_type>(J[i], Path + "[" + std::to_string(i) + "]", Report);
            }
        }
    } else if constexpr (requires(V O) {
                             O.has_value();
                             *O;
                         }) {
        CheckValue<std::remove_cvref_t<decltype(*std::declval<V>())>>(J, Path, Report);
    }
}

// Reports fields of J that T does not declare (with the nearest declared name) and numbers outside a
// field's declared range, in J and in every record nested in it. Type errors are the reader's to
// report.
template <class T> void CheckFields(const Json& J, const std::string& Path, const FieldCheck& Check) {
    if (!J.is_object()) {
        return;
    }
    constexpr auto Decl = FieldsOf<T>();
    const std::vector<std::string_view> Known = FieldNames<T>();
    const std::string Where = Path.empty() ? std::string(Decl.What) : Path;
    for (const auto& [Key, Value] : J.items()) {
        if (std::find(Known.begin(), Known.end(), Key) != Known.end()) {
            continue;
        }
        const std::string_view Near = NearestName(Key, Known);
        Check.Report(Where,
                     "unknown field '" + Key + "'" +
                         (Near.empty() ? std::string() : " (did you mean '" + std::string(Near) + "'?)"));
    }
    auto CheckOne = [&](const auto& F) {
        using FieldType = std::remove_cvref_t<decltype(F)>;
        const auto It = J.find(F.Name);
        if (It == J.end() || It->is_null()) {
            return;
        }
        const std::string FieldPath = (Path.empty() ? std::string() : Path + ".") + F.Name;
        if (It->is_number()) {
            const double N = It->template get<double>();
            if (N < F.Lo || N > F.Hi) {
                Check.Report(FieldPath, It->dump() + " is outside its sensible range");
            }
        }
        if constexpr (requires { typename FieldType::CodecType::Checked; }) {
            CheckReference<typename FieldType::CodecType::Checked>(*It, FieldPath, Check);
        } else {
            CheckValue<typename FieldType::ValueType>(*It, FieldPath, Check);
        }
    };
    std::apply([&](const auto&... F) { (CheckOne(F), ...); }, Decl.Fields);
}

} // namespace Lumo::JsonFields

namespace nlohmann {

// Every record with a field list is written and read through it.
template <class T>
requires Lumo::JsonFields::HasFields<T>
struct adl_serializer<T, void> {
    template <class BasicJson> static void to_json(BasicJson& J, const T& Value) {
        static_assert(std::is_same_v<BasicJson, ordered_json>, "records are ordered JSON");
        Lumo::JsonFields::WriteRecord(J, Value);
    }
    template <class BasicJson> static void from_json(const BasicJson& J, T& Value) {
        static_assert(std::is_same_v<BasicJson, ordered_json>, "records are ordered JSON");
        Lumo::JsonFields::ReadRecord(J, Value);
    }
};

} // namespace nlohmann
