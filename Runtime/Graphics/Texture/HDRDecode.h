#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector4f.h"

// The vector shaders decode an HDR-encoded texture with, from the texture's m_LightmapFormat
// encoding (1, 7 double-LDR; 2, 5 RGBM; 4 plain normal map; others none) and the colour space.
Vector4f ComputeHDRDecodeValues(int32_t encoding, bool linearColorSpace);
// The same with an intensity folded into x, for probes and skies whose brightness is scaled.
Vector4f ComputeHDRDecodeValuesWithIntensity(int32_t encoding, bool linearColorSpace, float intensity);

