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

void LabelRenderer::Draw(AtlasCanvas& canvas, const std::u32string& text, float centreX, float centreY, int pixelHeight, const Rgba& color)
{
    FT_Face face = m_Face->face;
    if (face == nullptr || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0)
        return;
    long width = 0;
    for (char32_t code : text)
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x >> 6;
    const long ascender = face->size->metrics.ascender >> 6;
    const long descender = face->size->metrics.descender >> 6;
    const long baseline = static_cast<long>(centreY) + (ascender + descender) / 2;
    const int shadowOffset = pixelHeight / 16 + 1;
    for (int pass = 0; pass < 2; ++pass)
    {
        const Rgba ink = pass == 0 ? Rgba{0.0f, 0.0f, 0.0f, 0.45f} : color;
        const int offset = pass == 0 ? shadowOffset : 0;
        long penX = static_cast<long>(centreX) - width / 2;
        for (char32_t code : text)
        {
            if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot glyph = face->glyph;
            for (unsigned row = 0; row < glyph->bitmap.rows; ++row)
                for (unsigned column = 0; column < glyph->bitmap.width; ++column)
                {
                    const float coverage = glyph->bitmap.buffer[row * glyph->bitmap.pitch + column] / 255.0f;
                    canvas.Blend(static_cast<int>(penX + glyph->bitmap_left + column) + offset,
                                 static_cast<int>(baseline - glyph->bitmap_top + row) + offset, ink, coverage);
                }
            penX += glyph->advance.x >> 6;
        }
    }
}
