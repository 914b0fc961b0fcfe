// libFuzzer target: content files through the configuration readers (see FuzzEntryPoints.h).
#include "tests/fuzz/FuzzEntryPoints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    Orb::fuzz::ReadContentFile(Data, Size);
    return 0;
}
