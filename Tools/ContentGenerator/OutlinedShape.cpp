/*
 * Paints any shape given by a distance function, first in the outline's colour and then the body
 * over it, both with soft edges.
 */
#include "Tools/ContentGenerator/OutlinedShape.h"

#include <algorithm>

namespace OutlinedShape
{
void Paint(AtlasCanvas& canvas, float left, float top, float right, float bottom, float outlineWidth, const Distance& distance, const Body& body)
{
    // Coverage reaches up to one pixel beyond the edge, so the box is widened.
    for (int y = static_cast<int>(top) - 2; y <= static_cast<int>(bottom) + 2; ++y)
        for (int x = static_cast<int>(left) - 2; x <= static_cast<int>(right) + 2; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = distance(px, py);
            if (d >= 1.0f)
                continue;
            canvas.Blend(x, y, kOutline, std::clamp(1.0f - d, 0.0f, 1.0f));
            // Distance to the body's edge, the shape shrunk by the outline: with a width of 3, d =
            // -2.5 gives 0.5, half body over outline.
            const float inner = d + outlineWidth;
            if (inner < 1.0f)
                canvas.Blend(x, y, body(px, py), std::clamp(1.0f - inner, 0.0f, 1.0f));
        }
}
}
