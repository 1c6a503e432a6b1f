// The dynamic font's glyph texture: providing characters, packing rendered glyphs, resetting and
// growing the texture.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/FontTextureRebuild.h"
#include "Runtime/Text/TextFrameCount.h"

namespace
{
// How deeply rebuild notifications are nested: only the outermost raises the managed event.
int s_RebuildDepth = 0;

uint32_t NextPowerOfTwo(uint32_t value)
{
    if (value == 0)
        return 0;
    uint32_t power = 1;
    while (power < value && power != 0x80000000u)
        power <<= 1;
    return power < value ? 0 : power;
}

bool UpdatesThroughImages()
{
    return GetDeviceCapabilities().updatesTexturesThroughImages;
}

// The device kinds whose textures must be re-created at every reset: every kind this engine makes.
bool RecreatesTextureOnReset(const GfxDevice& device)
{
    const GfxRendererKind kind = device.GetRenderer();
    return kind == kGfxRendererOpenGLES20 || kind == kGfxRendererOpenGLES3x || kind == kGfxRendererMetal ||
           kind == kGfxRendererOpenGLCore;
}

Texture2D* AsTexture2D(Object* object)
{
    if (object == nullptr || !object->IsDerivedFromClass(Texture2D::kClassID))
        return nullptr;
    return static_cast<Texture2D*>(object);
}

// Writes tight 8-bit rows at (x, y) of the texture: into its image of mip 0 when the device
// updates textures that way (the caller applies), else straight to the device.
void WriteTexturePixels(Texture2D& texture, const uint8_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (UpdatesThroughImages())
    {
        PixelImageView image;
        if (!texture.GetImageView(image, 0, 0))
            return;
        const int32_t rows = std::min(height, image.height - y);
        const int32_t columns = std::min(width, image.width - x);
        for (int32_t row = 0; row < rows && columns > 0; ++row)
            std::memcpy(image.Row(y + row) + x, pixels + size_t(row) * size_t(width), size_t(columns));
        return;
    }
    GfxDevice* device = GetMainGfxDeviceUnchecked();
    if (device == nullptr)
        return;
    const int32_t colorSpace = GetActiveColorSpace() == 1 ? texture.GetColorSpace() : 0;
    device->UploadTextureSubData2D(texture.GetTextureID(), pixels, size_t(width) * size_t(height), 0, x, y, width, height,
                                   kTexFormatAlpha8, colorSpace);
}

// A glyph bitmap in the texture's orientation: tight rows, a wide glyph turned on its side.
struct StoredGlyph
{
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool flipped = false;
    dynamic_array<uint8_t> copy = dynamic_array<uint8_t>(kMemTempAlloc);
};

void PrepareStoredGlyph(const GlyphBitmap& bitmap, StoredGlyph& glyph)
{
    const uint32_t w = bitmap.width;
    const uint32_t h = bitmap.height;
    glyph.flipped = w > h;
    glyph.width = int32_t(glyph.flipped ? h : w);
    glyph.height = int32_t(glyph.flipped ? w : h);
    if (bitmap.pixels == nullptr)
        return;
    if (glyph.flipped)
    {
        // Row w-1-i, column h-1-j of the stored glyph holds source row j, column i.
        glyph.copy.resize_uninitialized(size_t(w) * h);
        for (uint32_t j = 0; j < h; ++j)
            for (uint32_t i = 0; i < w; ++i)
                glyph.copy[size_t(w - 1 - i) * h + (h - 1 - j)] = bitmap.pixels[size_t(j) * bitmap.pitch + i];
    }
    else
    {
        if (bitmap.pitch == w)
        {
            glyph.pixels = bitmap.pixels;
            return;
        }
        glyph.copy.resize_uninitialized(size_t(w) * h);
        for (uint32_t j = 0; j < h; ++j)
            std::memcpy(glyph.copy.data() + size_t(j) * w, bitmap.pixels + size_t(j) * bitmap.pitch, w);
    }
    glyph.pixels = glyph.copy.data();
}
} // namespace

// The characters of one request, and during a rebuild the size and style of each (-1: from the
// format changes).
struct Font::CharacterRequest
{
    const uint16_t* chars = nullptr;
    int32_t count = 0;
    int32_t size = 0;
    int32_t style = 0;
    const TextFormatChanges* changes = nullptr;
    float scale = 1.0f;
    std::vector<uint16_t> collected;
    std::vector<int32_t> sizes;
    std::vector<int32_t> styles;

    bool HasPerCharacterSizes() const { return !sizes.empty(); }
};

int32_t Font::NormalizeSize(int32_t size) const
{
    if (size == m_FontSize)
        size = 0;
    return std::min(size, kMaxGlyphSize);
}

