/*
 * Checks string comparison, ordering, padding, trimming and UTF-8 encoding through the member
 * types that scripts see. Small helpers make a managed string and view it as the type whose
 * methods are under test. Most tests walk a table of cases, then check null, out-of-range and
 * identity behaviour separately.
 */
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoEncoding.h"
#include "Platform/Vaxo/VaxoStringComparison.h"
#include "Platform/Vaxo/VaxoStringPadding.h"
#include "VaxoTestRuntime.h"

namespace
{
// The cast gives the same string object another set of methods; nothing is converted.
VStringComparisonMembers* Compared(const char* text) { return static_cast<VStringComparisonMembers*>(Utf8(text)); }
VStringPaddingMembers* Padded(const char* text) { return static_cast<VStringPaddingMembers*>(Utf8(text)); }

// Copies exactly size() units without a terminator, so an empty text gives an array of length
// zero, which the trimming cases rely on.
VArrayOf<char16_t>* Chars(const std::u16string& units)
{
    auto* array = Vaxo::NewArrayOf<char16_t>(static_cast<int32_t>(units.size()));
    std::copy(units.begin(), units.end(), VArrayElements<char16_t>(array));
    return array;
}

constexpr VStringComparison kOrdinal = VStringComparison::Ordinal;
constexpr VStringComparison kIgnoreCase = VStringComparison::OrdinalIgnoreCase;
}

TEST_F(VaxoTest, StringComparisonsFollowTheirKind)
{
    struct Case
    {
        const char* text;
        const char* value;
        VStringComparison comparison;
        bool equals;
        bool startsWith;
        bool endsWith;
        int32_t indexOf;
    };
    // The columns after the comparison are equals, starts with, ends with and index. In "save.DAT"
    // the match begins at 4, after the four units of "save"; in "abcABC" the text "CA" matches at
    // 2, across the change of case. An empty value starts and ends every text and is found at 0,
    // yet does not equal "abc".
    const Case cases[] = {
        { "Hello", "hello", kOrdinal, false, false, false, -1 },
        { "Hello", "hello", kIgnoreCase, true, true, true, 0 },
        { "Hello", "hello", VStringComparison::InvariantCultureIgnoreCase, true, true, true, 0 },
        { "Hello", "Hello", VStringComparison::CurrentCulture, true, true, true, 0 },
        { "save.DAT", ".dat", kIgnoreCase, false, false, true, 4 },
        { "save.DAT", ".dat", kOrdinal, false, false, false, -1 },
        { "abcABC", "CA", kIgnoreCase, false, false, false, 2 },
        { "abc", "", kOrdinal, false, true, true, 0 },
        { "", "a", kIgnoreCase, false, false, false, -1 },
    };
    for (const Case& c : cases)
    {
        VStringComparisonMembers* text = Compared(c.text);
        EXPECT_EQ(text->EqualsWithComparison(Utf8(c.value), c.comparison), c.equals) << c.text << " " << c.value;
        EXPECT_EQ(VStringComparisonMembers::EqualsStrings(text, Utf8(c.value), c.comparison), c.equals) << c.text;
        EXPECT_EQ(text->StartsWithComparison(Utf8(c.value), c.comparison), c.startsWith) << c.text << " " << c.value;
        EXPECT_EQ(text->EndsWithComparison(Utf8(c.value), c.comparison), c.endsWith) << c.text << " " << c.value;
        EXPECT_EQ(text->IndexOfComparison(Utf8(c.value), c.comparison), c.indexOf) << c.text << " " << c.value;
    }
    // The static form accepts null on either side: two nulls are equal, and a null never equals a
    // string. The instance methods raise for a null value instead.
    EXPECT_TRUE(VStringComparisonMembers::EqualsStrings(nullptr, nullptr, kOrdinal));
    EXPECT_FALSE(VStringComparisonMembers::EqualsStrings(Utf8("a"), nullptr, kIgnoreCase));
    EXPECT_THROW(Compared("a")->StartsWithComparison(nullptr, kOrdinal), VaxoExceptionWrapper);
    // 9 is no defined comparison kind. The texts are equal, so this also shows that equality does
    // not bypass the check of the kind.
    EXPECT_THROW(Compared("a")->EqualsWithComparison(Utf8("a"), static_cast<VStringComparison>(9)), VaxoExceptionWrapper);
}

