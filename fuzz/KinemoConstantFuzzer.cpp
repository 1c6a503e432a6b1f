// libFuzzer entry for the avatar constant readers: one avatar's stored data (skeletons, poses, the
// human description, the node maps, the name table) through the stream and stored-layout readers
// and the validation that follows, then the consistency repair and the avatar steps that index by
// what was kept.
#include "FuzzCorpus.h"
#include "Runtime/Animator/AvatarFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    avatarfuzz::RegisterAvatarFuzzClasses();
    SeedCorpusFolders(*argc, *argv, [] { return avatarfuzz::MakeAvatarFuzzSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    avatarfuzz::RunAvatarFuzzInput(data, size);
    return 0;
}
