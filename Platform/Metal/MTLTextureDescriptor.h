/*
 * Holds the values that describe a texture as plain public fields, whose defaults give a
 * one-pixel, single-sampled 2D RGBA8 texture with one level.
 */
#pragma once

#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTypes.h"

class MTLTextureDescriptor : public MTLObject
{
public:
    // A new descriptor (one reference) with the same values.
    MTLTextureDescriptor* copy() const;

    MTLTextureType textureType = MTLTextureType2D;
    MTLPixelFormat pixelFormat = MTLPixelFormatRGBA8Unorm;
    uint64_t width = 1, height = 1, depth = 1;
    uint64_t mipmapLevelCount = 1;
    uint64_t sampleCount = 1;
    uint64_t arrayLength = 1;
};

inline MTLTextureDescriptor* MTLTextureDescriptor::copy() const
{
    // The fields are assigned one by one, so one added to the class must be added here too, or the
    // copy keeps its default.
    MTLTextureDescriptor* result = new MTLTextureDescriptor;
    result->textureType = textureType;
    result->pixelFormat = pixelFormat;
    result->width = width;
    result->height = height;
    result->depth = depth;
    result->mipmapLevelCount = mipmapLevelCount;
    result->sampleCount = sampleCount;
    result->arrayLength = arrayLength;
    return result;
}
