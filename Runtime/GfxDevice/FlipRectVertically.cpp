/*
 * Mirrors a rectangle's vertical span: in a surface 100 high, y 10 with height 20 becomes y 70.
 */
#include "Runtime/GfxDevice/FlipRectVertically.h"

#include <algorithm>

void FlipRectVertically(GfxRectInt& rect, int32_t surfaceHeight)
{
    const int32_t top = surfaceHeight - rect.y;
    const int32_t bottom = top - rect.height;
    const int32_t low = std::min(top, bottom);
    const int32_t high = std::max(top, bottom);
    rect.y = std::max(low, 0);
    rect.height = std::max(high - rect.y, 0);
}
