/*
 * Turns a text into quads, triangle lists per material and cursor positions in one pass over its
 * code units. Run prepares the glyphs and arrays, then applies the tags due at each index and lays
 * out the character there. Characters are placed at the pen while their line is still open; only
 * when a break or a wrap closes the line are its height and alignment known, and its characters
 * are then moved into place. The y axis points down, and m_PenY is the baseline of the last
 * finished line. FillOutput finally moves the arrays into the generator, so a layout runs once.
 */
#include "Runtime/Text/TextLayout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/RichTextParser.h"

namespace
{
// The style bits are taken over as they are. A font size of 0 stays 0 here and makes ScaleToSize
// return the font's metrics unscaled.
TextFormat BaseFormat(const TextGenerationSettings& settings)
{
    TextFormat format;
    format.style = settings.fontStyle;
    format.color = settings.color;
    format.size = settings.fontSize;
    return format;
}
} // namespace

// The text is borrowed from the generator's settings, which must not change while the layout runs.
// m_MinY starts at the largest float so that the first finished line replaces it.
TextLayout::TextLayout(TextMeshGenerator& output, Font& font)
    : m_Output(output), m_Settings(output.m_Settings), m_Font(font),
      m_Text(reinterpret_cast<const uint16_t*>(output.m_Settings.text.data())),
      m_Length(int32_t(output.m_Settings.text.size())), m_Snapping(output.m_Settings.pixelCorrect),
      m_PixelsPerPoint(output.m_Settings.pixelsPerPoint), m_Formats(BaseFormat(output.m_Settings)), m_MinY(FLT_MAX)
{
}

// Rounds to the nearest device pixel, halves upwards. With 2 pixels per point, 3.3 becomes
// floor(6.6 + 0.5) / 2 = 3.5.
float TextLayout::Snap(float value) const
{
    return m_Snapping ? std::floor(value * m_PixelsPerPoint + 0.5f) / m_PixelsPerPoint : value;
}

// Converts a metric given at the font's own size. The requested size is capped at the largest
// glyph size, so line metrics stop growing there too.
float TextLayout::ScaleToSize(float metric, float size) const
{
    if (size == 0.0f || m_Font.m_FontSize == 0)
        return metric;
    return metric * std::min(size, float(Font::kMaxGlyphSize)) / float(m_Font.m_FontSize);
}

