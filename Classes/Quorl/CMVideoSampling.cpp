/*
 * Turns each decoded sample into a texture and remembers the latest one. SampleVideoBuffer keeps
 * the sample's image buffer, lets go of the previous texture, asks the cache for a new one and, on
 * OpenGL ES, sets its filtering. InitVideoSampling must come first, as it makes the cache the
 * later calls use.
 */
#include "Classes/Quorl/CMVideoSampling.h"

#include <GLES3/gl3.h>

#include "Classes/Quorl/DisplaySurface.h"
#include "Classes/Quorl/GlesHelper.h"
#include "Platform/GLES/EAGLContext.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

// Errors are reported against this module's name, as on the phone.
#define SAMPLING_GL_CHK(expr) GLES_CHK_IN("Classes/Quorl/CMVideoSampling", expr)

void InitVideoSampling(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling{};
    sampling->cvTextureCache = CreateVideoTextureCache();
}

void ReleaseVideoSampling(CMVideoSampling* sampling)
{
    sampling->cvImageBuffer = nullptr;
    sampling->cvTextureCacheTexture = nullptr;
    sampling->cvTextureCache = nullptr;
}

intptr_t SampleVideoBuffer(CMVideoSampling* sampling, const CMSampleBufferRef& sampleBuffer, size_t* outWidth, size_t* outHeight)
{
    // A null sample gives a size of 0 x 0, which CreateVideoTexture refuses, so the result is 0.
    sampling->cvImageBuffer = sampleBuffer != nullptr ? sampleBuffer->imageBuffer : nullptr;
    const uint32_t width = sampling->cvImageBuffer != nullptr ? sampling->cvImageBuffer->GetWidth() : 0;
    const uint32_t height = sampling->cvImageBuffer != nullptr ? sampling->cvImageBuffer->GetHeight() : 0;
    *outWidth = width;
    *outHeight = height;
    if (sampling->cvTextureCacheTexture != nullptr)
    {
        // The old texture must go before the flush and the new request. On OpenGL ES its
        // destructor returns the GL texture to the cache's free list, so a next frame of equal
        // size and format can reuse that storage.
        sampling->cvTextureCacheTexture = nullptr;
        FlushVideoTextureCache(sampling->cvTextureCache);
    }
    sampling->cvTextureCacheTexture = CreateVideoTexture(sampling->cvTextureCache, sampling->cvImageBuffer, width, height);
    const intptr_t result = sampling->cvTextureCacheTexture != nullptr ? GetTextureFromVideoTexture(sampling->cvTextureCacheTexture) : 0;

    const int api = ShellGetSelectedRenderingAPI();
    // Under Metal the value is a texture pointer, not a GL name, so no GL call may touch it.
    if (result != 0 && (api == apiOpenGLES2 || api == apiOpenGLES3))
    {
        // The name belongs to the cache's context, so the GL calls run in that one; the earlier 2D
        // binding is put back at the end.
        ContextScope scope(GetVideoTextureCacheContext(sampling->cvTextureCache));
        GLint previous = 0;
        SAMPLING_GL_CHK(glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous));
        SAMPLING_GL_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(result)));
        SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        SAMPLING_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        SAMPLING_GL_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous)));
    }
    return result;
}

intptr_t GetLastSampledTexture(const CMVideoSampling* sampling)
{
    return sampling->cvTextureCacheTexture != nullptr ? GetTextureFromVideoTexture(sampling->cvTextureCacheTexture) : 0;
}
