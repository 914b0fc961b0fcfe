/*
 * Assembles ready-made widget objects and returns the component a caller is most likely to adjust.
 * Apart from the canvas, each one starts in CreateUiObject, which adds the RectTransform first;
 * the other helpers rely on that when they use GetComponent without a null check.
 */
#include "engine/ui/UiFactory.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Canvas* CreateCanvas(std::string name, int sortingOrder) {
    GameObject* g = GameObject::Create(std::move(name));
    g->AddComponent<RectTransform>()->Stretch();
    Canvas* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

GameObject* CreateUiObject(std::string name, GameObject* parent) {
    GameObject* g = GameObject::Create(std::move(name), parent);
    g->AddComponent<RectTransform>();
    return g;
}

Image* CreateImage(std::string name, GameObject* parent, Color color) {
    GameObject* g = CreateUiObject(std::move(name), parent);
    // Replaces the default centred box; calling Place afterwards gives a fixed size instead.
    g->GetComponent<RectTransform>()->Stretch();
    Image* img = g->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* CreateText(std::string name, GameObject* parent, std::string text, float fontSize) {
    GameObject* g = CreateUiObject(std::move(name), parent);
    g->GetComponent<RectTransform>()->Stretch();
    Text* t = g->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    return t;
}

Button* CreateButton(std::string name, GameObject* parent, std::string label, Vec2 anchor, Vec2 size) {
    GameObject* g = CreateUiObject(std::move(name), parent);
    // The anchor is also the pivot, so (1, 0) puts the button's lower-right corner in the
    // parent's.
    g->GetComponent<RectTransform>()->Place(anchor, size);
    Image* img = g->AddComponent<Image>();
    Button* b = g->AddComponent<Button>();
    b->targetGraphic = MakeRef<Graphic>(img);
    // The label covers the button, but a Text does not catch the pointer, so hits land on the
    // button's own object.
    Text* t = CreateText("Label", g, std::move(label));
    t->color = Color::Black();
    return b;
}

} // namespace engine
