/*
 * Finds the FreeType face that can draw a character and renders that character to 8-bit coverage.
 * A lookup tries a font's own face table, then the tables of its fallback fonts, then the system's
 * font files, first under the font's names and then under a shared list of fallback families.
 * Faces are opened on demand and kept in the table that asked for them, while file locations,
 * misses included, are cached for the whole process. InitializeFontClass must run before faces can
 * be opened, and CleanupFontClass releases the shared state.
 */
#include "Runtime/Text/FontFaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include FT_BITMAP_H

#include "Platform/Fonts/FallbackFontNames.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FreeTypeMemory.h"

namespace
{
// Where the platform keeps a face; an empty path records that it has none.
struct FontFileRef
{
    std::string path;
    int32_t faceIndex = -1; // -1: absent
};

FreeTypeLibrary g_FreeType;
// Null until first needed; ResetSystemFontTables frees it together with the set of scanned files.
std::map<FontFaceKey, FontFileRef>* g_SystemFonts = nullptr;
std::set<std::string>* g_ScannedFiles = nullptr;
std::vector<std::string>* g_FallbackNames = nullptr;
// One buffer shared by all conversions, so each converted glyph overwrites the one before.
FT_Bitmap g_ConvertedBitmap;
bool g_ConvertedBitmapReady = false;
PlatformFontQuery g_PlatformQuery = &FindSystemFont;

int32_t StyleOf(FT_Face face)
{
    int32_t style = 0;
    if (face->style_flags & FT_STYLE_FLAG_BOLD)
        style |= kFontStyleBold;
    if (face->style_flags & FT_STYLE_FLAG_ITALIC)
        style |= kFontStyleItalic;
    return style;
}

void EnsureSystemTables()
{
    // Both tables are created and freed together, so testing one is enough.
    if (g_SystemFonts == nullptr)
    {
        g_SystemFonts = new std::map<FontFaceKey, FontFileRef>();
        g_ScannedFiles = new std::set<std::string>();
    }
}

bool IsPresent(const std::map<FontFaceKey, FontFileRef>& table, const FontFaceKey& key, FontFileRef& out)
{
    const auto found = table.find(key);
    if (found == table.end() || found->second.faceIndex == -1)
        return false;
    out = found->second;
    return true;
}

// Enters every scalable face of the file under its family and style; the first face found for a
// key keeps it.
void ScanFontFile(const std::string& path)
{
    // The real count is known only once a face has opened; if the first one fails, the loop ends
    // there.
    long faceCount = 1;
    for (long index = 0; index < faceCount; ++index)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(g_FreeType.library, path.c_str(), index, &face) != 0)
            continue;
        faceCount = face->num_faces;
        // Bitmap-only faces are left out, as are faces without a family name to file them under.
        if (face->family_name != nullptr && (face->face_flags & FT_FACE_FLAG_SCALABLE))
        {
            const FontFaceKey key{face->family_name, StyleOf(face)};
            FontFileRef existing;
            const FontFileRef entry{path, static_cast<int32_t>(index)};
            if (!IsPresent(*g_SystemFonts, key, existing))
                (*g_SystemFonts)[key] = entry;
        }
        // The scan records only where a face lives; LoadSystemFontFace opens it again when it is
        // wanted.
        FT_Done_Face(face);
    }
}

