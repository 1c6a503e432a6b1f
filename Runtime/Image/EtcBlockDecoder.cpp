/*
 * Decodes ETC1 and ETC2 images to RGBA bytes on the CPU. One block loop serves the three public
 * functions, which differ in block size and in the decoder they pass in; it clips at the
 * destination's edges and replaces blocks beyond the source with zeros. A colour block is read as
 * one big-endian 64-bit word, and its differential bit and the overflow of its base colours choose
 * among five modes. Each mode fills all 16 texels of a scratch block. Full alpha comes from a
 * second 8-byte block, decoded after the colour.
 */
#include "Runtime/Image/EtcBlockDecoder.h"

#include <algorithm>
#include <cstring>

namespace
{
// One decoded block: texel (row, column) at [row * 4 + column], bytes R, G, B, A.
using BlockTexels = uint8_t[16][4];

// The intensity modifiers of the individual and differential modes, per table: +a, +b, -a, -b,
// indexed by the texel's index bits (msb x 2 + lsb).
constexpr int kIntensityModifiers[8][4] = {
    {2, 8, -2, -8}, {5, 17, -5, -17}, {9, 29, -9, -29}, {13, 42, -13, -42},
    {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183},
};
// The distances between paint colours of the T and H modes.
constexpr int kPaintDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// One row per modifier table, indexed by the 3-bit texel index. Indices 0 to 3 lower the base
// alpha; 4 to 7 raise it, or keep it where the entry is 0.
constexpr int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9}, {-2, -4, -8, -10, 1, 3, 7, 9}, {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9}, {-1, -2, -3, -10, 0, 1, 2, 9}, {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8},
};
// Stands in for blocks past the end of the source, so it must be as long as the largest block, 16
// bytes. As an ETC2 RGB block it decodes to opaque (2, 2, 2): base 0, table 0, index 0.
constexpr uint8_t kZeroBlock[16] = {};

uint64_t ReadBigEndian64(const uint8_t* bytes)
{
    // The first byte ends up in bits 56 to 63, and the bit positions used by all the mode decoders
    // count from that layout.
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = (word << 8) | bytes[i];
    return word;
}

int Bits(uint64_t word, int low, int count)
{
    // The mask is built in 32 bits, so count has to stay below 32; the widest field read here is 8
    // bits.
    return int((word >> low) & ((1u << count) - 1));
}

uint8_t Clamp255(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// The 2-bit index of texel (row, column): lsb at bit row + 4 column, msb 16 bits above it.
int TexelIndex(uint64_t word, int row, int column)
{
    // Indices run down the columns: row 2, column 1 uses bits 6 and 22.
    const int bit = row + 4 * column;
    return (Bits(word, bit + 16, 1) << 1) | Bits(word, bit, 1);
}

void SetTexel(uint8_t* texel, int r, int g, int b, uint8_t a)
{
    // Modes pass in colours that can lie outside the byte range after a modifier or distance is
    // added, and rely on the clamping here.
    texel[0] = Clamp255(r);
    texel[1] = Clamp255(g);
    texel[2] = Clamp255(b);
    texel[3] = a;
}

// The four Expand functions repeat a value's top bits below it so that its maximum becomes 255: 8
// of 4 bits gives 136, 16 of 5 bits gives 132, and 64 of 7 bits gives 129.
int Expand4(int value) { return value * 17; }
int Expand5(int value) { return (value << 3) | (value >> 2); }
int Expand6(int value) { return (value << 2) | (value >> 4); }
int Expand7(int value) { return (value << 1) | (value >> 6); }
// Reads three bits as two's complement, from -4 to 3: 5 means -3.
int SignedDelta(int value) { return value >= 4 ? value - 8 : value; }

// How a block treats index 2 and index 0: punch-through blocks that are not opaque make index 2
// transparent black and take no modifier for index 0.
struct AlphaRule
{
    // The defaults describe an ordinary block, in which every index gives an opaque colour.
    bool punchThrough = false;
    bool opaque = true;
    bool Transparent(int index) const { return punchThrough && !opaque && index == 2; }
};

// Individual and differential modes: two sub-blocks (2x4 side by side, or 4x2 stacked when the flip
// bit is set), each with a base colour and an intensity table.
void DecodeSubBlocks(uint64_t word, const int base[2][3], AlphaRule rule, BlockTexels& texels)
{
    const int tables[2] = {Bits(word, 37, 3), Bits(word, 34, 3)};
    const bool flip = Bits(word, 32, 1) != 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            // Without the flip bit the left and right halves differ, with it the top and bottom
            // ones: row 1, column 3 is in sub-block 1 unflipped and in sub-block 0 flipped.
            const int sub = flip ? row / 2 : column / 2;
            const int index = TexelIndex(word, row, column);
            uint8_t* texel = texels[row * 4 + column];
            if (rule.Transparent(index))
            {
                std::memset(texel, 0, 4);
                continue;
            }
            // In a block that is not opaque, indices 1 and 3 still apply the table's larger
            // modifier, up and down.
            const bool noModifier = rule.punchThrough && !rule.opaque && index == 0;
            const int modifier = noModifier ? 0 : kIntensityModifiers[tables[sub]][index];
            SetTexel(texel, base[sub][0] + modifier, base[sub][1] + modifier, base[sub][2] + modifier, 255);
        }
}

