#include "services/SoundUIDs.h"

namespace Lumo::SoundUIDs {

const std::vector<Named>& All() {
    static const std::vector<Named> List = [] {
        const std::vector<std::string> battle = {"Arena"};
        const std::vector<std::string> lobby = {"Lobby"};
        const std::vector<std::string> both = {"Lobby", "Arena"};
        const std::vector<std::string> every = {"Loading", "Lobby", "Arena"};
        std::vector<Named> l = {
            {AddXP, battle},      {ChooseSkill, battle}, {Coins, both},
            {CollectSound, both}, {DryShot, battle},     {LocationComplete, both},
            {LootBoxBlow, both},  {LootBoxJump, both},   {MechSelect, lobby},
            {NewLootBox, both},   {Spin, battle},        {VoiceFirstBlood, battle},
            {Win, battle},        {Click, every},        {PanelOpen, every},
            {PanelClose, every},  {Shot, battle},        {Hit, battle},
            {Explosion, battle},  {LevelUp, battle},     {Lose, battle},
        };
        for (const std::string& s : ExclamationsSounds) {
            l.push_back({s, battle});
        }
        // The end screen's badges say each achievement word.
        for (const char* word : {"FirstBlood", "Doublekill", "Triplekill", "Multikill", "Unstoppable"}) {
            const std::string uid = VoiceFor(word);
            bool listed = false;
            for (const Named& n : l) {
                listed = listed || n.UID == uid;
            }
            if (!listed) {
                l.push_back({uid, battle});
            }
        }
        return l;
    }();
    return List;
}

} // namespace Lumo::SoundUIDs
