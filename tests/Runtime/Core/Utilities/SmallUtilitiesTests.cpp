#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Utilities/FileTimeStamp.h"
#include "Runtime/Core/Utilities/FloatToHalf.h"
#include "Runtime/Core/Utilities/UTF16String.h"

TEST(FloatToHalf, TablesAndConversions)
{
    const FloatToHalfTables& tables = InitFloatToHalfTables();
    EXPECT_EQ(tables.base[127], 15 << 10);
    EXPECT_EQ(tables.shift[127], 13);
    EXPECT_EQ(tables.base[255], 0x7C00);
    EXPECT_EQ(tables.shift[0], 24);
    EXPECT_EQ(FloatToHalf(1.0f), 0x3C00);
    EXPECT_EQ(FloatToHalf(-2.0f), 0xC000);
    EXPECT_EQ(FloatToHalf(0.0f), 0x0000);
    EXPECT_EQ(FloatToHalf(65504.0f), 0x7BFF);
    EXPECT_EQ(FloatToHalf(1e6f), 0x7C00);
    EXPECT_EQ(FloatToHalf(INFINITY), 0x7C00);
}

TEST(UTF16String, ConvertsCopiesAndBorrows)
{
    UTF16String text("a\xC3\xA9\xF0\x9F\x98\x80"); // a, e-acute, an emoji (two code units)
    ASSERT_EQ(text.length, 4);
    EXPECT_TRUE(text.owns);
    EXPECT_EQ(text.text[0], u'a');
    EXPECT_EQ(text.text[1], 0x00E9);
    EXPECT_EQ(text.text[2], 0xD83D);
    EXPECT_EQ(text.text[3], 0xDE00);

    UTF16String copy(text);
    EXPECT_NE(copy.text, text.text);
    EXPECT_EQ(copy.length, 4);

    UTF16String empty("");
    EXPECT_EQ(empty.text, nullptr);
    EXPECT_FALSE(empty.owns);

    const uint16_t managed[] = { u'h', u'i' };
    UTF16String borrowed = UTF16String::Borrow(managed, 2);
    EXPECT_EQ(borrowed.text, managed);
    EXPECT_FALSE(borrowed.owns);

    UTF16String malformed("\xC3");
    EXPECT_EQ(malformed.length, 1);
    EXPECT_EQ(malformed.text[0], 0xFFFD);
}

TEST(FileTimeStamp, KeepsFortyEightBits)
{
    const FileTimeStamp stamp = FileTimeStamp::FromSeconds(0x1234'5678'9ABC'DEF0ull);
    EXPECT_EQ(stamp.secondsHigh, 0x5678);
    EXPECT_EQ(stamp.secondsLow, 0x9ABCDEF0u);
    EXPECT_EQ(stamp.reserved, 0);
    EXPECT_EQ(stamp.ToSeconds(), 0x5678'9ABC'DEF0ull);
    EXPECT_GT(FileTimeStamp::Now().ToSeconds(), 1600000000u);
}
