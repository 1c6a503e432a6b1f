/*
 * Pins down the path string helpers, mostly by comparing inputs with expected results, without
 * touching a file. The cases centre on the edges: empty strings, doubled and trailing slashes,
 * dots in folder names, and prefixes that end in the middle of a name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "Runtime/Core/Files/PathUtilities.h"

TEST(PathUtilities, JoinPath)
{
    // The seam gets one slash whether neither, one or both sides bring it, but a doubled slash
    // already in the first part stays. An empty side adds no slash.
    const struct { const char* a; const char* b; const char* joined; } kCases[] = {
        { "a/", "/b", "a/b" }, { "a", "b", "a/b" }, { "a//", "b", "a//b" }, { "", "b", "b" }, { "a", "", "a" },
        { "a/", "b", "a/b" }, { "a", "/b", "a/b" },
    };
    for (const auto& c : kCases)
        EXPECT_EQ(JoinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
    std::string into = "a";
    // The output is also the first input here, so the join must not clear it before reading it.
    JoinPathInto(into, into, "b");
    EXPECT_EQ(into, "a/b");
}

TEST(PathUtilities, GetParentPath)
{
    // A trailing slash does not count as a component, so "a/b/c/" has the same parent as "a/b/c".
    // The root is the parent of "/a" but has no parent itself.
    const struct { const char* path; const char* parent; } kCases[] = {
        { "a/b/c", "a/b" }, { "a/b/c/", "a/b" }, { "/a", "/" }, { "name", "" }, { "a//b", "a" }, { "/", "" }, { "", "" },
        { "//a", "/" },
    };
    for (const auto& c : kCases)
        EXPECT_EQ(GetParentPath(c.path), c.parent) << c.path;
    EXPECT_EQ(RemoveLastComponentBySeparators("a\\b/c", "/\\"), "a\\b");
}

TEST(PathUtilities, Extensions)
{
    // The dot belongs to the folder, so the name has no extension.
    EXPECT_EQ(GetPathExtension("dir.old/file"), "");
    EXPECT_EQ(GetPathExtension("file.tar.gz"), "gz");
    EXPECT_EQ(StripPathExtension("dir.old/file"), "dir.old/file");
    EXPECT_EQ(StripPathExtension("dir/file.txt"), "dir/file");
    EXPECT_EQ(AppendPathExtension("save", "bak"), "save.bak");
    EXPECT_EQ(AppendPathExtension("save", ""), "save");
}

TEST(PathUtilities, Components)
{
    EXPECT_EQ(GetLastPathComponent("a/b/c"), "c");
    EXPECT_EQ(GetLastPathComponent("c"), "c");
    EXPECT_EQ(SkipFirstPathComponent("a/b/c"), "b/c");
    EXPECT_EQ(SkipFirstPathComponent("a"), "");
    EXPECT_EQ(RemoveLeadingSlash("/a"), "a");
    // A leading slash goes only when it stands alone before a name.
    EXPECT_EQ(RemoveLeadingSlash("//a"), "//a");
    EXPECT_EQ(RemoveLeadingSlash("/"), "/");
    char path[] = "a\\b\\c";
    ConvertBackslashesToSlashes(path);
    EXPECT_STREQ(path, "a/b/c");
}

TEST(PathUtilities, SkipPathPrefix)
{
    // With true the prefix counts only at the start; with false it is also found further in, and
    // what precedes it is dropped. The slashes after it go too.
    EXPECT_STREQ(SkipPathPrefix("mem://a/b", "mem:", 4, true), "a/b");
    EXPECT_STREQ(SkipPathPrefix("x/mem:/a", "mem:", 4, true), "x/mem:/a");
    EXPECT_STREQ(SkipPathPrefix("x/mem:/a", "mem:", 4, false), "a");
    EXPECT_STREQ(SkipPathPrefix("x/a", "mem:", 4, false), "x/a");
}

TEST(PathUtilities, PathStartsWithFolder)
{
    // Case is ignored, but the match must end at a component boundary, which is why "Rawx" is not
    // inside "Raw".
    EXPECT_TRUE(PathStartsWithFolder("/Data/Raw/x", "/data/raw"));
    EXPECT_FALSE(PathStartsWithFolder("/Data/Rawx", "/Data/Raw"));
    EXPECT_TRUE(PathStartsWithFolder("/Data/Raw", "/Data/Raw"));
    EXPECT_TRUE(PathStartsWithFolder("/Data/Rawx", "/Data/"));
    EXPECT_TRUE(PathStartsWithFolder("anything", ""));
    EXPECT_FALSE(PathStartsWithFolder("/Da", "/Data"));
}

TEST(PathUtilities, PathLeavesFolder)
{
    // Two dots count only as a whole component. "cuts/.." is refused as well, although it merely
    // leads back to the folder itself.
    const std::pair<const char*, bool> cases[] = {
        {"intro.mp4", false}, {"cuts/intro.mp4", false}, {"a..b/c..", false}, {"", false},
        {"/tmp/intro.mp4", true}, {"..", true}, {"../x", true}, {"cuts/../../x", true}, {"cuts/..", true},
    };
    for (const auto& [name, leaves] : cases)
        EXPECT_EQ(PathLeavesFolder(name), leaves) << name;
}

TEST(PathUtilities, SplitStringDropsEmptyPieces)
{
    const char* text = "/a//b/c/";
    EXPECT_EQ(SplitString(text, std::strlen(text), '/'), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_TRUE(SplitString("", 0, '/').empty());
}
