/*
 * Checks the managed string itself: its memory layout, conversion between UTF-8 and UTF-16,
 * equality, hashing, concatenation, composite formatting and the basic search and cut members.
 * Expected texts are mostly compared as UTF-8; Units is used where the exact UTF-16 units matter.
 * Malformed text is replaced during conversion, while a malformed format raises.
 */
#include <cstdlib>
#include <cstring>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "VaxoTestRuntime.h"

namespace
{
// The explicit length keeps units after an embedded zero, which a terminated read would lose.
std::u16string Units(const VString* string) { return std::u16string(Vaxo::StringChars(string), Vaxo::StringLength(string)); }
}

TEST_F(VaxoTest, StringLayoutIsLengthThenUnitsThenZero)
{
    VString* string = Vaxo::NewStringUtf8("ab");
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(string);
    // The length sits 16 bytes into the object and counts units without the closing zero, which is
    // at index 2 here.
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(bytes + 16), 2);
    EXPECT_EQ(*reinterpret_cast<const char16_t*>(bytes + kVStringCharsOffset), u'a');
    EXPECT_EQ(Vaxo::StringChars(string)[2], u'\0');
}

TEST_F(VaxoTest, Utf8TextBecomesUtf16WithSurrogatePairsAndReplacements)
{
    struct Case
    {
        std::string utf8;
        std::u16string units;
    };
    // Each byte that cannot be decoded becomes its own U+FFFD: the three bytes of an encoded
    // surrogate give three, and the two bytes of a cut sequence give two. The case with an
    // embedded zero needs explicit lengths, because a plain literal would end at the zero.
    const Case cases[] = {
        { "plain", u"plain" },
        { "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9" },
        { "\xF0\x9F\x98\x80", u"\U0001F600" },          // astral code points keep their pair
        { std::string("a\0b", 3), std::u16string(u"a\0b", 3) },
        { "\xC0\x80x", u"\uFFFD\uFFFDx" },               // overlong form
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" },       // encoded surrogate
        { "ab\xE2\x82", u"ab\uFFFD\uFFFD" },             // cut sequence
    };
    for (const Case& c : cases)
    {
        VString* string = Vaxo::NewStringUtf8(c.utf8.data(), c.utf8.size());
        EXPECT_EQ(Units(string), c.units) << c.utf8;
    }
}

TEST_F(VaxoTest, Utf16TextBecomesUtf8AndReadsBack)
{
    const char16_t pair[] = u"x\U0001F600y";
    // The length is in UTF-16 units: x, the two halves of the pair, and y make 4.
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::NewString(pair, 4)), "x\xF0\x9F\x98\x80y");
    const char16_t lone[] = { u'a', 0xDC00, u'b' };
    std::string written = Vaxo::StringToUtf8(Vaxo::NewString(lone, 3));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // last escape. A lone surrogate has no UTF-8 form, so reading the text back gives U+FFFD and
    // not the original unit.
    EXPECT_EQ(written, "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Units(Vaxo::NewStringUtf8(written.c_str())), u"a\uFFFDb");
    EXPECT_EQ(Vaxo::StringToUtf8(nullptr), "");

    char* copy = Vaxo::StringToUtf8Heap(Vaxo::NewStringUtf8("heap"));
    EXPECT_STREQ(copy, "heap");
    // The heap copy belongs to the caller and is released with free, not delete.
    std::free(copy);
}

TEST_F(VaxoTest, StringsCompareByValueAndConcatenate)
{
    VString* a = Vaxo::NewStringUtf8("left");
    EXPECT_TRUE(Vaxo::StringEquals(a, Vaxo::NewStringUtf8("left")));
    EXPECT_FALSE(Vaxo::StringEquals(a, Vaxo::NewStringUtf8("lefT")));
    EXPECT_FALSE(Vaxo::StringEquals(a, nullptr));
    EXPECT_EQ(Vaxo::StringHashCode(a), Vaxo::StringHashCode(Vaxo::NewStringUtf8("left")));
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::StringConcat(a, nullptr)), "left");
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::StringConcat(a, Vaxo::NewStringUtf8("right"))), "leftright");
}

