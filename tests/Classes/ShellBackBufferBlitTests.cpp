#include <gtest/gtest.h>

#include "Classes/Quorl/GlesHelper.h"
#include "Runtime/GfxDevice/opengles/GlesBlitResources.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Player/Shell/ScreenManagerIPhone.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
using Rgba = std::array<uint8_t, 4>;

// Bottom left, bottom right, top left, top right (rows count up from the bottom).
constexpr std::array<Rgba, 4> kQuadrantColours{Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255}, Rgba{0, 0, 255, 255},
                                               Rgba{255, 255, 0, 128}};

// The colour of a quarter in a frame: the colours move round the quarters from frame to frame, so a
// blit that shows an earlier frame's contents puts the wrong colour in every quarter.
const Rgba& QuadrantColourOfFrame(int quadrant, int frame)
{
    return kQuadrantColours[(quadrant + frame) % 4];
}

// Each quarter of the bound framebuffer cleared to its colour of the frame.
void ClearQuadrants(int width, int height, int frame)
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    for (int quadrant = 0; quadrant < 4; ++quadrant)
    {
        const Rgba& colour = QuadrantColourOfFrame(quadrant, frame);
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

// What the screen buffer showed after the shell's blit of one frame.
struct BlittedFrame
{
    int frame = 0;
    std::vector<uint8_t> bottomRow;
    std::vector<uint8_t> topRow;
};

// Frames rendered at half the screen's size reach the screen buffer through the shell's blit:
// each quarter of the target covers the same quarter of the screen, upright, with its alpha, and
// every frame shows that frame's contents (not those of the frame the surface was rebuilt in). The
// blit resources (which the demo's grabs draw with too) are made once and deleted with the device.
TEST(ShellBackBufferBlitTest, AHalfSizeTargetIsDrawnScaledOverTheScreenBuffer)
{
    constexpr int kFirstBlittedFrame = 2;
    std::vector<BlittedFrame> blitted;
    bool ownTarget = true;
    uint32_t program = 0;
    bool programKept = true;
    bool programAliveAtQuit = true;
    DemoPlayerRun run;
    run.frames = 5;
    run.onFrame = [&](int frame) {
        // The scripts' resolution request: the shell rebuilds the surface before the next frame.
        if (frame == kFirstBlittedFrame - 1)
            ScreenManager::Get()->RequestResolution(480, 320, 1, 0);
        if (frame < kFirstBlittedFrame)
            return;
        QuorlDisplaySurfaceGLES& surface = *MainDisplaySurfaceOfRun();
        ownTarget = ownTarget && surface.targetFramebuffer != 0 && surface.msaaFramebuffer == 0 && surface.systemWidth == 960;
        ShellBindFramebuffer(0, surface.targetFramebuffer);
        ClearQuadrants(480, 320, frame);
        PreparePresentGLES(surface);
        const uint32_t frameProgram = GLESGetBlitResources().Program();
        if (frame == kFirstBlittedFrame)
            program = frameProgram;
        programKept = programKept && frameProgram == program;
        blitted.push_back({frame, ReadRow(surface.systemFramebuffer, 160, 960), ReadRow(surface.systemFramebuffer, 480, 960)});
    };
    run.onQuit = [&] {
        GLESMakeMainContextCurrent();
        programAliveAtQuit = glIsProgram(program) == GL_TRUE;
    };
    const int status = run.Run();
    ResetShellScreenState();  // the request outlives the player
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(ownTarget) << "the engine renders into a target of its own";
    ASSERT_EQ(blitted.size(), 4u);
    EXPECT_NE(program, 0u);
    EXPECT_TRUE(programKept) << "made once";
    EXPECT_FALSE(programAliveAtQuit) << "released with the device";
    for (const BlittedFrame& shown : blitted)
    {
        ASSERT_EQ(shown.bottomRow.size(), 960u * 4);
        // Away from the middle column, where the scaling filters across the two halves.
        for (int x : {0, 200, 470})
        {
            EXPECT_EQ(PixelOfRow(shown.bottomRow, x), QuadrantColourOfFrame(0, shown.frame)) << "frame " << shown.frame << " x " << x;
            EXPECT_EQ(PixelOfRow(shown.topRow, x), QuadrantColourOfFrame(2, shown.frame)) << "frame " << shown.frame << " x " << x;
        }
        for (int x : {490, 700, 959})
        {
            EXPECT_EQ(PixelOfRow(shown.bottomRow, x), QuadrantColourOfFrame(1, shown.frame)) << "frame " << shown.frame << " x " << x;
            EXPECT_EQ(PixelOfRow(shown.topRow, x), QuadrantColourOfFrame(3, shown.frame)) << "frame " << shown.frame << " x " << x;
        }
    }
}
}
