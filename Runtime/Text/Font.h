#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/SortedPairTable.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/CharacterInfo.h"
#include "Runtime/Text/GlyphPacker.h"
#include "Runtime/Text/TextFormat.h"

class FontFaceTable;

// The asset every text drawer reads glyphs from. A static font carries a glyph table pointing into
// a prepared texture; a dynamic one (convert case -2) carries a font file and family names and
// renders its glyphs at run time.
class Font : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(Font, NamedObject, 128)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int16_t kTransferVersion = 5;
    static constexpr int32_t kDynamicFont = -2;
    static constexpr int32_t kConvertToUpper = 1;
    static constexpr int32_t kConvertToLower = 2;
    static constexpr int32_t kMaxGlyphSize = 500;
    // A stored grid larger than this many cells is refused.
    static constexpr int64_t kMaxGridCells = 65536;
    static constexpr const char* kOverrideError = "Font size and style overrides are only supported for dynamic fonts.";
    static constexpr const char* kGridSizeError = "Font grid has no cells or more than 65536; no glyphs were made.";
    static constexpr const char* kNoFontNamesError = "Font does not contain font names!";
    static constexpr const char* kTextureOverflowError =
        "Failed to update dynamic font (%s) texture; all the needed characters do not fit onto a single texture (max size "
        "%i). Try using less text or a smaller font size.";
    static constexpr uint32_t kMaxDynamicTextureSize = 4096;

    using KerningPair = std::pair<uint16_t, uint16_t>;
    using KerningTable = SortedPairTable<KerningPair, float, kMemFont>;

    explicit Font(MemoryLabel label);
    ~Font() override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;

    // Glyph queries of the text drawers: a binary search of the glyph cache, no allocation.
    int32_t GetCharacterIndex(uint32_t code) const;
    struct RenderInfo
    {
        Rectf vert;
        Rectf uv;
        bool flipped = false;
    };
    RenderInfo GetCharacterRenderInfo(uint32_t code, int32_t size, int32_t style, float scale) const;
    // Both answers of one glyph with one search (the layout asks for both).
    RenderInfo GetCharacterRenderInfo(uint32_t code, int32_t size, int32_t style, float scale, float& advance) const;
    float GetCharacterAdvance(uint32_t code, int32_t size, int32_t style, float scale) const;
    bool TouchCachedCharacter(uint32_t code, int32_t size, int32_t style, float scale);
    bool TouchCachedCharacter(uint32_t code, int32_t size, int32_t style, float scale, int32_t frame);
    // The glyph texture: m_Texture, else the default material's "_MainTex"; none otherwise.
    InstanceID GetTexture() const;
    void RebuildCharacterCache();

    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }

    // Dynamic glyph texture. Makes sure every character of the text is in the texture at the
    // sizes and styles its format changes ask for, rebuilding (and growing) the texture when it
    // is full; false when the characters could not be provided. A static font does nothing.
    bool CacheFontForText(const uint16_t* chars, int32_t count, int32_t size, int32_t style,
                          const TextFormatChanges* changes, float scale);
    // Drops every glyph and clears the texture, re-creating it at the current size.
    bool ResetCachedTexture();
    // Renders one glyph into the texture; false when no page has room.
    bool AddCharacterToTexture(uint16_t code, int32_t size, int32_t style, float scale);
    // Doubles the shorter side (the height when square); pages grow for glyphs of that size.
    void GrowTexture(int32_t glyphPixels);
    // How many characters fit into the width at the size and style (the glyphs are provided at
    // the font's own size); -1 when a character has no advance there.
    int32_t CountCharactersFittingWidth(const uint16_t* text, int32_t count, int32_t size, int32_t style, float width);

    uint32_t m_TexWidth = 256;
    uint32_t m_TexHeight = 256;
    GlyphPacker m_Packer;

    // Fields the drawers and the face lookup read and the tests set.
    float m_LineSpacing = 0.1f;
    int32_t m_FontSize = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    KerningTable m_KerningValues;
    float m_Tracking = 1.0f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_ConvertCase = 0;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    std::vector<CharacterInfo> m_CharacterCache;
    dynamic_array<char> m_FontData;
    std::vector<EngineString> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    uint32_t m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    float m_Descent = 0.0f;
    int32_t m_FontRenderingMode = 0;

    FontFaceTable& GetFontFaces() { return *m_FontFaces; }
    const FontFaceTable& GetFontFaces() const { return *m_FontFaces; }