TEST_F(VaxoTest, StringCompareToOrdersOrdinally)
{
    struct Case
    {
        const char* a;
        const char* b;
        int32_t sign;
    };
    // "B" sorts before "a" because 0x42 is less than 0x61; a dictionary order would put them the
    // other way round. A text that is a prefix of another sorts first.
    const Case cases[] = { { "a", "b", -1 }, { "b", "a", 1 }, { "ab", "a", 1 }, { "a", "ab", -1 }, { "abc", "abc", 0 }, { "B", "a", -1 }, { "", "", 0 } };
    for (const Case& c : cases)
    {
        int32_t result = Compared(c.a)->CompareTo(Utf8(c.b));
        // Only the sign of the result is promised, so it is folded to -1, 0 or 1: a result of 5
        // gives 1 - 0 = 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
    EXPECT_GT(Compared("a")->CompareTo(nullptr), 0);
    EXPECT_EQ(VStringComparisonMembers::Compare(Utf8("ABC"), Utf8("abc"), kIgnoreCase), 0);
    EXPECT_EQ(Vaxo::StringToUtf8(Compared("Mixed 9z")->ToUpperInvariant()), "MIXED 9Z");
    EXPECT_EQ(Vaxo::StringToUtf8(Compared("Mixed 9Z")->ToLowerInvariant()), "mixed 9z");
}

TEST_F(VaxoTest, StringPaddingAndTrimmingWorkAtTheEnds)
{
    struct Case
    {
        const char* name;
        VString* got;
        const char* expected;
    };
    // The padding width is the total length wanted, not the number of characters added: "7" padded
    // to 3 gains two. A null or empty set trims white space. Trimming stops at the first character
    // outside the set, so "1.500" loses both zeros but keeps its point behind the 5.
    const Case cases[] = {
        { "PadLeft", Padded("7")->PadLeft(3), "  7" },
        { "PadLeft char", Padded("7")->PadLeftWith(3, u'0'), "007" },
        { "PadLeft shorter", Padded("1234")->PadLeftWith(2, u'0'), "1234" },
        { "PadRight", Padded("ab")->PadRight(4), "ab  " },
        { "PadRight char", Padded("ab")->PadRightWith(4, u'.'), "ab.." },
        { "TrimStart white", Padded(" \t x ")->TrimStart(nullptr), "x " },
        { "TrimEnd white", Padded(" x \r\n")->TrimEnd(Chars(u"")), " x" },
        { "TrimStart chars", Padded("00120")->TrimStart(Chars(u"0")), "120" },
        { "TrimEnd chars", Padded("1.500")->TrimEnd(Chars(u"0.")), "1.5" },
        { "TrimEnd all", Padded("000")->TrimEnd(Chars(u"0")), "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vaxo::StringToUtf8(c.got), c.expected) << c.name;
    VString* same = Utf8("abc");
    // Text already as wide as asked comes back as the very same object, so pointers are compared
    // here, not contents.
    EXPECT_EQ(static_cast<VStringPaddingMembers*>(same)->PadLeft(2), same);
    EXPECT_THROW(Padded("a")->PadRight(-1), VaxoExceptionWrapper);
    // Four UTF-8 bytes become three UTF-16 units, since the accented letter takes two bytes but
    // one unit.
    VArrayOf<char16_t>* units = Padded("h\xC3\xA9!")->ToCharArray();
    ASSERT_EQ(units->length, 3);
    EXPECT_EQ(VArrayElements<char16_t>(units)[1], u'\u00e9');
}

TEST_F(VaxoTest, Utf8EncodingRoundTripsText)
{
    struct Case
    {
        std::u16string units;
        std::string bytes;
    };
    // The cases cover one to four bytes per code point. The last is two UTF-16 units, a surrogate
    // pair, that must become one four-byte sequence and not two of three bytes.
    const Case cases[] = { { u"", "" }, { u"abc", "abc" }, { u"\u00e9", "\xC3\xA9" }, { u"\u20ac", "\xE2\x82\xAC" }, { u"\U0001F600", "\xF0\x9F\x98\x80" } };
    VSystemEncoding* utf8 = VSystemEncoding::get_UTF8();
    // The encoding is a shared object: asking again returns the same pointer.
    ASSERT_EQ(utf8, VSystemEncoding::get_UTF8());
    EXPECT_STREQ(utf8->klass->name, "UTF8Encoding");
    for (const Case& c : cases)
    {
        VArrayOf<uint8_t>* bytes = utf8->GetBytes(Vaxo::NewString(c.units.data(), static_cast<int32_t>(c.units.size())));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(VArrayElements<uint8_t>(bytes)), static_cast<size_t>(bytes->length)), c.bytes);
        VString* text = utf8->GetString(bytes);
        EXPECT_EQ(std::u16string(Vaxo::StringChars(text), static_cast<size_t>(text->length)), c.units);
    }
    VArrayOf<uint8_t>* bytes = utf8->GetBytes(Utf8("xyz"));
    // The arguments are a start and a count. Start 1 with count 2 ends exactly at the length of 3;
    // start 2 with count 2 would end at 4 and raises.
    EXPECT_EQ(Vaxo::StringToUtf8(utf8->GetStringRange(bytes, 1, 2)), "yz");
    EXPECT_THROW(utf8->GetStringRange(bytes, 2, 2), VaxoExceptionWrapper);
    EXPECT_THROW(utf8->GetBytes(nullptr), VaxoExceptionWrapper);
}
