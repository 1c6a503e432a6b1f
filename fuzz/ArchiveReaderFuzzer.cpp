// libFuzzer target for the archive container reader (built with clang by scripts/fuzz.sh).
#include "Runtime/Serialize/Archive/ArchiveReaderFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzArchiveReader(data, size);
    return 0;
}