bool Font::ProvideCharacters(CharacterRequest& request, bool& changed, int32_t& largest)
{
    TextFormat base;
    base.style = request.style;
    base.size = request.size;
    base.color = ColorRGBA32(255, 255, 255, 255);
    TextFormatStack formats(base);
    size_t nextChange = 0;
    const int32_t frame = GetTextFrameCount();
    // Texts repeat their characters: a glyph found (and stamped) once needs no second search.
    struct ProvidedGlyph
    {
        uint32_t code = ~0u;
        int32_t size = 0;
        int32_t style = 0;
    };
    std::array<ProvidedGlyph, 256> provided;
    for (int32_t i = 0; i < request.count; ++i)
    {
        if (request.changes != nullptr)
        {
            const TextFormatChanges& changes = *request.changes;
            for (; nextChange < changes.size() && i >= changes[nextChange].firstChar; ++nextChange)
            {
                formats.Apply(changes[nextChange]);
                i += changes[nextChange].skipCount;
            }
            if (i >= request.count)
                break;
        }
        int32_t size = formats.Top().size;
        int32_t style = formats.Top().style;
        if (request.HasPerCharacterSizes() && request.sizes[size_t(i)] != -1)
        {
            size = request.sizes[size_t(i)];
            style = request.styles[size_t(i)];
        }
        size = NormalizeSize(size);
        largest = std::max(largest, size);
        const uint16_t code = request.chars[i];
        ProvidedGlyph& memo = provided[code & 255u];
        if (code < 32 || (memo.code == code && memo.size == size && memo.style == style))
            continue;
        if (!TouchCachedCharacter(code, size, style, request.scale, frame))
        {
            if (!AddCharacterToTexture(code, size, style, request.scale))
                return false;
            changed = true;
        }
        memo = {code, size, style};
    }
    return true;
}

void Font::CollectUsedCharacters(CharacterRequest& request) const
{
    const int32_t frame = GetTextFrameCount();
    std::vector<uint16_t> collected(request.chars, request.chars + request.count);
    request.sizes.assign(size_t(request.count), -1);
    request.styles.assign(size_t(request.count), -1);
    for (const CharacterInfo& glyph : m_CharacterCache)
    {
        if (glyph.lastUsedInFrame != frame)
            continue;
        // Records hold the index; the request wants the character code back.
        collected.push_back(static_cast<uint16_t>(glyph.index + uint32_t(m_AsciiStartOffset)));
        request.sizes.push_back(glyph.size);
        request.styles.push_back(glyph.style);
    }
    request.collected = std::move(collected);
    request.chars = request.collected.data();
    request.count = int32_t(request.collected.size());
}

bool Font::CacheFontForText(const uint16_t* chars, int32_t count, int32_t size, int32_t style,
                            const TextFormatChanges* changes, float scale)
{
    if (!IsDynamic())
        return true;
    Texture2D* texture = AsTexture2D(m_Texture.Get());
    if (texture == nullptr && !ResetCachedTexture())
        return false;
    CharacterRequest request{chars, std::max(count, 0), size, style, changes, scale, {}, {}, {}};
    bool changed = false;
    int32_t largest = 0;
    while (!ProvideCharacters(request, changed, largest))
    {
        const int32_t glyphPixels = int32_t(std::floor(float(largest) * scale + 0.5f));
        if (request.HasPerCharacterSizes())
            GrowTexture(glyphPixels);
        else
        {
            CollectUsedCharacters(request);
            if (double(request.count) > 0.8 * double(m_CharacterRects.size()))
                GrowTexture(glyphPixels);
        }
        if (!ResetCachedTexture())
            return false;
    }
    texture = AsTexture2D(m_Texture.Get());
    if (changed && texture != nullptr && UpdatesThroughImages())
        texture->Apply(false, false);
    if (request.HasPerCharacterSizes())
    {
        ++s_RebuildDepth;
        NotifyFontTextureRebuilt();
        --s_RebuildDepth;
        if (s_RebuildDepth == 0)
            InvokeFontTextureRebuiltCallback(*this);
    }
    return true;
}

