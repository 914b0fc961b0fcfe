#pragma once
// Which emoji go with which mood (a bot's reactions draw from these).

#include "combat/modes/EmojiController.h"

#include <array>

namespace Orb {

inline constexpr std::array<EEmojiType, 3> PositiveEmoji{EEmojiType::EmojiCool, EEmojiType::EmojiLaughCry,
                                                         EEmojiType::EmojiPoop};
inline constexpr std::array<EEmojiType, 3> NeutralEmoji{EEmojiType::EmojiCool, EEmojiType::EmojiShocked,
                                                        EEmojiType::EmojiPoop};
inline constexpr std::array<EEmojiType, 4> NegativeEmoji{EEmojiType::EmojiAngry, EEmojiType::EmojiCry,
                                                         EEmojiType::EmojiShocked, EEmojiType::EmojiPoop};

} // namespace Orb
