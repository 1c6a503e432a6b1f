#include "Runtime/AssetBundles/AssetBundleFileSystem.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "AssetBundleFixture.h"
#include "TestSupport/ConsoleCapture.h"

using bundletest::AssetBundleTest;
using bundletest::TestBundleJson;

namespace
{
const TextAsset* AssetAt(const AssetBundle& bundle, const char* path)
{
    const auto found = bundle.GetContainer().find(path);
    return found == bundle.GetContainer().end() ? nullptr : dynamic_cast<const TextAsset*>(found->second.asset.Get());
}

bool Mentions(const ConsoleCapture& capture, const std::string& fragment)
{
    for (const std::string& text : capture.Texts())
        if (text.find(fragment) != std::string::npos)
            return true;
    return false;
}

class BundleCompressionTest : public AssetBundleTest, public ::testing::WithParamInterface<const char*>
{
};
}

TEST_P(BundleCompressionTest, BundleWrittenByTheDataBuilderLoadsItsObjectAndAssets)
{
    AssetBundle* bundle = Load(WriteBundle("test.bundle", TestBundleJson(GetParam())));
    ASSERT_NE(bundle, nullptr);
    EXPECT_STREQ(bundle->GetName(), "test");
    EXPECT_STREQ(bundle->GetAssetBundleName().c_str(), "test");
    EXPECT_EQ(bundle->GetRuntimeCompatibility(), 1u);
    ASSERT_EQ(bundle->GetContainer().size(), 2u);
    const TextAsset* hello = AssetAt(*bundle, "assets/texts/hello.txt");
    const TextAsset* world = AssetAt(*bundle, "assets/texts/world.txt");
    ASSERT_NE(hello, nullptr);
    ASSERT_NE(world, nullptr);
    EXPECT_STREQ(hello->GetScriptText().c_str(), "hello text");
    EXPECT_STREQ(world->GetScriptText().c_str(), "world text");
    EXPECT_EQ(bundle->GetMainAsset().asset.GetInstanceID(), hello->GetInstanceID());

    std::vector<InstanceID> preload;
    EXPECT_TRUE(bundle->GetPreloadData(hello->GetInstanceID(), preload));
    EXPECT_EQ(preload, std::vector<InstanceID>{ world->GetInstanceID() });
    EXPECT_TRUE(bundle->GetPreloadData(world->GetInstanceID(), preload)); // an empty slice adds nothing
    EXPECT_EQ(preload.size(), 1u);
    EXPECT_FALSE(bundle->GetPreloadData(bundle->GetInstanceID(), preload));
    ASSERT_EQ(bundle->FindByShortName("hello").size(), 1u);
    EXPECT_EQ(bundle->FindByShortName("hello")[0]->asset.GetInstanceID(), hello->GetInstanceID());
}

INSTANTIATE_TEST_SUITE_P(Compressions, BundleCompressionTest, ::testing::Values("none", "lz4", "lzma", "lzma-streamed"));

TEST_F(AssetBundleTest, SerializedFilesAreReadThroughTheArchiveFolderNamedAfterTheFirstFile)
{
    AssetBundle* bundle = Load(WriteBundle("test.bundle", TestBundleJson("lz4")));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetSerializedFilePaths(), std::vector<std::string>{ "archive:/CAB-test/CAB-test" });
    EXPECT_TRUE(GetPersistentManager().IsFileOpen("archive:/CAB-test/CAB-test"));
    EXPECT_TRUE(GetAssetBundleFileSystem().IsMounted());
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheLoadedObjectsAndReleasesTheArchive)
{
    const std::string path = WriteBundle("test.bundle", TestBundleJson("lz4"));
    for (bool unloadAll : { false, true })
    {
        SCOPED_TRACE(unloadAll);
        AssetBundle* bundle = Load(path);
        ASSERT_NE(bundle, nullptr);
        const TextAsset* hello = AssetAt(*bundle, "assets/texts/hello.txt");
        ASSERT_NE(hello, nullptr);
        const InstanceID helloID = hello->GetInstanceID();
        const InstanceID bundleID = bundle->GetInstanceID();
        bundle->Unload(unloadAll);
        EXPECT_EQ(GetInstanceIDMap().Find(bundleID), nullptr);
        Object* kept = GetInstanceIDMap().Find(helloID);
        EXPECT_EQ(kept != nullptr, !unloadAll);
        Object::DestroyAndFree(kept);
        EXPECT_FALSE(GetPersistentManager().IsFileOpen("archive:/CAB-test/CAB-test"));
        EXPECT_FALSE(GetAssetBundleFileSystem().IsMounted());
    }
}

TEST_F(AssetBundleTest, AReloadAfterAnUnloadMakesFreshObjectsBesideTheOnesKept)
{
    const std::string path = WriteBundle("test.bundle", TestBundleJson("lz4"));
    AssetBundle* bundle = Load(path);
    ASSERT_NE(bundle, nullptr);
    const TextAsset* hello = AssetAt(*bundle, "assets/texts/hello.txt");
    ASSERT_NE(hello, nullptr);
    const InstanceID keptID = hello->GetInstanceID();
    bundle->Unload(false);

    AssetBundle* again = Load(path);
    ASSERT_NE(again, nullptr);
    const TextAsset* fresh = AssetAt(*again, "assets/texts/hello.txt");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetInstanceID(), keptID);
    again->Unload(true);
    Object* kept = GetInstanceIDMap().Find(keptID);
    EXPECT_NE(kept, nullptr);
    Object::DestroyAndFree(kept);
}

