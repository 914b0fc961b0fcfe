#pragma once
// Small static helpers shared by the framework.

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "items/Item.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace Lumo {

struct ExtensionMethods {
    // ---- Items ----

    // True when the text exists and is not empty.
    static bool NotNulAndEmpty(const std::string* Text) { return Text && !Text->empty(); }
    static bool NotNulAndEmpty(std::string_view Text) { return !Text.empty(); }

    // Both items exist, I1's type and I2's UID are not empty, and types and UIDs are equal.
    static bool TypeUIDEqual(const Item* I1, const Item* I2);

    // The first element TypeUIDEqual to Other, or nullptr (also for a missing list or Other).
    static const Item* GetFirstWithTypeUID(const std::vector<Item>* List, const Item* Other);

    // The item exists and its type is "LootBox".
    static bool IsLootBox(const Item* I);

    // ---- Vectors ----

    // Turned counter-clockwise by Degrees.
    static engine::Vec2 Rotate(engine::Vec2 Vec, float Degrees);
    // Clockwise angle from +Y in degrees, in [0, 360).
    static float Angle(engine::Vec2 Vec);
    // Whether a screen point (pixels) lies strictly inside the screen widened by the offsets on each
    // side (negative offsets narrow it).
    static bool IsOnScreen(engine::Vec2 ScreenPoint, engine::Vec2 ScreenSize, float WidthOffset,
                           float HeightOffset);
    // InitialPos plus a uniform point of the circle of Radius in x and y; z unchanged.
    static engine::Vec3 NearInCircleRaidus(engine::Vec3 InitialPos, float Radius);

    // ---- Lists ----

    // The zero value of a type: 0, none, the zero vector, and the all-zero (transparent black) colour.
    template <class T> static T ZeroValue() {
        if constexpr (std::is_same_v<T, engine::Color>) {
            return engine::Color::Clear();
        } else {
            return T{};
        }
    }

    // The element at Index, or the zero value for a missing list or an index outside it.
// GCC 12 at -O3 reports the guarded read below as out of bounds when the index is a constant past
// the end: the check makes that path unreachable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    template <class T> static T GetSafe(const std::vector<T>* SomeList, int Index) {
        if (!SomeList || Index < 0 || static_cast<size_t>(Index) >= SomeList->size()) {
            return ZeroValue<T>();
        }
        return (*SomeList)[static_cast<size_t>(Index)];
    }
#pragma GCC diagnostic pop
    template <class T> static T GetSafe(const std::vector<T>& SomeList, int Index) {
        return GetSafe(&SomeList, Index);
    }

    // A uniformly chosen element (the engine's seeded generator), or the zero value for a missing or
    // empty list.
    template <class T> static T Random(const std::vector<T>* ChooseFrom) {
        if (!ChooseFrom || ChooseFrom->empty()) {
            return ZeroValue<T>();
        }
        const size_t Count = std::min<size_t>(ChooseFrom->size(), std::numeric_limits<int>::max());
        const int Index = engine::Engine::Current().random().Range(0, static_cast<int>(Count));
        return (*ChooseFrom)[static_cast<size_t>(Index)];
    }
    template <class T> static T Random(const std::vector<T>& ChooseFrom) {
        return Random(&ChooseFrom);
    }

    // ---- Objects ----

    // A routine for the image's owner: loads the sprite at address UID and puts it into the image.
    // A failed load leaves the image as it was.
    static engine::Routine LoadSprite(engine::Ref<engine::Image> I, std::string UID);
    // A pooled object goes back to its pool; any other object is destroyed. Nothing for a missing one.
    static void CustomDestroy(engine::GameObject* GO);
};

} // namespace Lumo
