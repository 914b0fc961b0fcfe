#pragma once
// A field of one configuration asset that refers to another: in the file either the other asset's
// name (a file of configs/, shared through ConfigAssets) or the asset written in place.
//
//   "Easy": "QM_Easy"            -> ConfigAssets::Get<QuickMatchCombatSettingsSO>("QM_Easy")
//   "Easy": { "MatchTimeSec": 90 } -> parsed in place, owned by this asset alone
//
// A name that cannot be loaded leaves the reference empty (the cache logs why); callers treat an empty
// reference like an unset field. Written back as the name; a reference made in place writes null.

#include "core/ConfigAssets.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace Orb {

template <class T> struct ConfigRef {
    using AssetType = T;
    // The asset's name; empty when it was written in place or is unset.
    std::string Name;
    std::shared_ptr<T> Asset;

    ConfigRef() = default;
    ConfigRef(std::string InName, std::shared_ptr<T> InAsset)
        : Name(std::move(InName)), Asset(std::move(InAsset)) {}
    // In-place asset (tests, code-built content).
    explicit ConfigRef(std::shared_ptr<T> InAsset) : Asset(std::move(InAsset)) {}

    T* get() const { return Asset.get(); }
    T* operator->() const { return Asset.get(); }
    T& operator*() const { return *Asset; }
    explicit operator bool() const { return Asset != nullptr; }
};

// Reads a reference of the asset type U (a subclass of T, or T itself) into Out.
template <class U, class T> void ReadConfigRef(const nlohmann::ordered_json& J, ConfigRef<T>& Out) {
    ConfigRef<T> Parsed;
    if (J.is_string()) {
        Parsed.Name = J.get<std::string>();
        Parsed.Asset = ConfigAssets::Get<U>(Parsed.Name);
    } else if (J.is_object()) {
        Parsed.Asset = ConfigAssets::FromJson<U>(J);
    } else if (!J.is_null()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("an asset reference must be a name or an object, not ") + J.type_name(), &J);
    }
    Out = std::move(Parsed);
}

// The same for the field Key of a record; a missing field keeps Out.
template <class U, class T>
void ReadConfigRef(const nlohmann::ordered_json& J, const char* Key, ConfigRef<T>& Out) {
    if (const auto It = J.find(Key); It != J.end()) {
        ReadConfigRef<U>(*It, Out);
    }
}

// Field codec (core/JsonRecord.h): the reference read as the asset type U.
template <class U> struct RefAs {
    using Checked = U;
    template <class T> static void Read(const nlohmann::ordered_json& J, const char* Key, ConfigRef<T>& Out) {
        ReadConfigRef<U>(J, Key, Out);
    }
    template <class T> static nlohmann::ordered_json Write(const ConfigRef<T>& R) {
        return R.Name.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(R.Name);
    }
};

template <class T> void to_json(nlohmann::ordered_json& J, const ConfigRef<T>& R) {
    J = R.Name.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(R.Name);
}

template <class T> void from_json(const nlohmann::ordered_json& J, ConfigRef<T>& R) {
    ReadConfigRef<T>(J, R);
}

} // namespace Orb
