#pragma once
#include <cstdint>

#include "Classes/Quorl/CVTextureCache.h"

// Turns decoded frames (video or camera) into GPU textures: the cache, the texture of the last
// frame and that frame's image buffer, all owned.
struct CMVideoSampling
{
    VideoTextureCacheRef cvTextureCache;
    VideoTextureRef cvTextureCacheTexture;
    CVImageBufferRef cvImageBuffer;
};

// Clears the record and makes its cache.
void InitVideoSampling(CMVideoSampling* sampling);
void ReleaseVideoSampling(CMVideoSampling* sampling);
// The sample's image as the record's texture (linear filtering, clamped edges); its size goes to
// the out parameters. 0 when no texture could be made.
intptr_t SampleVideoBuffer(CMVideoSampling* sampling, const CMSampleBufferRef& sampleBuffer, size_t* outWidth, size_t* outHeight);
intptr_t GetLastSampledTexture(const CMVideoSampling* sampling);
