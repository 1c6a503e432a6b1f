#pragma once
#include <string>
#include <vector>

#include "Tools/ContentGenerator/RgbaImage.h"

class LabelRenderer;
class ResourceFile;

// A bitmap font of the game: the glyphs of codes 32-126 and 160-255 rendered at one pixel height
// with a dark outline into an atlas, and the glyph file that places them.
struct GlyphFontSpec
{
    const char* name;
    int pixelHeight;
};
const std::vector<GlyphFontSpec>& GameGlyphFonts();

struct GlyphFont
{
    RgbaImage atlas{1, 1};
    std::string glyphFile;
};
GlyphFont RenderGlyphFont(const GlyphFontSpec& spec, LabelRenderer& labels);

// The codes a glyph file lists, in order.
std::vector<int> GlyphFontCodes();
// The outline around each glyph, in pixels, inside its rectangle.
constexpr int kGlyphOutline = 2;

// Adds each font's glyph file (a text asset), atlas and material on the given shader, under the
// font's name after the prefix.
void DescribeGameFonts(ResourceFile& resources, LabelRenderer& labels, int64_t shader, const std::string& pathPrefix = std::string());
