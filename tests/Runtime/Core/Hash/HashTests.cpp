/*
 * Checks the hash functions against values obtained separately from them: known check values,
 * zlib's own crc32, and the mixing steps written out again in the test body. Where there is no
 * such value, a test only asks that another seed, length or byte gives another hash, and that
 * repeating a call repeats its result. Inputs are string literals or generated byte patterns, so
 * every run hashes the same data. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zlib.h>

#include "Runtime/Core/Hash/Crc32.h"
#include "Runtime/Core/Hash/FnvHash.h"
#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Core/Hash/MurmurHash.h"
#include "Runtime/Core/Hash/SpookyHash.h"

namespace
{
// Runs the whole init, update, finalize sequence over one string. The value between CrcInit and
// CrcFinalize is a running state, not a checksum, so only finalized values may be compared with
// reference values.
uint32_t Crc(const std::string& text)
{
    return CrcFinalize(CrcUpdate(CrcInit(), text.data(), text.size()));
}

std::vector<uint8_t> PatternBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    // The bytes are i * 131 + 7 modulo 256, starting 7, 138, 13, 144. Because 131 is odd, all 256
    // values appear before the pattern repeats.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(i * 131 + 7);
    return bytes;
}
}

TEST(Crc32, CheckValueAndEmptyInput)
{
    EXPECT_EQ(Crc("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc(""), 0u);
    const uint32_t running = CrcUpdate(CrcInit(), "123", 3);
    // The null pointer comes with length 0, so the update has to return without reading through
    // it.
    EXPECT_EQ(CrcUpdate(running, nullptr, 0), running) << "an empty piece leaves the running value";
}

TEST(Crc32, EqualsZlibForManyLengthsAndSplits)
{
    const std::vector<uint8_t> bytes = PatternBytes(5000);
    for (size_t length : { 1u, 3u, 255u, 256u, 1023u, 5000u })
    {
        const uint32_t expected = uint32_t(crc32(0, bytes.data(), uInt(length)));
        EXPECT_EQ(CrcFinalize(CrcUpdate(CrcInit(), bytes.data(), length)), expected) << length;
        // Updating in two pieces gives the same checksum.
        uint32_t split = CrcUpdate(CrcInit(), bytes.data(), length / 2);
        // length / 2 rounds down, so length 1 gives an empty first piece and 255 splits into 127
        // and 128 bytes. The second piece continues from the unfinalized value of the first.
        split = CrcUpdate(split, bytes.data() + length / 2, length - length / 2);
        EXPECT_EQ(CrcFinalize(split), expected) << length;
    }
}

TEST(HashStringFNV, EmptyStringIsTheAvalanchedOffsetBasis)
{
    // With no characters to fold in, only the closing mix acts on the start value. The steps do
    // not commute, so their order matters, and the sums wrap modulo 2^32.
    uint32_t h = 0x811C9DC5u;
    h += h << 13;
    h ^= h >> 7;
    h += h << 3;
    h ^= h >> 17;
    h += h << 5;
    EXPECT_EQ(HashStringFNV(""), h);
    EXPECT_NE(HashStringFNV("Horizontal"), HashStringFNV("Vertical"));
}

TEST(MurmurHash2A, MixesTheLengthLastAndDependsOnSeed)
{
    // Reference computed by hand: an empty input mixes t = 0 and the length 0.
    const uint32_t m = 0x5bd1e995u;
    uint32_t h = 0x9747b28cu;
    for (int i = 0; i < 2; ++i)
    {
        uint32_t k = 0;
        k *= m;
        k ^= k >> 24;
        k *= m;
        // Multiplication binds tighter than ^, so this is (h * m) ^ k. Since k stays 0 here, each
        // of the two rounds amounts to h *= m.
        h = h * m ^ k;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    EXPECT_EQ(MurmurHash2A("", 0, 0x9747b28cu), h);
    EXPECT_NE(MurmurHash2A("abcd", 4, 0xd00dd00du), MurmurHash2A("abcd", 4, 0x9747b28cu));
    EXPECT_NE(MurmurHash2A("abc", 3, 1), MurmurHash2A("abd", 3, 1));
}

TEST(MurmurHash2, ReferenceValues)
{
    // Reference from a separate transcription of the published algorithm.
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(MurmurHash2(fox.data(), fox.size(), 0x9747b28cu), 0x1d84d036u);
    EXPECT_EQ(MurmurHash2("", 0, 0), 0u);
    // Tails of one to three bytes each change the hash.
    EXPECT_NE(MurmurHash2("a", 1, 0), MurmurHash2("b", 1, 0));
    // MurmurHash2 reads blocks of four bytes, so "abcd" is the block and the differing fifth byte
    // is a tail of one.
    EXPECT_NE(MurmurHash2("abcde", 5, 0), MurmurHash2("abcdf", 5, 0));
    // Seven bytes leave a tail of three, of which only the last byte differs.
    EXPECT_NE(MurmurHash2("abcdefg", 7, 0), MurmurHash2("abcdefh", 7, 0));
}

TEST(MurmurHash64A, KnownValues)
{
    // Empty input: h = seed ^ 0, then the final avalanche.
    const uint64_t m = 0xc6a4a7935bd1e995ull;
    // Every step below maps 0 to 0, so the expected hash of empty input with seed 0 is 0.
    uint64_t h = 0;
    h ^= h >> 47;
    h *= m;
    h ^= h >> 47;
    EXPECT_EQ(MurmurHash64A("", 0, 0), h);
    // Every tail length takes part in the hash.
    const std::vector<uint8_t> bytes = PatternBytes(24);
    // Blocks are eight bytes, so lengths 8 to 15 cover tails of 0 to 7 bytes. The last round
    // compares 15 with 16, where the tail turns into a second full block.
    for (size_t length = 8; length < 16; ++length)
        EXPECT_NE(MurmurHash64A(bytes.data(), length, 7), MurmurHash64A(bytes.data(), length + 1, 7)) << length;
}

TEST(SpookyHash, MatchesTheReferenceTestVectors)
{
    // The reference self-test: bytes i + 128, seed 0, low 32 bits of the first half.
    uint8_t bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = uint8_t(i + 128);
    const struct { size_t length; uint32_t expected; } kCases[] = {
        { 0, 0x6bf50919 }, { 1, 0x70de1d26 }, { 2, 0xa2b37298 }, { 3, 0x35bc5fbf }, { 4, 0x8223b279 },
        { 5, 0x5bcb315e }, { 6, 0x53fe88a1 }, { 7, 0xf9f1a233 }, { 8, 0xee193982 }, { 15, 0x83ec01f9 },
    };
    for (const auto& c : kCases)
    {
        uint64_t seed1 = 0;
        uint64_t seed2 = 0;
        // The two seeds are passed in and the hash comes back through the same variables, so they
        // must be set to 0 again for each case.
        SpookyHashV2Hash128(bytes, c.length, &seed1, &seed2);
        EXPECT_EQ(uint32_t(seed1), c.expected) << c.length;
    }
}

TEST(SpookyHash, ShortAndLongFormsAreSeedAndLengthSensitive)
{
    const std::vector<uint8_t> bytes = PatternBytes(600);
    Hash128 previous;
    // SpookyHash switches from its short to its long form at 192 bytes, so 191, 192 and 193 lie on
    // both sides of the change.
    for (size_t length : { 0u, 1u, 15u, 16u, 31u, 32u, 191u, 192u, 193u, 288u, 600u })
    {
        // A default Hash128 is all zero, which makes both seeds 0 for this call and for the repeat
        // below.
        Hash128 hash;
        SpookyHashV2Hash128(bytes.data(), length, &hash.u64[0], &hash.u64[1]);
        EXPECT_NE(hash, previous) << length;
        previous = hash;

        Hash128 again;
        SpookyHashV2Hash128(bytes.data(), length, &again.u64[0], &again.u64[1]);
        EXPECT_EQ(hash, again) << length;

        Hash128 seeded;
        // Only the first seed half changes, from 0 to 1, and that alone must alter the result.
        seeded.u64[0] = 1;
        SpookyHashV2Hash128(bytes.data(), length, &seeded.u64[0], &seeded.u64[1]);
        EXPECT_NE(hash, seeded) << length;
    }
}

TEST(Hash128, HexStringIsBytesInMemoryOrder)
{
    Hash128 hash;
    reinterpret_cast<uint8_t*>(&hash)[0] = 0x12;
    reinterpret_cast<uint8_t*>(&hash)[15] = 0xAB;
    // Byte 0 gives "12", byte 15 gives "ab", and the 14 zero bytes between them give the 28 zeros.
    EXPECT_EQ(Hash128ToHexString(hash), "12" + std::string(28, '0') + "ab");
    EXPECT_EQ(Hash128ToHexString(reinterpret_cast<const uint32_t*>(&hash)), Hash128ToHexString(hash));
    EXPECT_FALSE(Hash128().IsValid());
}