// T and H modes: every texel takes one of four paint colours by its index.
void DecodePaintColors(uint64_t word, const int paint[4][3], AlphaRule rule, BlockTexels& texels)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            // A transparent index 2 takes precedence over the third paint colour, so that colour
            // goes unused in punch-through blocks that are not opaque.
            const int index = TexelIndex(word, row, column);
            uint8_t* texel = texels[row * 4 + column];
            if (rule.Transparent(index))
                std::memset(texel, 0, 4);
            else
                SetTexel(texel, paint[index][0], paint[index][1], paint[index][2], 255);
        }
}

void DecodeTMode(uint64_t word, AlphaRule rule, BlockTexels& texels)
{
    // The first red is split around bit 58. That bit and the three above bit 60 are not read here,
    // as they serve to push the red sum out of range and so select this mode.
    const int first[3] = {Expand4((Bits(word, 59, 2) << 2) | Bits(word, 56, 2)), Expand4(Bits(word, 52, 4)),
                          Expand4(Bits(word, 48, 4))};
    const int second[3] = {Expand4(Bits(word, 44, 4)), Expand4(Bits(word, 40, 4)), Expand4(Bits(word, 36, 4))};
    // Bit 33 lies between the index bits and is skipped, since it is the differential or opaque
    // flag. Bits 34 and 35 holding 2 and bit 32 set give index 5, a distance of 32.
    const int distance = kPaintDistances[(Bits(word, 34, 2) << 1) | Bits(word, 32, 1)];
    int paint[4][3];
    for (int c = 0; c < 3; ++c)
    {
        paint[0][c] = first[c];
        paint[1][c] = second[c] + distance;
        paint[2][c] = second[c];
        paint[3][c] = second[c] - distance;
    }
    DecodePaintColors(word, paint, rule, texels);
}

void DecodeHMode(uint64_t word, AlphaRule rule, BlockTexels& texels)
{
    // Fields are split around bits 63, 58 to 55 and 50 in part, because the colour sums that
    // select this mode use the same bits.
    const int r1 = Bits(word, 59, 4), g1 = (Bits(word, 56, 3) << 1) | Bits(word, 52, 1);
    const int b1 = (Bits(word, 51, 1) << 3) | Bits(word, 47, 3);
    const int r2 = Bits(word, 43, 4), g2 = Bits(word, 39, 4), b2 = Bits(word, 35, 4);
    // The order of the two base colours carries the distance index's lowest bit.
    const int order = ((r1 << 8) | (g1 << 4) | b1) >= ((r2 << 8) | (g2 << 4) | b2) ? 1 : 0;
    // With bit 34 set, bit 32 clear and the first colour not below the second, the index is 4 + 0
    // + 1 = 5 and the distance 32. Equal colours count as order 1.
    const int distance = kPaintDistances[(Bits(word, 34, 1) << 2) | (Bits(word, 32, 1) << 1) | order];
    const int first[3] = {Expand4(r1), Expand4(g1), Expand4(b1)};
    const int second[3] = {Expand4(r2), Expand4(g2), Expand4(b2)};
    int paint[4][3];
    for (int c = 0; c < 3; ++c)
    {
        paint[0][c] = first[c] + distance;
        paint[1][c] = first[c] - distance;
        paint[2][c] = second[c] + distance;
        paint[3][c] = second[c] - distance;
    }
    DecodePaintColors(word, paint, rule, texels);
}

