/*
 * Scales four-float pixels by walking the destination and blending the four source pixels around
 * each sample position. The positions come from BilinearAxis in 16.16 fixed point, where the upper
 * bits select a pixel and the low 16 bits weigh it against its next neighbour. Both format checks
 * run before the first write, so a refused call leaves the destination as it was.
 */
#include "Runtime/Image/FloatImageScaler.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/FixedPointSteps.h"

namespace
{
constexpr int kComponents = 4;
constexpr float kFractionScale = 1.0f / 65536.0f;

const float* PixelAt(const uint8_t* row, int x)
{
    return reinterpret_cast<const float*>(row) + x * kComponents;
}
}

bool ScaleFloatImageBilinear(const PixelImageView& destination, const PixelImageView& source)
{
    if (destination.format != source.format)
    {
        ErrorString("Bilinear floating-point blitter is not supported for different pixel formats");
        return false;
    }
    if (GetBytesPerPixel(source.format) != 16)
    {
        ErrorString("Bilinear floating-point blitter is only supported for RGBA float formats");
        return false;
    }
    // Shrinking 4 pixels to 2 gives step 2.0 and start 0.5, so samples fall at 0.5 and 2.5;
    // growing 2 to 3 gives 0, 0.5 and 1.
    const FixedPointAxis axisX = BilinearAxis(source.width, destination.width);
    const FixedPointAxis axisY = BilinearAxis(source.height, destination.height);
    const int lastColumn = source.width - 1;
    const int lastRow = source.height - 1;
    for (int r = 0; r < destination.height; ++r)
    {
        const int64_t y = axisY.start + r * axisY.step;
        const int upperIndex = std::clamp(int(y >> 16), 0, lastRow);
        const uint8_t* upper = source.Row(upperIndex);
        // At the last row the lower neighbour is the row itself, so the blend never reads past the
        // image.
        const uint8_t* lower = source.Row(std::min(upperIndex + 1, lastRow));
        const float fy = float(y & 0xFFFF) * kFractionScale;
        float* out = reinterpret_cast<float*>(destination.Row(r));
        for (int i = 0; i < destination.width; ++i)
        {
            const int64_t x = axisX.start + i * axisX.step;
            const int left = std::clamp(int(x >> 16), 0, lastColumn);
            const int right = std::min(left + 1, lastColumn);
            const float fx = float(x & 0xFFFF) * kFractionScale;
            for (int c = 0; c < kComponents; ++c)
            {
                const float top = PixelAt(upper, left)[c] * (1.0f - fx) + PixelAt(upper, right)[c] * fx;
                const float bottom = PixelAt(lower, left)[c] * (1.0f - fx) + PixelAt(lower, right)[c] * fx;
                out[i * kComponents + c] = top * (1.0f - fy) + bottom * fy;
            }
        }
    }
    return true;
}
