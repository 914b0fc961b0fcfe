#pragma once
// The player's corner of the lobby: league badge with the rating level, the name, and the rating bar
// of the current league ("{amount}/{next}"). The upgrade marker counts the forms that can be upgraded.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Orb {

class User;

class UIUserPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> Notification;
    engine::Ref<engine::Text> NotificationAmount;
    engine::Ref<engine::Text> RatingLabel;
    engine::Ref<engine::Text> UserLevelText;
    engine::Ref<engine::Image> LeagueIcon;
    engine::Ref<engine::Slider> SliderBar;
    // The name as shown; NameField edits it.
    engine::Ref<engine::Text> NameField;
    // A tap on the name opens the name editor.
    engine::Ref<engine::Button> NameButton;
    std::string CurrentUserName;

    void BeginPlay(User* Owner = nullptr);
    // Takes a finished edit (control characters dropped): 5 to 15 characters become the name (saved with the
    // next save); anything else logs "Wrong name" and shows the previous name again. Returns whether it was
    // taken.
    bool OnEndEditName(const std::string& Edited);
    void SetNotification(int Count);
    // Redraws the rating bar, the level and the league badge from the user's rating road.
    void DrawRating();
    // "art/leagues/<key>.svg" for a league key; empty without one.
    static std::string LeagueSprite(const std::string& LeagueKey);

    static UIUserPanel* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    engine::Ref<User> user_;
    engine::Connection changed_;
};

} // namespace Orb