// Planar mode: three colours (origin, horizontal, vertical) interpolated over the block; opaque.
void DecodePlanarMode(uint64_t word, BlockTexels& texels)
{
    // This mode has no texel indices; the low 32 bits, which hold them in the other modes, carry
    // colour here.
    const int origin[3] = {Expand6(Bits(word, 57, 6)), Expand7((Bits(word, 56, 1) << 6) | Bits(word, 49, 6)),
                           Expand6((Bits(word, 48, 1) << 5) | (Bits(word, 43, 2) << 3) | Bits(word, 39, 3))};
    const int horizontal[3] = {Expand6((Bits(word, 34, 5) << 1) | Bits(word, 32, 1)), Expand7(Bits(word, 25, 7)),
                               Expand6(Bits(word, 19, 6))};
    const int vertical[3] = {Expand6(Bits(word, 13, 6)), Expand7(Bits(word, 6, 7)), Expand6(Bits(word, 0, 6))};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            int value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = (column * (horizontal[c] - origin[c]) + row * (vertical[c] - origin[c]) + 4 * origin[c] + 2) >> 2;
            SetTexel(texels[row * 4 + column], value[0], value[1], value[2], 255);
        }
}

// The colour half of a block. Punch-through blocks read the differential bit as their opaque flag
// and always use the differential layout.
void DecodeEtcColorBlock(const uint8_t* bytes, bool punchThrough, BlockTexels& texels)
{
    const uint64_t word = ReadBigEndian64(bytes);
    const bool differentialBit = Bits(word, 33, 1) != 0;
    // Only punch-through blocks can turn opaque off; for the rest the bit chooses the colour
    // layout alone.
    const AlphaRule rule{punchThrough, punchThrough ? differentialBit : true};
    if (!punchThrough && !differentialBit)
    {
        // Individual mode gives each sub-block its own 4-bit colour, with the two colours'
        // channels in alternating nibbles.
        const int base[2][3] = {{Expand4(Bits(word, 60, 4)), Expand4(Bits(word, 52, 4)), Expand4(Bits(word, 44, 4))},
                                {Expand4(Bits(word, 56, 4)), Expand4(Bits(word, 48, 4)), Expand4(Bits(word, 40, 4))}};
        return DecodeSubBlocks(word, base, rule, texels);
    }
    const int red = Bits(word, 59, 5), green = Bits(word, 51, 5), blue = Bits(word, 43, 5);
    // The second colour is the first plus a signed delta. A red of 30 with delta -4 gives 26, a
    // normal block; with delta 3 it gives 33, which no 5-bit channel can hold and which signals T
    // mode.
    const int red2 = red + SignedDelta(Bits(word, 56, 3));
    const int green2 = green + SignedDelta(Bits(word, 48, 3));
    const int blue2 = blue + SignedDelta(Bits(word, 40, 3));
    // The order of these tests is part of the format: red is checked before green and green before
    // blue, so a block whose red and blue both overflow is a T block.
    if (red2 < 0 || red2 > 31)
        return DecodeTMode(word, rule, texels);
    if (green2 < 0 || green2 > 31)
        return DecodeHMode(word, rule, texels);
    // Planar blocks take no alpha rule and stay opaque even in punch-through images.
    if (blue2 < 0 || blue2 > 31)
        return DecodePlanarMode(word, texels);
    const int base[2][3] = {{Expand5(red), Expand5(green), Expand5(blue)}, {Expand5(red2), Expand5(green2), Expand5(blue2)}};
    DecodeSubBlocks(word, base, rule, texels);
}

