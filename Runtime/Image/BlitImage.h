#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Image/PixelImageView.h"

// How BlitImage treats a size difference. Other values do nothing.
enum BlitMode : int
{
    kBlitCopy = 0,          // copy or convert the overlapping region, no scaling
    kBlitPoint = 1,         // scale by point sampling
    kBlitBilinear = 2,      // scale bilinearly
    kBlitHighQuality = 3,   // resize with the high-quality filter (sRGB-aware)
};

// The engine's one image-copy path: converts the pixel format and, in modes 1-3, scales to the
// destination size. Nothing happens when either view has no data.
void BlitImage(const PixelImageView& destination, const PixelImageView& source, int blitMode, bool sRGB = false);

// Copies the source so that its top-left pixel lands at (x, y), clipped to the destination.
void BlitImageAt(const PixelImageView& destination, int x, int y, const PixelImageView& source);

// Which channels ClearImage writes.
enum ClearImageFlags : int
{
    kClearImageColor = 1 << 0,
    kClearImageAlpha = 1 << 1,
};
void ClearImage(const PixelImageView& image, ColorRGBA32 color, int flags);

void FlipImageVertical(const PixelImageView& image);
