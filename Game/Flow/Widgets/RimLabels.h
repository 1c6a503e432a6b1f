#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoString.h"

// The labels a circular button lays around its rim: each text with its alignment (the font's
// span mode), its direction and its extra copies. The button's five-copy layouts interleave two
// labels 36 degrees apart, in which a text of a few words runs into its neighbours; the layout
// keeps as many copies as fit their share of the rim and shrinks the glyphs only when even one
// copy of each label does not.
namespace Game
{
struct BitmapFont;

struct RimLabel
{
    VString* text;
    int32_t span;
    bool inside;
    int32_t copies;
};

struct RimLayout
{
    int32_t copies;
    float scale;
};

// The extra copies (at most the first label's) and the glyph scale (at most `scale`) with which
// the labels' copies leave a space between each other on a rim of the radius. The second label
// may have no text; with two, the second starts half a step after the first (at 180 degrees with
// an odd number of copies), so the count of copies stays odd.
RimLayout FitAroundRim(BitmapFont* font, const RimLabel& first, const RimLabel& second, float scale, float radius);
}
