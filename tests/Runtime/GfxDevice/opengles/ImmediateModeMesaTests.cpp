/*
 * Draws immediate-mode shapes on a Mesa device and reads single pixels back to see where they
 * landed. The fixture starts the device, makes it the main device, opens a frame cleared to blue
 * and binds a program with a red colour. Each test calls StartDrawing first, and TearDown ends the
 * frame and undoes the global state.
 */
#include <gtest/gtest.h>

#include <array>

#include "MesaProgramDevice.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "TestSupport/ConsoleCapture.h"

namespace immediatemesa
{
using ImmediatePixel = std::array<uint8_t, 4>;

constexpr ImmediatePixel kShapeRed { 255, 0, 0, 255 };
constexpr ImmediatePixel kClearBlue { 0, 0, 255, 255 };

// Draws built-in shapes in red over blue with identity matrices (clip space is world space), on
// a device that is the main device meanwhile.
class ImmediateModeMesa : public programtest::MesaProgramTest
{
protected:
    void StartDrawing(bool throughDynamicVBO)
    {
        Start(kGlContextLevelES30);
        GetDeviceCapabilities().usesImmediateDynamicVBO = throughDynamicVBO;
        SetMainGfxDevice(device->device);
        m_Parameters.emplace("Immediate");
        GpuProgram* program = Create(kGpuProgramGlslES3, programtest::kTriangleText, *m_Parameters);
        ASSERT_NE(program, nullptr);
        BeginUnculledFrame(ColorRGBAf(0, 0, 1, 1));
        ShaderPropertySheet sheet;
        sheet.SetVector(Id("_Color"), Vector4f(1, 0, 0, 1));
        Bind(program, *m_Parameters, sheet);
    }
    // The check covers a test that stopped before the device became the main one. The frame is
    // ended while the device is still registered, and the base class cleans up last.
    void TearDown() override
    {
        if (HasMainGfxDevice())
        {
            Device().EndFrame();
            SetMainGfxDevice(nullptr);
        }
        GetDeviceCapabilities().Reset();
        programtest::MesaProgramTest::TearDown();
    }
    ImmediatePixel Pixel(int x, int y)
    {
        // Starts as all zeros, which equals neither expected colour, so a failed capture that
        // writes nothing cannot pass for red or blue.
        ImmediatePixel pixel {};
        EXPECT_TRUE(Device().CaptureScreenshot(x, y, 1, 1, pixel.data()));
        return pixel;
    }

private:
    std::optional<GpuProgramParameters> m_Parameters;
};

TEST_F(ImmediateModeMesa, TheCubeSeenHeadOnCoversItsSquareAndNothingElse)
{
    StartDrawing(true);
    // Half-edge 0.5 at the centre: the middle half of a 960 x 640 target.
    Device().DrawImmediateShape(0, 0.0f, 0.0f, 0.0f, 0.5f);
    // The square spans x 240 to 720 and y 160 to 480. The red samples lie a few pixels inside its
    // corners and the blue ones 5 pixels outside its edges.
    EXPECT_EQ(Pixel(480, 320), kShapeRed);
    EXPECT_EQ(Pixel(245, 165), kShapeRed);
    EXPECT_EQ(Pixel(714, 474), kShapeRed);
    EXPECT_EQ(Pixel(235, 320), kClearBlue);
    EXPECT_EQ(Pixel(725, 320), kClearBlue);
    EXPECT_EQ(Pixel(480, 155), kClearBlue);
    EXPECT_EQ(Pixel(480, 485), kClearBlue);
}

TEST_F(ImmediateModeMesa, TheSphereDrawsThirtySixTrianglesThroughTheRecordersOwnBuffer)
{
    StartDrawing(false);
    // Clears the counters so that the figures below belong to this one shape.
    Device().ResetFrameStats();
    Device().DrawImmediateShape(1, 0.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(Device().GetFrameStats().primitives, 36);
    EXPECT_EQ(Device().GetFrameStats().drawCalls, 1);
    EXPECT_EQ(Pixel(480, 320), kShapeRed);
    EXPECT_EQ(Pixel(20, 20), kClearBlue);
}
}
