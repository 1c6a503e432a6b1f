#include "Runtime/Core/Hash/Sha1.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Utilities/StringUtilities.h"

// Both digests are computed here rather than through a crypto library: they name cache entries
// and hardware reports, nothing secret, and OpenSSL's libcrypto cost every start its relocation
// (over twenty thousand entries) and more than a mebibyte of memory for these two calls.
namespace
{
constexpr size_t kBlockBytes = 64;

uint32_t RotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

// Calls `block` on each 64-byte block of the bytes padded as both digests pad them: a 1 bit,
// zeros, and the length in bits in the last 8 bytes (big-endian for SHA-1, little-endian for MD5).
template<typename Block>
void ForEachPaddedBlock(const void* bytes, size_t length, bool bigEndianLength, Block block)
{
    const auto* data = static_cast<const unsigned char*>(bytes);
    size_t whole = length / kBlockBytes;
    for (size_t i = 0; i < whole; ++i)
        block(data + i * kBlockBytes);
    unsigned char tail[2 * kBlockBytes] = {};
    const size_t rest = length - whole * kBlockBytes;
    if (rest > 0)
        std::memcpy(tail, data + whole * kBlockBytes, rest);
    tail[rest] = 0x80;
    const size_t tailBytes = rest + 1 + 8 <= kBlockBytes ? kBlockBytes : 2 * kBlockBytes;
    const uint64_t bits = uint64_t(length) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailBytes - 8 + i] = static_cast<unsigned char>(bits >> (bigEndianLength ? 56 - 8 * i : 8 * i));
    for (size_t at = 0; at < tailBytes; at += kBlockBytes)
        block(tail + at);
}

void Sha1Block(uint32_t state[5], const unsigned char* block)
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 | block[4 * i + 3];
    for (int i = 16; i < 80; ++i)
        w[i] = RotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i)
    {
        uint32_t f, k;
        if (i < 20)
            f = (b & c) | (~b & d), k = 0x5a827999;
        else if (i < 40)
            f = b ^ c ^ d, k = 0x6ed9eba1;
        else if (i < 60)
            f = (b & c) | (b & d) | (c & d), k = 0x8f1bbcdc;
        else
            f = b ^ c ^ d, k = 0xca62c1d6;
        const uint32_t next = RotateLeft(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = next;
    }
    state[0] += a, state[1] += b, state[2] += c, state[3] += d, state[4] += e;
}

// The sines' fractions MD5 adds in each step, floor(|sin(i + 1)| * 2^32), exact in doubles.
struct Md5Constants
{
    uint32_t k[64];
    Md5Constants()
    {
        for (int i = 0; i < 64; ++i)
            k[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(double(i + 1))) * 4294967296.0));
    }
};

void Md5Block(uint32_t state[4], const unsigned char* block)
{
    static const Md5Constants constants;
    static const int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 | uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        const int round = i / 16;
        uint32_t f;
        int g;
        if (round == 0)
            f = (b & c) | (~b & d), g = i;
        else if (round == 1)
            f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
        else if (round == 2)
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
        else
            f = c ^ (b | ~d), g = (7 * i) % 16;
        const uint32_t next = b + RotateLeft(a + f + constants.k[i] + m[g], kShifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a, state[1] += b, state[2] += c, state[3] += d;
}
} // namespace

std::string Sha1HexString(const void* bytes, size_t length)
{
    uint32_t state[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    ForEachPaddedBlock(bytes, length, true, [&](const unsigned char* block) { Sha1Block(state, block); });
    unsigned char digest[20];
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<unsigned char>(state[i / 4] >> (24 - 8 * (i % 4)));
    return BytesToHexString(digest, sizeof(digest));
}

std::string Md5HexString(const void* bytes, size_t length)
{
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    ForEachPaddedBlock(bytes, length, false, [&](const unsigned char* block) { Md5Block(state, block); });
    unsigned char digest[16];
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<unsigned char>(state[i / 4] >> (8 * (i % 4)));
    return BytesToHexString(digest, sizeof(digest));
}
