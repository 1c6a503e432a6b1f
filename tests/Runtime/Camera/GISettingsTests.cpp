/*
 * Checks when the environment lighting counts as realtime: realtime lightmaps must be on, and
 * either the mode is 0 or baked lightmaps are off.
 */
#include <gtest/gtest.h>

#include "Runtime/Camera/Settings/GISettings.h"

TEST(GISettings, RealtimeEnvironmentLightingNeedsRealtimeLightmapsAndTheModeOrNoBakedOnes)
{
    GISettings defaults;
    EXPECT_EQ(defaults.m_AlbedoBoost, 1.0f);
    EXPECT_TRUE(defaults.m_EnableBakedLightmaps);
    EXPECT_TRUE(defaults.UsesRealtimeEnvironmentLighting());

    struct Case
    {
        bool realtime;
        uint32_t mode;
        bool baked;
        bool expected;
    };
    // The last two rows differ only in the baked flag: with mode 1, switching baked lightmaps off
    // turns the answer from false to true.
    const Case cases[] = {
        { false, 0, false, false }, { false, 1, false, false }, { true, 0, true, true },
        { true, 1, true, false },   { true, 1, false, true },
    };
    for (const Case& c : cases)
    {
        GISettings settings;
        settings.m_EnableRealtimeLightmaps = c.realtime;
        settings.m_EnvironmentLightingMode = c.mode;
        settings.m_EnableBakedLightmaps = c.baked;
        EXPECT_EQ(settings.UsesRealtimeEnvironmentLighting(), c.expected) << c.realtime << " " << c.mode << " " << c.baked;
        // The defaults must win over whatever the row has set.
        settings.SetDefaults();
        EXPECT_TRUE(settings.UsesRealtimeEnvironmentLighting());
    }
}
