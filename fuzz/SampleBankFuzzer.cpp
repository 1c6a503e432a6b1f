// libFuzzer target for the audio kit's sample-bank reader and sound type detection.
#include <filesystem>
#include <fstream>

#include "Platform/AudioKit/SampleBankFuzzEntry.h"

namespace
{
// A corpus folder given on the command line is made when missing and gets the valid seed input
// when empty; inputs given as files are left alone.
void SeedCorpusFolders(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        std::filesystem::path folder(argv[i]);
        if (argv[i][0] == '-' || (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)))
            continue;
        std::filesystem::create_directories(folder);
        if (std::filesystem::is_empty(folder))
        {
            std::vector<unsigned char> seed = AudioKit::MakeSampleBankFuzzSeed();
            std::ofstream(folder / "seed", std::ios::binary).write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SeedCorpusFolders(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioKit::FuzzSampleBank(data, size);
    return 0;
}
