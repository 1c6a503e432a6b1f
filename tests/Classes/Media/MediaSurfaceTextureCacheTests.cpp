/*
 * Runs the demo player for two frames and, from inside the second frame's callback, rebuilds the
 * main display's surface with the video texture cache switched on and then off, once under OpenGL
 * ES and once under Metal. The callbacks only store results in locals they capture by reference;
 * the expectations are checked after Run has returned. The OpenGL ES case also clears the
 * cache-backed target, presents it and reads a pixel of the system framebuffer, so it covers the
 * path to the screen as well as the handles.
 */
#include <gtest/gtest.h>

#include <array>

#include "Classes/Quorl/GlesHelper.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"
#include "Platform/Metal/MTLTexture.h"
#include "tests/Classes/DemoPlayerRun.h"
#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// The main display's surface rebuilt for the parameters, made the device's back buffer again.
QuorlDisplaySurfaceGLES& RecreateMainSurfaceWithCache(bool useVideoTextureCache)
{
    DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
    RenderingSurfaceParams params;
    params.renderingWidth = params.renderingHeight = -1;
    params.useVideoTextureCache = useVideoTextureCache ? 1 : 0;
    display->RecreateSurface(params);
    QuorlDisplaySurfaceGLES& surface = *display->GetSurfaceGLES();
    // The engine's colour and depth surfaces are read after the rebuild, so the back buffer gets
    // the current pair and not the one from before it.
    ShellSetBackBuffer(surface.engineColorSurface, surface.engineDepthSurface);
    return surface;
}

TEST(MediaSurfaceTextureCacheTest, TheTargetIsACacheTextureWhileAskedForAndAnOrdinaryBufferAfter)
{
    bool cacheBacked = false;
    GLenum status = 0;
    std::array<uint8_t, 4> presented{};
    bool released = false;
    DemoPlayerRun run;
    run.frames = 2;
    run.onFrame = [&](int frame) {
        // The rebuild happens once, in the last of the two frames. If that frame never came, the
        // flags would keep their false start values and the expectations below would fail.
        if (frame != 2)
            return;
        QuorlDisplaySurfaceGLES& surface = RecreateMainSurfaceWithCache(true);
        // The target has to be the very texture the cache made. The names are compared and also
        // checked against 0, since two missing textures would compare equal as 0 and 0.
        cacheBacked = surface.videoTextureCache != nullptr && surface.videoPixelBuffer != nullptr && surface.targetFramebuffer != 0 &&
                      surface.targetColorTexture == GetGLTextureFromCVTextureCache(surface.videoTexture) && surface.targetColorTexture != 0 &&
                      surface.videoPixelBuffer->GetWidth() == surface.targetWidth;
        {
            ContextScope scope(surface);
            ShellBindFramebuffer(0, surface.targetFramebuffer);
            // GL answers for the framebuffer bound at the moment of the call, so this has to
            // follow the bind.
            status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
            // The scissor test and the colour mask both limit glClear, and the frame in progress
            // may have left either one set. Resetting them lets the clear reach the whole target
            // in all four channels.
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            PreparePresentGLES(surface);
        }
        // The clear touched the target framebuffer, while this reads the system one, so magenta
        // here means PreparePresentGLES carried the image across: 1, 0, 1, 1 comes back as the
        // bytes 255, 0, 255, 255.
        presented = ReadPixelOfFramebuffer(surface.systemFramebuffer, 480, 320);

        const QuorlDisplaySurfaceGLES& plain = RecreateMainSurfaceWithCache(false);
        released = plain.videoTextureCache == nullptr && plain.videoTexture == nullptr && plain.videoPixelBuffer == nullptr &&
                   plain.targetFramebuffer == 0 && plain.targetColorTexture == 0;
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_TRUE(cacheBacked);
    EXPECT_EQ(status, static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(presented, (std::array<uint8_t, 4>{255, 0, 255, 255})) << "the cache texture is scaled onto the screen buffer";
    EXPECT_TRUE(released);
}

using MediaMetalSurfaceTextureCacheTest = AlteredDemoBundleTest;

TEST_F(MediaMetalSurfaceTextureCacheTest, UnderMetalTheTargetIsATextureOfTheCache)
{
    ListMetalFirst();
    bool cacheBacked = false;
    bool released = false;
    DemoPlayerRun run;
    // The run uses the fixture's bundle, for which ListMetalFirst was called above; the change has
    // to be in place before Run launches the player.
    run.bundle = bundle.Path();
    run.frames = 2;
    run.onFrame = [&](int frame) {
        if (frame != 2)
            return;
        DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
        RenderingSurfaceParams params;
        params.renderingWidth = params.renderingHeight = -1;
        params.useVideoTextureCache = 1;
        display->RecreateSurface(params);
        const QuorlDisplaySurfaceMTL& surface = *display->GetSurfaceMTL();
        cacheBacked = surface.videoTextureCache != nullptr && surface.videoPixelBuffer != nullptr && surface.targetColorTexture &&
                      surface.targetColorTexture.get() == GetMetalTextureFromCVTextureCache(surface.videoTexture) &&
                      surface.targetColorTexture->width() == surface.targetWidth && surface.targetColorTexture->label() == "targetColorRT";
        params.useVideoTextureCache = 0;
        display->RecreateSurface(params);
        // The reference was taken before the second RecreateSurface, so this check counts on the
        // display keeping the same surface object through a rebuild and only changing its
        // contents.
        released = surface.videoTextureCache == nullptr && surface.videoTexture == nullptr && surface.videoPixelBuffer == nullptr &&
                   !surface.targetColorTexture;
    };
    testing::internal::CaptureStdout();
    ASSERT_EQ(run.Run(), 0);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(cacheBacked) << output;
    EXPECT_TRUE(released);
}
}
