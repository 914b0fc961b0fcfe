#pragma once
// The lobby's row of entry buttons (shop, inventory, tasks, road, arcade...). Each screen adds its own
// entry when it is built, so the bar only ever shows buttons whose screens exist; an empty bar hides
// itself. The same component makes the side column (settings, offers) with bVertical.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class BottomButtons : public engine::Component {
public:
    bool bVertical = false;

    // An entry with an icon (a sprite address such as "art/lobby/Shop.svg") above its label (a locale
    // key; empty for none). Entries line up in the order they were added. A second entry of the same
    // name replaces the first. Returns the entry's button.
    engine::Button* AddEntry(const std::string& Name, const std::string& IconSprite,
                             const std::string& LabelSID, std::function<void()> OnClick);
    void RemoveEntry(const std::string& Name);
    engine::Button* Entry(const std::string& Name) const;
    // The red count marker at an entry's corner: shown with Count when above 0.
    void SetBadge(const std::string& Name, int Count);
    int BadgeCount(const std::string& Name) const;
    size_t Count() const { return entries_.size(); }

    static BottomButtons* Create(engine::GameObject* Parent, bool bVertical);

private:
    struct FEntry {
        std::string Name;
        engine::Ref<engine::Button> Button;
        engine::Ref<engine::GameObject> Badge;
        engine::Ref<engine::Text> BadgeText;
        int BadgeCount = 0;
        engine::Connection Click;
    };
    void Layout();
    const FEntry* Find(const std::string& Name) const;
    std::vector<FEntry> entries_;
};

} // namespace Orb
