/*
 * Counts active frames towards Lifetime and then hands its own object to
 * PoolExtensionMethods::PoolDestroy.
 */
#include "services/PoolObject.h"

#include "engine/Engine.h"
#include "services/PoolExtensionMethods.h"

#include <array>
#include <charconv>

namespace Lumo {

namespace {

// Shortest text that reads back as the same float ("1.5", "0").
std::string FloatText(float Value) {
    std::array<char, 32> Buffer{};
    const auto Result = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Value);
    // to_chars writes no terminating zero, so the length comes from Result.ptr.
    return std::string(Buffer.data(), Result.ptr);
}

} // namespace

void PoolObject::Init(const std::string& TagToSet, int IDToSet) {
    PoolTag = TagToSet;
    PoolID = IDToSet;
}

std::string PoolObject::ToString() const {
    return PoolTag + " " + std::to_string(PoolID) + " Time: " + FloatText(ActivationTime);
}

void PoolObject::OnEnable() {
    ActivationTime = static_cast<float>(engine().time().timeSinceLevelLoad);
}

void PoolObject::Update() {
    if (Lifetime <= 0) {
        return;
    }
    Timer += engine().time().deltaTime;
    if (Timer >= Lifetime) {
        // Cleared before the return, because the same component serves the next use. With Lifetime
        // 2 and frames of 0.5 s, the fourth Update returns it.
        Timer = 0;
        PoolExtensionMethods::PoolDestroy(&gameObject());
    }
}

} // namespace Lumo