bool Font::ResetCachedTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    RebuildCharacterCache();
    const uint32_t limit = std::min(uint32_t(std::max(GetDeviceCapabilities().maxTextureSize, 0)), kMaxDynamicTextureSize);
    if (m_TexWidth > limit || m_TexHeight > limit)
    {
        ErrorStringObject(FormatString(kTextureOverflowError, GetName(), int(limit)).c_str(), GetInstanceID());
        m_TexWidth = m_TexHeight = limit;
        return false;
    }
    Texture2D* texture = AsTexture2D(m_Texture.Get());
    // Without a device (tools, tests of the font alone) there is no texture to write glyphs to.
    const GfxDevice* device = GetMainGfxDeviceUnchecked();
    if (texture == nullptr || device == nullptr)
        return false;
    // Glyphs go into the CPU image when the device updates textures that way. Otherwise the font
    // writes the device copy directly: the texture's own unload and reload (a texture limit
    // change) must leave that copy alone instead of uploading its blank image over the glyphs,
    // and a device-wide reset renders them again (RebuildAllDynamicFontTextures).
    if (UpdatesThroughImages())
        texture->SetIsReadable(true);
    else
        texture->MarkNoLongerReadable();
    if (texture->GetDataWidth() != int(m_TexWidth) || texture->GetDataHeight() != int(m_TexHeight) ||
        !texture->IsUploaded() || RecreatesTextureOnReset(*device))
    {
        if (!texture->InitTexture(int(m_TexWidth), int(m_TexHeight), kTexFormatAlpha8, 0, 1, -1))
            return false;
        texture->Apply(false, false);
    }
    dynamic_array<uint8_t> zeros(size_t(m_TexWidth) * m_TexHeight, uint8_t(0), kMemTempAlloc);
    WriteTexturePixels(*texture, zeros.data(), 0, 0, int32_t(m_TexWidth), int32_t(m_TexHeight));
    if (UpdatesThroughImages())
        texture->Apply(false, false);
    const uint32_t pageSize =
        std::min(m_TexWidth, std::max(m_Packer.GetPageSize(), NextPowerOfTwo(8u * uint32_t(m_FontSize))));
    m_Packer.Reset(m_TexWidth, m_TexHeight, pageSize);
    return true;
}

void Font::GrowTexture(int32_t glyphPixels)
{
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    m_Packer.SetPageSize(std::min(m_TexWidth, std::max(m_Packer.GetPageSize(), NextPowerOfTwo(4u * uint32_t(glyphPixels)))));
}

bool Font::AddCharacterToTexture(uint16_t code, int32_t size, int32_t style, float scale)
{
    GlyphBitmap bitmap;
    RenderCharacterBitmap(*this, code, size, scale, style | int32_t(m_DefaultStyle), bitmap);
    if (bitmap.pixels == nullptr && bitmap.width * bitmap.height != 0)
    {
        bitmap.width = bitmap.height = 0;
        bitmap.advance = 0.0f;
    }
    StoredGlyph glyph;
    PrepareStoredGlyph(bitmap, glyph);
    // Values read from a file may be negative; they would place glyphs before the page's origin.
    const int32_t padding = std::max(m_CharacterPadding, 0);
    const int32_t spacing = std::max(m_CharacterSpacing, 0);
    Rectf vert = bitmap.vert;
    vert.x -= float(padding);
    vert.y += float(padding);
    vert.width += float(2 * padding);
    vert.height -= float(2 * padding);

    int32_t x = 0;
    int32_t y = 0;
    if (!m_Packer.Place(glyph.width + spacing + 2 * padding, glyph.height + spacing + 2 * padding, x, y))
        return false;
    Texture2D* texture = AsTexture2D(m_Texture.Get());
    if (texture != nullptr && glyph.pixels != nullptr && glyph.width * glyph.height > 0)
        WriteTexturePixels(*texture, glyph.pixels, x + padding, y + padding, glyph.width, glyph.height);

    const float textureWidth = float(m_TexWidth);
    const float textureHeight = float(m_TexHeight);
    CharacterInfo info;
    info.index = uint32_t(int32_t(code) - m_AsciiStartOffset);
    info.uv = {float(x) / textureWidth, float(y + glyph.height + 2 * padding) / textureHeight,
               float(glyph.width + 2 * padding) / textureWidth, -float(glyph.height + 2 * padding) / textureHeight};
    info.vert = vert;
    info.advance = bitmap.advance;
    info.size = NormalizeSize(size);
    info.style = style;
    info.scale = scale;
    info.lastUsedInFrame = GetTextFrameCount();
    info.flipped = glyph.flipped;
    m_CharacterRects.push_back(info);
    const auto at = std::lower_bound(m_CharacterCache.begin(), m_CharacterCache.end(), info, CharacterInfoOrder());
    m_CharacterCache.insert(at, info);
    return true;
}

int32_t Font::CountCharactersFittingWidth(const uint16_t* text, int32_t count, int32_t size, int32_t style, float width)
{
    CacheFontForText(text, count, 0, 0, nullptr, 1.0f);
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        const float advance = GetCharacterAdvance(text[i], size, style, 1.0f);
        if (advance == 0.0f)
            return -1;
        sum += advance;
        if (width < sum)
            return i;
    }
    return count;
}
