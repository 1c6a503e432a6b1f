#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoString.h"

// The labels a circular button lays around its rim: each text with its alignment (the font's
// span mode), its direction and its extra copies. The button's five-copy layouts interleave two
// labels 36 degrees apart, where a text of a few words on one line would have to shrink past
// reading: the layout breaks each label into short lines stacked across the rim, keeping every
// copy, and takes the largest glyphs with which the lines fit their share.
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

// The ring of the rim the labels' glyphs stand in: from `inner` to `outer` from the centre.
struct RimBand
{
    float inner, outer;
};

// The labels' texts as laid out (the second none when it has no text), the radius each is laid
// out on and their common glyph scale.
struct RimLayout
{
    VString* first;
    VString* second;
    float firstRadius, secondRadius;
    float scale;
};

// Breaks each label between its words into lines and finds the glyph scale (at most `scale`)
// with which every line of every copy ends a space before the next label's copy and the lines'
// glyphs, their block centred in the band, stay within it. With two labels the second starts half
// a step after the first, so each copy has a share of 360 / (2 x (copies + 1)) degrees. Of the
// breaks that fit at the common scale, a label takes the one of fewest lines.
RimLayout FitAroundRim(BitmapFont* font, const RimLabel& first, const RimLabel& second, float scale, RimBand band);
}
