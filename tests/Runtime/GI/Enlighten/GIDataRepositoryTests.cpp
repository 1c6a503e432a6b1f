/*
 * Writes small precomputed GI folders to disk, loads them through a GIDataRepository and checks
 * what the repository then holds. Loaded systems first wait in an added set, CommitAdded moves
 * them to the loaded set, and the unload calls take them out by key or by absence from a wanted
 * set. The remaining tests look at one system's data: buffers derived from the output size, and
 * the state left behind when one of its files is missing.
 */
#include "GIDataTestSupport.h"

#include <filesystem>

#include "Runtime/GI/Enlighten/GIDataRepository.h"

using namespace GIDataTest;

namespace
{
// Stores the four results before combining them, so a failed load does not skip the later ones as
// a chain of && calls would.
bool LoadAllSystemFiles(GIDataRepository& repository, const std::string& folder, const Hash128& key)
{
    const bool iws = repository.LoadSystemInputWorkspace(folder, key);
    const bool vis = repository.LoadSystemVisibility(folder, key);
    const bool core = repository.LoadSystemCoreData(folder, key);
    const bool caw = repository.LoadSystemMaterialData(folder, key);
    return iws && vis && core && caw;
}

// Copies the keys in the set's own iteration order, so comparing with { a, b } checks order as
// well as content.
std::vector<Hash128> Keys(HashKeyedSet<Hash128>& set)
{
    return std::vector<Hash128>(set.begin(), set.end());
}
}

TEST(GIDataRepositoryTest, LoadCommitAndUnloadFollowTheWantedSet)
{
    GIPrecompute::Description description;
    description.systems = { OneQuadSystem(0x10, 1), OneQuadSystem(0x20, 2) };
    description.probeSets.push_back(GIPrecompute::ProbeSet { MakeHash(0xc0, 3), { { 0, 1, 0 }, { 1, 1, 0 } } });
    const std::string folder = WriteFolder(description, "repository");
    // Systems are looked up by their radiosity hash, the one OneQuadSystem builds from exactly
    // these two bytes.
    const Hash128 a = HashOf(MakeHash(0x10, 1)), b = HashOf(MakeHash(0x20, 2)), probes = HashOf(MakeHash(0xc0, 3));

    GIDataRepository repository;
    ASSERT_TRUE(LoadAllSystemFiles(repository, folder, a));
    ASSERT_TRUE(LoadAllSystemFiles(repository, folder, b));
    ASSERT_TRUE(repository.LoadProbeSetData(folder, probes));
    EXPECT_EQ(repository.GetAddedSystems().size(), 2u);
    EXPECT_TRUE(repository.GetLoadedSystems().empty());

    repository.CommitAdded();
    const Hash128 committed = repository.GetLoadedSystems().GetContentHash();
    // A second commit with nothing added must leave the content hash unchanged.
    repository.CommitAdded();
    EXPECT_EQ(repository.GetLoadedSystems().GetContentHash(), committed);
    EXPECT_EQ(Keys(repository.GetLoadedSystems()), (std::vector<Hash128> { a, b }));
    EXPECT_TRUE(repository.GetAddedSystems().empty());
    EXPECT_EQ(repository.GetLoadedProbeSets().size(), 1u);

    // Unloading an unknown key is a no-op: both entries remain.
    repository.UnloadSystem(HashOf(MakeHash(0x99, 9)));
    EXPECT_EQ(repository.GetSystemEntryCount(), 2u);

    HashKeyedSet<Hash128> wanted;
    wanted.Append(b);
    repository.UnloadSystemsNotIn(wanted);
    EXPECT_EQ(repository.FindSystemData(a), nullptr);
    ASSERT_NE(repository.FindSystemData(b), nullptr);
    EXPECT_EQ(Keys(repository.GetLoadedSystems()), std::vector<Hash128> { b });

    // An empty wanted set unloads every probe set.
    HashKeyedSet<Hash128> noProbes;
    repository.UnloadProbeSetsNotIn(noProbes);
    EXPECT_EQ(repository.FindProbeSetData(probes), nullptr);
    repository.UnloadSystem(b);
}

TEST(GIDataRepositoryTest, DerivedTextureDataIsHalfTheOutputAndZeroed)
{
    GIPrecompute::Description description;
    description.systems = { OneQuadSystem(0x30, 1, 64, 32) };
    const std::string folder = WriteFolder(description, "derived");
    const Hash128 key = HashOf(MakeHash(0x30, 1));
    GIDataRepository repository;
    ASSERT_TRUE(LoadAllSystemFiles(repository, folder, key));
    RadiosityData* data = repository.FindSystemData(key);
    // Peek does not create the texture data, so it has to be checked before the first
    // GetAlbedoTextureData call.
    EXPECT_EQ(data->PeekAlbedoTextureData(), nullptr);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(data->GetAlbedoTextureSize(width, height));
    // Half of 64 x 32 is 32 x 16, and 512 texels of 4 bytes make 2048 bytes.
    EXPECT_EQ(width * height * 4, 2048);
    const uint8_t* albedo = data->GetAlbedoTextureData();
    ASSERT_NE(albedo, nullptr);
    EXPECT_EQ(std::count(albedo, albedo + 2048, 0), 2048);
    EXPECT_NE(data->GetEmissiveTextureData(), nullptr);
    ASSERT_NE(data->GetAlbedoBuffer(), nullptr);
    EXPECT_EQ(data->GetAlbedoBuffer()->m_ClusterCount, 1u);
    EXPECT_NE(data->GetDynamicMaterialWorkspace(), nullptr);
    repository.UnloadSystem(key);
}

TEST(GIDataRepositoryTest, FailedTextureLeavesOnlyTheMaterialData)
{
    GIPrecompute::Description description;
    description.systems = { OneQuadSystem(0x40, 1) };
    const std::string folder = WriteFolder(description, "failed_rgb");
    const Hash128 key = HashOf(MakeHash(0x40, 1));
    std::filesystem::remove(folder + "/" + MakeGIFileName(key, "rgb"));
    // Must exist before the load, since it only collects messages logged while it is alive.
    EngineLog log;
    GIDataRepository repository;
    EXPECT_FALSE(LoadAllSystemFiles(repository, folder, key));
    RadiosityData* data = repository.FindSystemData(key);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->materialData, nullptr);
    EXPECT_EQ(data->inputWorkspace, nullptr);
    EXPECT_EQ(data->visibilityData, nullptr);
    EXPECT_EQ(data->systemCore, nullptr);
    EXPECT_EQ(data->GetAlbedoBuffer(), nullptr);
    // An incomplete system is not queued for commit, although its entry still exists and is
    // unloaded below.
    EXPECT_TRUE(repository.GetAddedSystems().empty());
    EXPECT_EQ(log.Texts(), std::vector<std::string> { "Failed opening GI file: '" + MakeGIFileName(key, "rgb") + "'.\n" });
    repository.UnloadSystem(key);
}
