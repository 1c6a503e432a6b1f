/*
 * Decodes JSON text by recursive descent in a single pass over its UTF-16 units. ParseValue looks
 * one token ahead and hands over to the parser for that kind, and the container parsers come back
 * to it through ParseMember. Two failure signals run side by side: the success flag for a token
 * that starts no value, and the scanner-wide fault state for malformed numbers and escapes. Decode
 * stores the mode and source text in JsonCodec's static fields before it scans, because the
 * container parsers and GetFailContext read them.
 */
#include <string_view>

#include "Game/FirstPass/JsonCodec.h"
#include "Game/FirstPass/JsonConversions.h"
#include "Platform/Vaxo/VaxoNumberParse.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game
{
namespace
{
constexpr std::u16string_view kWhiteSpace = u" \t\n\r";
constexpr std::u16string_view kNumberCharacters = u"0123456789+-.eE";

enum class Token
{
    // None stands both for the end of the text and for a character that starts no token; in the
    // second case NextToken leaves the index on that character.
    None,
    ObjectOpen,
    ObjectClose,
    ArrayOpen,
    ArrayClose,
    NameSeparator,
    ValueSeparator,
    String,
    Number,
    True,
    False,
    Null
};

bool IsHighSurrogate(int32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(int32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

int32_t HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The scanner over the UTF-16 text of one decode. A fault (a malformed number or escape) stops
// the whole decode where it was met.
class JsonScanner
{
public:
    // The view borrows the string's characters, so json must outlive the scanner.
    explicit JsonScanner(VString* json) : text(json->chars, static_cast<size_t>(json->length)) {}

    // The top-level value; failIndex is where it failed, -1 when it did not.
    VObject* ParseTopLevel(int32_t& failIndex)
    {
        bool success = true;
        VObject* value = ParseValue(success);
        // The fault test comes first because a fault cancels the result even where ParseValue left
        // success true. Without a fault, the index has stayed where the rejected token was looked
        // for.
        if (faulted)
        {
            failIndex = faultIndex;
            return nullptr;
        }
        failIndex = success ? -1 : static_cast<int32_t>(index);
        return value;
    }

private:
    std::u16string_view text;
    size_t index = 0;
    bool faulted = false;
    int32_t faultIndex = -1;

    VObject* Fault(size_t at)
    {
        // The first fault keeps its position; later calls, made while the parsers unwind, change
        // nothing. The null result lets a parser report and return in one statement.
        if (!faulted)
        {
            faulted = true;
            faultIndex = static_cast<int32_t>(at);
        }
        return nullptr;
    }

    void SkipWhiteSpace()
    {
        while (index < text.size() && kWhiteSpace.find(text[index]) != std::u16string_view::npos)
            ++index;
    }

    // Near the end of the text substr gives a shorter piece, which simply compares unequal; index
    // must not exceed the text size.
    bool Spells(std::u16string_view word) const { return text.substr(index, word.size()) == word; }

    Token NextToken()
    {
        SkipWhiteSpace();
        if (index == text.size())
            return Token::None;
        const char16_t c = text[index++];
        switch (c)
        {
            case u'"': return Token::String;
            case u',': return Token::ValueSeparator;
            case u':': return Token::NameSeparator;
            case u'[': return Token::ArrayOpen;
            case u']': return Token::ArrayClose;
            case u'{': return Token::ObjectOpen;
            case u'}': return Token::ObjectClose;
            default: break;
        }
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            return Token::Number;
        // Steps back onto the character already taken, because the words are compared from their
        // first letter.
        --index;
        for (auto [word, token] : { std::pair { std::u16string_view(u"false"), Token::False }, { u"true", Token::True }, { u"null", Token::Null } })
        {
            if (Spells(word))
            {
                index += word.size();
                return token;
            }
        }
        return Token::None;
    }

    Token LookAhead()
    {
        // Restoring the index also undoes the skipped white space, which is why ParseString and
        // ParseNumber skip it again themselves.
        const size_t saved = index;
        const Token token = NextToken();
        index = saved;
        return token;
    }

    VObject* ParseValue(bool& success)
    {
        switch (LookAhead())
        {
            case Token::String: return ParseString();
            case Token::Number: return ParseNumber();
            case Token::ObjectOpen: return ParseObject();
            case Token::ArrayOpen: return ParseArray();
            case Token::True:
            case Token::False:
            {
                bool value = NextToken() == Token::True;
                return Vaxo::Box(Vaxo::ClassOfType<bool>(), &value);
            }
            // JSON null is a valid value with a null result, so the caller must tell it from a
            // failure by success, which only the default case clears.
            case Token::Null: NextToken(); return nullptr;
            default: success = false; return nullptr;
        }
    }

    // Decodes one member or element into value; false ends its container as a failure.
    bool ParseMember(VObject*& value)
    {
        bool success = true;
        value = ParseValue(success);
        return success && !faulted;
    }

    VObject* ParseObject()
    {
        // The mode that picks the container here also picks the cast when a member is stored, so
        // genericMode must not change while a decode runs.
        VObject* container = JsonCodec::genericMode ? static_cast<VObject*>(Vaxo::NewDictionary<VString*, VObject*>())
                                                    : Vaxo::New<VSystemHashtable>();
        NextToken();
        for (;;)
        {
            switch (LookAhead())
            {
                // Separators are skipped wherever they stand, so {,"a":1,,} gives the single
                // member a.
                case Token::ValueSeparator: NextToken(); continue;
                case Token::None: return nullptr;
                case Token::ObjectClose: NextToken(); return container;
                default: break;
            }
            VString* name = ParseString();
            VObject* value = nullptr;
            // The order matters: the name has been read, NextToken then consumes the colon, and
            // only after that can ParseMember start on the value.
            if (name == nullptr || NextToken() != Token::NameSeparator || !ParseMember(value))
                return nullptr;
            if (JsonCodec::genericMode)
                static_cast<JsonStringMap*>(container)->set_Item(name, value);
            else
                static_cast<VSystemHashtable*>(container)->set_Item(name, value);
        }
    }

    VObject* ParseArray()
    {
        VObject* container = JsonCodec::genericMode ? static_cast<VObject*>(Vaxo::NewList<VObject*>())
                                                    : Vaxo::New<VSystemArrayList>();
        NextToken();
        for (;;)
        {
            switch (LookAhead())
            {
                // Commas carry no meaning of their own, so both "[1,,2]" and "[1 2]" give two
                // elements.
                case Token::ValueSeparator: NextToken(); continue;
                case Token::None: return nullptr;
                case Token::ArrayClose: NextToken(); return container;
                default: break;
            }
            VObject* value = nullptr;
            if (!ParseMember(value))
                return nullptr;
            if (JsonCodec::genericMode)
                static_cast<JsonGenericList*>(container)->Add(value);
            else
                static_cast<VSystemArrayList*>(container)->Add(value);
        }
    }

    // The code of the four characters after "\u" at index; -1 (with the fault) when they are no
    // hexadecimal number. White space around the digits is admitted.
    int32_t ReadHexCode()
    {
        // The window is four characters before trimming, so the caller advances by four whatever
        // white space was in it.
        std::u16string_view digits = text.substr(index, 4);
        while (!digits.empty() && kWhiteSpace.find(digits.front()) != std::u16string_view::npos)
            digits.remove_prefix(1);
        while (!digits.empty() && kWhiteSpace.find(digits.back()) != std::u16string_view::npos)
            digits.remove_suffix(1);
        // For "0041" code runs 0, 0, 4, 65. A bad digit makes it -1, and it stays -1 for the
        // remaining digits; a window of white space alone starts at -1.
        int32_t code = digits.empty() ? -1 : 0;
        for (char16_t c : digits)
            code = (code < 0 || HexDigitValue(c) < 0) ? -1 : code * 16 + HexDigitValue(c);
        if (code < 0)
            Fault(index);
        return code;
    }

    // A "\u" escape at index (just after the u): appends its code unit, or both units of a
    // surrogate pair; false on a fault or a text too short.
    bool ReadUnicodeEscape(std::u16string& out)
    {
        // Too few characters end the string without a fault, just as a missing closing quote does.
        if (text.size() - index < 4)
            return false;
        const size_t start = index;
        const int32_t code = ReadHexCode();
        if (code < 0)
            return false;
        index += 4;
        // A low surrogate is valid only as the second half of a pair, which is consumed further
        // down; met here, it stands alone.
        if (IsLowSurrogate(code))
            return Fault(start), false;
        out.push_back(static_cast<char16_t>(code));
        if (!IsHighSurrogate(code))
            return true;
        if (!Spells(u"\\u") || text.size() - index < 6)
            return Fault(start), false;
        index += 2;
        const int32_t low = ReadHexCode();
        // For bad digits ReadHexCode has already recorded the fault at the second half, and that
        // position stands; a valid code that is no low surrogate is reported at the first half.
        if (low < 0 || !IsLowSurrogate(low))
            return Fault(start), false;
        index += 4;
        out.push_back(static_cast<char16_t>(low));
        return true;
    }

    // The character a backslash escape stands for, or 0 for one that is dropped.
    static char16_t SimpleEscape(char16_t c)
    {
        switch (c)
        {
            case u'"': return u'"';
            case u'\\': return u'\\';
            case u'/': return u'/';
            case u'b': return u'\b';
            case u'f': return u'\f';
            case u'n': return u'\n';
            case u'r': return u'\r';
            case u't': return u'\t';
            default: return 0;
        }
    }

    // The first character is taken as the opening quote, whatever it is.
    VString* ParseString()
    {
        // Callers have looked ahead and found a token, so there is a character for the unchecked
        // increment to pass over.
        SkipWhiteSpace();
        ++index;
        std::u16string out;
        while (index < text.size())
        {
            const char16_t c = text[index++];
            if (c == u'"')
                return Vaxo::NewString(out.data(), static_cast<int32_t>(out.size()));
            if (c != u'\\')
            {
                out.push_back(c);
                continue;
            }
            if (index == text.size())
                break;
            // An unknown escape loses both its characters: a\qb decodes to ab.
            const char16_t escaped = text[index++];
            if (escaped == u'u')
            {
                if (!ReadUnicodeEscape(out))
                    return nullptr;
            }
            else if (char16_t plain = SimpleEscape(escaped); plain != 0)
                out.push_back(plain);
        }
        return nullptr;
    }

    VObject* ParseNumber()
    {
        SkipWhiteSpace();
        const size_t start = index;
        // Takes the longest run of number characters without checking their order; ParseDouble
        // judges the whole run, so "1-2" is a fault at its first digit.
        while (index < text.size() && kNumberCharacters.find(text[index]) != std::u16string_view::npos)
            ++index;
        VString* digits = Vaxo::NewString(text.data() + start, static_cast<int32_t>(index - start));
        double value = 0;
        if (Vaxo::ParseDouble(digits, value) != Vaxo::ParseResult::Parsed)
            return Fault(start);
        // Whole numbers become doubles too, so integers beyond 2^53 may be rounded.
        return Vaxo::Box(Vaxo::ClassOfType<double>(), &value);
    }
};
}

VObject* JsonCodec::Decode(VString* json) { return Decode(json, false); }

VObject* JsonCodec::Decode(VString* json, bool generic)
{
    genericMode = generic;
    sourceText = json;
    if (json == nullptr)
        return nullptr;
    JsonScanner scanner(json);
    int32_t failIndex = -1;
    VObject* value = scanner.ParseTopLevel(failIndex);
    failPosition = failIndex;
    return value;
}

VString* JsonCodec::GetFailContext()
{
    if (failPosition == -1 || sourceText == nullptr || sourceText->length == 0)
        return Vaxo::NewStringUtf8("");
    // Both ends are inclusive. Position 20 in a text of 100 gives 15 to 35, which is 21 characters
    // with the failing one; position 10 in a text of 10 gives 5 to 9.
    const int32_t end = std::min(failPosition + 15, sourceText->length - 1);
    const int32_t start = std::max(0, failPosition - 5);
    if (start > end)
        return Vaxo::NewStringUtf8("");
    return Vaxo::NewString(sourceText->chars + start, end - start + 1);
}
}
