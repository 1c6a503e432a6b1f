/*
 * Each entry is a complete format, not a difference, so leaving a tag takes one pop and no
 * undoing.
 */
#include "Runtime/Text/TextFormat.h"

void TextFormatStack::Apply(const TextFormatChange& change)
{
    // Which tag is closed doesn't matter here, so the changes must arrive properly nested.
    if (change.IsClosing())
    {
        if (m_Formats.size() > 1)
            m_Formats.pop_back();
        return;
    }
    // Copied, since push_back may move the stack's storage.
    TextFormat format = m_Formats.back();
    format.style |= change.flags & (kFormatBold | kFormatItalic);
    if (change.flags & kFormatColor)
        format.color = change.format.color;
    if (change.flags & kFormatSize)
        format.size = change.format.size;
    if (change.flags & (kFormatMaterial | kFormatQuad))
        format.material = change.format.material;
    if (change.flags & kFormatQuad)
    {
        format.quadX = change.format.quadX;
        format.quadY = change.format.quadY;
        format.quadWidth = change.format.quadWidth;
        format.quadHeight = change.format.quadHeight;
    }
    m_Formats.push_back(format);
}