private:
    // The cache key of a query: case-converted index, own size as 0, sizes capped at 500, and on a
    // static font overrides logged and dropped.
    CharacterInfo NormalizeKey(uint32_t code, int32_t size, int32_t style, float scale) const;
    const CharacterInfo* FindCached(const CharacterInfo& key) const;
    void FixUpGridFont();
    // Own size as 0, sizes capped at 500.
    int32_t NormalizeSize(int32_t size) const;
    struct CharacterRequest;
    bool ProvideCharacters(CharacterRequest& request, bool& changed, int32_t& largest);
    void CollectUsedCharacters(CharacterRequest& request) const;
    bool WriteGlyphPixels(const uint8_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height);
    void ForgetFaces();

    template<class TransferVisitor>
    void TransferGlyphs(TransferVisitor& transfer);
    template<class TransferVisitor>
    void TransferGridFont(TransferVisitor& transfer);
    template<class TransferVisitor>
    void TransferFontSize(TransferVisitor& transfer);

    FontFaceTable* m_FontFaces = nullptr;
};

// Stored sizes are floats; values beyond int32 saturate and NaN reads as 0.
int32_t StoredFontSizeToInt(float stored);

// The running engine's built-in "Arial.ttf", looked up at each call (an engine started again in the
// process loads it under another instance id); null, with the resource table's error, when missing.
Font* GetBuiltinFont();

template<class TransferVisitor>
void Font::TransferGlyphs(TransferVisitor& transfer)
{
    // A dynamic font's glyphs are rendered at run time: written empty, read and dropped.
    if (IsDynamic())
    {
        std::vector<CharacterInfo> none;
        transfer.Transfer(none, "m_CharacterRects");
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
}

// Fonts up to version 3 could be a grid of equal cells over the texture.
template<class TransferVisitor>
void Font::TransferGridFont(TransferVisitor& transfer)
{
    bool gridFont = false;
    transfer.Transfer(gridFont, "m_GridFont");
    if (!gridFont)
        return;
    int32_t columns = 0;
    int32_t rows = 0;
    transfer.Transfer(columns, "m_FontCountX");
    transfer.Transfer(rows, "m_FontCountY");
    std::vector<std::pair<int32_t, float>> kerning;
    transfer.Transfer(kerning, "m_PerCharacterKerning");
    if (columns <= 0 || rows <= 0 || static_cast<int64_t>(columns) * rows > kMaxGridCells)
    {
        ErrorStringObject(kGridSizeError, GetInstanceID());
        m_PixelScale = 1.0f;
        return;
    }
    m_PixelScale = -static_cast<float>(columns);
    const float cellWidth = 1.0f / static_cast<float>(columns);
    const float cellHeight = 1.0f / static_cast<float>(rows);
    for (int32_t i = 0; i < columns * rows; ++i)
    {
        const float column = static_cast<float>(static_cast<int16_t>(i % columns));
        const float row = static_cast<float>(static_cast<int16_t>(i / columns));
        const float x = column * cellWidth;
        const float top = 1.0f - row * cellHeight;
        CharacterInfo glyph;
        glyph.index = static_cast<uint32_t>(i);
        glyph.uv = {x, top - cellHeight, (cellWidth + x) - x, top - (top - cellHeight)};
        glyph.vert = {0.0f, 0.0f, 1.0f, -1.0f};
        glyph.advance = 1.0f;
        for (const auto& [character, advance] : kerning)
            if (character - m_AsciiStartOffset == i)
                glyph.advance = advance;
        m_CharacterRects.push_back(glyph);
    }
}

template<class TransferVisitor>
void Font::TransferFontSize(TransferVisitor& transfer)
{
    float size = static_cast<float>(m_FontSize);
    transfer.Transfer(size, "m_FontSize", 1);
    if constexpr (kTransferReads<TransferVisitor>)
        if (LastFieldWasRead(transfer))
            m_FontSize = StoredFontSizeToInt(size);
}

template<class TransferVisitor>
void Font::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kTransferVersion);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Tracking, "m_Tracking");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    TransferGlyphs(transfer);
    transfer.Transfer(m_Texture, "m_Texture", 1);
    m_KerningValues.TransferAsMap(transfer, "m_KerningValues", 1);
    if (transfer.IsOldVersion(1))
        m_LineSpacing += 1.0f;
    transfer.Transfer(m_PixelScale, "m_PixelScale", 1);
    transfer.Align();
    if (transfer.IsVersionAtMost(3))
        TransferGridFont(transfer);
    // Faces opened from the former data would point into freed bytes.
    if constexpr (kTransferReads<TransferVisitor>)
        ForgetFaces();
    transfer.Transfer(m_FontData, "m_FontData", 1);
    transfer.Align();
    TransferFontSize(transfer);
    transfer.Transfer(m_Ascent, "m_Ascent", 1);
    if (transfer.IsVersionAtMost(4))
        m_Descent = m_Ascent - m_LineSpacing;
    else
        transfer.Transfer(m_Descent, "m_Descent", 1);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", 1);
    transfer.Transfer(m_FontNames, "m_FontNames", 1);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", 1);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}
