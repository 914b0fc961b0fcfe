#pragma once
// The lobby's resource bar: coins and gems with their counters. Instant changes and drops show at
// once; gains that are not instant wait for their flying icons (ResVFX), which count the label up as
// they land, and the real amount is shown after the last one.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class User;

class UILobbyRess : public engine::Component {
public:
    // A gain nobody flies in is shown after this wait.
    static constexpr float UnflownGainSeconds = 2.5f;

    engine::Ref<engine::Text> SoftAmountLabel;
    engine::Ref<engine::Text> HardAmountLabel;
    engine::Ref<engine::Image> SoftIcon;
    engine::Ref<engine::Image> HardIcon;
    engine::Ref<engine::GameObject> Notification;
    int Hard = 0;
    int Soft = 0;

    // Listens to the user's inventory (the game's user when none is given) and shows its amounts.
    void BeginPlay(User* Owner = nullptr);
    // Shows the item's amount at once (SOFT or HARD; other items are ignored).
    void Fake(const Lumo::Item& Item);
    // The counted label of a resource: HARD or SOFT, none for the others.
    engine::Text* LabelFor(const std::string& UID) const;
    int Shown(const std::string& UID) const;
    // A flying icon of UID landed with Delta; the last one shows the inventory's real amount.
    void OnLanding(const std::string& UID, int Delta, bool bLast);
    // Flights of UID in the air (a gain waiting for them is not shown early).
    void FlightStarted(const std::string& UID, int Amount);
    void FlightEnded(const std::string& UID);
    void ShowReal(const std::string& UID);
    void SetNotification(bool bShown);

    static UILobbyRess* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    void OnResChange(const Lumo::Item& Current, int Delta, bool bInstant);
    void Set(const std::string& UID, int Amount);
    engine::Routine ShowRealLater(std::string UID, int Serial);
    int RealAmount(const std::string& UID) const;

    engine::Ref<User> user_;
    engine::Connection changed_;
    int softFlights_ = 0, hardFlights_ = 0;
    int softSerial_ = 0, hardSerial_ = 0;
};

} // namespace Orb
