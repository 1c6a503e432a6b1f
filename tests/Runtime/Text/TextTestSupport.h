/*
 * Supplies font data, glyph records and a fixture for the text tests. A dynamic font is set up in
 * memory from a font file, a list of names or both, and then passed through OnPostLoad as a loaded
 * one would be.
 */
#pragma once
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Text/Font.h"

namespace texttest
{
// The faces every Debian system with fonts-dejavu-core has.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A file that can't be opened gives an empty array, not an error.
inline dynamic_array<char> ReadFontFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    dynamic_array<char> data(kMemFont);
    data.assign(bytes.begin(), bytes.end());
    return data;
}

inline CharacterInfo Glyph(uint32_t index, int32_t size = 0, int32_t style = 0, float advance = 1.0f)
{
    CharacterInfo glyph;
    glyph.index = index;
    glyph.size = size;
    glyph.style = style;
    glyph.advance = advance;
    glyph.vert = {0.0f, 0.0f, 1.0f, -1.0f};
    return glyph;
}

// Fonts made in a test and destroyed at its end; the log of the test.
class FontTest : public scenetest::SceneTest
{
protected:
    Font& MakeFont() { return *Make<Font>(); }

    // A null dataPath leaves the font without embedded data, so that it has only its names to go
    // by.
    Font& MakeDynamicFont(const char* dataPath, std::initializer_list<const char*> names)
    {
        Font& font = MakeFont();
        font.m_ConvertCase = Font::kDynamicFont;
        font.m_FontSize = 16;
        if (dataPath != nullptr)
            font.m_FontData = ReadFontFile(dataPath);
        for (const char* name : names)
            font.m_FontNames.emplace_back(name);
        // Runs last because the mode, size, data and names must be in place before it.
        font.OnPostLoad(0);
        return font;
    }

    // Counts exact matches only; a message that merely contains the text adds nothing.
    static int CountLogged(const std::string& text)
    {
        int count = 0;
        for (const std::string& message : scenetest::LoggedMessages())
            count += message == text;
        return count;
    }
};
}
