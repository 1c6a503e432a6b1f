/*
 * Answers glyph queries from a sorted cache and readies a font once its fields are loaded. A query
 * turns its character, size, style and scale into a normalized key, and a binary search of
 * m_CharacterCache finds the glyph or reports a miss. RebuildCharacterCache fills that cache with
 * copies from m_CharacterRects, so a change to the rects reaches the queries only after another
 * rebuild. OnPostLoad therefore converts grid fonts first, builds the cache next, and for a
 * dynamic font then opens the faces and resets the texture before listeners are told.
 */
#include "Runtime/Text/Font.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/FontTextureRebuild.h"
#include "Runtime/Text/TextFrameCount.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Font)
QUORL_IMPLEMENT_TRANSFER(Font)

int32_t StoredFontSizeToInt(float stored)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(stored))
        return 0;
    constexpr float kLimit = 2147483648.0f; // 2^31, the first float beyond int32
    if (stored >= kLimit)
        return std::numeric_limits<int32_t>::max();
    // The test is strict because -2^31 itself fits an int32, while +2^31 does not.
    if (stored < -kLimit)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(stored);
}

Font::Font(MemoryLabel label) : NamedObject(label), m_FontFaces(QUORL_NEW(FontFaceTable, kMemFont))
{
}

Font::~Font()
{
    QUORL_DELETE(m_FontFaces, kMemFont);
}

void Font::ForgetFaces()
{
    m_FontFaces->Clear();
}

// Deletion frees the object on the batch-delete thread, but faces open and close through the one
// FreeType library, which the main thread uses meanwhile: they close here, on the main thread.
void Font::CleanupBeforeDelete()
{
    ForgetFaces();
    Super::CleanupBeforeDelete();
}