void TextLayout::Prepare()
{
    m_BasePixelSize = m_Settings.fontSize != 0 ? m_Settings.fontSize : m_Font.m_FontSize;
    // Without rich text the change list stays empty, and tags are laid out as ordinary characters.
    if (m_Settings.richText)
        m_Changes = ParseRichTextTags(m_Text, m_Length);
    for (TextFormatChange& change : m_Changes)
    {
        // Replaced before the glyph requests below, which are given these changes as well.
        if ((change.flags & kFormatSize) && change.format.size == 0)
            change.format.size = m_BasePixelSize;
        if (change.flags & (kFormatMaterial | kFormatQuad))
        {
            // A negative index would address no list: it is refused like one beyond the last.
            if (change.format.material >= TextMeshGenerator::kMaxMaterials || change.format.material < 0)
            {
                WarningString(FormatString(TextMeshGenerator::kTooManyMaterialsWarning, TextMeshGenerator::kMaxMaterials).c_str());
                change.format.material = 0;
            }
            // The highest index decides the count: a text that uses only material 3 gets four
            // lists, and the unused ones stay empty.
            m_MaterialCount = std::max(m_MaterialCount, change.format.material + 1);
        }
    }
    {
        // The glyph requests may not destroy objects while the layout holds pointers.
        ImmediateDestroyForbiddenScope forbidden;
        // The space is requested on its own because the tab width is measured from it even if the
        // text has none. All requests come before the first glyph lookup, as a glyph added later
        // could move texture coordinates already read.
        const uint16_t space = ' ';
        m_Font.CacheFontForText(&space, 1, m_Settings.fontSize, m_Settings.fontStyle, nullptr, 1.0f);
        m_Font.CacheFontForText(m_Text, m_Length, m_Settings.fontSize, m_Settings.fontStyle, &m_Changes, 1.0f);
    }
    float spaceWidth = m_Font.GetCharacterAdvance(' ', m_Settings.fontSize, m_Settings.fontStyle, 1.0f);
    // This fallback serves the tab stops only; Space uses the font's own advance. The product
    // below is cut to whole units: 4 spaces of 4.3 give 17.
    if (spaceWidth == 0.0f)
        spaceWidth = 4.0f;
    // A tab size of 0 or below would give no stops (or stops moving back): a stop is at least
    // one unit wide.
    m_TabWidth = std::max(int32_t(m_Settings.tabSize * spaceWidth), 1);

    m_CharacterLimit = m_Length;
    // Indices have 16 bits, and the closing line break needs four vertices of its own. 16382
    // characters give 65532 and pass; 16383 give 65536 and are cut. The 64-bit product can't
    // overflow for a very long text.
    if (4 * int64_t(m_CharacterLimit) + 4 >= 65536)
    {
        ErrorString(TextMeshGenerator::kTooLongError);
        m_CharacterLimit = TextMeshGenerator::kMaxCharacters;
    }
    if (const Object* texture = PPtr<Object>(m_Font.GetTexture()).Get())
    {
        m_TextureWidth = static_cast<const Texture*>(texture)->GetDataWidth();
        m_TextureHeight = static_cast<const Texture*>(texture)->GetDataHeight();
    }
    // The extra slot belongs to the closing line break and gives the cursor a position behind the
    // last character.
    const size_t slots = size_t(m_CharacterLimit) + 1;
    m_Vertices.resize(slots * 4);
    m_Cursors.resize(slots);
    m_Advances.resize(slots);
    m_Sizes.resize(slots);
    // The count starts at 1, so list 0 exists even for a text without tags.
    m_MaterialIndices.resize(size_t(m_MaterialCount));
    m_MaterialIndices[0].reserve(slots * 6);
}

// The loop includes m_CharacterLimit, where the closing line break is laid out. Tags move m_Index
// forward inside a step, so one step can cover several code units.
void TextLayout::Run()
{
    Prepare();
    for (m_Index = 0; m_Index <= m_CharacterLimit; ++m_Index)
    {
        ApplyFormatChanges();
        if (m_Index > m_CharacterLimit)
            break;
        LayOutCharacter();
    }
    FillOutput();
}

void TextLayout::LayOutCharacter()
{
    const int32_t i = m_Index;
    // Every text ends with a line break that finishes its last line.
    const uint16_t code = i == m_CharacterLimit ? uint16_t('\n') : m_Text[i];
    const float size = float(Top().size);
    // The cursor is kept at the top of the character, one ascent above the baseline. It is still
    // relative to the previous baseline until FinishLine moves it down.
    m_Cursors[size_t(i)] = Vector2f(m_PenX, m_PenY - Snap(ScaleToSize(m_Font.m_Ascent, size)));
    switch (code)
    {
        case '\t': Tab(); break;
        case ' ': Space(); break;
        case '\n': LineBreak(); break;
        default: Glyph(code); break;
    }
}

// Applies the tags that start at or before m_Index and steps over their text. The loop takes
// adjacent tags in one go: in "<b><i>x" the first moves m_Index to 3, where the second starts, and
// that one moves it to 6, the x.
void TextLayout::ApplyFormatChanges()
{
    while (m_NextChange < m_Changes.size() && m_Changes[m_NextChange].firstChar <= m_Index)
    {
        const TextFormatChange& change = m_Changes[m_NextChange++];
        m_Formats.Apply(change);
        const int32_t end = std::min(change.firstChar + change.skipCount, m_CharacterLimit);
        // The image takes the slot of the tag's '<', with the format that Apply has just pushed;
        // the remaining slots are collapsed below.
        if ((change.flags & kFormatQuad) && !change.IsClosing() && m_Index < end)
        {
            Quad();
            ++m_Index;
        }
        // The rest of the tag's text draws nothing.
        for (; m_Index < end; ++m_Index)
        {
            Collapse(m_PenX, m_PenY, 0.0f);
            m_Cursors[size_t(m_Index)] = Vector2f(m_PenX, m_PenY);
            m_Advances[size_t(m_Index)] = 0.0f;
            // Size 0 keeps the tag's text from adding to the line height, which FinishLine takes
            // from the largest size.
            m_Sizes[size_t(m_Index)] = 0.0f;
        }
    }
    // Also set for line breaks, so an empty line is as high as the format in force there.
    if (m_Index <= m_CharacterLimit)
        m_Sizes[size_t(m_Index)] = float(Top().size);
}

