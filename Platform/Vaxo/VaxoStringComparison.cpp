/*
 * Compares managed strings unit by unit under a named comparison kind, and adds these members to
 * the String class. IgnoresCase reduces the six kinds to one flag, and the ordering, equality,
 * prefix, suffix and search methods then work on views through CompareViews or SameViews. No
 * managed string is made for a comparison, as folding is applied to single units while they are
 * read.
 */
#include "Platform/Vaxo/VaxoStringComparison.h"

#include <algorithm>
#include <string_view>

#include "Platform/Vaxo/VaxoCharMembers.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStringView.h"
#include "Platform/Vaxo/VaxoStringMembers.h"

namespace
{

// Also validates the kind: the switch has no default, so a value outside the enum falls through to
// the raise.
bool IgnoresCase(VStringComparison comparison)
{
    switch (comparison)
    {
        case VStringComparison::CurrentCulture: case VStringComparison::InvariantCulture: case VStringComparison::Ordinal: return false;
        case VStringComparison::CurrentCultureIgnoreCase: case VStringComparison::InvariantCultureIgnoreCase: case VStringComparison::OrdinalIgnoreCase: return true;
    }
    Vaxo::RaiseCoreException("ArgumentException", "The string comparison type passed in is currently not supported.\nParameter name: comparisonType");
}

// Hands the value back so that the check can stand inside the expression that makes the view.
const VString* CheckedValue(const VString* value)
{
    if (value == nullptr)
        Vaxo::RaiseArgumentNullException("value");
    return value;
}

// The units compared: ASCII letters folded to upper case when the comparison ignores case.
char16_t Unit(char16_t c, bool ignoreCase) { return ignoreCase ? VCharMembers::ToUpper(c) : c; }

// The first differing unit decides, and if there is none the shorter view sorts first: "ab" comes
// before "abc". Units compare by number, so 'Z' (0x5A) precedes 'a' (0x61). With case ignored 'a'
// becomes 0x41 and precedes both 'Z' and '_' (0x5F).
int32_t CompareViews(std::u16string_view a, std::u16string_view b, bool ignoreCase)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
    {
        char16_t x = Unit(a[i], ignoreCase);
        char16_t y = Unit(b[i], ignoreCase);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Views of different sizes are rejected without looking at their units.
bool SameViews(std::u16string_view a, std::u16string_view b, bool ignoreCase) { return a.size() == b.size() && CompareViews(a, b, ignoreCase) == 0; }
}

int32_t VStringComparisonMembers::Compare(VString* a, VString* b, VStringComparison comparison)
{
    // Read before the null checks, so an invalid kind raises even when a string is null.
    bool ignoreCase = IgnoresCase(comparison);
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : a == nullptr ? -1 : 1;
    return CompareViews(Vaxo::StringView(a), Vaxo::StringView(b), ignoreCase);
}

// A null argument gives 1, as any string sorts after null.
int32_t VStringComparisonMembers::CompareTo(VString* other) { return Compare(this, other, VStringComparison::Ordinal); }

bool VStringComparisonMembers::EqualsStrings(VString* a, VString* b, VStringComparison comparison)
{
    bool ignoreCase = IgnoresCase(comparison);
    // Here at least one side is null, so the strings are equal just when both are.
    if (a == nullptr || b == nullptr)
        return a == b;
    return SameViews(Vaxo::StringView(a), Vaxo::StringView(b), ignoreCase);
}

bool VStringComparisonMembers::EqualsWithComparison(VString* value, VStringComparison comparison) { return EqualsStrings(this, value, comparison); }

bool VStringComparisonMembers::StartsWithComparison(VString* value, VStringComparison comparison)
{
    // The value is checked before the kind: null raises ArgumentNullException even with an invalid
    // kind. An empty prefix matches every string.
    std::u16string_view prefix = Vaxo::StringView(CheckedValue(value));
    bool ignoreCase = IgnoresCase(comparison);
    return prefix.size() <= static_cast<size_t>(length) && SameViews(Vaxo::StringView(this).substr(0, prefix.size()), prefix, ignoreCase);
}

bool VStringComparisonMembers::EndsWithComparison(VString* value, VStringComparison comparison)
{
    std::u16string_view suffix = Vaxo::StringView(CheckedValue(value));
    bool ignoreCase = IgnoresCase(comparison);
    // The size test must come first. With a suffix longer than the text, the unsigned subtraction
    // would wrap and substr would throw out_of_range.
    return suffix.size() <= static_cast<size_t>(length) && SameViews(Vaxo::StringView(this).substr(length - suffix.size()), suffix, ignoreCase);
}

int32_t VStringComparisonMembers::IndexOfComparison(VString* value, VStringComparison comparison)
{
    std::u16string_view needle = Vaxo::StringView(CheckedValue(value));
    bool ignoreCase = IgnoresCase(comparison);
    std::u16string_view text = Vaxo::StringView(this);
    // Adding on the left avoids an unsigned wrap when the needle is longer than the text; the loop
    // is then skipped and the result is -1. An empty needle matches at 0, even in empty text.
    // Searching "Hello" for "L" gives 2 with case ignored and -1 otherwise.
    for (size_t start = 0; start + needle.size() <= text.size(); ++start)
        if (SameViews(text.substr(start, needle.size()), needle, ignoreCase))
            return static_cast<int32_t>(start);
    return -1;
}

// The cast goes through the common base VString, because static_cast cannot convert directly
// between two types that merely share a base.
VString* VStringComparisonMembers::ToUpperInvariant() { return static_cast<VStringMembers*>(static_cast<VString*>(this))->ToUpper(); }
VString* VStringComparisonMembers::ToLowerInvariant() { return static_cast<VStringMembers*>(static_cast<VString*>(this))->ToLower(); }

namespace Vaxo
{
void RegisterStringComparison(const char* image)
{
    Enum<VStringComparison>(image, "System", "StringComparison")
        .Value("CurrentCulture", VStringComparison::CurrentCulture)
        .Value("CurrentCultureIgnoreCase", VStringComparison::CurrentCultureIgnoreCase)
        .Value("InvariantCulture", VStringComparison::InvariantCulture)
        .Value("InvariantCultureIgnoreCase", VStringComparison::InvariantCultureIgnoreCase)
        .Value("Ordinal", VStringComparison::Ordinal)
        .Value("OrdinalIgnoreCase", VStringComparison::OrdinalIgnoreCase);
    // Extends the existing String class. The two "Equals" entries differ in their parameters: one
    // is an instance method taking a string and a kind, the other a static one taking two strings
    // and a kind.
    ClassBuilder<VString>(VClassOf<VString>::Get(), false)
        .Method<&VStringComparisonMembers::CompareTo>("CompareTo")
        .Method<&VStringComparisonMembers::Compare>("Compare")
        .Method<&VStringComparisonMembers::EqualsWithComparison>("Equals")
        .Method<&VStringComparisonMembers::EqualsStrings>("Equals")
        .Method<&VStringComparisonMembers::StartsWithComparison>("StartsWith")
        .Method<&VStringComparisonMembers::EndsWithComparison>("EndsWith")
        .Method<&VStringComparisonMembers::IndexOfComparison>("IndexOf")
        .Method<&VStringComparisonMembers::ToUpperInvariant>("ToUpperInvariant")
        .Method<&VStringComparisonMembers::ToLowerInvariant>("ToLowerInvariant");
}
}
