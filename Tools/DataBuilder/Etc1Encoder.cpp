/*
 * Compresses an image by handling each 4 x 4 block alone: its texels are gathered, the two halves
 * are fitted separately, and both results are packed into eight bytes appended to the output. The
 * base colour of a half is fixed from its mean first, and the modifier tables are then searched
 * exhaustively for that one base. Texels are numbered column by column throughout, so the first
 * eight form the left half and a texel's number is also its bit position in the block.
 */
#include "Tools/DataBuilder/Etc1Encoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{
// The format's modifier tables: index 0 and 1 add the first and second value, 2 and 3 subtract them.
constexpr int kModifierTables[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};

// Bit 0 of the index picks the magnitude and bit 1 the sign: in table 2, the indices 0 to 3 give
// 9, 29, -9 and -29.
int Modifier(int table, int index)
{
    const int magnitude = kModifierTables[table][index & 1];
    return index < 2 ? magnitude : -magnitude;
}

using Texel = std::array<int, 3>;

// The block's texels, column by column as the format numbers them (index x * 4 + y).
std::array<Texel, 16> BlockTexels(const uint8_t* rgba, int width, int height, int blockX, int blockY)
{
    std::array<Texel, 16> texels{};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            // With a width of 5, block 1 covers columns 4 to 7 and all four of them read column 4.
            const int column = std::min(blockX * 4 + x, width - 1), row = std::min(blockY * 4 + y, height - 1);
            const uint8_t* pixel = rgba + (static_cast<size_t>(row) * width + column) * 4;
            texels[x * 4 + y] = {pixel[0], pixel[1], pixel[2]};
        }
    return texels;
}

struct HalfEncoding
{
    Texel base4{};       // 4 bits a channel
    int table = 0;
    std::array<int, 8> indices{};
};

int SquaredError(const Texel& base8, int modifier, const Texel& texel)
{
    int error = 0;
    for (int c = 0; c < 3; ++c)
    {
        // The sum is clamped as a decoder clamps it, so the error is that of the colour really
        // shown: 238 + 47 counts as 255, not 285.
        const int difference = std::clamp(base8[c] + modifier, 0, 255) - texel[c];
        error += difference * difference;
    }
    return error;
}

// One half: texels first .. first + 7 (two columns).
HalfEncoding EncodeHalf(const std::array<Texel, 16>& texels, int first)
{
    HalfEncoding encoding;
    Texel sum{};
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 3; ++c)
            sum[c] += texels[first + i][c];
    Texel base8{};
    for (int c = 0; c < 3; ++c)
    {
        // A 4-bit channel c expands to c * 17. A sum of 1000 is a mean of 125, and 125 / 17 is
        // 7.35, so 7 is stored and the modifiers are fitted around 119, not around the exact mean.
        encoding.base4[c] = std::clamp(static_cast<int>(std::lround(sum[c] / 8.0 / 17.0)), 0, 15);
        base8[c] = encoding.base4[c] * 17;
    }
    int bestError = std::numeric_limits<int>::max();
    for (int table = 0; table < 8; ++table)
    {
        int error = 0;
        std::array<int, 8> indices{};
        for (int i = 0; i < 8; ++i)
        {
            int best = std::numeric_limits<int>::max();
            for (int index = 0; index < 4; ++index)
                if (const int e = SquaredError(base8, Modifier(table, index), texels[first + i]); e < best)
                {
                    best = e;
                    indices[i] = index;
                }
            error += best;
        }
        // Being strict, the comparison keeps the lowest table on a tie, just as the inner loop
        // keeps the lowest index.
        if (error < bestError)
        {
            bestError = error;
            encoding.table = table;
            encoding.indices = indices;
        }
    }
    return encoding;
}

// The 64-bit block, most significant byte first: colours, tables, the mode bits (individual, no
// flip), then the texels' index bits, high bits of all sixteen before their low bits.
void AppendBlock(const HalfEncoding& left, const HalfEncoding& right, std::vector<uint8_t>& out)
{
    uint64_t word = 0;
    // Red lands in bits 56 to 63, green in 48 to 55 and blue in 40 to 47, with the left half in
    // the upper four bits of each byte.
    for (int c = 0; c < 3; ++c)
        word |= static_cast<uint64_t>((left.base4[c] << 4) | right.base4[c]) << (56 - 8 * c);
    // The left table takes bits 37 to 39 and the right one bits 34 to 36; bits 33 and 32 stay
    // zero, which is what selects the mode.
    word |= static_cast<uint64_t>((left.table << 5) | (right.table << 2)) << 32;
    for (int i = 0; i < 16; ++i)
    {
        const int index = i < 8 ? left.indices[i] : right.indices[i - 8];
        word |= static_cast<uint64_t>(index >> 1) << (16 + i);
        word |= static_cast<uint64_t>(index & 1) << i;
    }
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(word >> shift));
}
}

std::vector<uint8_t> EncodeEtc1Image(const uint8_t* rgba, int width, int height)
{
    std::vector<uint8_t> blocks;
    if (width <= 0 || height <= 0)
        return blocks;
    for (int blockY = 0; blockY < (height + 3) / 4; ++blockY)
        for (int blockX = 0; blockX < (width + 3) / 4; ++blockX)
        {
            const std::array<Texel, 16> texels = BlockTexels(rgba, width, height, blockX, blockY);
            AppendBlock(EncodeHalf(texels, 0), EncodeHalf(texels, 8), blocks);
        }
    return blocks;
}
