/*
 * Holds the rules for HTTP header names and values, and the map that applies them. SetHeader
 * checks what a caller passes before storing it, while SetHeaderUnchecked and ParseHeaderText
 * store without those checks. HeaderNameLess gives the map its case-blind order, so lookups and
 * replacements agree on what counts as the same name.
 */
#include "Runtime/Network/WebRequest/HeaderHelper.h"

#include <cstring>

#include "Runtime/Network/WebRequest/WebRequestError.h"

namespace
{
const char* const kSystemHeaderNames[] = {
    "Accept-Charset", "Accept-Encoding", "Access-Control-Request-Headers", "Access-Control-Request-Method",
    "Connection", "Content-Length", "Date", "DNT", "Expect", "Host", "Keep-Alive", "Origin", "Referer", "TE",
    "Trailer", "Transfer-Encoding", "Upgrade", "User-Agent", "Via", "X-Quorl-Version",
};

unsigned char FoldASCII(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c)
{
    return std::strchr("()<>@,;:\\/[]?={}\"", c) != nullptr;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const
{
    const size_t length = a.size() < b.size() ? a.size() : b.size();
    // Only the shared length is compared here: "Host" and "HOSTS" fold to the same first four
    // bytes, so the size test below puts "Host" first.
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned char x = FoldASCII(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldASCII(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool IsValidHeaderName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
    {
        // Space is refused as well, being 0x20. Bytes from 0x80 up fail whether char is signed
        // (they are negative) or unsigned (they exceed 0x7E).
        if (c < 0x21 || c > 0x7E || IsSeparator(c))
            return false;
    }
    return true;
}

// Walks the value once, tracking quotes and nested comments. Parentheses count only outside
// quotes: without allowComments, a (b) is refused while the same text inside double quotes passes.
// With comments allowed, (a(b)) takes the depth through 1, 2, 1 and 0.
bool IsValidHeaderValue(const std::string& value, bool allowComments)
{
    bool inQuotes = false;
    int commentDepth = 0;
    const size_t size = value.size();
    for (size_t i = 0; i < size; ++i)
    {
        const char c = value[i];
        if (c == '"')
        {
            inQuotes = !inQuotes;
            continue;
        }
        if (c == '\\')
        {
            if (!inQuotes)
                return false;
            ++i; // the escaped byte is taken as it is
            continue;
        }
        if (c == '\r')
        {
            // Only a folded continuation line: CR LF and then a space or a tab.
            if (i + 2 >= size || value[i + 1] != '\n' || (value[i + 2] != ' ' && value[i + 2] != '\t'))
                return false;
            // Together with the loop's own increment this passes CR, LF and the blank, so a folded
            // line's tab never reaches the control-character test below.
            i += 2;
            continue;
        }
        if (!inQuotes && c == '(')
        {
            if (!allowComments)
                return false;
            ++commentDepth;
            continue;
        }
        if (!inQuotes && c == ')')
        {
            if (commentDepth == 0)
                return false;
            --commentDepth;
        }
        // The signed cast makes bytes from 0x80 up negative, so they are refused along with the
        // control characters; a tab that gets here is refused too.
        if (static_cast<signed char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    // A quote or comment left open makes the whole value invalid.
    return commentDepth == 0 && !inQuotes;
}

bool IsSystemHeaderName(const std::string& name)
{
    for (const char* system : kSystemHeaderNames)
    {
        if (name == system)
            return true;
    }
    return false;
}

const std::string* HeaderHelper::Get(const std::string& name) const
{
    const auto found = m_Headers.find(name);
    return found != m_Headers.end() ? &found->second : nullptr;
}

int32_t HeaderHelper::SetHeader(const std::string& name, const std::string& value)
{
    if (!IsValidHeaderName(name))
        return kWebErrorHeaderNameContainsInvalidCharacters;
    // The order of the tests decides the code returned: a system header name with an invalid value
    // is reported for its value.
    if (!IsValidHeaderValue(value, false))
        return kWebErrorHeaderValueContainsInvalidCharacters;
    if (IsSystemHeaderName(name))
        return kWebErrorCannotOverrideSystemHeaders;
    SetHeaderUnchecked(name, value);
    return kWebErrorOK;
}

void HeaderHelper::SetHeaderUnchecked(const std::string& name, const std::string& value)
{
    // A repeated name replaces the earlier value, so of two lines with the same name in one block
    // the last wins.
    m_Headers[name] = value;
}

void HeaderHelper::ParseHeaderText(const std::string& text)
{
    size_t position = 0;
    const size_t size = text.size();
    while (position < size && IsBlank(text[position]))
        ++position;
    while (position < size)
    {
        const size_t lineEnd = text.find_first_of("\r\n", position);
        const size_t end = lineEnd == std::string::npos ? size : lineEnd;
        // The search runs past the end of the line on purpose of the test below: a colon beyond it
        // means this line has none, and the line is skipped, as a status line without a colon
        // would be.
        const size_t colon = text.find(':', position);
        if (colon == std::string::npos)
            break; // no header is left in the rest of the block
        if (colon < end)
        {
            size_t valueStart = colon + 1;
            while (valueStart < end && (text[valueStart] == ' ' || text[valueStart] == '\t'))
                ++valueStart;
            // For "Host:  a" the colon is at 4 and valueStart moves from 5 to 7, which stores "a"
            // under "Host". Blanks before the colon or at the end of the line are kept.
            SetHeaderUnchecked(text.substr(position, colon - position), text.substr(valueStart, end - valueStart));
        }
        position = end;
        // Skips a whole run of line ends, so an empty line does not stop the parsing.
        while (position < size && IsLineEnd(text[position]))
            ++position;
    }
}

std::string HeaderHelper::FormatHeaderText() const
{
    std::string text;
    // No empty line is added to close the block.
    for (const auto& [name, value] : m_Headers)
        text += name + ": " + value + "\r\n";
    return text;
}
