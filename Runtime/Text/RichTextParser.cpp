#include "Runtime/Text/RichTextParser.h"

#include <array>
#include <cstdlib>
#include <string>

#include "Runtime/Core/Utilities/HtmlColor.h"

namespace
{
enum TagName
{
    kTagBold,
    kTagItalic,
    kTagColor,
    kTagSize,
    kTagMaterial,
    kTagQuad,
    kTagX,
    kTagY,
    kTagWidth,
    kTagHeight,
    kTagCount,
    kTagNone = kTagCount,
};

constexpr std::array<const char*, kTagCount> kTagNames = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr std::array<int32_t, kTagCount> kTagFlags = {kFormatBold, kFormatItalic, kFormatColor, kFormatSize,
                                                      kFormatMaterial, kFormatQuad, 0, 0, 0, 0};

uint16_t ToLowerAscii(uint16_t unit)
{
    return unit >= 'A' && unit <= 'Z' ? uint16_t(unit + 32) : unit;
}

// True when the units from `at` spell the name (A to Z matching their lower case).
bool SpellsName(const uint16_t* text, int32_t length, int32_t at, const char* name, int32_t& end)
{
    int32_t position = at;
    for (const char* letter = name; *letter != '\0'; ++letter, ++position)
        if (position >= length || ToLowerAscii(text[position]) != uint16_t(*letter))
            return false;
    end = position;
    return true;
}

// The first tag name at `at` followed by one of the accepted units; its end in `end`.
TagName MatchName(const uint16_t* text, int32_t length, int32_t at, bool closing, bool attribute, int32_t& end)
{
    for (int32_t tag = 0; tag < kTagCount; ++tag)
    {
        if (!SpellsName(text, length, at, kTagNames[size_t(tag)], end) || end >= length)
            continue;
        const uint16_t next = text[end];
        if (attribute ? next == '=' : (next == '>' || (!closing && (next == '=' || (tag == kTagQuad && next == ' ')))))
            return TagName(tag);
    }
    return kTagNone;
}

std::string Narrow(const uint16_t* value, int32_t length)
{
    std::string text;
    for (int32_t i = 0; i < length; ++i)
        text.push_back(value[i] < 128 ? char(value[i]) : '?');
    return text;
}

// A value runs from `at` to '>', the end of the text, or (attributes) a space; quotes of the
// same kind around it are dropped.
void ReadValue(const uint16_t* text, int32_t length, int32_t at, bool attribute, int32_t& start, int32_t& count,
               int32_t& end)
{
    end = at;
    while (end < length && text[end] != '>' && !(attribute && text[end] == ' '))
        ++end;
    start = at;
    count = end - at;
    if (count > 2 && text[start] == text[start + count - 1] && (text[start] == '\'' || text[start] == '"'))
    {
        ++start;
        count -= 2;
    }
}

// Reads a colour, size or material value into the format; x, y, width and height as floats.
void StoreValue(TagName tag, const uint16_t* value, int32_t count, TextFormat& format)
{
    const std::string narrow = Narrow(value, count);
    switch (tag)
    {
        case kTagColor:
            // Code units beyond ASCII become '?', which no colour contains.
            if (!ParseHtmlColor(narrow.c_str(), format.color))
                format.color = ColorRGBA32(255, 255, 255, 255);
            break;
        case kTagSize: format.size = std::atoi(narrow.c_str()); break;
        case kTagMaterial: format.material = std::atoi(narrow.c_str()); break;
        case kTagX: format.quadX = std::strtof(narrow.c_str(), nullptr); break;
        case kTagY: format.quadY = std::strtof(narrow.c_str(), nullptr); break;
        case kTagWidth: format.quadWidth = std::strtof(narrow.c_str(), nullptr); break;
        case kTagHeight: format.quadHeight = std::strtof(narrow.c_str(), nullptr); break;
        default: break;
    }
}

// The attributes of a quad tag up to '>' or the end; returns the position after the tag.
int32_t ReadQuadAttributes(const uint16_t* text, int32_t length, int32_t at, TextFormatChange& change)
{
    int32_t position = at;
    while (position < length && text[position] != '>')
    {
        int32_t nameEnd = 0;
        const TagName tag = MatchName(text, length, position, false, true, nameEnd);
        if (tag == kTagNone || tag == kTagBold || tag == kTagItalic || tag == kTagQuad)
        {
            ++position;
            continue;
        }
        int32_t start = 0;
        int32_t count = 0;
        ReadValue(text, length, nameEnd + 1, true, start, count, position);
        StoreValue(tag, text + start, count, change.format);
        change.flags |= kTagFlags[size_t(tag)];
    }
    return position < length ? position + 1 : position;
}

// Reads the tag starting at '<' at `at`, giving the position after it; false when it is no tag.
bool ReadTag(const uint16_t* text, int32_t length, int32_t at, TextFormatChanges& changes, int32_t& end)
{
    const bool closing = text[at + 1] == '/';
    int32_t nameEnd = 0;
    const TagName tag = MatchName(text, length, at + (closing ? 2 : 1), closing, false, nameEnd);
    if (tag == kTagNone)
        return false;
    TextFormatChange change;
    change.firstChar = at;
    change.flags = kTagFlags[size_t(tag)];
    if (closing || kTagFlags[size_t(tag)] == 0)
        change.flags |= kFormatClosing;
    end = nameEnd;
    if (tag == kTagQuad && !closing)
        end = ReadQuadAttributes(text, length, nameEnd, change);
    else if (text[nameEnd] == '=')
    {
        int32_t start = 0;
        int32_t count = 0;
        ReadValue(text, length, nameEnd + 1, false, start, count, end);
        if (tag != kTagBold && tag != kTagItalic)
            StoreValue(tag, text + start, count, change.format);
        end = end < length ? end + 1 : end;
    }
    else
        end = nameEnd + 1;
    change.skipCount = end - at;
    changes.push_back(change);
    if (tag == kTagQuad && !closing)
    {
        TextFormatChange quadEnd = change;
        quadEnd.skipCount = 0;
        quadEnd.flags |= kFormatClosing;
        changes.push_back(quadEnd);
    }
    return true;
}

bool IsWellNested(const TextFormatChanges& changes)
{
    std::vector<int32_t> open;
    for (const TextFormatChange& change : changes)
    {
        if (!change.IsClosing())
        {
            open.push_back(change.flags);
            continue;
        }
        if (open.empty() || open.back() != (change.flags & ~kFormatClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}
} // namespace

TextFormatChanges ParseRichTextTags(const uint16_t* text, int32_t length)
{
    TextFormatChanges changes;
    for (int32_t i = 0; i + 1 < length;)
    {
        int32_t end = 0;
        i = text[i] == '<' && ReadTag(text, length, i, changes, end) ? end : i + 1;
    }
    if (!IsWellNested(changes))
        changes.clear();
    return changes;
}
