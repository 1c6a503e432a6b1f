#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Utilities/StringUtilities.h"

TEST(StringUtilities, SplitByCharacterKeepsTheRestAfterMaxPieces)
{
    const struct { const char* text; int maxPieces; std::vector<std::string> pieces; } kCases[] = {
        { "a,b,c", 2, { "a", "b,c" } },
        { "a,,b", 2, { "a", ",b" } },
        { "a,,b", 0, { "a", "b" } },
        { "a,b", 1, { "a,b" } },
        { ",,", 0, {} },
    };
    for (const auto& c : kCases)
    {
        std::vector<std::string> pieces;
        SplitByCharacter(c.text, ',', pieces, c.maxPieces);
        EXPECT_EQ(pieces, c.pieces) << c.text << " max " << c.maxPieces;
    }
}

TEST(StringUtilities, TrimAndJoin)
{
    EXPECT_EQ(TrimCharacters("xxabxx", "x"), "ab");
    EXPECT_EQ(TrimCharacters("xxx", "x"), "");
    EXPECT_EQ(JoinWithSeparator("a", ", ", "b"), "a, b");
    EXPECT_EQ(JoinWithSeparator("", ", ", "b"), "b");
    EXPECT_EQ(JoinWithSeparator("a", ", ", ""), "a");
}

TEST(StringUtilities, ComparisonsFoldAsciiOnly)
{
    EXPECT_EQ(CompareIgnoreCase("CVS", "cvs"), 0);
    EXPECT_LT(CompareCString("abc", "abd"), 0);
    EXPECT_EQ(CompareCString("abc", "abc"), 0);
    EXPECT_TRUE(EndsWithIgnoreCase("a.TMP", 5, ".tmp", 4));
    EXPECT_FALSE(EndsWith("mp", 2, ".tmp", 4));
    EXPECT_TRUE(BeginsWith("mem:/a", "mem:"));
}

TEST(StringUtilities, FormatStringCutsLongOutput)
{
    EXPECT_EQ(FormatString("%d-%s", 5, "x"), "5-x");
    const std::string longText(20000, 'a');
    EXPECT_EQ(FormatString("%s", longText.c_str()).size(), 10239u);
}

TEST(StringUtilities, NumbersAndHex)
{
    int consumed = 0;
    EXPECT_FLOAT_EQ(SimpleStringToFloat("-12.5x", &consumed), -12.5f);
    EXPECT_EQ(consumed, 5);
    SimpleStringToFloat("3.", &consumed);
    EXPECT_EQ(consumed, 2);
    EXPECT_EQ(ParseUInt64("18446744073709551615"), 18446744073709551615ull);
    uint8_t bytes[2];
    HexToBytes("aB0f", 2, bytes);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[1], 0x0F);
    EXPECT_EQ(BytesToHexString(bytes, 2), "ab0f");
}

TEST(StringUtilities, FormatBytesReadable)
{
    const struct { int64_t size; const char* text; } kCases[] = {
        { -1, "Unknown" }, { 511, "511 B" }, { 512, "0.5 KB" }, { 524288, "0.5 MB" },
        { 0x20000000, "0.50 GB" },
    };
    for (const auto& c : kCases)
        EXPECT_EQ(FormatBytesReadable(c.size), c.text) << c.size;
}
