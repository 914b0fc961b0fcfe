#pragma once
// Amounts in counters: exact up to 99,999, then shortened so a counter's pill holds any purse
// ("123.4K", "12.3M", "1.0B"). Rounded down, so a counter never shows more than is owned.

#include <cstdint>
#include <string>

namespace Lumo {

std::string FormatAmount(int64_t Amount);

} // namespace Lumo
