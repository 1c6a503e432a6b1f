#pragma once
#include "Runtime/Image/PixelImageView.h"

// Blit mode 3: resizes with the resize library's filters (Mitchell when shrinking an axis, cubic
// B-spline when growing it), in a working format the library understands; formats around it are
// converted in and out with mode 0 blits.
void ResizeImageHighQuality(const PixelImageView& destination, const PixelImageView& source, bool sRGB);

// The working format of a resize from one format to another, or kTexFormatNone when none fits.
TextureFormat HighQualityResizeFormat(TextureFormat source, TextureFormat destination);
