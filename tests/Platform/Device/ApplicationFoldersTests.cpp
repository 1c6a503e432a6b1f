/*
 * Checks how the application's home folder is chosen from the environment, which bundle
 * identifiers are accepted, and where the standard folders and the bundle lie. The bundle
 * identifier is state shared by the whole process and becomes the last part of the home path, so a
 * test that changes it has to put it back. Environment variables are replaced by scoped objects
 * whose effect ends with their block.
 */
#include "Platform/Device/ApplicationFolders.h"
#include "Runtime/Core/Files/PlatformFolders.h"

#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
TEST(ApplicationHome, QuorlHomeComesFirstThenTheDataHomeThenTheUserHome)
{
    const std::string bundle = GetApplicationBundleIdentifier();
    {
        ScopedEnvironmentVariable quorlHome("QUORL_HOME", "/q/home");
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", "/x/data");
        EXPECT_EQ(GetApplicationHomeFolder(), "/q/home");
    }
    {
        ScopedEnvironmentVariable quorlHome("QUORL_HOME", nullptr);
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", "/x/data");
        EXPECT_EQ(GetApplicationHomeFolder(), "/x/data/quorl/" + bundle);
    }
    {
        // An empty XDG_DATA_HOME counts as unset here, so the path falls through to HOME with
        // .local/share added.
        ScopedEnvironmentVariable quorlHome("QUORL_HOME", nullptr);
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", "");
        ScopedEnvironmentVariable userHome("HOME", "/home/player");
        EXPECT_EQ(GetApplicationHomeFolder(), "/home/player/.local/share/quorl/" + bundle);
    }
    {
        ScopedEnvironmentVariable quorlHome("QUORL_HOME", nullptr);
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", nullptr);
        ScopedEnvironmentVariable userHome("HOME", nullptr);
        // Without HOME the user's home comes from the password database.
        EXPECT_EQ(GetApplicationHomeFolder(), GetUserHomeFolder() + "/.local/share/quorl/" + bundle);
    }
}

// Each refused name must also leave the current identifier as it was, which is why it is read
// again after every attempt.
TEST(ApplicationHome, ABundleIdentifierThatCouldLeaveTheFolderIsRefused)
{
    const std::string before = GetApplicationBundleIdentifier();
    for (const char* unsafe : {"../escape", "a/b", "", ".hidden", "name with space"})
    {
        EXPECT_FALSE(SetApplicationBundleIdentifier(unsafe)) << unsafe;
        EXPECT_EQ(GetApplicationBundleIdentifier(), before);
    }
    ASSERT_TRUE(SetApplicationBundleIdentifier("com.example.My-Game_2"));
    EXPECT_EQ(GetApplicationBundleIdentifier(), "com.example.My-Game_2");
    SetApplicationBundleIdentifier(before);
}

// A folder is worked out on its first request and then kept by the ApplicationFolders object: the
// second temporary home is in force at the end, yet the answer still names the first.
TEST(ApplicationFolders, FoldersLieInTheTemporaryHomeAndAreKept)
{
    ApplicationFolders folders;
    std::string home;
    {
        TemporaryHome temporaryHome;
        home = temporaryHome.Path();
        EXPECT_EQ(folders.GetDocumentsFolder(), home + "/Documents");
        EXPECT_EQ(folders.GetLibraryFolder(), home + "/Library");
        EXPECT_EQ(folders.GetCachesFolder(), home + "/Library/Caches");
    }
    TemporaryHome otherHome;
    EXPECT_EQ(folders.GetDocumentsFolder(), home + "/Documents");
}

TEST(ApplicationFolders, TheBundleIsBesideTheExecutableUnlessSet)
{
    ApplicationFolders folders;
    EXPECT_TRUE(std::filesystem::exists(folders.GetBundlePath() + "/Platform_tests"));
    // An explicit path replaces the one found beside the executable and comes back unchanged.
    folders.SetBundlePath("/games/demo");
    EXPECT_EQ(folders.GetBundlePath(), "/games/demo");
}
} // namespace
