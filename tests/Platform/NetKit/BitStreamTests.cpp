/*
 * Pins the bit layout that BitStream writes and the limits of StringCompressor by writing values,
 * comparing the raw bytes with hand-worked ones and reading the values back. One stream serves
 * both ends: writing appends, while reading starts at the first bit and keeps its own position.
 * Reads must therefore repeat the order and widths of the writes.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/StringCompressor.h"

using NetKit::BitStream;

TEST(NetKitBitStream, BitsGoOutMostSignificantFirstAndPartialBytesRightAligned)
{
    BitStream stream;
    stream.Write1();
    stream.Write0();
    const uint8_t value[2] = { 0xAB, 0x2D }; // 14 bits: all of 0xAB, then the low 6 bits of 0x2D
    stream.WriteBits(value, 14, true);
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 16u);
    // The two single bits push the value along by two: 0x80 | 0x2A gives 0xAA, then the low two
    // bits of 0xAB (0xC0) and 0x2D give 0xED.
    EXPECT_EQ(stream.GetData()[0], 0x80 | (0xAB >> 2));
    EXPECT_EQ(stream.GetData()[1], uint8_t((0xAB << 6) | 0x2D));

    bool bit = false;
    ASSERT_TRUE(stream.ReadBit(bit));
    EXPECT_TRUE(bit);
    stream.IgnoreBits(1);
    uint8_t back[2] = {};
    ASSERT_TRUE(stream.ReadBits(back, 14, true));
    EXPECT_EQ(back[0], 0xAB);
    EXPECT_EQ(back[1], 0x2D);
    EXPECT_FALSE(stream.ReadBit(bit)) << "nothing is read past the end";
}

TEST(NetKitBitStream, NumbersTravelBigEndianAndReadsPastTheEndFail)
{
    BitStream stream;
    stream.Write(uint32_t(0x01020304));
    stream.Write(int16_t(-2));
    stream.Write(1.0f);
    // -2 is 0xFFFE in two's complement and 1.0f is 0x3F800000; both go out high byte first, like
    // the integer.
    const uint8_t expected[] = { 1, 2, 3, 4, 0xFF, 0xFE, 0x3F, 0x80, 0, 0 };
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), sizeof(expected));
    EXPECT_TRUE(std::equal(expected, expected + sizeof(expected), stream.GetData()));

    uint32_t word = 0;
    int16_t shortValue = 0;
    float real = 0;
    ASSERT_TRUE(stream.Read(word) && stream.Read(shortValue) && stream.Read(real));
    EXPECT_EQ(word, 0x01020304u);
    EXPECT_EQ(shortValue, -2);
    EXPECT_EQ(real, 1.0f);
    uint8_t extra = 0;
    EXPECT_FALSE(stream.Read(extra));
}

TEST(NetKitBitStream, AddressesAreInvertedBytesThenTheBigEndianPort)
{
    NetKit::SystemAddress address;
    ASSERT_TRUE(address.FromString("127.0.0.1:1234"));
    EXPECT_EQ(address.ToString(), "127.0.0.1:1234");
    EXPECT_EQ(address.ToString(false), "127.0.0.1");
    BitStream stream;
    stream.Write(address);
    // Each address byte is XORed with 0xFF (127 becomes 0x80, 0 becomes 0xFF, 1 becomes 0xFE); the
    // port is not inverted, 1234 being 0x04D2.
    const uint8_t expected[] = { 0x80, 0xFF, 0xFF, 0xFE, 0x04, 0xD2 };
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), sizeof(expected));
    EXPECT_TRUE(std::equal(expected, expected + sizeof(expected), stream.GetData()));
    NetKit::SystemAddress back;
    ASSERT_TRUE(stream.Read(back));
    EXPECT_EQ(back, address);
    // 70000 does not fit a 16-bit port, so parsing must fail rather than wrap to 4464.
    EXPECT_FALSE(NetKit::SystemAddress().FromString("127.0.0.1:70000"));
    EXPECT_EQ(NetKit::UNASSIGNED_RAKNET_GUID.ToString(), "UNASSIGNED_RAKNET_GUID");
}

TEST(NetKitStringCompressor, RoundTripsAnyBytesAndCutsAtTheLimit)
{
    NetKit::StringCompressor& compressor = *NetKit::StringCompressor::Instance();
    const std::string samples[] = { "", "hello world", "__RPCNetworkInstantiate", "\x01\x7F\xFF odd bytes" };
    for (const std::string& sample : samples)
    {
        BitStream stream;
        compressor.EncodeString(sample.c_str(), 4096, &stream);
        char decoded[4096];
        ASSERT_TRUE(compressor.DecodeString(decoded, 4096, &stream)) << sample;
        EXPECT_EQ(std::string(decoded), sample);
    }
    // The limit counts the closing null, so 5000 characters are cut to 4095.
    const std::string longText(5000, 'e');
    BitStream stream;
    compressor.EncodeString(longText.c_str(), 4096, &stream);
    char decoded[4096];
    ASSERT_TRUE(compressor.DecodeString(decoded, 4096, &stream));
    EXPECT_EQ(std::string(decoded).size(), 4095u);
}

TEST(NetKitStringCompressor, DecodingFailsWhenBitsRunShort)
{
    BitStream full;
    NetKit::StringCompressor::Instance()->EncodeString("some text", 4096, &full);
    BitStream cut(full.GetData(), full.GetNumberOfBytesUsed() - 1, true);
    // Starts non-empty so that the last check proves a failed decode writes an empty string
    // instead of leaving the buffer alone.
    char decoded[64] = "unchanged";
    EXPECT_FALSE(NetKit::StringCompressor::Instance()->DecodeString(decoded, 64, &cut));
    EXPECT_STREQ(decoded, "");
}
