#include "Tools/ContentGenerator/LabelRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

struct LabelRenderer::Face
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

LabelRenderer::LabelRenderer() : m_Face(std::make_unique<Face>())
{
    if (FT_Init_FreeType(&m_Face->library) != 0)
        return;
    if (FT_New_Face(m_Face->library, kLabelFacePath, 0, &m_Face->face) != 0)
        m_Face->face = nullptr;
}

LabelRenderer::~LabelRenderer()
{
    if (m_Face->face != nullptr)
        FT_Done_Face(m_Face->face);
    if (m_Face->library != nullptr)
        FT_Done_FreeType(m_Face->library);
}

bool LabelRenderer::Ready() const
{
    return m_Face->face != nullptr;
}

bool LabelRenderer::Render(char32_t code, int pixelHeight, Glyph& glyph)
{
    FT_Face face = m_Face->face;
    if (face == nullptr || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            glyph.coverage[static_cast<size_t>(row) * glyph.width + column] = slot->bitmap.buffer[row * slot->bitmap.pitch + column];
    return true;
}

LabelRenderer::LineMetrics LabelRenderer::Metrics(int pixelHeight)
{
    FT_Face face = m_Face->face;
    if (face == nullptr || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0)
        return {};
    return {static_cast<int>(face->size->metrics.ascender >> 6), static_cast<int>(face->size->metrics.descender >> 6),
            static_cast<int>(face->size->metrics.height >> 6)};
}

int LabelRenderer::Width(const std::u32string& text, int pixelHeight)
{
    int width = 0;
    Glyph glyph;
    for (char32_t code : text)
        if (Render(code, pixelHeight, glyph))
            width += glyph.advance;
    return width;
}

void LabelRenderer::Draw(AtlasCanvas& canvas, const std::u32string& text, float centreX, float centreY, int pixelHeight, const Rgba& color)
{
    std::vector<Glyph> glyphs(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        Render(text[i], pixelHeight, glyphs[i]);
    const int width = Width(text, pixelHeight);
    const LineMetrics metrics = Metrics(pixelHeight);
    const int baseline = static_cast<int>(centreY) + (metrics.ascender + metrics.descender) / 2;
    const int shadowOffset = pixelHeight / 16 + 1;
    for (int pass = 0; pass < 2; ++pass)
    {
        const Rgba ink = pass == 0 ? Rgba{0.0f, 0.0f, 0.0f, 0.45f} : color;
        const int offset = pass == 0 ? shadowOffset : 0;
        int penX = static_cast<int>(centreX) - width / 2;
        for (const Glyph& glyph : glyphs)
        {
            for (int row = 0; row < glyph.height; ++row)
                for (int column = 0; column < glyph.width; ++column)
                    canvas.Blend(penX + glyph.left + column + offset, baseline - glyph.top + row + offset, ink,
                                 glyph.coverage[static_cast<size_t>(row) * glyph.width + column] / 255.0f);
            penX += glyph.advance;
        }
    }
}