TEST_F(AssetBundleTest, LoadingTheSameBundleTwiceFailsAndLeavesTheFirstLoaded)
{
    const std::string path = WriteBundle("test.bundle", TestBundleJson("lz4"));
    AssetBundle* first = Load(path);
    ASSERT_NE(first, nullptr);
    ConsoleCapture capture;
    int32_t result = 0;
    std::string message;
    EXPECT_EQ(Load(path, &result, &message), nullptr);
    EXPECT_EQ(result, kAssetBundleLoadAlreadyLoaded);
    const std::string expected =
        "The AssetBundle '" + path + "' can't be loaded because another AssetBundle with the same files is already loaded.";
    EXPECT_EQ(message, expected);
    EXPECT_TRUE(Mentions(capture, expected));
    EXPECT_NE(AssetAt(*first, "assets/texts/hello.txt"), nullptr);
    EXPECT_TRUE(GetPersistentManager().IsFileOpen("archive:/CAB-test/CAB-test"));
}

TEST_F(AssetBundleTest, BadBundlesFailWithTheirResultAndLeaveNothingLoaded)
{
    struct Case
    {
        const char* name;
        std::string path;
        int32_t result;
    };
    const std::vector<Case> cases = {
        { "missing file", m_Folder.path + "/missing.bundle", kAssetBundleLoadNotValidBundle },
        { "preload slice past the table", WriteBundle("slice.bundle", TestBundleJson("lz4", 2)), kAssetBundleLoadNotValidBundle },
        { "not an archive", WriteBundle("plain.assets", R"({ "objects": [ { "pathID": 1, "class": "TextAsset" } ] })"),
          kAssetBundleLoadNotValidBundle },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ConsoleCapture capture;
        int32_t result = 0;
        std::string message;
        EXPECT_EQ(Load(test.path, &result, &message), nullptr);
        EXPECT_EQ(result, test.result);
        EXPECT_TRUE(Mentions(capture, message));
        EXPECT_FALSE(GetPersistentManager().IsFileOpen("archive:/CAB-test/CAB-test"));
        EXPECT_FALSE(GetAssetBundleFileSystem().IsMounted());
    }
}

TEST_F(AssetBundleTest, AnUnloadedBundleCannotBeUnloadedAgain)
{
    AssetBundle bundle(kMemBaseObject);
    ConsoleCapture capture;
    bundle.Unload(false);
    EXPECT_TRUE(Mentions(capture, "Resource file has already been unloaded."));
}

TEST_F(AssetBundleTest, LoadAssetOperationMatchesByPathOrShortNameAndLoadsThePreloadList)
{
    AssetBundle* bundle = Load(WriteBundle("test.bundle", TestBundleJson("lzma")));
    ASSERT_NE(bundle, nullptr);
    const InstanceID helloID = bundle->GetContainer().find("assets/texts/hello.txt")->second.asset.GetInstanceID();
    const InstanceID worldID = bundle->GetContainer().find("assets/texts/world.txt")->second.asset.GetInstanceID();
    const struct
    {
        const char* name;
        std::vector<InstanceID> assets;
    } cases[] = {
        { "assets/texts/hello.txt", { helloID } },
        { "world", { worldID } },
        { "", { helloID, worldID } },
        { "missing", {} },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        AssetBundleLoadAssetOperation operation(*bundle, test.name, nullptr);
        std::vector<InstanceID> assets;
        for (const auto& entry : operation.GetEntries())
            assets.push_back(entry.second.asset.GetInstanceID());
        EXPECT_EQ(assets, test.assets);
    }
    auto* operation = new AssetBundleLoadAssetOperation(*bundle, "hello", nullptr);
    EXPECT_EQ(operation->GetPreloadData(), std::vector<InstanceID>{ worldID });
    EXPECT_EQ(GetInstanceIDMap().Find(worldID), nullptr);
    PreloadOperationQueue::Get().AddOperation(operation);
    PreloadOperationQueue::Get().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(GetInstanceIDMap().Find(worldID), nullptr);
    operation->Release();
}

TEST_F(AssetBundleTest, FilesWithoutTypeTreesMustMatchTheBuildsClassHashes)
{
    std::string json = TestBundleJson("lz4");
    json.replace(json.find(R"("name": "CAB-test",)"), std::strlen(R"("name": "CAB-test",)"), R"("name": "CAB-test", "typeTrees": false,)");
    const std::string bare = WriteBundle("bare.bundle", json);
    const std::string described = WriteBundle("described.bundle", TestBundleJson("lz4"));

    auto* build = static_cast<BuildSettings*>(Object::Produce(BuildSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    Hash128 textAssetHash;
    textAssetHash.u64[0] = 0x49;
    build->SetRuntimeClassHash(TextAsset::kClassID, textAssetHash);
    GetManagerTable().Set(BuildSettings::kManagerTableSlot, build);

    ConsoleCapture capture;
    int32_t result = 0;
    std::string message;
    EXPECT_EQ(Load(bare, &result, &message), nullptr);
    EXPECT_EQ(result, kAssetBundleLoadIncompatible);
    EXPECT_EQ(message, "The AssetBundle '" + bare +
                           "' could not be loaded because it contains run-time classes of incompatible version. Rebuild the AssetBundle to fix this error.");
    EXPECT_FALSE(GetPersistentManager().IsFileOpen("archive:/CAB-test/CAB-test"));
    EXPECT_NE(Load(described), nullptr) << "stored type trees let any layout be read";

    GetManagerTable().Set(BuildSettings::kManagerTableSlot, nullptr);
    Object::DestroyAndFree(build);
}
