/*
 * Creates pictures, labels and buttons under a parent and positions each from a WidgetBox. Each
 * Place function returns a plain pointer to the new component, so callers can adjust it further.
 * PlaceButton relies on ButtonLabel to reach the text that engine::CreateButton made.
 */
#include "ui/WidgetParts.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"

namespace Orb {

namespace {
constexpr const char* kButtonArt = "art/ui/button.svg";
}

engine::Image* PlaceImage(engine::GameObject* Parent, std::string Name, const std::string& Sprite,
                          engine::Color Color, const WidgetBox& Box, bool bKeepAspect) {
    engine::GameObject* Object = engine::CreateUiObject(std::move(Name), Parent);
    Object->GetComponent<engine::RectTransform>()->Place(Box.anchor, Box.size, Box.offset);
    auto* Picture = Object->AddComponent<engine::Image>();
    Picture->sprite = Sprite;
    Picture->color = Color;
    // An empty sprite has no proportions to keep, so a plain coloured box fills its whole size.
    Picture->preserveAspect = bKeepAspect && !Sprite.empty();
    Picture->raycastTarget = false;
    return Picture;
}

engine::Text* PlaceText(engine::GameObject* Parent, std::string Name, const std::string& Text, float FontSize,
                        const WidgetBox& Box, bool bBold) {
    engine::GameObject* Object = engine::CreateUiObject(std::move(Name), Parent);
    Object->GetComponent<engine::RectTransform>()->Place(Box.anchor, Box.size, Box.offset);
    auto* Label = Object->AddComponent<engine::Text>();
    Label->text = Text;
    Label->fontSize = FontSize;
    Label->bold = bBold;
    return Label;
}

engine::Button* PlaceButton(engine::GameObject* Parent, std::string Name, const std::string& Label,
                            engine::Color Color, const WidgetBox& Box, float FontSize) {
    engine::Button* Button = engine::CreateButton(std::move(Name), Parent, Label, Box.anchor, Box.size);
    // CreateButton is given no offset, so the button is placed again with the full box.
    Button->gameObject().GetComponent<engine::RectTransform>()->Place(Box.anchor, Box.size, Box.offset);
    if (auto* Back = Button->gameObject().GetComponent<engine::Image>()) {
        Back->sprite = kButtonArt;
        Back->color = Color;
    }
    if (engine::Text* Text = ButtonLabel(Button)) {
        Text->fontSize = FontSize;
        Text->bold = true;
    }
    return Button;
}

engine::Text* ButtonLabel(engine::Button* Button) {
    if (!Button) {
        return nullptr;
    }
    // The label is found by its object name, so renaming that child makes this return null and
    // PlaceButton then leaves the font untouched.
    engine::GameObject* Label = Button->gameObject().transform().Find("Label");
    return Label ? Label->GetComponent<engine::Text>() : nullptr;
}

} // namespace Orb