// Corners run top left, top right, bottom right, bottom left, as offsets from the pen. The top
// edge gets the larger v because y points down here.
void TextLayout::SetQuad(float left, float top, float right, float bottom, const Rectf& uv, bool flipped)
{
    TextVertex* quad = &m_Vertices[size_t(m_Index) * 4];
    const ColorRGBA32 color = Top().color;
    quad[0] = {Vector3f(m_PenX + left, m_PenY + top, 0.0f), color, Vector2f(uv.x, uv.y + uv.height)};
    quad[1] = {Vector3f(m_PenX + right, m_PenY + top, 0.0f), color, Vector2f(uv.x + uv.width, uv.y + uv.height)};
    quad[2] = {Vector3f(m_PenX + right, m_PenY + bottom, 0.0f), color, Vector2f(uv.x + uv.width, uv.y)};
    quad[3] = {Vector3f(m_PenX + left, m_PenY + bottom, 0.0f), color, Vector2f(uv.x, uv.y)};
    // Swapping two opposite corners makes v run along the top edge instead of u, which fits a
    // glyph stored sideways in the texture.
    if (flipped)
        std::swap(quad[0].uv, quad[2].uv);
}

// Fills the slot with a quad of no height, to which the callers add no triangles. The slot must
// still be filled, since vertices are found by character index and MoveCharacters moves them too.
void TextLayout::Collapse(float x, float y, float width)
{
    TextVertex* quad = &m_Vertices[size_t(m_Index) * 4];
    const ColorRGBA32 color = Top().color;
    quad[0] = {Vector3f(x, y, 0.0f), color, Vector2f()};
    quad[1] = {Vector3f(x + width, y, 0.0f), color, Vector2f()};
    quad[2] = quad[1];
    quad[3] = quad[0];
}

void TextLayout::AddTriangles(int32_t material)
{
    // Four vertices per slot: character 2 starts at vertex 8 and adds 9, 10, 8 and 10, 11, 8.
    const uint16_t first = uint16_t(m_Index * 4);
    std::vector<uint16_t>& indices = m_MaterialIndices[size_t(material)];
    for (uint16_t corner : {1, 2, 0, 2, 3, 0})
        indices.push_back(uint16_t(first + corner));
}

// A small table indexed by the low seven bits of the code; codes 65 and 193 share a slot and
// replace each other. The returned reference points into that slot, so it holds only until another
// lookup refills it.
const Font::RenderInfo& TextLayout::LookUpGlyph(uint16_t code, int32_t size, int32_t style, float& advance)
{
    GlyphMemo& memo = m_GlyphMemo[code & 127u];
    if (memo.code != code || memo.size != size || memo.style != style)
    {
        memo.info = m_Font.GetCharacterRenderInfo(code, size, style, 1.0f, memo.advance);
        memo.code = code;
        memo.size = size;
        memo.style = style;
    }
    advance = memo.advance;
    return memo.info;
}

