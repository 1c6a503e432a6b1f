/*
 * Clips a blended pixel to the frame, the image and the pixels still unclaimed, and scales the
 * colour's alpha by a coverage capped at 1.
 */
#include "Tools/ContentGenerator/AtlasCanvas.h"

bool AtlasCanvas::Paintable(int x, int y) const
{
    return x >= m_Frame.x && y >= m_Frame.y && x < m_Frame.x + m_Frame.width && y < m_Frame.y + m_Frame.height && x < m_Image.Width() &&
           y < m_Image.Height() && m_Claimed[static_cast<size_t>(y) * m_Image.Width() + x] == 0;
}

void AtlasCanvas::Blend(int x, int y, const Rgba& color, float coverage)
{
    if (coverage > 0.0f && Paintable(x, y))
        m_Image.Blend(x, y, color.r, color.g, color.b, color.a * (coverage > 1.0f ? 1.0f : coverage));
}
