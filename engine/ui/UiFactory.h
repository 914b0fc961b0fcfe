#pragma once
// Shorthands for building widget trees in code.

#include "engine/core/Math.h"

#include <string>

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Image;
class Text;
class Button;

// A root canvas object (Canvas + full-screen RectTransform) in the active scene.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0);
// A child widget object with a RectTransform (centred 100x100 by default).
GameObject* CreateUiObject(std::string name, GameObject* parent);
// A widget object with an Image, stretched over its parent.
Image* CreateImage(std::string name, GameObject* parent, Color color = Color::White());
// A label stretched over its parent.
Text* CreateText(std::string name, GameObject* parent, std::string text, float fontSize = 40);
// A button with an Image as its target graphic and a label child named "Label".
Button* CreateButton(std::string name, GameObject* parent, std::string label, Vec2 anchor, Vec2 size);

} // namespace engine