// The quad is written at the current pen before AdvanceVisible runs, so that a wrap can carry it
// to the next line with the rest of its word.
void TextLayout::Glyph(uint16_t code)
{
    const int32_t size = Top().size;
    const int32_t style = Top().style;
    float advance = 0.0f;
    const Font::RenderInfo& info = LookUpGlyph(code, size, style, advance);
    // Advances and kerning are snapped one by one, which keeps the pen itself on the pixel grid.
    advance = Snap(advance);
    m_Advances[size_t(m_Index)] = advance;
    Rectf vert = info.vert;
    // A glyph without width gets a flat box as wide as its advance.
    if (vert.width == 0.0f)
    {
        vert.width = advance;
        vert.height = 0.0f;
    }
    float left = vert.x;
    float right = vert.x + vert.width;
    // Glyph boxes measure y upwards and the layout downwards, hence the signs.
    float top = -vert.y;
    float bottom = -(vert.y + vert.height);
    if (m_Snapping)
    {
        left = Snap(left);
        right = Snap(right);
        top = Snap(-vert.y);
        bottom = std::floor(0.5f - (vert.y + vert.height) * m_PixelsPerPoint) / m_PixelsPerPoint;
    }
    // m_PreviousChar is -1 until the first glyph or image. The kerning goes to pen, line and word
    // alike, since Wrap relies on the three agreeing.
    if (m_Font.m_KerningValues.size() != 0 && m_PreviousChar >= 0)
    {
        float kerning = m_Font.m_KerningValues.Find(Font::KerningPair(uint16_t(m_PreviousChar), code));
        if (size != 0 && m_Font.m_FontSize != 0)
            kerning *= float(size) / float(m_Font.m_FontSize);
        kerning = Snap(kerning);
        m_PenX += kerning;
        m_LineWidth += kerning;
        m_WordWidth += kerning;
    }
    Rectf uv = info.uv;
    if (m_Font.m_CharacterPadding == 0 && m_TextureWidth > 0)
    {
        // Half a texel more on every side keeps neighbouring glyphs from bleeding in.
        const float widen = 0.5f / m_PixelsPerPoint;
        left -= widen;
        top -= widen;
        right += widen;
        bottom += widen;
        // The step takes the sign of the extent, so a mirrored range grows outwards as well: with
        // a texel of 0.01, a width of -0.20 becomes -0.21.
        const float du = std::copysign(1.0f / float(m_TextureWidth), uv.width);
        const float dv = std::copysign(1.0f / float(m_TextureHeight), uv.height);
        uv.x -= du / 2.0f;
        uv.width += du;
        uv.y -= dv / 2.0f;
        uv.height += dv;
    }
    SetQuad(left, top, right, bottom, uv, info.flipped);
    AddTriangles(Top().material);
    AdvanceVisible(advance);
    m_PreviousChar = code;
}

void TextLayout::Quad()
{
    const TextFormat& format = Top();
    float height = Snap(float(format.size));
    if (height == 0.0f)
        height = Snap(m_Font.m_FontSize != 0 ? float(m_Font.m_FontSize) : m_Font.m_Ascent);
    // Replaces the tag's size, so the line becomes high enough for the image.
    m_Sizes[size_t(m_Index)] = height;
    m_Cursors[size_t(m_Index)] = Vector2f(m_PenX, m_PenY);
    // A quad of no height would be infinitely wide: it draws nothing.
    if (format.quadHeight == 0.0f)
    {
        Collapse(m_PenX, m_PenY, 0.0f);
        m_Advances[size_t(m_Index)] = 0.0f;
        return;
    }
    const float width = Snap(height * format.quadWidth / format.quadHeight);
    SetQuad(0.0f, -height, width, 0.0f, Rectf{format.quadX, format.quadY, format.quadWidth, format.quadHeight}, false);
    AddTriangles(format.material);
    m_Advances[size_t(m_Index)] = width;
    AdvanceVisible(width);
    m_PreviousChar = 0;
}

// Moves the pen past a glyph or image whose quad is already written. The first one after a gap
// starts a new word, the place where Wrap may break.
void TextLayout::AdvanceVisible(float advance)
{
    if (m_SpaceCount > 0)
    {
        m_SpaceCount = 0;
        m_WordStart = m_Index;
        m_WordStartX = m_PenX;
    }
    // Tested before the advance is added, because Wrap needs the pen at this character's left
    // edge. With a limit of 100, pen 95 and advance 10 wrap; a limit of 0 or less turns wrapping
    // off.
    if (m_Settings.wrapWidth > 0.0f && m_PenX + advance > m_Settings.wrapWidth)
        Wrap();
    m_WordWidth += advance;
    m_PenX += advance;
    m_LineWidth += advance;
}

