/*
 * Checks how a packed vector turns floats, integers and quaternions into bit codes and back. The
 * tests pack a small input, look at the resulting bit size or byte count, then unpack into a
 * separate buffer and compare. Where a vector is reused, the later pack must fully replace what
 * the earlier one stored. One test swaps in hand-written bytes, which ties the reader to a fixed
 * bit order instead of to its own writer.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "Runtime/Meshes/PackedBitVector.h"

TEST(PackedBitVector, FloatCodesOfTheWorkedValues)
{
    const float positions[3] = {0.0f, 1.0f, 2.0f};
    PackedBitVector packed;
    // Three items of one float, 4 bytes apart, at exactly 10 bits. Codes run from 0 to 1023 over
    // the range, so 1.0 becomes 1 / 2 * 1023 = 511.5, stored as 512.
    packed.PackFloats(positions, 1, 4, 3, 10, false);
    EXPECT_EQ(packed.GetRange(), 2.0f);
    EXPECT_EQ(packed.GetStart(), 0.0f);
    EXPECT_EQ(packed.GetBitSize(), 10);
    ASSERT_EQ(packed.GetData().size(), 4u);  // 30 bits
    // The middle item's code 512 sits in bits 10-19.
    const uint32_t bits = packed.GetData()[1] | (packed.GetData()[2] << 8);
    EXPECT_EQ((bits >> 2) & 0x3FF, 512u);
    float back[3];
    ASSERT_TRUE(packed.UnpackFloats(back, 1, 4));
    EXPECT_EQ(back[1], float(2.0 * 512 / 1023));
    EXPECT_EQ(back[2], 2.0f);

    const float equal[4] = {3.5f, 3.5f, 3.5f, 3.5f};
    // A range of zero needs no codes: the start value alone gives back the items.
    packed.PackFloats(equal, 4, 16, 1, 16, true);
    EXPECT_EQ(packed.GetBitSize(), 0);
    EXPECT_TRUE(packed.GetData().empty());
    float same[4];
    ASSERT_TRUE(packed.UnpackFloats(same, 4, 16));
    EXPECT_EQ(same[3], 3.5f);
}

TEST(PackedBitVector, AdjustedBitSizeStaysWithinBounds)
{
    const float wide[2] = {0.0f, 1e30f};
    PackedBitVector packed;
    // The last argument lets the range change the bit size. A range of 1e30, about 2^100, would
    // push 16 far past 32, where it is capped.
    packed.PackFloats(wide, 2, 8, 1, 16, true);
    EXPECT_EQ(packed.GetBitSize(), 32);
    float back[2];
    ASSERT_TRUE(packed.UnpackFloats(back, 2, 8));
    EXPECT_EQ(back[1], 1e30f);
    // A tiny range lowers the size below zero: it stays at zero bits.
    const float narrow[2] = {1.0f, 1.0f + 1e-6f};
    packed.PackFloats(narrow, 2, 8, 1, 4, true);
    EXPECT_EQ(packed.GetBitSize(), 0);
    ASSERT_TRUE(packed.UnpackFloats(back, 2, 8));
    EXPECT_EQ(back[0], 1.0f);
}

TEST(PackedBitVector, IntegersRoundTripAtTheirBitLength)
{
    const uint32_t values[5] = {0, 5, 4294967295u, 17, 1};
    PackedBitVector packed;
    packed.PackInts(values, 5);
    EXPECT_EQ(packed.GetBitSize(), 32);
    uint32_t back[5];
    ASSERT_TRUE(packed.UnpackInts(back));
    EXPECT_EQ(back[2], 4294967295u);
    const uint16_t small[3] = {3, 0, 6};
    // The largest value sets the size: 6 is 110 in binary, so 3 bits each, 9 bits in all, rounded
    // up to 2 bytes.
    packed.PackInts(small, 3);
    EXPECT_EQ(packed.GetBitSize(), 3);
    EXPECT_EQ(packed.GetData().size(), 2u);
    uint16_t smallBack[3];
    ASSERT_TRUE(packed.UnpackInts(smallBack));
    EXPECT_EQ(smallBack[2], 6);
    const uint32_t zeros[2] = {0, 0};
    packed.PackInts(zeros, 2);
    EXPECT_EQ(packed.GetBitSize(), 0);
}

// A hand-written stream: items of 5 bits, least significant bit first across byte borders.
TEST(PackedBitVector, ReadsAHandWrittenBitStream)
{
    struct StoredInts : PackedIntVector
    {
        void Set(uint32_t items, uint8_t bits, std::initializer_list<uint8_t> bytes)
        {
            // Packing items that hold the largest value of the given width, 31 for 5 bits, fixes
            // the item count and bit size; the bytes are then replaced underneath them. The width
            // must be below 32 for the shift to be defined.
            PackInts(std::vector<uint32_t>(items, (1u << bits) - 1).data(), int(items));
            auto& data = const_cast<dynamic_array<uint8_t>&>(GetData());
            data.assign(bytes.begin(), bytes.end());
        }
    };
    StoredInts stored;
    // 3, 17, 30 in 5 bits: 00011 | 10001 << 5 | 11110 << 10 = 0b111101000100011
    stored.Set(3, 5, {0x23, 0x7A});
    uint32_t back[3];
    ASSERT_TRUE(stored.UnpackInts(back));
    EXPECT_EQ(back[0], 3u);
    EXPECT_EQ(back[1], 17u);
    EXPECT_EQ(back[2], 30u);
    // One byte short of what the items need: nothing is read.
    stored.Set(3, 5, {0x23});
    // 15 bits need 2 bytes. The marker 99 shows that a refused read leaves the output alone.
    back[0] = 99;
    EXPECT_FALSE(stored.UnpackInts(back));
    EXPECT_EQ(back[0], 99u);
}

TEST(PackedBitVector, QuaternionsKeepTheirLargestComponentImplied)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Quaternionf> values;
    for (int i = 0; i < 200; ++i)
    {
        Quaternionf q(unit(random), unit(random), unit(random), unit(random));
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        // Scaled to unit length, since the implied component can be rebuilt from the other three
        // only then.
        values.push_back(Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length));
    }
    values.push_back(Quaternionf(0.0f, 0.0f, 0.0f, -1.0f));
    PackedBitVector packed;
    packed.PackQuaternions(values.data(), int(values.size()));
    EXPECT_EQ(packed.GetData().size(), values.size() * 4);
    std::vector<Quaternionf> back(values.size());
    ASSERT_TRUE(packed.UnpackQuaternions(back.data()));
    for (size_t i = 0; i < values.size(); ++i)
        for (int c = 0; c < 4; ++c)
            ASSERT_NEAR(back[i][c], values[i][c], 1e-2f) << i;  // codes truncate to steps of 2/511
    EXPECT_NEAR(back.back().w, -1.0f, 1e-5f);  // the sign travels in the selector
}
