/*
 * Checks the player settings that the shell reads, both from a loaded PlayerSettings object and
 * from the defaults used when there is none. It also checks how the target frame rate is turned
 * into the rate the shell paces to.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Player/Loop/EngineFrameServices.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
class ShellPlayerSettingsTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        // Installed once the scene fixture is up and removed before it goes down, so the services
        // are only in place while the scene exists.
        InstallEngineFrameServices();
    }
    void TearDown() override
    {
        RemoveEngineFrameServices();
        scenetest::SceneTest::TearDown();
    }
};

TEST_F(ShellPlayerSettingsTest, BeforeTheSettingsAreLoadedTheShellReadsAFreshProjectsValues)
{
    // The defaults are tested only if no settings object is left over from another test.
    ASSERT_EQ(PlayerSettings::GetIfExists(), nullptr);
    EXPECT_FALSE(ShellGetDisableDepthAndStencilBuffers());
    EXPECT_TRUE(ShellGetUseOSAutorotation());
    EXPECT_EQ(ShellGetAccelerometerFrequency(), 60);
    EXPECT_EQ(ShellGetAppInBackgroundBehavior(), 0);
}

TEST_F(ShellPlayerSettingsTest, TheShellReadsTheLoadedSettings)
{
    PlayerSettings& settings = *Make<PlayerSettings>();
    settings.disableDepthAndStencilBuffers = true;
    settings.useOSAutorotation = false;
    settings.accelerometerFrequency = 15;
    settings.iosAppInBackgroundBehavior = 2;
    EXPECT_TRUE(ShellGetDisableDepthAndStencilBuffers());
    EXPECT_FALSE(ShellGetUseOSAutorotation());
    EXPECT_EQ(ShellGetAccelerometerFrequency(), 15);
    EXPECT_EQ(ShellGetAppInBackgroundBehavior(), 2);
}

TEST(ShellFramePacingTest, TargetFrameRateIsLimitedToOneToSixtyWithThirtyForNone)
{
    struct Case
    {
        int target;
        int paced;
    };
    for (const Case& c : {Case{0, 30}, Case{-1, 30}, Case{120, 60}, Case{45, 45}, Case{1, 1}, Case{60, 60}})
    {
        SetTargetFrameRate(c.target);
        EXPECT_EQ(ShellGetTargetFrameRate(), c.paced) << c.target;
    }
    // The target is global and the last case leaves it at 60; -1 asks for no particular rate,
    // which paces to 30.
    SetTargetFrameRate(-1);
}
}
