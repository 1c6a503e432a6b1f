#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "Game/Sprites/QuadBatch.h"

// The glyph quads of a text as drawn, for tests of layouts whose glyphs must keep apart.
namespace fixturefont
{
// A glyph quad in its text's own space: centre, half sides and turn (anticlockwise).
struct GlyphBox
{
    float x, y, halfWidth, halfHeight, radians;
};

inline std::vector<GlyphBox> GlyphBoxes(Game::QuadBatch* batch, int32_t textQuad)
{
    std::vector<GlyphBox> boxes;
    if (textQuad < 0)
        return boxes;
    const Game::QuadRecord& text = batch->Record(textQuad);
    for (int32_t i = 0; i < text.childCount; ++i)
    {
        const Game::QuadRecord& glyph = batch->Record(Vaxo::ArrayAt<int32_t>(text.children, i));
        const float scale = glyph.scale * batch->quadScale;
        boxes.push_back({glyph.offset.x, glyph.offset.y, glyph.frame.width * scale * 0.5f, glyph.frame.height * scale * 0.5f,
                         glyph.angle * 3.14159265f / 180.0f});
    }
    return boxes;
}

// Whether two turned rectangles share area (separating axes: the four sides' directions); two
// that only touch do not.
inline bool GlyphsOverlap(const GlyphBox& a, const GlyphBox& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    for (const GlyphBox* owner : {&a, &b})
        for (float turn : {0.0f, 1.5707963f})
        {
            const float ax = std::cos(owner->radians + turn), ay = std::sin(owner->radians + turn);
            const auto reach = [&](const GlyphBox& box) {
                return box.halfWidth * std::fabs(std::cos(box.radians) * ax + std::sin(box.radians) * ay) +
                       box.halfHeight * std::fabs(-std::sin(box.radians) * ax + std::cos(box.radians) * ay);
            };
            if (std::fabs(dx * ax + dy * ay) >= reach(a) + reach(b) - 0.01f)
                return false;
        }
    return true;
}
}
