// libFuzzer target: saved records through the game's readers (see FuzzEntryPoints.h).
#include "tests/fuzz/FuzzEntryPoints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    Orb::fuzz::ReadSavedRecord(Data, Size);
    return 0;
}
