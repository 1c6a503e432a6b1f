#include "GIDataTestSupport.h"

#include <functional>

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"

using namespace GIDataTest;

namespace
{
const GIPrecompute::Hash kSystem = MakeHash(0x3f, 1);
const GIPrecompute::Hash kProbeSet = MakeHash(0xc0, 3);

// A precomputed one-system folder; the path of one of its files.
struct SystemFolder
{
    SystemFolder(const std::string& name)
    {
        GIPrecompute::Description description;
        description.systems.push_back(OneQuadSystem(kSystem[0], kSystem[15]));
        description.probeSets.push_back(GIPrecompute::ProbeSet { kProbeSet, { { 0, 1, 0 } } });
        folder = WriteFolder(description, name);
    }
    std::string PathOf(const char* extension, const GIPrecompute::Hash& hash = kSystem) const
    {
        return folder + "/" + MakeGIFileName(HashOf(hash), extension);
    }
    std::string folder;
};

std::vector<uint8_t> WithU32(std::vector<uint8_t> bytes, size_t offset, uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
    return bytes;
}
}

TEST(GIDataFilesTest, FileNamesSpreadOverTwoDigitFolders)
{
    Hash128 hash;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(hash.u64);
    bytes[0] = 0x3f;
    bytes[1] = 0xa0;
    EXPECT_EQ(MakeGIFileName(hash, "rsc.neo"), "3f/3fa0" + std::string(28, '0') + ".rsc.neo");
    bytes[0] = 0;
    EXPECT_EQ(MakeGIFileName(hash, "vis").substr(0, 5), "00/00");
    EXPECT_EQ(ResolveGIFilePath("/data/GI/Castle", "00/x.vis"), "/data/GI/Castle/00/x.vis");
}

TEST(GIDataFilesTest, EveryKindOfAPrecomputedFolderLoadsWithoutAMessage)
{
    SystemFolder data("all_kinds");
    EngineLog log;
    RadiosityData system;
    ProbeSetData probeSet;
    const Hash128 hash = HashOf(kSystem);
    EXPECT_TRUE(LoadInputWorkspaceFile(data.folder, hash, system.inputWorkspace));
    EXPECT_TRUE(LoadVisibilityDataFile(data.folder, hash, system.visibilityData));
    EXPECT_TRUE(LoadMaterialDataFile(data.folder, hash, system.materialData));
    EXPECT_TRUE(LoadRadSystemCoreFile(data.folder, hash, system.systemCore));
    EXPECT_TRUE(LoadRGBXTextureFile(data.folder, hash, system.rgbxTexture));
    EXPECT_TRUE(LoadChartIndexMapFile(data.folder, hash, system.chartIndexMap));
    EXPECT_TRUE(LoadRadProbeSetCoreFile(data.folder, HashOf(MakeHash(0xc0, 3)), probeSet.radProbeSetCore));
    EXPECT_TRUE(LoadProbeSetPositionsFile(data.folder, HashOf(MakeHash(0xc0, 3)), probeSet.positions));
    EXPECT_TRUE(log.Get().empty());
    EXPECT_EQ(system.systemCore->GetOutputWidth(), 8u);
    EXPECT_EQ(system.rgbxTexture->GetWidth(), 8u);
    EXPECT_EQ(system.chartIndexMap->width, 8);
    EXPECT_EQ(probeSet.positions->positions.size(), 1u);
    EXPECT_EQ(probeSet.radProbeSetCore->GetProbeCount(), 1u);
}

TEST(GIDataFilesTest, ADescriptionNestedWithoutEndIsRefusedWithWhere)
{
    GIPrecompute::Description description;
    std::string error;
    EXPECT_FALSE(GIPrecompute::ReadDescription(std::string(1000000, '[') + std::string(1000000, ']'), description, error));
    EXPECT_EQ(error, "nested deeper than 128 levels at offset 128");
    EXPECT_FALSE(GIPrecompute::ReadDescription(R"({"skyRays": )", description, error));
    EXPECT_EQ(error.rfind("JSON error at offset 12: ", 0), 0u) << error;
}

