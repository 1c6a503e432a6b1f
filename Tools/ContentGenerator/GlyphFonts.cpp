#include "Tools/ContentGenerator/GlyphFonts.h"

#include <algorithm>
#include <sstream>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/ResourceFile.h"

namespace
{
namespace F = Content::Fonts;
constexpr int kGlyphGap = 1;

struct PlacedGlyph
{
    int code;
    LabelRenderer::Glyph glyph;
    int x = 0, y = 0;
};

int PaddedWidth(const LabelRenderer::Glyph& glyph)
{
    return glyph.width > 0 ? glyph.width + 2 * kGlyphOutline : 0;
}

int PaddedHeight(const LabelRenderer::Glyph& glyph)
{
    return glyph.height > 0 ? glyph.height + 2 * kGlyphOutline : 0;
}

// Rows of glyphs left to right; false when they do not fit the square of the size.
bool Pack(std::vector<PlacedGlyph>& glyphs, int size)
{
    int x = 0, y = 0, rowHeight = 0;
    for (PlacedGlyph& placed : glyphs)
    {
        const int width = PaddedWidth(placed.glyph), height = PaddedHeight(placed.glyph);
        if (width == 0)
            continue;
        if (x + width > size)
        {
            x = 0;
            y += rowHeight + kGlyphGap;
            rowHeight = 0;
        }
        if (y + height > size)
            return false;
        placed.x = x;
        placed.y = y;
        x += width + kGlyphGap;
        rowHeight = std::max(rowHeight, height);
    }
    return true;
}

// White glyphs over a dark outline: the coverage dilated by the outline width.
void DrawGlyph(RgbaImage& atlas, const PlacedGlyph& placed)
{
    const LabelRenderer::Glyph& glyph = placed.glyph;
    const auto coverage = [&](int column, int row) -> int {
        return column < 0 || row < 0 || column >= glyph.width || row >= glyph.height ? 0 : glyph.coverage[static_cast<size_t>(row) * glyph.width + column];
    };
    for (int row = 0; row < PaddedHeight(glyph); ++row)
        for (int column = 0; column < PaddedWidth(glyph); ++column)
        {
            int outline = 0;
            for (int dy = -kGlyphOutline; dy <= kGlyphOutline; ++dy)
                for (int dx = -kGlyphOutline; dx <= kGlyphOutline; ++dx)
                    if (dx * dx + dy * dy <= kGlyphOutline * kGlyphOutline + 1)
                        outline = std::max(outline, coverage(column - kGlyphOutline + dx, row - kGlyphOutline + dy));
            const int fill = coverage(column - kGlyphOutline, row - kGlyphOutline);
            const auto channel = [fill](int dark) { return static_cast<uint8_t>(dark + (255 - dark) * fill / 255); };
            atlas.At(placed.x + column, placed.y + row) = RgbaImage::Pixel{channel(22), channel(26), channel(44), static_cast<uint8_t>(std::max(outline, fill))};
        }
}

std::string GlyphFileText(const std::vector<PlacedGlyph>& glyphs, const LabelRenderer::LineMetrics& metrics, int size)
{
    std::ostringstream out;
    out << F::kCommonLine << " lineHeight=" << metrics.lineHeight << " base=" << metrics.ascender << " scaleW=" << size << " scaleH=" << size << "\n";
    for (const PlacedGlyph& placed : glyphs)
    {
        const LabelRenderer::Glyph& glyph = placed.glyph;
        const bool drawn = glyph.width > 0;
        out << F::kCharLine << " " << F::kCodeKey << "=" << placed.code << " " << F::kXKey << "=" << placed.x << " " << F::kYKey << "=" << placed.y << " "
            << F::kWidthKey << "=" << PaddedWidth(glyph) << " " << F::kHeightKey << "=" << PaddedHeight(glyph) << " " << F::kXOffsetKey << "="
            << (drawn ? glyph.left - kGlyphOutline : 0) << " " << F::kYOffsetKey << "=" << (drawn ? metrics.ascender - glyph.top - kGlyphOutline : 0) << " "
            << F::kXAdvanceKey << "=" << glyph.advance << "\n";
    }
    return out.str();
}
}

const std::vector<GlyphFontSpec>& GameGlyphFonts()
{
    static const std::vector<GlyphFontSpec> fonts = {{F::kInterface, 44}, {F::kPanel, 34}};
    return fonts;
}

std::vector<int> GlyphFontCodes()
{
    std::vector<int> codes;
    for (int code = 32; code <= 126; ++code)
        codes.push_back(code);
    for (int code = 160; code <= 255; ++code)
        codes.push_back(code);
    return codes;
}

GlyphFont RenderGlyphFont(const GlyphFontSpec& spec, LabelRenderer& labels)
{
    std::vector<PlacedGlyph> glyphs;
    for (int code : GlyphFontCodes())
    {
        PlacedGlyph placed{code, {}};
        labels.Render(static_cast<char32_t>(code), spec.pixelHeight, placed.glyph);
        glyphs.push_back(std::move(placed));
    }
    int size = 128;
    while (!Pack(glyphs, size))
        size *= 2;
    GlyphFont font;
    font.atlas = RgbaImage(size, size);
    for (const PlacedGlyph& placed : glyphs)
        if (placed.glyph.width > 0)
            DrawGlyph(font.atlas, placed);
    font.glyphFile = GlyphFileText(glyphs, labels.Metrics(spec.pixelHeight), size);
    return font;
}

void DescribeGameFonts(ResourceFile& resources, LabelRenderer& labels, int64_t shader, const std::string& pathPrefix)
{
    for (const GlyphFontSpec& spec : GameGlyphFonts())
    {
        const GlyphFont font = RenderGlyphFont(spec, labels);
        const std::string name = pathPrefix + spec.name;
        resources.AddText(name + F::kGlyphFileSuffix, font.glyphFile);
        const int64_t atlas = resources.AddTexture(name + F::kAtlasSuffix, font.atlas);
        resources.AddMaterial(name + F::kMaterialSuffix, shader, atlas);
    }
}