TEST_F(VaxoTest, FormatFillsPlaceholdersWithToString)
{
    auto args = Vaxo::NewArrayOf<VObject*>(3);
    int32_t number = 7;
    Vaxo::ArrayAt<VObject*>(args, 0) = Vaxo::NewStringUtf8("x");
    Vaxo::ArrayAt<VObject*>(args, 1) = Vaxo::Box(VClassOf<int32_t>::Get(), &number);
    // Argument 2 is never set, so it formats as empty text between the escaped braces. A positive
    // width aligns right and a negative one left. The D2 on argument 0 has no effect on a string,
    // but its width of 3 still applies.
    VString* text = Vaxo::FormatString(Vaxo::NewStringUtf8("{1}{0} {{{2}}} {1:D2}|{1,4}|{1,-3}|{0,3:D2}"), args);
    EXPECT_EQ(Vaxo::StringToUtf8(text), "7x {} 07|   7|7  |  x");
    // Covers an index beyond the three arguments, unbalanced braces, missing or non-numeric parts,
    // an unknown specifier, and an index and a width that are too large.
    for (const char* bad : { "{3}", "{", "}", "{x}", "{1,}", "{1,x}", "{1:D2", "{1} {9999999}", "{1:Q}", "{1,99999999}" })
        EXPECT_THROW(Vaxo::FormatString(Vaxo::NewStringUtf8(bad), args), VaxoExceptionWrapper) << bad;
}

TEST_F(VaxoTest, StringMembersSearchCutAndMap)
{
    auto* text = static_cast<VStringMembers*>(Vaxo::NewStringUtf8("  Player One:Score  "));
    auto* trimmed = static_cast<VStringMembers*>(text->Trim());
    EXPECT_EQ(Vaxo::StringToUtf8(trimmed), "Player One:Score");
    EXPECT_EQ(trimmed->IndexOf(Vaxo::NewStringUtf8("One")), 7);
    EXPECT_EQ(trimmed->IndexOfChar(u':'), 10);
    EXPECT_EQ(trimmed->IndexOf(Vaxo::NewStringUtf8("two")), -1);
    EXPECT_EQ(trimmed->LastIndexOf(Vaxo::NewStringUtf8("e")), 15);
    EXPECT_TRUE(trimmed->StartsWith(Vaxo::NewStringUtf8("Play")));
    EXPECT_TRUE(trimmed->EndsWith(Vaxo::NewStringUtf8("ore")));
    EXPECT_EQ(Vaxo::StringToUtf8(trimmed->SubstringOfLength(7, 3)), "One");
    EXPECT_EQ(Vaxo::StringToUtf8(trimmed->Substring(11)), "Score");
    // The trimmed text has 16 units, so 10 + 7 = 17 runs one past its end.
    EXPECT_THROW(trimmed->SubstringOfLength(10, 7), VaxoExceptionWrapper);
    EXPECT_EQ(Vaxo::StringToUtf8(trimmed->ToUpper()), "PLAYER ONE:SCORE");
    EXPECT_EQ(Vaxo::StringToUtf8(trimmed->ToLower()), "player one:score");
    // Inserted text is not searched again; otherwise replacing "e" with "ee" would never finish.
    EXPECT_EQ(Vaxo::StringToUtf8(trimmed->Replace(Vaxo::NewStringUtf8("e"), Vaxo::NewStringUtf8("ee"))), "Playeer Onee:Scoree");
    EXPECT_THROW(trimmed->Replace(Vaxo::GetEmptyString(), nullptr), VaxoExceptionWrapper);
    EXPECT_THROW(trimmed->IndexOf(nullptr), VaxoExceptionWrapper);

    auto* separators = Vaxo::NewArrayOf<char16_t>(2);
    VArrayElements<char16_t>(separators)[0] = u':';
    VArrayElements<char16_t>(separators)[1] = u' ';
    VArrayOf<VString*>* parts = static_cast<VStringMembers*>(Vaxo::NewStringUtf8("a:b  c:"))->Split(separators);
    // Adjacent and trailing separators yield empty parts: a, b, empty, c, empty. Joining them
    // therefore gives back every separator position.
    ASSERT_EQ(parts->length, 5);
    EXPECT_EQ(Vaxo::StringToUtf8(VArrayElements<VString*>(parts)[2]), "");
    EXPECT_EQ(Vaxo::StringToUtf8(VArrayElements<VString*>(parts)[3]), "c");
    EXPECT_EQ(Vaxo::StringToUtf8(VStringMembers::Join(Vaxo::NewStringUtf8("|"), parts)), "a|b||c|");
    EXPECT_TRUE(VStringMembers::IsNullOrEmpty(nullptr));
    EXPECT_FALSE(VStringMembers::IsNullOrEmpty(trimmed));
}
