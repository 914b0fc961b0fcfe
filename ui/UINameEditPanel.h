#pragma once
// Editing the player's name: the name as typed, an on-screen keyboard (Latin or Cyrillic letters,
// digits, space, delete), OK and close. OK hands the text to the user panel, which takes 5 to 15
// characters or says "Wrong name" and keeps the old one.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/ScreenLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class UINameEditPanel : public engine::Component {
public:
    static constexpr size_t MaxCharacters = 15;

    engine::Ref<engine::Text> Field;
    engine::Ref<engine::Button> OkButton;
    engine::Ref<engine::Button> CloseButton;
    // Answers whether the name was taken; the panel closes when it was.
    std::function<bool(const std::string&)> OnDone;

    void Open(const std::string& Current);
    void Close();
    // Adds one character (a UTF-8 sequence); nothing past MaxCharacters.
    void Type(const std::string& Character);
    // Removes the last character, not the last byte.
    void Erase();
    void SwitchAlphabet();
    void Submit();
    const std::string& Typed() const { return typed_; }

    static UINameEditPanel* Build(engine::GameObject* Parent);
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();

private:
    void Redraw();
    void LayoutKeys();
    std::string typed_;
    bool bCyrillic = false;
    std::vector<engine::Ref<engine::Button>> letterKeys_;
    std::vector<engine::Connection> clicks_;
};

// Characters in a UTF-8 string (lead bytes).
size_t Utf8Length(const std::string& Text);

} // namespace Orb
