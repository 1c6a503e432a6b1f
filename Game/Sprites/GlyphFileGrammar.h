#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Sprites/FontGlyph.h"

// The lines of a bitmap font's glyph file, read without the script runtime: each line is split at
// single spaces (two spaces give an empty token) and its first token names it. The common line
// gives line height, base and atlas size by position; a char line gives a glyph's code and then
// its fields by key, in any order. Other lines, other keys and codes below 1 are ignored.
namespace Game
{
constexpr int32_t kGlyphTableSize = 256;

struct GlyphFileMetrics
{
    int32_t lineHeight;
    int32_t baseLine;
    int32_t textureWidth;
    int32_t textureHeight;
};

struct GlyphLineOutcome
{
    enum class Kind : uint8_t { Read, Ignored, CodeBeyondTable, Malformed };
    Kind kind;
    // The code of a char line past the table; what is wrong with a malformed line.
    int32_t code;
    const char* failure;
};

// Reads one line into the metrics or the table of kGlyphTableSize glyphs; a malformed line
// changes nothing.
GlyphLineOutcome ReadGlyphLine(std::u16string_view line, GlyphFileMetrics& metrics, FontGlyph* glyphs);
}
