// libFuzzer entry for image decoding: PNG and JPEG files, and ETC, PVRTC and ASTC blocks of any
// size read whole and by rectangles.
#include "FuzzCorpus.h"
#include "Runtime/Graphics/ImageFiles/ImageDecoderFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return imagefuzz::MakeImageDecoderFuzzSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    imagefuzz::RunImageDecoderFuzzInput(data, size);
    return 0;
}