// The file of a family and style on this system, asking the platform once per key.
FontFileRef FindSystemFontFile(const FontFaceKey& key)
{
    EnsureSystemTables();
    FontFileRef entry;
    if (IsPresent(*g_SystemFonts, key, entry))
        return entry;
    const SystemFontInfo info = g_PlatformQuery(key.family.c_str(), (key.style & kFontStyleBold) != 0, (key.style & kFontStyleItalic) != 0);
    // Index 0, not -1, makes IsPresent accept the miss, so the same key does not go to the
    // platform again.
    const FontFileRef miss{"", 0};
    if (info.path.empty())
        return (*g_SystemFonts)[key] = miss;
    // insert reports true only for a path not seen before, so a file shared by several families or
    // styles is scanned once.
    if (g_ScannedFiles->insert(info.path).second)
        ScanFontFile(info.path);
    // The platform named the family asked for, so the scan must have entered this exact style, or
    // the key is recorded as a miss.
    if (info.familyName == key.family)
    {
        if (IsPresent(*g_SystemFonts, key, entry))
            return entry;
        return (*g_SystemFonts)[key] = miss;
    }
    // The platform substituted another family. If "F" bold is answered with "G" bold, the entry of
    // "G" bold is copied to "F" bold, and later requests for "F" bold end at the first lookup.
    const FontFaceKey returned{info.familyName, (info.bold ? kFontStyleBold : 0) | (info.italic ? kFontStyleItalic : 0)};
    if (IsPresent(*g_SystemFonts, returned, entry))
        return (*g_SystemFonts)[key] = entry;
    (*g_SystemFonts)[returned] = miss;
    return (*g_SystemFonts)[key] = miss;
}

FT_Face LoadSystemFontFace(FontFaceTable& table, const FontFaceKey& key)
{
    const FontFileRef file = FindSystemFontFile(key);
    if (file.path.empty())
        return nullptr;
    // The slot is made before opening, so a failed open leaves a null face in the table and is not
    // tried again by later lookups.
    FT_Face& face = table[key];
    face = nullptr;
    if (g_FreeType.library == nullptr || FT_New_Face(g_FreeType.library, file.path.c_str(), file.faceIndex, &face) != 0)
        face = nullptr;
    return face;
}

FT_Face FindFontFace(FontFaceTable& table, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbackFonts)
{
    FT_Face face = nullptr;
    // A null face counts as found too: it records an earlier failed open.
    if (table.Find(key, face))
        return face;
    for (const PPtr<Font>& reference : fallbackFonts)
    {
        const Object* object = reference.Get();
        // The class check must come before the cast below, which does not test the type itself.
        if (object == nullptr || !object->IsDerivedFromClass(Font::kClassID))
            continue;
        // Only faces the fallback font has already opened are used. They stay owned by its table
        // and are not entered in this one.
        if (static_cast<const Font*>(object)->GetFontFaces().Find(key, face))
            return face;
    }
    return LoadSystemFontFace(table, key);
}

FT_Face FindFaceWithCharacter(FontFaceTable& table, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbackFonts, uint32_t code)
{
    FT_Face face = FindFontFace(table, key, fallbackFonts);
    // FreeType returns glyph index 0 for a character the face does not have.
    if (face != nullptr && FT_Get_Char_Index(face, code) != 0)
        return face;
    // A styled request may fall back to the plain face, whose missing style StyleTransform
    // imitates. For style 0 that would repeat the same lookup.
    if (key.style == 0)
        return nullptr;
    face = FindFontFace(table, {key.family, 0}, fallbackFonts);
    return face != nullptr && FT_Get_Char_Index(face, code) != 0 ? face : nullptr;
}

// "F Bold Italic" as F with the style bits the name carried.
FontFaceKey StyleFromName(std::string name, int32_t style)
{
    const auto strip = [&name](const char* word, size_t minimumLength) {
        const size_t at = name.find(word);
        if (name.size() <= minimumLength || at == std::string::npos)
            return false;
        name.erase(at, std::strlen(word));
        return true;
    };
    // "Arial Bold Italic" with style 0 loses both words and becomes "Arial" with the bold and
    // italic bits set. Bits already in style are kept.
    if (strip(" Bold", 4))
        style |= kFontStyleBold;
    if (strip(" Italic", 6))
        style |= kFontStyleItalic;
    return {name, style};
}

FT_Face FaceForFont(Font& font, int32_t style, uint32_t code)
{
    return GetFaceForCharacter(font.GetFontFaces(), font.m_FontNames, font.m_FallbackFonts, style, code);
}

