// libFuzzer target for the audio kit's sample-bank reader and sound type detection.
#include "FuzzCorpus.h"
#include "Platform/AudioKit/SampleBankFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SeedCorpusFolders(*argc, *argv, [] { return FuzzSeeds { AudioKit::MakeSampleBankFuzzSeed() }; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioKit::FuzzSampleBank(data, size);
    return 0;
}
