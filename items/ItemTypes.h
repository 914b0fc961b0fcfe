#pragma once
// The item vocabulary shared by every feature: item types and the fixed UIDs within them.

#include <string_view>

namespace Lumo {

namespace ItemType {
inline constexpr std::string_view Resource = "Resource";
inline constexpr std::string_view EvoForm = "EvoForm";
inline constexpr std::string_view LootBox = "LootBox";
inline constexpr std::string_view AdsFree = "AdsFree";
// Legacy part items: any type starting with this prefix is a part.
inline constexpr std::string_view PartPrefix = "Part";
// Unit stats in unit data.
inline constexpr std::string_view Stat = "Stat";
inline constexpr std::string_view StatMF = "StatMF";
} // namespace ItemType

namespace ItemUID {
// The only four resources an inventory holds.
inline constexpr std::string_view SOFT = "SOFT";
inline constexpr std::string_view HARD = "HARD";
inline constexpr std::string_view RATING = "RATING";
inline constexpr std::string_view TASK_POINTS = "TASK_POINTS";
// The single UID of the ads-free item.
inline constexpr std::string_view AdsFree = "AdsFree";
// The form every player starts with.
inline constexpr std::string_view DefaultEvoForm = "WOLF_1";
// Unit stat UIDs.
inline constexpr std::string_view DMG = "DMG";
inline constexpr std::string_view HP = "HP";
} // namespace ItemUID

} // namespace Lumo