// A space never wraps, so a run of them may reach past the limit. m_LastWordEnd stays before the
// first of the run, which leaves the spaces out when Wrap aligns the line.
void TextLayout::Space()
{
    const float advance = Snap(m_Font.GetCharacterAdvance(' ', Top().size, Top().style, 1.0f));
    m_Advances[size_t(m_Index)] = advance;
    Collapse(m_PenX, m_PenY, advance);
    if (m_SpaceCount == 0)
        m_LastWordEnd = m_Index - 1;
    ++m_SpaceCount;
    m_LineWidth += advance;
    m_PenX += advance;
    m_WordWidth = 0.0f;
}

void TextLayout::Tab()
{
    if (m_SpaceCount == 0)
        m_LastWordEnd = m_Index;
    ++m_SpaceCount;
    const float tabWidth = float(m_TabWidth);
    // The next stop lies right of the pen even if the pen is on one: with stops 16 apart, 20 goes
    // to 32 and 32 goes to 48.
    const float stop = (std::floor(m_PenX / tabWidth) + 1.0f) * tabWidth;
    const float snappedStop = Snap(stop);
    m_Advances[size_t(m_Index)] = snappedStop - m_PenX;
    m_PenX = m_LineWidth = snappedStop;
    Collapse(m_PenX, m_PenY, 0.0f);
    m_WordWidth = 0.0f;
    if (m_Settings.wrapWidth > 0.0f && m_Settings.wrapWidth < stop)
        Wrap();
}

// Closes the line including the break itself, whose slot must move along as a cursor position.
// AlignLine takes an inclusive end, FinishLine an exclusive one.
void TextLayout::LineBreak()
{
    Collapse(m_PenX, m_PenY, 0.0f);
    m_Advances[size_t(m_Index)] = 0.0f;
    AlignLine(m_LineStart, m_Index - 1, m_Index);
    m_WidestLine = std::max(m_WidestLine, m_LineWidth);
    FinishLine(m_LineStart, m_Index + 1);
    m_PenX = m_LineWidth = m_WordWidth = 0.0f;
    m_SpaceCount = 0;
    m_LineStart = m_WordStart = m_LastWordEnd = m_Index + 1;
}

// Ends the line before the current word and carries that word to the next line. A word that fills
// its line is split before the current character, and a character alone on its line stays, however
// wide it is.
void TextLayout::Wrap()
{
    const int32_t i = m_Index;
    if (m_WordStart == m_LineStart)
    {
        // Nothing before this character on its line: there is nothing to break off.
        if (i == m_LineStart)
            return;
        m_WordStart = i;
        m_WordWidth = 0.0f;
        m_WordStartX = m_PenX;
        m_LastWordEnd = i - 1;
    }
    // Only the old line is aligned, with its trailing spaces moved but not measured. The carried
    // word is left out, since its own line is aligned when it ends.
    AlignLine(m_LineStart, m_LastWordEnd, m_WordStart - 1);
    m_WidestLine = std::max(m_WidestLine, m_WordStartX);
    const float advance = FinishLine(m_LineStart, m_WordStart);
    // The word gets the same drop as the finished line, to stay relative to the new m_PenY. If it
    // began at 80 with the pen at 95, it now begins at 0 and the pen is at 15.
    MoveCharacters(m_WordStart, i, -m_WordStartX, advance);
    m_PenX -= m_WordStartX;
    m_LineWidth = m_WordWidth;
    m_LineStart = m_WordStart;
    m_WordStartX = 0.0f;
    m_LastWordEnd = m_WordStart;
}

