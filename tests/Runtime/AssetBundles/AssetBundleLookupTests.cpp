/*
 * Checks lookups that work without loading a bundle: short asset names, container keys, the folder
 * an archive appears under, and the file system that answers for the archive prefix. The first
 * three tests use plain strings or a bundle filled by hand. The last two share the file system
 * returned by GetAssetBundleFileSystem, so a redirect added in a test has to be removed again
 * before it ends.
 */
#include <gtest/gtest.h>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleFileSystem.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"

TEST(AssetBundleLookups, ShortNamesDropFoldersAndTheLastExtension)
{
    const struct
    {
        // The last component loses its last dot and what follows: "a/b/b.c.d" becomes "b.c.d" and
        // then "b.c". In "x/.hidden" that dot comes first, so nothing is left.
        const char* path;
        const char* shortName;
    } cases[] = { { "plain", "plain" }, { "a/b/b.c.d", "b.c" }, { "assets/Icon.png", "Icon" }, { "x/.hidden", "" } };
    for (const auto& test : cases)
        EXPECT_STREQ(AssetBundle::ShortNameOf(test.path).c_str(), test.shortName) << test.path;
}

TEST(AssetBundleLookups, EqualKeysAllStayInInsertionOrder)
{
    AssetBundle bundle(kMemBaseObject);
    bundle.AddAsset("a/same.txt", { 0, 0, PPtr<Object>(10) });
    bundle.AddAsset("b/same.txt", { 0, 0, PPtr<Object>(30) });
    bundle.AddAsset("a/same.txt", { 0, 0, PPtr<Object>(20) });
    ASSERT_EQ(bundle.GetContainer().count("a/same.txt"), 2u);
    // The entry with 30 went in between but has another key, so this range holds 10 and then 20.
    auto range = bundle.GetContainer().equal_range("a/same.txt");
    EXPECT_EQ(range.first->second.asset.GetInstanceID(), 10);
    EXPECT_EQ(std::next(range.first)->second.asset.GetInstanceID(), 20);
    EXPECT_EQ(bundle.FindByShortName("same").size(), 3u);
}

TEST(AssetBundleLookups, ArchiveFolderNamesFollowTheFirstNode)
{
    using Operation = AssetBundleLoadFromAsyncOperation;
    EXPECT_EQ(Operation::GetArchiveFolderName("CAB-1234"), "CAB-1234/");
    EXPECT_EQ(Operation::GetArchiveFolderName("CustomAssetBundle-x"), "CustomAssetBundle-x/");
    // Here the folder comes from the last component without its extension, so "BuildPlayer-Level"
    // does not appear in the result.
    EXPECT_EQ(Operation::GetArchiveFolderName("BuildPlayer-Level/level1.assets"), "level1/");
    EXPECT_EQ(Operation::GetArchiveFolderName("other"), "");
    EXPECT_EQ(Operation::GetArchiveFolderPath("CAB-1234"), "archive:/CAB-1234/");
}

TEST(AssetBundleLookups, FileSystemClaimsTheArchivePrefix)
{
    AssetBundleFileSystem& fileSystem = GetAssetBundleFileSystem();
    EXPECT_TRUE(fileSystem.HandlesPath("archive:/CAB-1/CAB-1"));
    EXPECT_FALSE(fileSystem.HandlesPath("/tmp/archive:/x"));
    EXPECT_EQ(fileSystem.ToAbsolutePath("CAB-1/file"), "archive:/CAB-1/file");
    EXPECT_EQ(fileSystem.ToAbsolutePath("archive:/CAB-1"), "archive:/CAB-1");
    EXPECT_STREQ(fileSystem.GetName(), "ArchiveRedirect");
}

TEST(AssetBundleLookups, RedirectsServeArchivePathsFromTheirReplacementWhileTheyExist)
{
    fileprobes::TemporaryFolder folder;
    const std::string target = folder.path + "/notes.txt";
    ASSERT_TRUE(WriteBytesToFile("redirected", 10, target));
    AssetBundleFileSystem& fileSystem = GetAssetBundleFileSystem();
    ASSERT_FALSE(fileSystem.IsMounted());

    EXPECT_FALSE(fileSystem.AddRedirect("archive:/", target));
    EXPECT_FALSE(fileSystem.AddRedirect("<>", target));
    // One character over the limit is enough for a refusal, and a refused redirect must not mount
    // the file system.
    EXPECT_FALSE(fileSystem.AddRedirect("CAB-1/long", std::string(kMaxFilePathLength + 1, 'x')));
    EXPECT_FALSE(fileSystem.IsMounted());

    ASSERT_TRUE(fileSystem.AddRedirect("archive:/CAB-1/notes.txt", target));
    EXPECT_TRUE(fileSystem.IsMounted());
    // Extra slashes after the prefix make no difference, so both spellings reach the same
    // redirect.
    for (const char* path : { "archive:/CAB-1/notes.txt", "archive:///CAB-1/notes.txt" })
    {
        SCOPED_TRACE(path);
        std::string text;
        EXPECT_TRUE(ReadTextFile(text, path));
        EXPECT_EQ(text, "redirected");
    }
    std::string text;
    EXPECT_FALSE(ReadTextFile(text, "archive:/CAB-1/other.txt"));

    // Removed without the prefix it was added with, since both forms name the same entry; with no
    // redirect left the file system is no longer mounted.
    fileSystem.RemoveRedirect("CAB-1/notes.txt");
    EXPECT_FALSE(fileSystem.IsMounted());
    EXPECT_FALSE(ReadTextFile(text, "archive:/CAB-1/notes.txt"));
}
