/*
 * Checks that starting scripting for a bundle folder derives the managed folder below it and gives
 * the runtime that one path as both its configuration folder and its data folder.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Player/Startup/PlayerScriptingStartup.h"

TEST(PlayerScriptingStartup, StartsTheRuntimeOnTheBundlesManagedFolder)
{
    EXPECT_EQ(GetManagedFolder("/opt/game"), "/opt/game/Data/Managed");
    EXPECT_TRUE(StartPlayerScripting("/opt/game"));
    EXPECT_TRUE(Vaxo::IsRuntimeStarted());
    EXPECT_EQ(Vaxo::GetRuntimeOptions().rootDomainName, "VAXO Root Domain");
    EXPECT_EQ(Vaxo::GetRuntimeOptions().configFolder, "/opt/game/Data/Managed");
    EXPECT_EQ(Vaxo::GetRuntimeOptions().dataFolder, "/opt/game/Data/Managed");
    EXPECT_EQ(Vaxo::GetRuntimeOptions().commandLine, std::vector<std::string>({ "" }));
}
