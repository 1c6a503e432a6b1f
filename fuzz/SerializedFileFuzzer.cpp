// libFuzzer entry for opening and reading a serialized file.
#include <filesystem>
#include <unistd.h>

#include "FuzzCorpus.h"
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Serialize/Fixtures/FileProbeDefinitions.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFuzzEntry.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Tools/DataBuilder/SerializedFileWriter.h"

namespace
{
// Set once at start-up, before the first input, and handed to the run of each input; the process
// id in it keeps fuzzers running side by side off each other's scratch path.
std::string s_ScratchPath;

// Two probes, one with a reference into an external file, one read through its stored tree; in
// the newest layout and in the old one whose metadata follows the objects.
std::vector<uint8_t> MakeSeed(uint32_t version, bool typeTrees)
{
    fileprobes::FileProbe probe(kMemBaseObject);
    probe.m_Name = "abc";
    SerializedFileDescription description;
    description.version = version;
    description.typeTrees = typeTrees;
    description.externals.push_back({"other.assets", {}, 0});
    // Both passes store the same probe under the same class id and differ in the type id: the
    // probe's own id gives object 1, and 400 gives object 2, whose type is described just by the
    // tree stored for it.
    for (int32_t typeID : {fileprobes::FileProbe::kClassID, 400})
    {
        BuildTypeTree(probe, description.types[typeID], kTransferNoOptions);
        dynamic_array<uint8_t> bytes;
        WriteObjectToBytes(probe, bytes, kTransferReadWriteFromSerializedFile);
        description.objects.push_back({typeID == 400 ? 2 : 1, fileprobes::FileProbe::kClassID, typeID, -1, {bytes.begin(), bytes.end()}});
    }
    return WriteSerializedFile(description);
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
    SeedCorpusFolders(*argc, *argv, [] {
        // In a folder without seeds these become seed0 to seed2: the newest layout with type
        // trees, the same without them, and version 8 with them.
        return FuzzSeeds{MakeSeed(SerializedFileFormat::kNewestVersion, true), MakeSeed(SerializedFileFormat::kNewestVersion, false),
                         MakeSeed(8, true)};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input goes in whole, with no selector byte, so a serialized file taken from elsewhere
    // can serve as a corpus entry unchanged.
    FuzzSerializedFile(data, size, s_ScratchPath);
    return 0;
}
