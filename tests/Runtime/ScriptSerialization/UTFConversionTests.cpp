/*
 * Checks the converters between UTF-8 and UTF-16 at two levels: the whole-buffer helpers, which
 * are lenient about surrogates, and the pointer-based ones, which stop at a fault and leave source
 * and target where they stopped. Small wrappers size the output buffers and return strings, so the
 * tests compare plain values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/ScriptSerialization/UTFConversion.h"

namespace
{
struct Utf8Result
{
    bool ok;
    std::u16string units;
};

Utf8Result ToUtf16(const std::string& bytes)
{
    // A UTF-8 sequence never needs more UTF-16 units than it has bytes, so the input size is
    // enough; the extra element keeps the buffer from being empty.
    std::vector<char16_t> out(bytes.size() + 1);
    size_t written = 0;
    bool ok = Utf8ToUtf16(bytes.data(), bytes.size(), out.data(), written);
    return { ok, std::u16string(out.data(), written) };
}

std::string ToUtf8(const std::u16string& units)
{
    // Four bytes a unit is ample: a unit on its own takes at most three, and a surrogate pair
    // takes four for two units.
    std::vector<char> out(units.size() * 4 + 1);
    size_t written = 0;
    EXPECT_TRUE(Utf16ToUtf8(units.data(), units.size(), out.data(), written));
    return std::string(out.data(), written);
}

ConversionResult ConvertStrict8(const std::string& bytes, size_t& consumed, std::u16string& units)
{
    std::vector<char16_t> out(bytes.size() + 1);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(bytes.data());
    char16_t* target = out.data();
    ConversionResult result = ConvertUtf8ToUtf16(&source, source + bytes.size(), &target, kStrictConversion);
    consumed = static_cast<size_t>(source - reinterpret_cast<const uint8_t*>(bytes.data()));
    units.assign(out.data(), target);
    return result;
}
}

TEST(UTFConversion, Utf8ToUtf16KeepsOnlyTheBasicMultilingualPlane)
{
    struct Case
    {
        std::string bytes;
        std::u16string units;
    };
    // E2 82 AC joins its payload bits to 0x2000 + 0x80 + 0x2C = U+20AC. In the same way ED B0 80
    // gives 0xD000 + 0xC00 = 0xDC00, a surrogate that is let through.
    const Case cases[] = {
        { "abc", u"abc" },
        { "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC" },
        { "\xF0\x9F\x98\x80", u"\uFFFD" },          // U+1F600 has no place in the plane
        { "ab\xE2\x82", u"ab" },                     // a cut sequence is dropped
        { "\xED\xB0\x80z", std::u16string(1, char16_t(0xDC00)) + u"z" }, // an encoded lone surrogate
    };
    for (const Case& c : cases)
    {
        Utf8Result result = ToUtf16(c.bytes);
        EXPECT_TRUE(result.ok) << c.bytes;
        EXPECT_EQ(result.units, c.units) << c.bytes;
    }
}

TEST(UTFConversion, Utf8ToUtf16FailsOnEveryOtherIllegalSequence)
{
    // The literal "a\x80" "b" is split because a hex escape takes in as many hex digits as follow,
    // and b is one.
    for (const std::string& bytes : { std::string("\xC0\x80"),  // overlong zero
                                     std::string("a\x80" "b"),   // a stray continuation byte
                                     std::string("\xE2\x41\x42"), // a broken sequence
                                     std::string("\xED\xC0\x80"), // not a surrogate form: bad continuation
                                     std::string("\xF8\x88\x80\x80\x80") }) // five bytes
    {
        Utf8Result result = ToUtf16(bytes);
        EXPECT_FALSE(result.ok) << bytes;
        EXPECT_TRUE(result.units.empty()) << bytes;
    }
}

TEST(UTFConversion, StrictModeStopsAtTheFirstIllegalSequence)
{
    size_t consumed = 0;
    std::u16string units;
    EXPECT_EQ(ConvertStrict8("ok\xC0\x80", consumed, units), kSourceIllegal);
    EXPECT_EQ(consumed, 2u);
    EXPECT_EQ(units, u"ok");
    // E2 announces three bytes and only two are there, so the result is exhausted rather than
    // illegal, and x alone counts as consumed.
    EXPECT_EQ(ConvertStrict8("x\xE2\x82", consumed, units), kSourceExhausted);
    EXPECT_EQ(consumed, 1u);
    EXPECT_EQ(ConvertStrict8("\xF0\x9F\x98\x80", consumed, units), kConversionOK);
    EXPECT_EQ(units, u"\uFFFD");
}

TEST(UTFConversion, Utf16ToUtf8JoinsPairsAndPassesLoneSurrogatesInLenientMode)
{
    // In UTF-16 this is the pair D83D DE00, which must come out as one four-byte sequence rather
    // than two of three bytes.
    EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    const std::u16string lone(1, static_cast<char16_t>(0xDC00));
    EXPECT_EQ(ToUtf8(lone), "\xED\xB0\x80");
    const std::u16string highAtEnd = u"a" + std::u16string(1, static_cast<char16_t>(0xD83D));
    EXPECT_EQ(ToUtf8(highAtEnd), "a\xED\xA0\xBD");
    // What the lenient writer produces reads back unchanged, lone surrogates included.
    const std::u16string mixed = u"x" + lone + u"y" + std::u16string(1, static_cast<char16_t>(0xD83D)) + u"z";
    Utf8Result back = ToUtf16(ToUtf8(mixed));
    EXPECT_TRUE(back.ok);
    EXPECT_EQ(back.units, mixed);
    // The strict reader still refuses the surrogate form.
    size_t consumed = 0;
    std::u16string units;
    EXPECT_EQ(ConvertStrict8("a\xED\xB0\x80", consumed, units), kSourceIllegal);
    EXPECT_EQ(consumed, 1u);
}

TEST(UTFConversion, Utf16ToUtf8ReportsStrictFaultsAndAFullOutput)
{
    const char16_t units[] = { u'a', 0xD800, u'b' };
    const char16_t* source = units;
    uint8_t out[16];
    uint8_t* target = out;
    EXPECT_EQ(ConvertUtf16ToUtf8(&source, units + 3, &target, out + sizeof(out), kStrictConversion), kSourceIllegal);
    EXPECT_EQ(source, units + 1);

    const char16_t euro[] = { u'a', 0x20AC };
    source = euro;
    target = out;
    // The letter fills one of the two bytes and the euro sign needs three, so both pointers stay
    // at the start of the euro sign.
    EXPECT_EQ(ConvertUtf16ToUtf8(&source, euro + 2, &target, out + 2, kLenientConversion), kTargetExhausted);
    EXPECT_EQ(source, euro + 1);
    EXPECT_EQ(target, out + 1);
}

TEST(UTFConversion, LegalUtf8FollowsTheWellFormednessTable)
{
    struct Case
    {
        std::string bytes;
        bool legal;
    };
    // Several false cases sit just past a limit: E0 9F BF would be U+07FF, which two bytes can
    // hold, and F4 90 80 80 would be U+110000, beyond the last code point.
    const Case cases[] = {
        { "A", true }, { "\xC2\x80", true }, { "\xC1\xBF", false }, { "\xE0\xA0\x80", true }, { "\xE0\x9F\xBF", false },
        { "\xED\x9F\xBF", true }, { "\xED\xA0\x80", false }, { "\xF0\x90\x80\x80", true }, { "\xF0\x8F\xBF\xBF", false },
        { "\xF4\x8F\xBF\xBF", true }, { "\xF4\x90\x80\x80", false }, { "\xF5\x80\x80\x80", false }, { "\xC3\x28", false },
        { "\xF8\x88\x80\x80\x80", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLegalUtf8(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<int>(c.bytes.size())), c.legal) << c.bytes;
}
