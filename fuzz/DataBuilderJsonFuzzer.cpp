// libFuzzer entry for the data builder's description reader: any text, read as a description
// and, when it describes a file, written out.
#include <fstream>
#include <iterator>

#include "FuzzCorpus.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// The demo bundle's descriptions: every kind of object the builder is given in practice.
FuzzSeeds MakeSeeds()
{
    FuzzSeeds seeds;
    for (const char* name : {"globalgamemanagers", "globalgamemanagers.assets", "level0", "sharedassets0.assets"})
    {
        std::ifstream stream(std::string(QUORL_SOURCE_DIR "/Tools/DemoBundle/") + name + ".json", std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    return seeds;
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    SeedCorpusFolders(*argc, *argv, &MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes;
    std::string error;
    DataBuilder::BuildFromJson(std::string(reinterpret_cast<const char*>(data), size), bytes, error);
    return 0;
}
