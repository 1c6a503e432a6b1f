/*
 * Tests a read-only file system handler that maps paths with a "res:" prefix to files in the
 * bundle's asset catalog. The fixture builds a temporary bundle on disk and makes it the main
 * bundle, and the tests then drive the handler through FileEntry objects. One test covers which
 * names resolve, the other covers position, end of file and refused writes on an open entry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/App/NSBundle.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Player/Startup/AssetCatalogFileSystemHandler.h"

namespace
{
// A bundle whose catalog holds "greeting" ("hello world") and "empty", with a file "secret"
// beside the catalog that no catalog name may reach.
class AssetCatalogFileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so it needs this writable string rather than
        // a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorl-catalog-XXXXXX").string();
        m_Bundle = mkdtemp(pattern.data());
        std::filesystem::create_directories(m_Bundle / "Data" / "Assets.catalog" / "sub");
        Write("Data/Assets.catalog/greeting", "hello world");
        Write("Data/Assets.catalog/sub/nested", "inside");
        Write("Data/Assets.catalog/empty", "");
        Write("Data/secret", "outside");
        m_SavedBundle = NSBundle::MainBundle().GetBundlePath();
        NSBundle::MainBundle().SetBundlePath(m_Bundle.string());
    }
    void TearDown() override
    {
        NSBundle::MainBundle().SetBundlePath(m_SavedBundle);
        std::filesystem::remove_all(m_Bundle);
    }

    void Write(const std::string& relative, const std::string& text) { std::ofstream(m_Bundle / relative, std::ios::binary) << text; }

    // Opens the path for reading and reads all of it; "<closed>" when it does not open.
    std::string ReadAll(const char* path)
    {
        // The 64-byte buffer is larger than any fixture file, so one read takes everything. The
        // entry is closed before returning, whether or not the read worked.
        FileEntry entry(path);
        if (!handler.Open(entry, kFileOpenRead, 0))
            return "<closed>";
        char buffer[64] = {};
        uint64_t count = 0;
        const bool read = handler.Read(entry, sizeof(buffer), buffer, &count);
        handler.Close(entry);
        return read ? std::string(buffer, count) : "<unreadable>";
    }

    AssetCatalogFileSystemHandler handler { "res:" };
    std::filesystem::path m_Bundle;
    std::string m_SavedBundle;
};
}

TEST_F(AssetCatalogFileSystemTest, NamesAfterThePrefixAndItsSlashesAddressTheCatalogOnly)
{
    struct Case
    {
        const char* path;
        const char* contents;
        bool exists;
        uint64_t length;
    };
    // Slashes right after the prefix are skipped, but a ".", ".." or empty segment inside the name
    // makes it unknown instead of being resolved. A folder is no asset either. The empty file does
    // open and has length 0, yet reading it reports failure.
    const Case cases[] = {
        { "res:greeting", "hello world", true, 11 },
        { "res:/greeting", "hello world", true, 11 },
        { "res://greeting", "hello world", true, 11 },
        { "res:sub/nested", "inside", true, 6 },
        { "res:empty", "<unreadable>", true, 0 },
        { "res:missing", "<closed>", false, 0 },
        { "res:../secret", "<closed>", false, 0 },
        { "res:sub/../../secret", "<closed>", false, 0 },
        { "res:./greeting", "<closed>", false, 0 },
        { "res:sub//nested", "<closed>", false, 0 },
        { "res:", "<closed>", false, 0 },
        { "res:sub", "<closed>", false, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReadAll(c.path), c.contents);
        // A new entry that was never opened, so neither answer can come from an open handle.
        FileEntry entry(c.path);
        EXPECT_EQ(handler.Exists(entry), c.exists);
        EXPECT_EQ(handler.GetLength(entry), c.length) << "the size of an entry never opened comes from the asset";
    }
    EXPECT_TRUE(handler.HandlesPath("res:greeting"));
    EXPECT_FALSE(handler.HandlesPath("/res:greeting"));
    EXPECT_STREQ(handler.GetName(), "AssetCatalog");
}

TEST_F(AssetCatalogFileSystemTest, ReadsAndSeeksStopAtTheEndAndWritesAreRefused)
{
    FileEntry entry("res:greeting");
    EXPECT_FALSE(handler.Open(entry, kFileOpenWrite, 0));
    EXPECT_FALSE(handler.Open(entry, kFileOpenAppend, 0));
    ASSERT_TRUE(handler.Open(entry, kFileOpenRead, 0));
    char buffer[16];
    // Starts at a value no read here returns, so the zero below must have been written by the
    // call.
    uint64_t count = 99;
    // The asset has 11 bytes, so these positions are the end and one past it. Both reads succeed
    // with nothing read.
    for (uint64_t position : { 11ull, 12ull })
    {
        EXPECT_TRUE(handler.ReadAt(entry, position, 10, buffer, &count)) << position;
        EXPECT_EQ(count, 0u) << position;
    }
    EXPECT_TRUE(handler.Seek(entry, 0, kFileSeekEnd));
    EXPECT_EQ(handler.Tell(entry), 11u);
    EXPECT_TRUE(handler.Read(entry, 10, buffer, &count));
    EXPECT_EQ(count, 0u);
    // A refused seek leaves the position where it was, as the next line checks.
    EXPECT_FALSE(handler.Seek(entry, 1, kFileSeekCurrent)) << "past the end";
    EXPECT_EQ(handler.Tell(entry), 11u);
    // Five bytes remain from offset 6, so asking for 10 succeeds with a count of 5.
    EXPECT_TRUE(handler.Seek(entry, 6, kFileSeekBegin));
    EXPECT_TRUE(handler.Read(entry, 10, buffer, &count));
    EXPECT_EQ(std::string(buffer, count), "world");
    uint64_t written = 0;
    EXPECT_FALSE(handler.Write(entry, 1, "x", &written));
    EXPECT_TRUE(handler.Close(entry));
    EXPECT_FALSE(handler.Close(entry)) << "nothing is open any more";
    EXPECT_EQ(handler.Tell(entry), 0u);
}
