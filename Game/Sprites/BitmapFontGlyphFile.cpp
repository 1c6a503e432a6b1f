/*
 * Parses a glyph file straight into the font's metrics and glyph table. Each line is cut into
 * tokens, and its first word sends it to the common or the char reader. Both take their integers
 * through ValueOf, which raises a format failure carrying the font name and line number. The glyph
 * table must already be allocated when reading starts.
 */
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Content/ContentNames.h"
#include "Game/Sprites/BitmapFont.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"

// Reading a glyph file: lines split at single spaces (two spaces give an empty token), the first
// token naming the line. The common line gives its values by position, a char line by key. Any
// line of another kind is ignored.
namespace Game
{
namespace
{
namespace F = Content::Fonts;
using Token = std::u16string_view;

// Running `at` up to and including the size closes the last token, so even an empty line yields
// one empty token and `tokens[0]` exists for each line.
std::vector<Token> TokensOf(VString* line)
{
    const Token text(Vaxo::StringChars(line), static_cast<size_t>(line->length));
    std::vector<Token> tokens;
    size_t start = 0;
    for (size_t at = 0; at <= text.size(); ++at)
        if (at == text.size() || text[at] == u' ')
        {
            tokens.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    return tokens;
}

bool IsWord(Token token, const char* word)
{
    const size_t length = std::strlen(word);
    if (token.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (token[i] != static_cast<char16_t>(word[i]))
            return false;
    return true;
}


// Without a '=' the find gives npos, and the whole token is the key.
Token KeyOf(Token token)
{
    return token.substr(0, token.find(u'='));
}

// The decimal integer after the token's '='.
int32_t ValueOf(Token token, const GlyphLinePlace& place)
{
    const size_t equals = token.find(u'=');
    // The code below relies on Fail raising: npos + 1 wraps to 0, so the whole token would be read
    // as the value.
    if (equals == Token::npos)
        place.Fail("a value is missing");
    std::string digits;
    for (char16_t unit : token.substr(equals + 1))
    {
        // The narrowing cast keeps only the low byte, so without this check U+0131 would pass as
        // the digit '1'.
        if (unit > 0x7f)
            place.Fail("a value is not an integer");
        digits.push_back(static_cast<char>(unit));
    }
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off first.
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Comparing `end` rejects trailing characters such as the x in 12x; a number too large for 32
    // bits is reported through `error`.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        place.Fail("a value is not an integer");
    return value;
}

// The glyph's field the key names; null for other keys, which are ignored.
int32_t* GlyphField(FontGlyph& glyph, Token key)
{
    const std::pair<const char*, int32_t FontGlyph::*> fields[] = {
        {F::kXKey, &FontGlyph::x},
        {F::kYKey, &FontGlyph::y},
        {F::kWidthKey, &FontGlyph::width},
        {F::kHeightKey, &FontGlyph::height},
        {F::kXOffsetKey, &FontGlyph::xOffset},
        {F::kYOffsetKey, &FontGlyph::yOffset},
        {F::kXAdvanceKey, &FontGlyph::xAdvance},
    };
    for (const auto& [word, field] : fields)
        if (IsWord(key, word))
            return &(glyph.*field);
    return nullptr;
}
}

void GlyphLinePlace::Fail(const char* what) const
{
    Vaxo::RaiseCoreException("FormatException", "Glyph file %s, line %d: %s", Vaxo::StringToUtf8(name).c_str(), number, what);
}

void BitmapFont::ReadGlyphFile(VString* name, VString* text)
{
    reader = VStringReader::New(text);
    int32_t lineNumber = 0;
    while (VString* line = reader->ReadLine())
    {
        ++lineNumber;
        const std::vector<Token> tokens = TokensOf(line);
        const GlyphLinePlace place {name, lineNumber};
        if (IsWord(tokens[0], F::kCommonLine))
            ReadCommonLine(tokens, place);
        else if (IsWord(tokens[0], F::kCharLine))
            ReadCharLine(tokens, place);
    }
}

// Five tokens are the line's word and four values. The keys are not checked, so the order of the
// values decides, and tokens after the fifth are ignored.
void BitmapFont::ReadCommonLine(const std::vector<std::u16string_view>& tokens, const GlyphLinePlace& place)
{
    if (tokens.size() < 5)
        place.Fail("the common line is truncated");
    lineHeight = static_cast<float>(ValueOf(tokens[1], place));
    baseLine = ValueOf(tokens[2], place);
    textureWidth = ValueOf(tokens[3], place);
    textureHeight = ValueOf(tokens[4], place);
}

void BitmapFont::ReadCharLine(const std::vector<std::u16string_view>& tokens, const GlyphLinePlace& place)
{
    if (tokens.size() < 2)
        place.Fail("the char line is truncated");
    const int32_t code = ValueOf(tokens[1], place);
    // Codes below 1 are dropped without a warning, so slot 0 is not written here.
    if (code < 1)
        return;
    if (code >= kGlyphCount)
    {
        QuorlEngine::Debug::LogWarning("Glyph file " + Vaxo::StringToUtf8(place.name) + ", line " + std::to_string(place.number) + ": code "
                                       + std::to_string(code) + " is beyond the glyph table; the line is skipped");
        return;
    }
    // The glyph is gathered in a local and stored after its last token, so a failing line leaves
    // the table entry as it was. Keys that are absent leave zeros.
    FontGlyph glyph {};
    for (size_t at = 1; at < tokens.size(); ++at)
        if (int32_t* field = GlyphField(glyph, KeyOf(tokens[at])))
            *field = ValueOf(tokens[at], place);
    Vaxo::ArrayAt<FontGlyph>(glyphs, code) = glyph;
}
}