// The 8-byte alpha block of ETC2_RGBA8: a base, a multiplier and a modifier table, with 3-bit
// indices running down each column.
void DecodeAlphaBlock(const uint8_t* bytes, BlockTexels& texels)
{
    const uint64_t word = ReadBigEndian64(bytes);
    // A multiplier of 0 gives the whole block the base alpha. With base 128, multiplier 3 and
    // table 0, index 7 gives 128 + 14 * 3 = 170 and index 3 gives 128 - 15 * 3 = 83.
    const int base = Bits(word, 56, 8), multiplier = Bits(word, 52, 4);
    const int* modifiers = kAlphaModifiers[Bits(word, 48, 4)];
    // The first index sits in bits 45 to 47 and the last in bits 0 to 2. Index 5 belongs to row 1,
    // column 1; index 1 to row 1, column 0.
    for (int j = 0; j < 16; ++j)
        texels[(j % 4) * 4 + j / 4][3] = Clamp255(base + modifiers[Bits(word, 45 - 3 * j, 3)] * multiplier);
}

template<class DecodeBlock>
void DecodeBlocks(uint8_t* destination, const uint8_t* source, size_t sourceBytes, size_t blockBytes, int width,
                  int height, int destinationWidth, int destinationHeight, DecodeBlock decodeBlock)
{
    const int blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    BlockTexels texels;
    size_t offset = 0;
    // The offset advances in the loop header, so blocks skipped as lying outside the destination
    // still consume their source bytes.
    for (int blockY = 0; blockY < blocksHigh; ++blockY)
        for (int blockX = 0; blockX < blocksWide; ++blockX, offset += blockBytes)
        {
            // A destination 5 wide takes one column from block 1. Unlike the source size, the
            // destination size also sets the row stride.
            const int rows = std::min(4, destinationHeight - blockY * 4);
            const int columns = std::min(4, destinationWidth - blockX * 4);
            if (rows <= 0 || columns <= 0)
                continue;
            // A block that is only partly inside the source is replaced as a whole, so no read
            // passes sourceBytes.
            const bool inside = offset + blockBytes <= sourceBytes;
            decodeBlock(inside ? source + offset : kZeroBlock, texels);
            for (int row = 0; row < rows; ++row)
            {
                uint8_t* out = destination + (size_t(blockY * 4 + row) * size_t(destinationWidth) + size_t(blockX) * 4) * 4;
                std::memcpy(out, texels[row * 4], size_t(columns) * 4);
            }
        }
}
} // namespace

void DecodeETC2RGBImage(uint8_t* destination, const uint8_t* source, size_t sourceBytes, int width, int height,
                        int destinationWidth, int destinationHeight)
{
    DecodeBlocks(destination, source, sourceBytes, 8, width, height, destinationWidth, destinationHeight,
                 [](const uint8_t* block, BlockTexels& texels) { DecodeEtcColorBlock(block, false, texels); });
}

void DecodeETC2PunchthroughImage(uint8_t* destination, const uint8_t* source, size_t sourceBytes, int width,
                                 int height, int destinationWidth, int destinationHeight)
{
    DecodeBlocks(destination, source, sourceBytes, 8, width, height, destinationWidth, destinationHeight,
                 [](const uint8_t* block, BlockTexels& texels) { DecodeEtcColorBlock(block, true, texels); });
}

void DecodeETC2RGBA8Image(uint8_t* destination, const uint8_t* source, size_t sourceBytes, int width, int height,
                          int destinationWidth, int destinationHeight)
{
    DecodeBlocks(destination, source, sourceBytes, 16, width, height, destinationWidth, destinationHeight,
                 [](const uint8_t* block, BlockTexels& texels) {
                     // The colour half is the second 8 bytes and is decoded first, because it sets
                     // every alpha to 255 before the alpha block writes the real values.
                     DecodeEtcColorBlock(block + 8, false, texels);
                     DecodeAlphaBlock(block, texels);
                 });
}
