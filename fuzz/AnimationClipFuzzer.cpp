// libFuzzer entry for the animation clip readers: one clip's stored data (curves, compressed
// rotation curves, the muscle clip blob, bindings, events) through the stream and stored-layout
// readers, then the clip's post-load and queries and a walk over every blob array.
#include "FuzzCorpus.h"
#include "Runtime/Animation/AnimationClipFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    clipfuzz::RegisterClipFuzzClasses();
    SeedCorpusFolders(*argc, *argv, [] { return clipfuzz::MakeClipFuzzSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clipfuzz::RunClipFuzzInput(data, size);
    return 0;
}
