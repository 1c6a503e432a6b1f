#pragma once
#include <cstdint>

// One glyph of a bitmap font: its rectangle in the atlas (pixels from the top-left), where the
// rectangle sits relative to the pen and the line top, and how far the pen moves after it. A glyph
// whose width is 0 or less draws nothing but still advances.
namespace Game
{
struct FontGlyph
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t xOffset;
    int32_t yOffset;
    int32_t xAdvance;
};

void RegisterFontGlyph(const char* image);
}
