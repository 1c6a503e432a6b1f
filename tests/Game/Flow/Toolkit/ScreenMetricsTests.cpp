/*
 * Feeds screen sizes to ScreenMetrics and checks the layout factors it derives. MeasureScreen is
 * called on a component but leaves most of its results in static fields, which no fixture resets,
 * so each test measures or sets up again before it reads them. The sizes come either straight from
 * a test, from the start step that runs with the first frame, or from the static default set-up.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Game/Sprites/ScreenMetrics.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/RaisedException.h"
#include "ToolkitTestWorld.h"

using namespace toolkittests;
using Game::ScreenMetrics;

namespace
{
// One screen and its expected results. In each row the virtual size is the pixel size over the
// scale, and halfHeight is half the virtual height: 1136 / 0.9375 = 1211.73, 640 / 0.9375 =
// 682.67, and half of that is 341.33.
struct ScreenCase
{
    int width;
    int height;
    float aspectFactor;
    float scale;
    float halfHeight;
    int refWidth;
    int refHeight;
    float virtualWidth;
    float virtualHeight;
};

// A metrics component made now: its start step has not run yet.
ScreenMetrics* NewMetrics() { return NewObject("Metrics")->AddComponent<ScreenMetrics>(); }
}

TEST(GameFlowScreenMetrics, ScreensGiveTheirLayoutFactors)
{
    const ScreenCase cases[] = {
        {1136, 640, 0.84507f, 0.9375f, 341.33f, 960, 640, 1211.73f, 682.67f},
        {1024, 768, 1.0f, 1.0f, 384.0f, 1024, 768, 1024.0f, 768.0f},
        {2048, 1536, 1.0f, 2.0f, 384.0f, 1024, 768, 1024.0f, 768.0f},
    };
    for (const ScreenCase& screen : cases)
    {
        ScreenMetrics* metrics = NewMetrics();
        metrics->MeasureScreen(screen.width, screen.height, static_cast<float>(screen.width) / static_cast<float>(screen.height));
        std::printf("ScreenMetrics %dx%d: scale %g virtual %.2fx%.2f\n", screen.width, screen.height, ScreenMetrics::scale, ScreenMetrics::virtualWidth,
                    ScreenMetrics::virtualHeight);
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        EXPECT_NEAR(metrics->aspectFactor, screen.aspectFactor, 1e-5f);
        EXPECT_FLOAT_EQ(ScreenMetrics::scale, screen.scale);
        EXPECT_FLOAT_EQ(ScreenMetrics::invScale, 1.0f / screen.scale);
        // The table gives this value to two decimals, so the tolerance is half a hundredth.
        EXPECT_NEAR(ScreenMetrics::halfHeight, screen.halfHeight, 0.005f);
        EXPECT_EQ(ScreenMetrics::refWidth, screen.refWidth);
        EXPECT_EQ(ScreenMetrics::refHeight, screen.refHeight);
        EXPECT_NEAR(ScreenMetrics::virtualWidth, screen.virtualWidth, 0.005f);
        EXPECT_NEAR(ScreenMetrics::virtualHeight, screen.virtualHeight, 0.005f);
        EXPECT_EQ(ScreenMetrics::buttonBaseScale, 1.0f);
    }
}

TEST(GameFlowScreenMetrics, AWideCameraOnALargeScreenTakesTheWideReference)
{
    // The same width of 2048 took the 1024 x 768 reference at 4:3, so here the wider shape makes
    // the difference.
    NewMetrics()->MeasureScreen(2048, 1152, 16.0f / 9.0f);
    EXPECT_EQ(ScreenMetrics::refWidth, 960);
    EXPECT_EQ(ScreenMetrics::refHeight, 640);
}

TEST(GameFlowScreenMetrics, TheStartStepMeasuresTheScreenAndTheDevice)
{
    NewMetrics();
    // The component measures nothing until this frame runs its start step.
    StepFrame();
    EXPECT_EQ(ScreenMetrics::memoryMB, QuorlEngine::SystemInfo::get_systemMemorySize());
    // 320 / 1024 = 0.3125, and 320 / 0.3125 gives the virtual width of 1024 below. The reference
    // size is the small screen itself.
    EXPECT_FLOAT_EQ(ScreenMetrics::scale, static_cast<float>(kScreenWidth) / 1024.0f);
    EXPECT_EQ(ScreenMetrics::refWidth, kScreenWidth);
    EXPECT_EQ(ScreenMetrics::refHeight, kScreenHeight);
    EXPECT_FLOAT_EQ(ScreenMetrics::virtualWidth, 1024.0f);
}

TEST(GameFlowScreenMetrics, TheDefaultSetUpTakesAGigabyteAndTheScreensScale)
{
    ScreenMetrics::SetupDefault();
    EXPECT_EQ(ScreenMetrics::memoryMB, 1024);
    EXPECT_FLOAT_EQ(ScreenMetrics::scale, static_cast<float>(kScreenWidth) / 1024.0f);
    EXPECT_FLOAT_EQ(ScreenMetrics::invScale, 1024.0f / static_cast<float>(kScreenWidth));
}

TEST(GameFlowScreenMetrics, TheMenuCamerasUnitNeedsACamera)
{
    // Cleared first, so that the value read below must come from MeasureUnit.
    ScreenMetrics::set_UnitDistance(0.0f);
    ScreenMetrics::MeasureUnit(QuorlEngine::Camera::get_main());
    // The number is 13107 / 16384, which a float holds exactly, so it can be compared without a
    // tolerance.
    EXPECT_EQ(ScreenMetrics::get_UnitDistance(), 0.79998779296875f);
    EXPECT_NE(scriptingtests::Raised([] { ScreenMetrics::MeasureUnit(nullptr); }).first.find("NullReferenceException"), std::string::npos);
}