void Font::ResetToDefaults()
{
    m_Tracking = 1.0f;
    m_LineSpacing = 0.1f;
    // With 0 here and below, a code is its own index and the font counts as static.
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

int32_t Font::GetCharacterIndex(uint32_t code) const
{
    // Case conversion works on the code's low byte as a signed character.
    const auto convert = [this](uint32_t value, char first, int delta) {
        int8_t byte = static_cast<int8_t>(value & 0xFFu);
        // A byte below first wraps to a large unsigned value, so one comparison tests both ends.
        // To lower case, 'Q' is 81: 81 - 65 = 16 is under 26, giving 113, 'q'.
        if (static_cast<uint8_t>(byte - first) < 26)
            byte = static_cast<int8_t>(byte + delta);
        return static_cast<int32_t>(byte) - m_AsciiStartOffset;
    };
    if (m_ConvertCase == kConvertToLower)
        return convert(code, 'A', 32);
    if (m_ConvertCase == kConvertToUpper)
        return convert(code, 'a', -32);
    return static_cast<int32_t>(code) - m_AsciiStartOffset;
}

CharacterInfo Font::NormalizeKey(uint32_t code, int32_t size, int32_t style, float scale) const
{
    CharacterInfo key;
    key.index = static_cast<uint32_t>(GetCharacterIndex(code));
    key.size = NormalizeSize(size);
    key.style = style;
    key.scale = scale;
    // The test follows NormalizeSize, so asking a static font for its own size is no override and
    // logs nothing.
    if (!IsDynamic() && (key.size | key.style) != 0)
    {
        ErrorStringObject(kOverrideError, GetInstanceID());
        key.size = 0;
        key.style = 0;
    }
    return key;
}

const CharacterInfo* Font::FindCached(const CharacterInfo& key) const
{
    const auto found = std::lower_bound(m_CharacterCache.begin(), m_CharacterCache.end(), key, CharacterInfoOrder());
    // lower_bound yields the first entry not ordered before the key; it is a match only if the key
    // is not ordered before it either.
    if (found == m_CharacterCache.end() || CharacterInfoOrder()(key, *found))
        return nullptr;
    return &*found;
}

Font::RenderInfo Font::GetCharacterRenderInfo(uint32_t code, int32_t size, int32_t style, float scale) const
{
    float advance = 0.0f;
    return GetCharacterRenderInfo(code, size, style, scale, advance);
}

Font::RenderInfo Font::GetCharacterRenderInfo(uint32_t code, int32_t size, int32_t style, float scale, float& advance) const
{
    const CharacterInfo* glyph = FindCached(NormalizeKey(code, size, style, scale));
    if (glyph == nullptr)
    {
        // A miss still writes the advance, so callers never read a stale one.
        advance = 0.0f;
        return {};
    }
    advance = glyph->advance * m_Tracking;
    return {glyph->vert, glyph->uv, glyph->flipped};
}

float Font::GetCharacterAdvance(uint32_t code, int32_t size, int32_t style, float scale) const
{
    float advance = 0.0f;
    GetCharacterRenderInfo(code, size, style, scale, advance);
    return advance;
}

bool Font::TouchCachedCharacter(uint32_t code, int32_t size, int32_t style, float scale)
{
    return TouchCachedCharacter(code, size, style, scale, GetTextFrameCount());
}

bool Font::TouchCachedCharacter(uint32_t code, int32_t size, int32_t style, float scale, int32_t frame)
{
    const CharacterInfo* glyph = FindCached(NormalizeKey(code, size, style, scale));
    if (glyph == nullptr)
        return false;
    // Only the frame stamp changes in the sorted cache; the index, size, style and scale that make
    // up a key stay as they are.
    const_cast<CharacterInfo*>(glyph)->lastUsedInFrame = frame;
    return true;
}

InstanceID Font::GetTexture() const
{
    if (const Texture* texture = m_Texture.Get())
        return texture->GetInstanceID();
    const Material* material = m_DefaultMaterial.Get();
    if (material == nullptr)
        return kInstanceIDNone;
    static const FastPropertyName mainTexture("_MainTex");
    return material->GetSavedTexture(mainTexture.index);
}

void Font::RebuildCharacterCache()
{
    m_CharacterCache.clear();
    for (size_t position = 0; position < m_CharacterRects.size(); ++position)
    {
        CharacterInfo& glyph = m_CharacterRects[position];
        // Such a glyph takes its place in the table as its index, which must be settled before the
        // sorted insert.
        if (glyph.index == CharacterInfo::kPositionIndex)
            glyph.index = static_cast<uint32_t>(position);
        const auto at = std::lower_bound(m_CharacterCache.begin(), m_CharacterCache.end(), glyph, CharacterInfoOrder());
        // Of glyphs with equal keys the first in m_CharacterRects wins.
        if (at == m_CharacterCache.end() || CharacterInfoOrder()(glyph, *at))
            m_CharacterCache.insert(at, glyph);
    }
}

// A converted grid font holds minus its column count until the texture's width is known.
void Font::FixUpGridFont()
{
    // Turns columns into cells per pixel: 16 columns over a 256 pixel texture give 16 / 256 =
    // 0.0625, so the quads below become 1 / 0.0625 = 16 pixels wide and an advance of 1 becomes
    // 16.
    if (const Texture* texture = PPtr<Texture>(GetTexture()).Get())
        m_PixelScale = -m_PixelScale / static_cast<float>(texture->GetDataWidth());
    else
        m_PixelScale = 1.0f;
    const float pixelScale = m_PixelScale;
    for (CharacterInfo& glyph : m_CharacterRects)
    {
        glyph.vert = {0.0f, 0.0f, 1.0f / pixelScale, -1.0f / pixelScale};
        glyph.advance /= pixelScale;
    }
    m_LineSpacing /= pixelScale;
}

void Font::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // A negative scale marks a grid not yet converted. The conversion makes it positive and must
    // precede the cache, which copies the glyphs.
    if (m_PixelScale < 0.0f)
        FixUpGridFont();
    RebuildCharacterCache();
    // Bit 0 of the mode silences both notifications below.
    const bool notify = (mode & 1) == 0;
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorStringObject(kNoFontNamesError, GetInstanceID());
            // Added before the faces load, because the metrics are looked up through the family
            // names.
            m_FontNames.emplace_back("Arial");
        }
        LoadFontFromMemory(*this);
        ResetCachedTexture();
        if (notify)
            InvokeFontTextureRebuiltCallback(*this);
    }
    if (notify)
        NotifyFontTextureRebuilt();
}

Font* GetBuiltinFont()
{
    return static_cast<Font*>(GetBuiltinResourceTable().GetResource(Font::kClassID, "Arial.ttf"));
}
