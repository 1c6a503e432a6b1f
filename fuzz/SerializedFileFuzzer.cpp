// libFuzzer entry for opening and reading a serialized file.
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Serialize/Fixtures/FileProbeDefinitions.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFuzzEntry.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
std::string s_ScratchPath;

int SwallowConsole(int /*level*/, const char* /*format*/, va_list /*args*/)
{
    return 0;
}

const char* const kSeed = "{\"externals\":[{\"path\":\"other.assets\"}],\"objects\":["
                          "{\"pathID\":1,\"class\":320,\"fields\":{\"m_Name\":\"abc\",\"m_Links\":[{\"m_FileID\":1,\"m_PathID\":2}]}},"
                          "{\"pathID\":2,\"class\":320,\"typeID\":400}]}";

// A corpus folder given on the command line is made when missing and gets a valid file when empty.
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
            std::vector<uint8_t> seed;
            std::string error;
            DataBuilder::BuildFromJson(kSeed, seed, error);
            std::ofstream(folder / "seed", std::ios::binary).write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    fileprobes::RegisterFileProbes();
    CreateVirtualFileSystem();
    CreateAsyncReadManager();
    GetScalarConverterRegistry().RegisterStandardConverters();
    s_ScratchPath = (std::filesystem::temp_directory_path() / ("quorl-serialized-fuzz-" + std::to_string(getpid()))).string();
    SeedCorpusFolders(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSerializedFile(data, size, s_ScratchPath);
    return 0;
}
