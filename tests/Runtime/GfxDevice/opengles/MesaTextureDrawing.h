#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/opengles/BlitProgram.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"

// Makes the blit program, with its buffers, draw the texture on unit 0 whole over the viewport with
// the next draw of its one triangle (3 indices).
inline void UseBlitOverTheViewport(GlApi& api, const BlitProgram& blit)
{
    api.glBindBuffer(GL_ARRAY_BUFFER, blit.VertexBuffer());
    api.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, blit.IndexBuffer());
    api.glEnableVertexAttribArray(0);
    api.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
    api.glUseProgram(blit.Program());
    api.glUniform1i(blit.TextureLocation(), 0);
    const float wholeTexture[4] = {0, 0, 1, 1};
    api.glUniform4fv(blit.UVOffsetAndScaleLocation(), 1, wholeTexture);
}

// Reads a level of a 2D texture that cannot be a framebuffer attachment (a compressed one) by
// drawing it, point-sampled, into an RGBA8 texture of the level's size. Raw GL throughout: the
// device is not used for drawing afterwards.
inline std::vector<uint8_t> DrawTextureLevel(GfxDeviceGLES& device, GpuTextureId id, int level, int width, int height)
{
    GlApi& api = device.GetGlApi();
    BlitProgram blit;
    EXPECT_TRUE(blit.Create(kBlitOutputWithAlpha, false));
    GLuint target = 0, framebuffer = 0, vertexArray = 0;
    api.glGenTextures(1, &target);
    api.glActiveTexture(GL_TEXTURE0);
    api.glBindTexture(GL_TEXTURE_2D, target);
    api.glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    api.glGenFramebuffers(1, &framebuffer);
    api.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    api.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    api.glViewport(0, 0, width, height);
    for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_STENCIL_TEST})
        api.glDisable(capability);
    api.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const GLuint source = GLuint(reinterpret_cast<uintptr_t>(device.GetNativeTexturePointer(id)));
    api.glBindTexture(GL_TEXTURE_2D, source);
    api.glBindSampler(0, 0);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    api.glGenVertexArrays(1, &vertexArray);
    api.glBindVertexArray(vertexArray);
    UseBlitOverTheViewport(api, blit);
    api.glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);

    std::vector<uint8_t> texels(size_t(width) * size_t(height) * 4);
    api.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    api.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    api.glDeleteFramebuffers(1, &framebuffer);
    api.glDeleteTextures(1, &target);
    api.glDeleteVertexArrays(1, &vertexArray);
    blit.Destroy();
    return texels;
}
