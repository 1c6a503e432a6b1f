/*
 * Checks the cube blur helpers: remapped levels for a 128 pixel capture, where levels 6 and 7 both
 * give 7, and refusal without textures.
 */
#include <gtest/gtest.h>

#include "Runtime/Camera/Probes/CubeFilters.h"

TEST(CubeFilterTest, TheFinalRemapOfA128PixelCaptureReadsRougherLevelsUpToTheLast)
{
    const float expected[7] = {2.063f, 3.984f, 5.072f, 5.851f, 6.414f, 7.0f, 7.0f};
    for (int level = 1; level <= 7; ++level)
        EXPECT_NEAR(CubeBlurRemapLevel(level, 128), expected[level - 1], 0.001f) << level;
}

TEST(CubeFilterTest, WithoutTexturesTheBlurRefusesAtOnce)
{
    EXPECT_EQ(CubeBlur(nullptr, nullptr, 1, 63, 1, 1, false), -1);
}
