#pragma once
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/Quorl/CMVideoSampling.h"
#include "Classes/Quorl/DisplaySurface.h"
#include "Platform/App/RunLoop.h"
#include "Platform/GLES/EAGLContext.h"
#include "Platform/Media/AVPlayerLayer.h"
#include "Platform/Media/MediaClock.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "tests/TestSupport/MediaTestClips.h"

// The shell's media code off screen: an OpenGL ES 3 context current on this thread, the API
// selected, the media clock in the test's hands, and clips made by ffmpeg.
class MediaShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context = EAGLContext::Create(apiOpenGLES3);
        ASSERT_NE(context, nullptr);
        EAGLContext::SetCurrentContext(context.get());
        ShellSetSelectedRenderingAPI(apiOpenGLES3);
        SetMediaClock([this] { return now; });
        RunLoop::Main().Reset();
    }
    void TearDown() override
    {
        RunLoop::Main().Reset();
        SetMediaClock(nullptr);
        EAGLContext::SetCurrentContext(nullptr);
    }

    // Passes of the run loop until the condition holds (asset loads finish on their own thread).
    bool RunUntil(const std::function<bool()>& condition, int maxPasses = 2000)
    {
        for (int pass = 0; pass < maxPasses && !condition(); ++pass)
            RunLoop::Main().RunOnce();
        return condition();
    }

    // The texture's pixels as RGBA, read through a framebuffer.
    static std::vector<uint8_t> ReadTextureRGBA(uint32_t texture, int width, int height)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        else
            pixels.clear();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    // What the layer shows once its reading thread has delivered the frame at `seconds` (the
    // player's clock already past it), or null when that frame never comes.
    static CMSampleBufferRef ShownFrameOnceDecoded(AVPlayerLayer& layer, double seconds)
    {
        for (int delivery = 0; delivery < 200; ++delivery)
        {
            const CMSampleBufferRef frame = layer.CurrentFrame();
            if (frame != nullptr && std::abs(CMTimeGetSeconds(frame->presentationTime) - seconds) < 1e-3)
                return frame;
            if (!layer.WaitForDecodedFrame(std::chrono::seconds(20)))
                return nullptr;
        }
        return nullptr;
    }

    // The frame turned into a texture and read back, RGBA, first row first.
    static std::vector<uint8_t> ReadBackThroughTexture(const CMSampleBufferRef& frame)
    {
        CMVideoSampling sampling;
        InitVideoSampling(&sampling);
        size_t width = 0, height = 0;
        const intptr_t texture = SampleVideoBuffer(&sampling, frame, &width, &height);
        std::vector<uint8_t> pixels = ReadTextureRGBA(static_cast<uint32_t>(texture), static_cast<int>(width), static_cast<int>(height));
        ReleaseVideoSampling(&sampling);
        return pixels;
    }

    std::unique_ptr<EAGLContext> context;
    double now = 1000.0;
    MediaTestClips clips;
};
