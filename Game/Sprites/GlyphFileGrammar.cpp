/*
 * Turns one line of a glyph file into either the file's metrics or one entry of the glyph table.
 * ReadGlyphLine splits the line at spaces and chooses a reader by the first word. Failures are not
 * raised here: they travel back as a text from ValueOf and leave in the outcome, so that the
 * caller decides what to raise or log.
 */
#include "Game/Sprites/GlyphFileGrammar.h"

#include <charconv>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Game/Content/ContentNames.h"

namespace Game
{
namespace
{
namespace F = Content::Fonts;
using GlyphToken = std::u16string_view;

// Adjacent spaces give an empty token between them, which shifts the values of a common line by
// one place.
std::vector<GlyphToken> TokensOf(GlyphToken text)
{
    std::vector<GlyphToken> tokens;
    size_t start = 0;
    for (size_t at = 0; at <= text.size(); ++at)
        if (at == text.size() || text[at] == u' ')
        {
            tokens.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    return tokens;
}

bool IsGlyphFileWord(GlyphToken token, const char* word)
{
    const size_t length = std::strlen(word);
    if (token.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (token[i] != static_cast<char16_t>(word[i]))
            return false;
    return true;
}


GlyphToken KeyOf(GlyphToken token)
{
    return token.substr(0, token.find(u'='));
}

constexpr const char* kMissingValue = "a value is missing";
constexpr const char* kNotAnInteger = "a value is not an integer";

// The decimal integer after the token's '='; null, or what is wrong with it.
const char* ValueOf(GlyphToken token, int32_t& value)
{
    const size_t equals = token.find(u'=');
    if (equals == GlyphToken::npos)
        return kMissingValue;
    std::string digits;
    for (char16_t unit : token.substr(equals + 1))
    {
        if (unit > 0x7f)
            return kNotAnInteger;
        digits.push_back(static_cast<char>(unit));
    }
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return kNotAnInteger;
    return nullptr;
}

// The outcome keeps the pointer without copying the text, so `failure` must outlive it, as string
// literals do.
GlyphLineOutcome Malformed(const char* failure) { return {GlyphLineOutcome::Kind::Malformed, 0, failure}; }

GlyphLineOutcome ReadCommonLine(const std::vector<GlyphToken>& tokens, GlyphFileMetrics& metrics)
{
    if (tokens.size() < 5)
        return Malformed("the common line is truncated");
    // The four values are read into a local and copied out together, so a malformed line leaves
    // the caller's metrics unchanged.
    GlyphFileMetrics read {};
    int32_t* const fields[] = {&read.lineHeight, &read.baseLine, &read.textureWidth, &read.textureHeight};
    for (size_t at = 0; at < 4; ++at)
        if (const char* failure = ValueOf(tokens[at + 1], *fields[at]))
            return Malformed(failure);
    metrics = read;
    return {GlyphLineOutcome::Kind::Read, 0, nullptr};
}

// The glyph's field the key names; null for other keys, which are ignored.
int32_t* GlyphField(FontGlyph& glyph, GlyphToken key)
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
        if (IsGlyphFileWord(key, word))
            return &(glyph.*field);
    return nullptr;
}

// `glyphs` must hold kGlyphTableSize entries, since the code is checked against that size alone
// before it is used as an index.
GlyphLineOutcome ReadCharLine(const std::vector<GlyphToken>& tokens, FontGlyph* glyphs)
{
    if (tokens.size() < 2)
        return Malformed("the char line is truncated");
    int32_t code = 0;
    if (const char* failure = ValueOf(tokens[1], code))
        return Malformed(failure);
    if (code < 1)
        return {GlyphLineOutcome::Kind::Ignored, code, nullptr};
    // The code goes back with the outcome so that the caller can name it in its message.
    if (code >= kGlyphTableSize)
        return {GlyphLineOutcome::Kind::CodeBeyondTable, code, nullptr};
    FontGlyph glyph {};
    // The loop starts again at the code's own token, which has no effect unless its key is one of
    // the glyph keys. A repeated key keeps its last value.
    for (size_t at = 1; at < tokens.size(); ++at)
        if (int32_t* field = GlyphField(glyph, KeyOf(tokens[at])))
            if (const char* failure = ValueOf(tokens[at], *field))
                return Malformed(failure);
    // A later line with the same code replaces the entire glyph, including fields it does not
    // name.
    glyphs[code] = glyph;
    return {GlyphLineOutcome::Kind::Read, code, nullptr};
}
}

GlyphLineOutcome ReadGlyphLine(std::u16string_view line, GlyphFileMetrics& metrics, FontGlyph* glyphs)
{
    const std::vector<GlyphToken> tokens = TokensOf(line);
    // Reading `tokens[0]` needs no size check, because TokensOf returns at least one token even
    // for an empty line, which then ends up as Ignored.
    if (IsGlyphFileWord(tokens[0], F::kCommonLine))
        return ReadCommonLine(tokens, metrics);
    if (IsGlyphFileWord(tokens[0], F::kCharLine))
        return ReadCharLine(tokens, glyphs);
    return {GlyphLineOutcome::Kind::Ignored, 0, nullptr};
}
}
