#pragma once
#include "Runtime/Image/PixelImageView.h"

// Bilinear scaling of four-component float images (RGBAFloat, ARGBFloat) of one format. Logs an
// error and writes nothing for any other pair; returns whether it scaled.
bool ScaleFloatImageBilinear(const PixelImageView& destination, const PixelImageView& source);
