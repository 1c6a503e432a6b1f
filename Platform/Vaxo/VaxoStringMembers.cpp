/*
 * Searches, cuts, replaces, splits and joins strings by working on views of their UTF-16 units.
 * Results are worked out in native views and buffers and become managed strings through
 * NewStringOf at the end, so the source string is never changed. Searches turn the view's npos
 * into -1, the value that Contains tests against.
 */
#include "Platform/Vaxo/VaxoStringMembers.h"

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace
{
std::u16string_view View(const VString* string) { return { Vaxo::StringChars(string), static_cast<size_t>(Vaxo::StringLength(string)) }; }

VString* NewStringOf(std::u16string_view text) { return Vaxo::NewString(text.data(), static_cast<int32_t>(text.size())); }

// Rejects null before View sees it, since View would make it an empty string and the search would
// then succeed. Returns the value so that the check can stand inside the call.
const VString* Checked(const VString* value, const char* parameterName)
{
    if (value == nullptr)
        Vaxo::RaiseArgumentNullException(parameterName);
    return value;
}

// The range from tab to carriage return takes in line feed, vertical tab and form feed. No unit
// above 0xa0 counts, so Trim and a Split without separators keep such units as text.
bool IsWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xa0; }

template<class Map>
VString* MapUnits(const VString* string, Map map)
{
    std::u16string text(View(string));
    for (char16_t& c : text)
        c = map(c);
    return NewStringOf(text);
}
}

// A start past the end makes the count negative, but the start is checked first, so the error
// names startIndex and not length.
VString* VStringMembers::Substring(int32_t start) { return SubstringOfLength(start, length - start); }

VString* VStringMembers::SubstringOfLength(int32_t start, int32_t count)
{
    if (start < 0 || start > length)
        Vaxo::RaiseArgumentOutOfRange("startIndex");
    // Comparing with length - start avoids start + count, which could overflow. For length 5 and
    // start 3 the largest count is 2; start 5 with count 0 gives the empty string.
    if (count < 0 || count > length - start)
        Vaxo::RaiseArgumentOutOfRange("length");
    return NewStringOf(View(this).substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

int32_t VStringMembers::IndexOf(VString* value)
{
    size_t at = View(this).find(View(Checked(value, "value")));
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t VStringMembers::IndexOfChar(char16_t value)
{
    size_t at = View(this).find(value);
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t VStringMembers::LastIndexOf(VString* value)
{
    // Matches may overlap: "aba" in "ababa" is found at 2.
    size_t at = View(this).rfind(View(Checked(value, "value")));
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

bool VStringMembers::StartsWith(VString* value) { return View(this).starts_with(View(Checked(value, "value"))); }
bool VStringMembers::EndsWith(VString* value) { return View(this).ends_with(View(Checked(value, "value"))); }

VString* VStringMembers::Trim()
{
    std::u16string_view text = View(this);
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    // The view only ever shrinks, so an equal size means that nothing was trimmed and the string
    // itself can be returned without an allocation.
    return static_cast<int32_t>(text.size()) == length ? this : NewStringOf(text);
}

VString* VStringMembers::Replace(VString* oldValue, VString* newValue)
{
    std::u16string_view from = View(Checked(oldValue, "oldValue"));
    // An empty search text would match at every position without moving `at` forward, and the loop
    // below would never end.
    if (from.empty())
        Vaxo::RaiseCoreException("ArgumentException", "String cannot be of zero length.\nParameter name: oldValue");
    std::u16string_view text = View(this);
    std::u16string out;
    for (size_t at = 0;;)
    {
        size_t found = text.find(from, at);
        out.append(text.substr(at, found == std::u16string_view::npos ? std::u16string_view::npos : found - at));
        if (found == std::u16string_view::npos)
            break;
        // A null newValue gives an empty view, which deletes the matches. The search resumes after
        // the match in the source, so inserted text is not searched again: "aaa" with "aa"
        // replaced by "b" gives "ba".
        out.append(View(newValue));
        at = found + from.size();
    }
    return NewStringOf(out);
}

VString* VStringMembers::ToLower()
{
    return MapUnits(this, [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
}

VString* VStringMembers::ToUpper()
{
    return MapUnits(this, [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; });
}

VArrayOf<VString*>* VStringMembers::Split(VArrayOf<char16_t>* separators)
{
    std::u16string_view chosen = separators == nullptr ? std::u16string_view()
                                                      : std::u16string_view(VArrayElements<char16_t>(separators), static_cast<size_t>(separators->length));
    auto isSeparator = [chosen](char16_t c) { return chosen.empty() ? IsWhiteSpace(c) : chosen.find(c) != std::u16string_view::npos; };
    std::u16string_view text = View(this);
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    // The index runs one past the last unit so that the final part is stored too. "a,,b" split on
    // ',' gives "a", "" and "b"; an empty string gives one empty part.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || isSeparator(text[i]))
        {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    VArrayOf<VString*>* result = Vaxo::NewArrayOf<VString*>(static_cast<int32_t>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i)
        VArrayElements<VString*>(result)[i] = NewStringOf(parts[i]);
    return result;
}

VString* VStringMembers::Join(VString* separator, VArrayOf<VString*>* values)
{
    if (values == nullptr)
        Vaxo::RaiseArgumentNullException("value");
    std::u16string out;
    for (int32_t i = 0; i < values->length; ++i)
    {
        // Null separators and null elements add nothing, but the separators around a null element
        // stay: "a", null, "b" joined with "," gives "a,,b".
        if (i > 0)
            out.append(View(separator));
        out.append(View(VArrayElements<VString*>(values)[i]));
    }
    return NewStringOf(out);
}