// The bitmap as 8-bit coverage: FreeType's own when it is, else converted into the shared one
// and spread over 0-255.
const FT_Bitmap& GreyBitmap(const FT_Bitmap& bitmap)
{
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        return bitmap;
    if (!g_ConvertedBitmapReady)
    {
        FT_Bitmap_Init(&g_ConvertedBitmap);
        g_ConvertedBitmapReady = true;
    }
    // Rows are padded to 4 bytes. A monochrome bitmap comes out with two levels, 0 and 1, and the
    // factor of 255 below makes them 0 and 255.
    FT_Bitmap_Convert(g_FreeType.library, &bitmap, &g_ConvertedBitmap, 4);
    const int greys = g_ConvertedBitmap.num_grays;
    // One grey level or none has nothing to spread. The row padding FreeType leaves is not
    // cleared, so values beyond the levels are capped rather than overflowing a byte.
    if (greys != 256 && greys > 1)
    {
        const float factor = (1.0f / static_cast<float>(greys - 1)) * 255.0f;
        // The pitch is negative when rows are stored bottom up, so its size alone gives the bytes
        // per row.
        const size_t count = static_cast<size_t>(g_ConvertedBitmap.rows) * static_cast<size_t>(std::abs(g_ConvertedBitmap.pitch));
        for (size_t i = 0; i < count; ++i)
            g_ConvertedBitmap.buffer[i] = static_cast<uint8_t>(std::min(255.0f, std::trunc(factor * static_cast<float>(g_ConvertedBitmap.buffer[i]))));
    }
    return g_ConvertedBitmap;
}

void StyleTransform(FT_Face face, int32_t style)
{
    FT_Matrix matrix;
    // The matrix is 16.16 fixed point: 0x14000 widens by 1.25 for bold, and 0x4000 below slants by
    // a quarter of the height, moving a point 8 pixels up 2 pixels right. A face that already has
    // the style is left unchanged.
    matrix.xx = (style & kFontStyleBold) && !(face->style_flags & FT_STYLE_FLAG_BOLD) ? 0x14000 : 0x10000;
    matrix.xy = (style & kFontStyleItalic) && !(face->style_flags & FT_STYLE_FLAG_ITALIC) ? 0x4000 : 0;
    matrix.yx = 0;
    matrix.yy = 0x10000;
    // A face keeps its transform and may serve several styles, so it is set for every glyph, even
    // when it is the identity.
    FT_Set_Transform(face, &matrix, nullptr);
}
}

void FontFaceTable::Clear()
{
    for (auto& [key, face] : m_Faces)
        if (face != nullptr)
            FT_Done_Face(face);
    m_Faces.clear();
}

bool FontFaceTable::Find(const FontFaceKey& key, FT_Face& face) const
{
    const auto found = m_Faces.find(key);
    if (found == m_Faces.end())
        return false;
    face = found->second;
    return true;
}

void InitializeFontClass()
{
    // On failure only the error is logged; code that opens faces checks for a null library.
    if (InitializeFreeTypeLibrary(g_FreeType, MakeEngineFreeTypeMemory()) != 0)
        ErrorString("Could not initialize FreeType");
    // Lets data that stored a glyph's advance under the name "width" still load.
    GetRenamedFieldRegistry().RegisterRenamedField("CharacterInfo", "width", "advance");
}

void CleanupFontClass()
{
    // The bitmap's buffer belongs to the library, so it must be released before the library shuts
    // down.
    if (g_ConvertedBitmapReady)
    {
        FT_Bitmap_Done(g_FreeType.library, &g_ConvertedBitmap);
        g_ConvertedBitmapReady = false;
    }
    ShutdownFreeTypeLibrary(g_FreeType);
    ResetSystemFontTables();
    delete g_FallbackNames;
    g_FallbackNames = nullptr;
}

FT_Library GetFontLibrary() { return g_FreeType.library; }

// Null restores the default query. Answers already cached stay in use until ResetSystemFontTables.
void SetPlatformFontQuery(PlatformFontQuery query) { g_PlatformQuery = query != nullptr ? query : &FindSystemFont; }

void ResetSystemFontTables()
{
    delete g_SystemFonts;
    delete g_ScannedFiles;
    g_SystemFonts = nullptr;
    g_ScannedFiles = nullptr;
}

