/*
 * Shares one index among its steps: each code unit, tag text included, owns a slot in the
 * per-character arrays and four vertices, so a placed character can still be moved. Run is the
 * only step open to callers. Generator, settings, text and font are borrowed and must outlive the
 * object.
 */
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextFormat.h"
#include "Runtime/Text/TextMeshGenerator.h"

class Font;

// The state of one generation: pen, line and word bookkeeping, scratch vertices and the
// per-character arrays. Lives only while a TextMeshGenerator is generated.
class TextLayout
{
public:
    TextLayout(TextMeshGenerator& output, Font& font);
    void Run();

private:
    void Prepare();
    void LayOutCharacter();
    void ApplyFormatChanges();
    void Glyph(uint16_t code);
    void Quad();
    void Space();
    void Tab();
    void LineBreak();
    void Wrap();
    void AdvanceVisible(float advance);
    // Measures up to widthEnd but moves up to moveEnd, so trailing spaces can go along uncounted.
    void AlignLine(int32_t first, int32_t widthEnd, int32_t moveEnd);
    // Returns how far the baseline moved down, for characters already carried to the next line.
    float FinishLine(int32_t begin, int32_t end);
    void MoveCharacters(int32_t first, int32_t last, float dx, float dy);
    void SetQuad(float left, float top, float right, float bottom, const Rectf& uv, bool flipped);
    void Collapse(float x, float y, float width);
    void AddTriangles(int32_t material);
    void FillOutput();

    // The font's answer for a glyph, remembered for the rest of the generation.
    const Font::RenderInfo& LookUpGlyph(uint16_t code, int32_t size, int32_t style, float& advance);
    float Snap(float value) const;
    float ScaleToSize(float metric, float size) const;
    const TextFormat& Top() const { return m_Formats.Top(); }

    TextMeshGenerator& m_Output;
    const TextGenerationSettings& m_Settings;
    Font& m_Font;
    const uint16_t* m_Text;
    int32_t m_Length;
    bool m_Snapping;
    float m_PixelsPerPoint;

    TextFormatChanges m_Changes;
    // The first change not yet applied; it only moves forward, so changes must be sorted by
    // position.
    size_t m_NextChange = 0;
    TextFormatStack m_Formats;
    std::vector<TextVertex> m_Vertices;
    std::vector<Vector2f> m_Cursors;
    std::vector<float> m_Advances;
    // Font size per slot, from which a line's height is taken.
    std::vector<float> m_Sizes;
    std::vector<std::vector<uint16_t>> m_MaterialIndices;
    int32_t m_MaterialCount = 1;

    int32_t m_Index = 0;
    int32_t m_CharacterLimit = 0;
    int32_t m_PreviousChar = -1;
    int32_t m_LineStart = 0;
    int32_t m_WordStart = 0;
    // Last character measured if the line wraps.
    int32_t m_LastWordEnd = 0;
    float m_PenX = 0.0f;
    float m_PenY = 0.0f;
    float m_LineWidth = 0.0f;
    float m_WordWidth = 0.0f;
    // Pen position at m_WordStart, subtracted when the word moves down.
    float m_WordStartX = 0.0f;
    int32_t m_SpaceCount = 0;
    float m_WidestLine = 0.0f;
    float m_MinY;
    float m_MaxY = 0.0f;
    float m_PreviousDescent = 0.0f;
    bool m_FirstLine = true;
    int32_t m_TabWidth = 1;
    int32_t m_BasePixelSize = 0;
    struct GlyphMemo
    {
        // No 16-bit code equals this, so an unused entry never matches.
        uint32_t code = ~0u;
        int32_t size = 0;
        int32_t style = 0;
        float advance = 0.0f;
        Font::RenderInfo info;
    };
    std::array<GlyphMemo, 128> m_GlyphMemo;
    // The glyph texture's size (0 without one), for the half-texel widening.
    int32_t m_TextureWidth = 0;
    int32_t m_TextureHeight = 0;
};
