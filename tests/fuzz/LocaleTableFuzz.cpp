// libFuzzer target: language tables through the game's reader (see FuzzEntryPoints.h).
#include "tests/fuzz/FuzzEntryPoints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    Orb::fuzz::ReadLocaleTable(Data, Size);
    return 0;
}
