#include <gtest/gtest.h>

#include "Classes/Quorl/GlesHelper.h"
#include "Runtime/GfxDevice/opengles/GlesBlitResources.h"
#include "Runtime/Player/ShellRenderSurfaces.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
using Rgba = std::array<uint8_t, 4>;

// Bottom left, bottom right, top left, top right (rows count up from the bottom).
constexpr std::array<Rgba, 4> kQuadrantColours{Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255}, Rgba{0, 0, 255, 255},
                                               Rgba{255, 255, 0, 128}};

// Each quarter of the bound framebuffer cleared to its colour.
void ClearQuadrants(int width, int height)
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    for (int quadrant = 0; quadrant < 4; ++quadrant)
    {
        const Rgba& colour = kQuadrantColours[quadrant];
        glScissor((quadrant % 2) * width / 2, (quadrant / 2) * height / 2, width / 2, height / 2);
        glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

std::vector<uint8_t> ReadRow(uint32_t framebuffer, int y, int width)
{
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    ShellBindFramebuffer(1, framebuffer);
    glReadPixels(0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    return row;
}

Rgba PixelOfRow(const std::vector<uint8_t>& row, int x)
{
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

// A frame rendered at half the screen's size reaches the screen buffer through the shell's blit:
// each quarter of the target covers the same quarter of the screen, upright, with its alpha. The
// blit resources (which the demo's grabs draw with) are made once and deleted with the device.
TEST(ShellBackBufferBlitTest, AHalfSizeTargetIsDrawnScaledOverTheScreenBuffer)
{
    std::vector<uint8_t> bottomRow;
    std::vector<uint8_t> topRow;
    bool ownTarget = false;
    uint32_t program = 0;
    uint32_t programAfterSecondFrame = 0;
    bool programAliveAtQuit = true;
    DemoPlayerRun run;
    run.frames = 3;
    run.onFrame = [&](int frame) {
        if (frame < 2)
            return;
        DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
        QuorlDisplaySurfaceGLES& surface = *display->GetSurfaceGLES();
        if (frame == 2)
        {
            RenderingSurfaceParams params;
            params.renderingWidth = 480;
            params.renderingHeight = 320;
            display->RecreateSurface(params);
            ShellSetBackBuffer(surface.engineColorSurface, surface.engineDepthSurface);
        }
        ownTarget = surface.targetFramebuffer != 0 && surface.msaaFramebuffer == 0 && surface.systemWidth == 960;
        ShellBindFramebuffer(0, surface.targetFramebuffer);
        ClearQuadrants(480, 320);
        PreparePresentGLES(surface);
        (frame == 2 ? program : programAfterSecondFrame) = GLESGetBlitResources().Program();
        bottomRow = ReadRow(surface.systemFramebuffer, 160, 960);
        topRow = ReadRow(surface.systemFramebuffer, 480, 960);
    };
    run.onQuit = [&] {
        GLESMakeMainContextCurrent();
        programAliveAtQuit = glIsProgram(program) == GL_TRUE;
    };
    ASSERT_EQ(run.Run(), 0);
    ASSERT_TRUE(ownTarget) << "the engine renders into a target of its own";
    ASSERT_EQ(bottomRow.size(), 960u * 4);
    EXPECT_NE(program, 0u);
    EXPECT_EQ(programAfterSecondFrame, program) << "made once";
    EXPECT_FALSE(programAliveAtQuit) << "released with the device";
    // Away from the middle column, where the scaling filters across the two halves.
    for (int x : {0, 200, 470})
    {
        EXPECT_EQ(PixelOfRow(bottomRow, x), kQuadrantColours[0]) << x;
        EXPECT_EQ(PixelOfRow(topRow, x), kQuadrantColours[2]) << x;
    }
    for (int x : {490, 700, 959})
    {
        EXPECT_EQ(PixelOfRow(bottomRow, x), kQuadrantColours[1]) << x;
        EXPECT_EQ(PixelOfRow(topRow, x), kQuadrantColours[3]) << x;
    }
}
}
