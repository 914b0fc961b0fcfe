#pragma once
// The player's profile on the game instance: loads everything at start-up, keeps the league in step
// with the rating, turns battle results into statistics and saves the per-user records together.
//
// Through the inventory it puts boxes into the loot box slots and opens them, through the hooks the
// game instance installs (items/ProfileHooks.h).

#include "combat/modes/ArcadeDataBetweenCombats.h"
#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "items/FUser.h"
#include "items/Inventory.h"

#include <memory>
#include <optional>
#include <string>

namespace Orb {

struct CombatResult;
class AProgress;
class ArcadeProgress;

class User : public engine::Component {
public:
    static constexpr const char* SaveKey = Lumo::SavedKeys::UserData;
    // UTC date-time of the last finished quick match, encrypted.
    static constexpr const char* PrevBattleTimeKey = Lumo::SavedKeys::PrevBattleTime;
    // After a store purchase of hard currency the average performance is scaled by this, so the bots
    // of the next quick matches get easier.
    static constexpr float HardPurchasePerfomanceFactor = 0.3f;

    User();
    ~User() override;

    FUser Data;
    std::unique_ptr<Inventory> Inv;
    // The progress road of the current league; none without leagues.
    std::unique_ptr<AProgress> RatingProgress;
    std::unique_ptr<ArcadeProgress> ArcadeProgressData;
    // Carried between the stages of one arcade run; never saved, cleared when the lobby loads.
    std::optional<ArcadeDataBetweenCombats> ArcadeUserData;

    // After every save of the user's records (cloud hooks listen).
    engine::Event<> EventOnSaved;

    // Loads the inventory, the profile, the league and the arcade progress, then subscribes.
    void BeginPlay();
    bool HasBegunPlay() const { return bDataReady; }
    // Writes every per-user record that exists, in one transaction.
    void Save();

    float GetStat(const std::string& statUID) const;
    float UpdateStat(const std::string& statUID, float delta, bool bSet);
    float AverageCombatPerfomance() const;
    void CombatEnd_UpdateStats(const CombatResult& result);
    // UID of the base form (row 0) of the active branch's column; empty without one.
    std::string GetCurrentActiveUnit() const;
    bool HasEvoForm(const std::string& uid) const;
    // Takes a name of 5 to 15 characters; otherwise logs "Wrong name" and keeps the old one. Saved with
    // the next save of the user.
    bool TrySetName(const std::string& newName);

    // The stored profile, or none when it is missing or unreadable.
    static std::optional<FUser> LoadFUser();

protected:
    void OnDestroy() override;

private:
    void UpdateAveragePerfomance(float perfomance, int battles);
    void OnItemChanged(const Lumo::Item& current, int delta, bool bInstant);

    // The profile is written only once it was loaded: saves made while the initial inventory is granted
    // must not overwrite a stored profile with the default one.
    bool bDataReady = false;
    engine::Connection storeConnection_;
};

} // namespace Orb