// Shifts a line so that its left edge, middle or right edge lies at x = 0. A line from 0 to 50
// moves by 0, -25 or -50; GetTextOffset later adds the matching edge of the rectangle. An empty
// line has widthEnd before first and counts as no width.
void TextLayout::AlignLine(int32_t first, int32_t widthEnd, int32_t moveEnd)
{
    const float left = m_Cursors[size_t(first)].x;
    const float right = widthEnd >= first ? m_Cursors[size_t(widthEnd)].x + m_Advances[size_t(widthEnd)] : left;
    float shift = 0.0f;
    switch (m_Settings.alignment)
    {
        case 0: shift = -Snap(left); break;
        case 1: shift = -Snap((left + right) / 2.0f); break;
        case 2: shift = -Snap(right); break;
        default: return;
    }
    MoveCharacters(first, moveEnd, shift, 0.0f);
}

// Moves a line from the previous baseline to its own and returns the distance. Lines must be
// finished in order, as the distance uses the previous line's descent.
float TextLayout::FinishLine(int32_t begin, int32_t end)
{
    float size = 0.0f;
    for (int32_t i = begin; i < end; ++i)
        size = std::max(size, m_Sizes[size_t(i)]);
    const float ascent = Snap(ScaleToSize(m_Font.m_Ascent, size));
    const float descent = Snap(ScaleToSize(m_Font.m_Descent, size));
    const float lineHeight = Snap(ScaleToSize(m_Font.m_LineSpacing, size));
    float advance = ascent;
    // The gap between lines plus this ascent and the previous descent, which is negative below the
    // baseline. Ascent 16, both descents -4 and line height 24 give 4 + 20 = 24 at spacing 1.
    if (!m_FirstLine)
        advance = m_Settings.lineSpacing * (lineHeight - (ascent - descent) + (ascent - m_PreviousDescent));
    advance = Snap(advance);
    m_FirstLine = false;
    MoveCharacters(begin, end - 1, 0.0f, advance);
    m_PenY += advance;
    m_MinY = std::min(m_MinY, m_PenY - ascent);
    m_MaxY = std::max(m_MaxY, m_PenY - descent);
    m_PreviousDescent = descent;
    return advance;
}

// Moves cursors and vertices together, both ends included; a last before first moves nothing. The
// pen is left to the caller.
void TextLayout::MoveCharacters(int32_t first, int32_t last, float dx, float dy)
{
    for (int32_t i = std::max(first, 0); i <= last; ++i)
    {
        m_Cursors[size_t(i)] += Vector2f(dx, dy);
        for (TextVertex* vertex = &m_Vertices[size_t(i) * 4]; vertex != &m_Vertices[size_t(i) * 4 + 4]; ++vertex)
        {
            vertex->position.x += dx;
            vertex->position.y += dy;
        }
    }
}

// At least one line has been finished by now, because even an empty text has its closing break, so
// m_MinY holds a real value.
void TextLayout::FillOutput()
{
    const float minY = Snap(m_MinY);
    const float maxY = Snap(m_MaxY);
    const float width = Snap(m_WidestLine);
    Rectf rect{0.0f, minY, width, maxY - minY};
    switch (m_Settings.alignment)
    {
        // The rectangle mirrors AlignLine, with x = 0 as the left edge, middle or right edge of
        // the text.
        case 0: break;
        case 1: rect.x = -Snap(width / 2.0f); break;
        case 2: rect.x = -width; break;
        default: rect.width = 0.0f; break;
    }
    m_Output.m_TextRect = rect;
    TextMeshData& mesh = m_Output.m_Mesh;
    // 65532 vertices are 16383 whole quads.
    m_Vertices.resize(std::min(m_Vertices.size(), size_t(65532)));
    mesh.vertices = std::move(m_Vertices);
    mesh.subMeshes = std::move(m_MaterialIndices);
    // The bounds come from line metrics and pen widths, not from the vertices.
    mesh.boundsCenter = Vector3f(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f, 0.0f);
    mesh.boundsExtent = Vector3f(rect.width / 2.0f, rect.height / 2.0f, 0.0f);
    m_Output.m_CursorPositions = std::move(m_Cursors);
}