// The precompute's shipped example: every file it writes loads, and neither the kit nor the
// engine has anything to say.
TEST(GIDataFilesTest, TheExampleDescriptionsFolderLoadsWithoutAMessage)
{
    const std::vector<uint8_t> json = ReadFileBytes(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/GIPrecompute/example.json");
    GIPrecompute::Description description;
    std::string error;
    ASSERT_TRUE(GIPrecompute::ReadDescription(std::string(json.begin(), json.end()), description, error)) << error;
    ASSERT_FALSE(description.systems.empty());
    const std::string folder = WriteFolder(description, "example");
    EngineLog log;
    KitLog kitLog;
    for (const GIPrecompute::System& described : description.systems)
    {
        const Hash128 hash = HashOf(described.radiositySystemHash);
        RadiosityData system;
        EXPECT_TRUE(LoadInputWorkspaceFile(folder, hash, system.inputWorkspace));
        EXPECT_TRUE(LoadVisibilityDataFile(folder, hash, system.visibilityData));
        EXPECT_TRUE(LoadMaterialDataFile(folder, hash, system.materialData));
        EXPECT_TRUE(LoadRadSystemCoreFile(folder, hash, system.systemCore));
        EXPECT_TRUE(LoadRGBXTextureFile(folder, hash, system.rgbxTexture));
        EXPECT_TRUE(LoadChartIndexMapFile(folder, hash, system.chartIndexMap));
        ASSERT_NE(system.systemCore, nullptr);
        EXPECT_EQ(system.systemCore->GetOutputWidth(), uint32_t(described.outputWidth));
    }
    for (const GIPrecompute::ProbeSet& described : description.probeSets)
    {
        ProbeSetData probeSet;
        EXPECT_TRUE(LoadRadProbeSetCoreFile(folder, HashOf(described.hash), probeSet.radProbeSetCore));
        EXPECT_TRUE(LoadProbeSetPositionsFile(folder, HashOf(described.hash), probeSet.positions));
        ASSERT_NE(probeSet.positions, nullptr);
        EXPECT_EQ(probeSet.positions->positions.size(), described.positions.size());
    }
    EXPECT_TRUE(log.Get().empty());
    EXPECT_TRUE(kitLog.texts.empty());
}

// Each damaged file: what the loader answers, the kit's message and the engine's.
TEST(GIDataFilesTest, DamagedFilesFailWithTheirMessages)
{
    struct Case
    {
        const char* name;
        const char* extension;
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> damage;
        bool loads;
        const char* kitMessage;
        bool warning;
    };
    const std::vector<Case> cases = {
        { "wrong magic", "iws.neo", [](auto b) { return WithU32(b, 0, 0x12345678); }, false, "ReadInputWorkspace failed : invalid data format", true },
        { "version 15", "iws.neo", [](auto b) { return WithU32(b, 4, 15); }, false, nullptr, true },
        { "truncated core", "rsc.neo", [](auto b) { b.resize(b.size() - 40); return b; }, false, "ReadRadSystemCore failed : corrupt data", true },
        { "block length 2^31", "rsc.neo", [](auto b) { return WithU32(b, 8 + 48 + 4, 0x80000000u); }, false, "ReadRadSystemCore failed : corrupt data", true },
        { "block longer than the file", "iws.neo", [](auto b) { return WithU32(b, 8 + 16 + 4, 0x7fffffffu); }, false, "ReadInputWorkspace failed : corrupt data", true },
        { "truncated material data", "caw", [](auto b) { b.resize(b.size() - 3); return b; }, true, nullptr, false },
        { "truncated visibility", "vis", [](auto b) { b.resize(b.size() - 1); return b; }, false, nullptr, true },
        { "visibility length beyond the file", "vis", [](auto b) { return WithU32(b, 0, 0x7fffffffu); }, false, nullptr, true },
        { "negative visibility length", "vis", [](auto b) { return WithU32(b, 0, 0xffffffffu); }, false, nullptr, true },
        { "chart map larger than the file", "ecm", [](auto b) { return WithU32(WithU32(b, 0, 100000), 4, 100000); }, false, nullptr, true },
        { "truncated chart map", "ecm", [](auto b) { b.resize(b.size() - 2); return b; }, false, nullptr, true },
        { "probe count beyond the file", "pos", [](auto b) { return WithU32(b, 0, 0xffffffffu); }, false, nullptr, true },
        { "truncated texture", "rgb", [](auto b) { b.resize(b.size() - 4); return b; }, false, "GeoRGBXTexture body of 8 x 8 texels runs past the end of the stream", true },
        { "texture body claiming a gigabyte", "rgb", [](auto b) { return WithU32(WithU32(WithU32(b, 28, 0xffffffffu), 32, 0x4000), 36, 0x4000); },
          false, "GeoRGBXTexture body of 16384 x 16384 texels runs past the end of the stream", true },
    };
    for (const Case& c : cases)
    {
        SystemFolder data("damaged");
        const std::string extension = c.extension;
        const GIPrecompute::Hash& fileHash = extension == "pos" ? kProbeSet : kSystem;
        const std::string path = data.PathOf(c.extension, fileHash);
        WriteFileBytes(path, c.damage(ReadFileBytes(path)));
        EngineLog log;
        KitLog kitLog;
        const Hash128 hash = HashOf(fileHash);
        RadiosityData system;
        bool loaded = false;
        if (extension == "iws.neo")
            loaded = LoadInputWorkspaceFile(data.folder, hash, system.inputWorkspace);
        else if (extension == "rsc.neo")
            loaded = LoadRadSystemCoreFile(data.folder, hash, system.systemCore);
        else if (extension == "caw")
            loaded = LoadMaterialDataFile(data.folder, hash, system.materialData);
        else if (extension == "vis")
            loaded = LoadVisibilityDataFile(data.folder, hash, system.visibilityData);
        else if (extension == "ecm")
            loaded = LoadChartIndexMapFile(data.folder, hash, system.chartIndexMap);
        else if (extension == "rgb")
            loaded = LoadRGBXTextureFile(data.folder, hash, system.rgbxTexture);
        else
        {
            ProbeSetPositions* positions = nullptr;
            loaded = LoadProbeSetPositionsFile(data.folder, hash, positions);
            DestroyProbeSetPositions(positions);
        }
        EXPECT_EQ(loaded, c.loads) << c.name;
        EXPECT_EQ(kitLog.texts, c.kitMessage != nullptr ? std::vector<std::string> { c.kitMessage } : std::vector<std::string> {}) << c.name;
        using Lines = std::vector<std::pair<LogType, std::string>>;
        const std::string warning = "Failed reading from: '" + MakeGIFileName(hash, c.extension) + "'.\n";
        const Lines expected = c.warning ? Lines { { kLogTypeWarning, warning } } : Lines {};
        EXPECT_EQ(log.Get(), expected) << c.name;
    }
}

TEST(GIDataFilesTest, MissingFileIsAnErrorNamingTheRelativePathAndLeavesTheResult)
{
    SystemFolder data("missing");
    EngineLog log;
    GIKit::RadSystemCore* untouched = reinterpret_cast<GIKit::RadSystemCore*>(0x10);
    const Hash128 other = HashOf(MakeHash(0x44, 4));
    EXPECT_FALSE(LoadRadSystemCoreFile(data.folder, other, untouched));
    EXPECT_EQ(untouched, reinterpret_cast<GIKit::RadSystemCore*>(0x10));
    EXPECT_EQ(log.Get(), (std::vector<std::pair<LogType, std::string>> {
                             { kLogTypeError, "Failed opening GI file: '" + MakeGIFileName(other, "rsc.neo") + "'.\n" } }));
}

TEST(GIDataFilesTest, LongSkippedCoreBlockIsPassedByItsLength)
{
    SystemFolder data("skipped_block");
    const std::string path = data.PathOf("rsc.neo");
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // The statistics block is the last: make it 100000 bytes long.
    const size_t lengthOffset = bytes.size() - 16 - 4;
    bytes = WithU32(bytes, lengthOffset, 100000);
    bytes.resize(bytes.size() - 16 + 100000, 0xab);
    WriteFileBytes(path, bytes);
    GIKit::RadSystemCore* core = nullptr;
    ASSERT_TRUE(LoadRadSystemCoreFile(data.folder, HashOf(kSystem), core));
    EXPECT_EQ(core->m_Blocks[2].m_DataStart, nullptr);
    EXPECT_EQ(core->m_Blocks[2].m_Length, 100000u);
    EXPECT_NE(core->m_Blocks[1].m_DataStart, nullptr);
    GIKit::ReleaseDataObject(core);
}

TEST(GIDataFilesTest, ChartMapOfWidthZeroLoadsWithoutValues)
{
    SystemFolder data("empty_chart");
    WriteFileBytes(data.PathOf("ecm"), std::vector<uint8_t> { 0, 0, 0, 0, 5, 0, 0, 0 });
    ChartIndexMap* map = nullptr;
    ASSERT_TRUE(LoadChartIndexMapFile(data.folder, HashOf(kSystem), map));
    EXPECT_EQ(map->values, nullptr);
    EXPECT_EQ(map->height, 5);
    DestroyChartIndexMap(map);
}

TEST(GIDataFilesTest, ArchiveFoldersFallBackToTheArchiveLightmapsFolder)
{
    SystemFolder data("archive_source");
    MemoryFileSystem archive("archive:/");
    ASSERT_TRUE(GetVirtualFileSystem()->Mount(&archive));
    const std::string relative = MakeGIFileName(HashOf(kSystem), "vis");
    {
        FileAccessor writer;
        ASSERT_TRUE(writer.OpenPath(("archive:/CAB-1/Lightmaps/" + relative).c_str(), kFileOpenWrite, 0));
        const std::vector<uint8_t> bytes = ReadFileBytes(data.PathOf("vis"));
        uint64_t written = 0;
        writer.Write(bytes.size(), bytes.data(), &written);
        writer.Close();
    }
    EngineLog log;
    VisibilityData* visibility = nullptr;
    EXPECT_TRUE(LoadVisibilityDataFile("archive:/CAB-1/GI/Castle", HashOf(kSystem), visibility));
    EXPECT_TRUE(log.Get().empty());
    ReleaseVisibilityData(visibility);
    EXPECT_FALSE(LoadVisibilityDataFile("archive:/CAB-2/GI/Castle", HashOf(kSystem), visibility));
    EXPECT_EQ(log.Texts(), std::vector<std::string> { "Failed opening GI file: '" + relative + "'.\n" });
    GetVirtualFileSystem()->Unmount(&archive);
}

TEST(GIDataFilesTest, TextureSkipsUnknownChunksAndRefusesOtherForms)
{
    SystemFolder data("texture_chunks");
    const std::string path = data.PathOf("rgb");
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // An unknown chunk before the body: "JUNK", 4 bytes.
    const std::vector<uint8_t> junk = { 'J', 'U', 'N', 'K', 4, 0, 0, 0, 1, 2, 3, 4 };
    bytes.insert(bytes.begin() + 24, junk.begin(), junk.end());
    bytes = WithU32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    WriteFileBytes(path, bytes);
    {
        KitLog kitLog;
        GIKit::GeoRGBXTexture* texture = nullptr;
        ASSERT_TRUE(LoadRGBXTextureFile(data.folder, HashOf(kSystem), texture));
        EXPECT_EQ(kitLog.texts, std::vector<std::string> { "Unknown block : JUNK\n" });
        EXPECT_EQ(texture->GetHeight(), 8u);
        texture->Release();
    }
    bytes[8] = 'X';
    WriteFileBytes(path, bytes);
    KitLog kitLog;
    EngineLog log;
    GIKit::GeoRGBXTexture* texture = nullptr;
    EXPECT_FALSE(LoadRGBXTextureFile(data.folder, HashOf(kSystem), texture));
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(kitLog.texts, std::vector<std::string> { "Stream is not a GeoRGBXTexture object" });
    EXPECT_EQ(log.Get().size(), 1u);
}
