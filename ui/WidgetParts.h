#pragma once
// Shorthands the meta screens build their widgets with: a picture or a label placed in its parent
// (anchor, size and offset in reference pixels, as RectTransform::Place takes them).

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

struct WidgetBox {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 size{100, 100};
    engine::Vec2 offset{};
};

// A picture that does not take the pointer (empty sprite: a plain coloured box).
engine::Image* PlaceImage(engine::GameObject* Parent, std::string Name, const std::string& Sprite,
                          engine::Color Color, const WidgetBox& Box, bool bKeepAspect = true);
engine::Text* PlaceText(engine::GameObject* Parent, std::string Name, const std::string& Text, float FontSize,
                        const WidgetBox& Box, bool bBold = false);
// A button drawn with the rounded button art in Color, its label (child "Label") in the given size.
engine::Button* PlaceButton(engine::GameObject* Parent, std::string Name, const std::string& Label,
                            engine::Color Color, const WidgetBox& Box, float FontSize = 44);
// The label child of a button made by PlaceButton or engine::CreateButton; null when it has none.
engine::Text* ButtonLabel(engine::Button* Button);

} // namespace Orb