const std::vector<std::string>& GetFallbackFontNameList()
{
    // Built once and kept until CleanupFontClass, so returned references stay valid until then.
    if (g_FallbackNames == nullptr)
    {
        g_FallbackNames = new std::vector<std::string>{"Arial",          "Arial Unicode MS", "Helvetica Neue", "Microsoft Sans Serif", "Microsoft YaHei",
                                                       "Gulim",          "Malgun Gothic",    "MS Gothic",      "Nirmala UI"};
        // The platform's names are a null-terminated array; a null array adds nothing.
        for (const char* const* name = GetFallbackFontNames(); name != nullptr && *name != nullptr; ++name)
            g_FallbackNames->push_back(*name);
        g_FallbackNames->push_back("LastResort");
    }
    return *g_FallbackNames;
}

namespace
{
void OpenEmbeddedFace(Font& font)
{
    FT_Face face = nullptr;
    // FreeType reads a memory face straight from these bytes without copying them, so m_FontData
    // must not change or be freed while the face is open.
    const auto* data = reinterpret_cast<const FT_Byte*>(font.m_FontData.data());
    const auto size = static_cast<FT_Long>(font.m_FontData.size());
    if (g_FreeType.library == nullptr || FT_New_Memory_Face(g_FreeType.library, data, size, 0, &face) != 0)
    {
        ErrorStringObject("Failed to load font from memory", font.GetInstanceID());
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    // The embedded family goes to the front so that metrics and character lookups try it before
    // the other names.
    if (font.m_FontNames.empty() || font.m_FontNames.front().view() != family)
        font.m_FontNames.insert(font.m_FontNames.begin(), EngineString(family.c_str()));
    const int32_t style = StyleOf(face);
    font.GetFontFaces()[{family, style}] = face;
    // A styled embedded face also serves requests for the plain style.
    FT_Face plain = nullptr;
    // It is opened a second time rather than shared, because Clear closes one face per table
    // entry.
    if (style != 0 && FT_New_Memory_Face(g_FreeType.library, data, size, 0, &plain) == 0)
        font.GetFontFaces()[{family, 0}] = plain;
}

std::vector<EngineString> FallbackNamesAsEngineStrings()
{
    std::vector<EngineString> names;
    for (const std::string& name : GetFallbackFontNameList())
        names.emplace_back(name.c_str());
    return names;
}
}

void LoadFontFromMemory(Font& font)
{
    // A table that already holds faces is left alone, so a repeated call does not open the
    // embedded data twice.
    if (!font.m_FontData.empty() && font.GetFontFaces().IsEmpty())
        OpenEmbeddedFace(font);
    // An ascent other than 0 means the metrics were stored or computed before, and they are kept.
    if (font.m_Ascent != 0.0f)
        return;
    if (!ComputeFontMetrics(font.GetFontFaces(), font.m_FontNames, font.m_FontSize, font.m_FallbackFonts, font.m_Ascent, font.m_LineSpacing))
        ComputeFontMetrics(font.GetFontFaces(), FallbackNamesAsEngineStrings(), font.m_FontSize, font.m_FallbackFonts, font.m_Ascent,
                           font.m_LineSpacing);
}

bool ComputeFontMetrics(FontFaceTable& table, const std::vector<EngineString>& names, int32_t size,
                        const std::vector<PPtr<Font>>& fallbackFonts, float& ascent, float& lineSpacing)
{
    for (const EngineString& name : names)
    {
        FT_Face face = FindFontFace(table, {std::string(name.view()), 0}, fallbackFonts);
        if (face == nullptr)
            continue;
        // A height of 0 makes FreeType use the width for both.
        FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(size), 0);
        const float pixelsPerEm = static_cast<float>(face->size->metrics.y_ppem);
        const float unitsPerEm = static_cast<float>(face->units_per_EM);
        // Font units become pixels: an ascender of 1536 in a 2048 unit em at 16 pixels gives 1536
        // * 16 / 2048 = 12. Line spacing is scaled the same way.
        ascent = static_cast<float>(face->ascender) * pixelsPerEm / unitsPerEm;
        lineSpacing = static_cast<float>(face->height) * pixelsPerEm / unitsPerEm;
        return true;
    }
    return false;
}

