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
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Tools/DataBuilder/SerializedFileWriter.h"

namespace
{
std::string s_ScratchPath;

int SwallowConsole(int /*level*/, const char* /*format*/, va_list /*args*/)
{
    return 0;
}

// Two probes, one with a reference into an external file, one read through its stored tree.
std::vector<uint8_t> MakeSeed()
{
    fileprobes::FileProbe probe(kMemBaseObject);
    probe.m_Name = "abc";
    SerializedFileDescription description;
    description.externals.push_back({"other.assets", {}, 0});
    for (int32_t typeID : {fileprobes::FileProbe::kClassID, 400})
    {
        BuildTypeTree(probe, description.types[typeID], kTransferNoOptions);
        dynamic_array<uint8_t> bytes;
        WriteObjectToBytes(probe, bytes, kTransferReadWriteFromSerializedFile);
        description.objects.push_back({typeID == 400 ? 2 : 1, fileprobes::FileProbe::kClassID, typeID, -1, {bytes.begin(), bytes.end()}});
    }
    return WriteSerializedFile(description);
}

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
            std::vector<uint8_t> seed = MakeSeed();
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
