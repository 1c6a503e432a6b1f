#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Platform/Fonts/SystemFont.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/PPtr.h"

class Font;

// Style bits of faces and glyph requests.
enum FontStyleBits : int32_t
{
    kFontStyleBold = 1,
    kFontStyleItalic = 2,
};

// A family name and style; ordered by the name's bytes (a prefix first), then the style.
struct FontFaceKey
{
    std::string family;
    int32_t style = 0;

    bool operator<(const FontFaceKey& other) const
    {
        const int order = family.compare(other.family);
        return order != 0 ? order < 0 : style < other.style;
    }
};

// The FreeType faces one font opened, by family and style; an entry may hold no face (a file
// that could not be opened). Closes every face when destroyed.
class FontFaceTable
{
public:
    FontFaceTable() = default;
    FontFaceTable(const FontFaceTable&) = delete;
    FontFaceTable& operator=(const FontFaceTable&) = delete;
    ~FontFaceTable() { Clear(); }

    void Clear();
    bool IsEmpty() const { return m_Faces.empty(); }
    // The entry of the key: true with its face (possibly none) when there is one.
    bool Find(const FontFaceKey& key, FT_Face& face) const;
    FT_Face& operator[](const FontFaceKey& key) { return m_Faces[key]; }
    size_t GetEntryCount() const { return m_Faces.size(); }

private:
    std::map<FontFaceKey, FT_Face> m_Faces;
};

// Class set-up of Font: the FreeType library on the engine's memory, the fallback name list and
// the former field name of glyph records. Cleanup closes all of it.
void InitializeFontClass();
void CleanupFontClass();
// The library; none when FreeType could not start.
FT_Library GetFontLibrary();

// The installed-font query the face lookup asks; replaceable so that tests can count the calls.
using PlatformFontQuery = SystemFontInfo (*)(const char* family, bool bold, bool italic);
void SetPlatformFontQuery(PlatformFontQuery query);
// Forgets what the system tables learnt (scanned files, misses), as at start-up.
void ResetSystemFontTables();
// The common family names tried after a font's own names, then the platform's list, then
// "LastResort".
const std::vector<std::string>& GetFallbackFontNameList();

// Opens the embedded face of a dynamic font and fills in its ascent and line spacing when unset.
void LoadFontFromMemory(Font& font);

FT_Face GetFaceForCharacter(FontFaceTable& table, const std::vector<EngineString>& names,
                            const std::vector<PPtr<Font>>& fallbackFonts, int32_t style, uint32_t code);
bool ComputeFontMetrics(FontFaceTable& table, const std::vector<EngineString>& names, int32_t size,
                        const std::vector<PPtr<Font>>& fallbackFonts, float& ascent, float& lineSpacing);
// FreeType load flags of a font rendering mode.
int32_t GetFontRenderingLoadFlags(int32_t mode);

// One rendered glyph: 8-bit coverage rows (none when the glyph is empty or missing) and its
// metrics. The bitmap stays valid until the next render.
struct GlyphBitmap
{
    const uint8_t* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pitch = 0;
    Rectf vert;
    float advance = 0.0f;
};
// false when no face has the character (the outputs stay zero).
bool RenderCharacterBitmap(Font& font, uint32_t code, int32_t size, float scale, int32_t style, GlyphBitmap& out);