FT_Face GetFaceForCharacter(FontFaceTable& table, const std::vector<EngineString>& names,
                            const std::vector<PPtr<Font>>& fallbackFonts, int32_t style, uint32_t code)
{
    for (const EngineString& name : names)
    {
        const std::string family(name.view());
        // The full name goes first, as a family may really be called "F Bold"; only then are style
        // words split off.
        if (FT_Face face = FindFaceWithCharacter(table, {family, style}, fallbackFonts, code))
            return face;
        if (FT_Face face = FindFaceWithCharacter(table, StyleFromName(family, style), fallbackFonts, code))
            return face;
    }
    // Reached only when none of the font's own names has the character; the order of the list
    // decides.
    for (const std::string& family : GetFallbackFontNameList())
        if (FT_Face face = FindFaceWithCharacter(table, {family, style}, fallbackFonts, code))
            return face;
    return nullptr;
}

int32_t GetFontRenderingLoadFlags(int32_t mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        // This flag also carries the monochrome render mode in bits 16 to 19, which
        // RenderCharacterBitmap reads back.
        return FT_LOAD_TARGET_MONO;
    default:
        ErrorString("Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

bool RenderCharacterBitmap(Font& font, uint32_t code, int32_t size, float scale, int32_t style, GlyphBitmap& out)
{
    if (size == 0)
        size = font.m_FontSize;
    FT_Face face = FaceForFont(font, style, code);
    if (face == nullptr)
    {
        // The built-in font is the last resort, after the font's names and the fallback families
        // have failed.
        Font* builtin = GetBuiltinFont();
        if (builtin == nullptr)
            return false;
        face = FaceForFont(*builtin, style, code);
        if (face == nullptr)
            return false;
    }
    // The transform and size must be set before FT_Load_Glyph, which applies them while loading.
    StyleTransform(face, style);
    // The size is in 26.6 fixed point, and at 72 dpi a point is a pixel: size 16 at scale 2 gives
    // 16 * 2 * 64 = 2048, or 32 pixels.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(static_cast<float>(size) * scale * 64.0f), 72, 72);
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    if (glyph == 0)
        return false;
    const int32_t flags = GetFontRenderingLoadFlags(font.m_FontRenderingMode);
    if (FT_Load_Glyph(face, glyph, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // Embedded bitmaps arrive ready and skip rendering. For outlines, the bits taken from the
    // flags are 2 for monochrome and 0, normal grey, for the other modes.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, static_cast<FT_Render_Mode>((flags >> 16) & 15)) != 0)
        return false;
    const FT_Bitmap& bitmap = GreyBitmap(slot->bitmap);
    // Brings the measures back to unscaled pixels: at scale 2 a bitmap 32 pixels wide gets a quad
    // 16 wide.
    const float k = 1.0f / scale;
    out.width = bitmap.width;
    out.height = bitmap.rows;
    out.pitch = static_cast<uint32_t>(bitmap.pitch);
    out.vert = {k * static_cast<float>(slot->bitmap_left), k * static_cast<float>(slot->bitmap_top), k * static_cast<float>(bitmap.width),
                -(k * static_cast<float>(bitmap.rows))};
    // horiAdvance counts 64ths of a pixel, and adding 0.5 before floor rounds to the nearest: 1300
    // at scale 2 is about 10.16 and becomes 10.
    out.advance = std::floor(k * static_cast<float>(slot->metrics.horiAdvance) / 64.0f + 0.5f);
    // The pixels are borrowed from the face's slot or the shared bitmap, so they must be copied
    // before another glyph is rendered. An empty glyph such as a space has null pixels but still
    // succeeds with its advance.
    out.pixels = out.width * out.height != 0 ? bitmap.buffer : nullptr;
    return true;
}
