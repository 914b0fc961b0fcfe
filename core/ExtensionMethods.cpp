/*
 * Implements the shared helpers for comparing items, vector and screen arithmetic, loading sprites
 * and destroying objects. Most are plain functions of their arguments and accept null pointers;
 * the random offset, sprite loading and destruction go through the engine or the object pools.
 */
#include "core/ExtensionMethods.h"

#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "items/ItemTypes.h"
#include "services/PoolExtensionMethods.h"
#include "services/PoolObject.h"

#include <cmath>

namespace Lumo {

// ---- Items ----

bool ExtensionMethods::TypeUIDEqual(const Item* I1, const Item* I2) {
    // One emptiness test per field is enough: the comparison below then forces the other item's
    // field to be non-empty too.
    if (!I1 || !I2 || I1->Type.empty() || I2->UID.empty()) {
        return false;
    }
    return I1->Type == I2->Type && I1->UID == I2->UID;
}

// The result points into List, so it is valid only until that list is changed or destroyed.
const Item* ExtensionMethods::GetFirstWithTypeUID(const std::vector<Item>* List, const Item* Other) {
    if (!List || !Other) {
        return nullptr;
    }
    for (const auto& I : *List) {
        if (TypeUIDEqual(&I, Other)) {
            return &I;
        }
    }
    return nullptr;
}

bool ExtensionMethods::IsLootBox(const Item* I) {
    return I && I->Type == ItemType::LootBox;
}

// ---- Vectors ----

engine::Vec2 ExtensionMethods::Rotate(engine::Vec2 Vec, float Degrees) {
    // Degrees to radians. Turning (1, 0) by 90 gives about (0, 1).
    const float R = Degrees * 0.017453292f;
    const float Cos = std::cos(R);
    const float Sin = std::sin(R);
    return {Vec.x * Cos - Vec.y * Sin, Vec.x * Sin + Vec.y * Cos};
}

float ExtensionMethods::Angle(engine::Vec2 Vec) {
    // The swapped atan2 arguments measure from +Y towards +X: (1, 0) gives 90, while (-1, 0) gives
    // -90 and becomes 270. Rotate turns the opposite way, so a positive rotation lowers this
    // angle.
    const float Degrees = std::atan2(Vec.x, Vec.y) * 57.29578f;
    return Vec.x < 0 ? Degrees + 360.f : Degrees;
}

bool ExtensionMethods::IsOnScreen(engine::Vec2 ScreenPoint, engine::Vec2 ScreenSize, float WidthOffset,
                                  float HeightOffset) {
    // With a width of 1920 and an offset of 50, x may lie between -50 and 1970, both excluded.
    return -WidthOffset < ScreenPoint.x && ScreenPoint.x < ScreenSize.x + WidthOffset &&
           -HeightOffset < ScreenPoint.y && ScreenPoint.y < ScreenSize.y + HeightOffset;
}

engine::Vec3 ExtensionMethods::NearInCircleRaidus(engine::Vec3 InitialPos, float Radius) {
    const engine::Vec2 Offset = engine::Engine::Current().random().InsideUnitCircle() * Radius;
    return {InitialPos.x + Offset.x, InitialPos.y + Offset.y, InitialPos.z};
}

// ---- Objects ----

engine::Routine ExtensionMethods::LoadSprite(engine::Ref<engine::Image> I, std::string UID) {
    auto* Loader = engine::Engine::Current().GetSystem<engine::AssetLoader>();
    if (!Loader) {
        co_return;
    }
    const auto Handle = Loader->LoadAsync<engine::SpriteAsset>(UID);
    while (!Handle.IsDone()) {
        co_await engine::NextFrame();
    }
    const engine::SpriteAsset* Sprite = Handle.Result();
    // The image is looked up only after the wait, since it may have been destroyed while the
    // sprite was loading.
    engine::Image* Target = I.Get();
    if (Sprite && Target) {
        Target->sprite = Sprite->address;
    }
}

void ExtensionMethods::CustomDestroy(engine::GameObject* GO) {
    if (!GO) {
        return;
    }
    const auto* PObject = GO->GetComponent<PoolObject>();
    // A PoolObject component alone is not enough: without both an ID of at least 0 and a tag, the
    // object is destroyed as an unpooled one.
    if (PObject && PObject->PoolID >= 0 && !PObject->PoolTag.empty()) {
        PoolExtensionMethods::PoolDestroy(GO);
        return;
    }
    PoolExtensionMethods::ADestroy(GO);
}

} // namespace Lumo
