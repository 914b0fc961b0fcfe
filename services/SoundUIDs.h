#pragma once
// The sound UIDs the game asks for by name. Each must be played by at least one clip of content
// (content/sounds/S_<UID>[_n].json) and be in the list of the scenes that ask for it; the content
// check holds them to that.

#include <string>
#include <vector>

namespace Lumo::SoundUIDs {

inline constexpr const char* AddXP = "AddXP";
inline constexpr const char* ChooseSkill = "ChooseSkill";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* CollectSound = "CollectSound";
inline constexpr const char* DryShot = "DryShot";
inline constexpr const char* LocationComplete = "LocationComplete";
inline constexpr const char* LootBoxBlow = "LootBoxBlow";
inline constexpr const char* LootBoxJump = "LootBoxJump";
inline constexpr const char* MechSelect = "MechSelect";
inline constexpr const char* NewLootBox = "NewLootBox";
inline constexpr const char* Spin = "Spin";
inline constexpr const char* VoiceFirstBlood = "VoiceFirstBlood";
inline constexpr const char* Win = "Win";
// The kill-streak exclamations, index = streak - 2.
inline const std::vector<std::string> ExclamationsSounds = {"VoiceDoublekill", "VoiceTriplekill",
                                                            "VoiceMultikill", "VoiceUnstoppable"};
// Widgets' sounds (PlayAudio), and the fighters' and battle's own.
inline constexpr const char* Click = "Click";
inline constexpr const char* PanelOpen = "PanelOpen";
inline constexpr const char* PanelClose = "PanelClose";
inline constexpr const char* Shot = "Shot";
inline constexpr const char* Hit = "Hit";
inline constexpr const char* Explosion = "Explosion";
inline constexpr const char* LevelUp = "LevelUp";
inline constexpr const char* Lose = "Lose";

// "Voice" followed by an achievement word ("FirstBlood" -> "VoiceFirstBlood").
inline std::string VoiceFor(const std::string& Word) {
    return "Voice" + Word;
}

// Every UID above, each with the scene list that must hold it.
struct Named {
    std::string UID;
    std::vector<std::string> Scenes;
};
const std::vector<Named>& All();

} // namespace Lumo::SoundUIDs
