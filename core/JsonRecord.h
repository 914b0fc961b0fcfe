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
// Min/Max are the valid range of a number (of a number field, or of every entry of a list or map of
// numbers): the content check reports values outside it, and reading a saved record (under a
// ReadRepairs) takes the nearest valid value instead and reports the repair. Content is read as
// written, for its loaders' own checks. Reading refuses numbers that do not fit their type.

#include "core/JsonFields.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Lumo::JsonFields {

using Json = nlohmann::ordered_json;

// What one read of a saved record repaired: values outside their range, and a record holding none of
// its fields (refused: it is not this record). The reader of a saved record installs one for the
// duration of the read (the JSON library's from_json has no way to carry it); a read without one
// (content) repairs nothing.
struct ReadRepairs {
    std::vector<std::string> Lines;
    int Depth = 0; // records entered; 0 is the stored record itself

    class Scope {
    public:
        explicit Scope(ReadRepairs& R) : previous_(Current()) { Current() = &R; }
        ~Scope() { Current() = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadRepairs* previous_;
    };
    // Per thread: reads on other threads (a battle simulated beside) keep their own.
    static ReadRepairs*& Current() {
        thread_local ReadRepairs* Active = nullptr;
        return Active;
    }
};

// Brings a number into [Lo, Hi] (an integer to the nearest integer inside); true when it moved.
template <class V> bool ClampToRange(V& Value, double Lo, double Hi) {
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        const double D = static_cast<double>(Value);
        if (!(D < Lo) && !(D > Hi)) {
            return false;
        }
        const double Bound = D < Lo ? Lo : Hi;
        if constexpr (std::is_integral_v<V>) {
            const double Inside = D < Lo ? std::ceil(Bound) : std::floor(Bound);
            Value = static_cast<V>(std::clamp(Inside, static_cast<double>(std::numeric_limits<V>::lowest()),
                                              static_cast<double>(std::numeric_limits<V>::max())));
        } else {
            Value = static_cast<V>(Bound);
        }
        return true;
    } else {
        return false;
    }
}

inline std::string NumberText(double D) {
    std::ostringstream Out;
    Out << D;
    return Out.str();
}

template <class V>
concept NumberMap = requires {
    typename V::mapped_type;
}
&&std::is_arithmetic_v<typename V::mapped_type>;
template <class V>
concept NumberList = requires(V L) {
    typename V::value_type;
    L.size();
    L[0];
}
&&!std::is_same_v<V, std::string> && std::is_arithmetic_v<typename V::value_type>;

// The field's value, or each entry of its list or map of numbers, brought into the field's range.
template <class V>
void RepairRange(V& Value, double Lo, double Hi, const std::string& Where, ReadRepairs& Log) {
    if constexpr (std::is_arithmetic_v<V>) {
        const V Before = Value;
        if (ClampToRange(Value, Lo, Hi)) {
            Log.Lines.push_back(Where + " was " + NumberText(static_cast<double>(Before)) +
                                ", outside its range; read as " + NumberText(static_cast<double>(Value)));
        }
    } else if constexpr (NumberMap<V>) {
        for (auto& [Key, Entry] : Value) {
            RepairRange(Entry, Lo, Hi, Where + "." + Key, Log);
        }
    } else if constexpr (NumberList<V>) {
        for (size_t I = 0; I < Value.size(); ++I) {
            RepairRange(Value[I], Lo, Hi, Where + "[" + std::to_string(I) + "]", Log);
        }
    }
}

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

template <class T> std::vector<std::string_view> FieldNames();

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
    // A stored record with none of its fields is not this record ("{"x": 5}" for the inventory): it
    // is refused rather than read as an empty one, so that the save keeps it aside.
    ReadRepairs* Repairs = ReadRepairs::Current();
    if (Repairs && Repairs->Depth == 0 && !J.empty()) {
        const std::vector<std::string_view> Known = FieldNames<T>();
        const bool bAnyKnown = std::any_of(J.items().begin(), J.items().end(), [&](const auto& KV) {
            return std::find(Known.begin(), Known.end(), KV.key()) != Known.end();
        });
        if (!bAnyKnown) {
            throw Json::other_error::create(501, std::string(Decl.What) + " holds none of its fields", &J);
        }
    }
    struct Nested {
        ReadRepairs* R;
        explicit Nested(ReadRepairs* In) : R(In) {
            if (R) {
                ++R->Depth;
            }
        }
        ~Nested() {
            if (R) {
                --R->Depth;
            }
        }
    } InFields(Repairs);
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
        if (Repairs && (F.Lo > -std::numeric_limits<double>::infinity() ||
                        F.Hi < std::numeric_limits<double>::infinity())) {
            RepairRange(Parsed.*F.Member, F.Lo, F.Hi, std::string(Decl.What) + "." + F.Name, *Repairs);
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
        // The number, or each number of a list or map of them.
        auto CheckNumber = [&](const Json& V, const std::string& At) {
            if (V.is_number()) {
                const double N = V.template get<double>();
                if (N < F.Lo || N > F.Hi) {
                    Check.Report(At, V.dump() + " is outside its sensible range");
                }
            }
        };
        CheckNumber(*It, FieldPath);
        if (It->is_array()) {
            for (size_t I = 0; I < It->size(); ++I) {
                CheckNumber((*It)[I], FieldPath + "[" + std::to_string(I) + "]");
            }
        } else if (It->is_object()) {
            for (const auto& [Key, Entry] : It->items()) {
                CheckNumber(Entry, FieldPath + "." + Key);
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
