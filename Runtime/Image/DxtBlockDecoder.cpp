/*
 * Decodes DXT1, DXT3 and DXT5 images to RGBA bytes on the CPU. The image loop expands one block at
 * a time into a 16-texel scratch array, then copies the part that fits into the destination. DXT1
 * blocks are 8 bytes of colour; the other two put 8 bytes of alpha in front of the colour half.
 */
#include "Runtime/Image/DxtBlockDecoder.h"

#include <algorithm>
#include <cstring>


namespace
{
using Rgba = uint8_t[4];

uint16_t ReadUint16(const uint8_t* bytes)
{
    // Assembling the value from bytes gives the same result on any byte order and needs no
    // alignment.
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

void Expand565(uint16_t color, uint8_t* out)
{
    // The top bits are repeated at the bottom so that the full range is reached: 31 becomes 248 |
    // 7 = 255, and 16 becomes 128 | 4 = 132.
    const int r = (color >> 11) & 31, g = (color >> 5) & 63, b = color & 31;
    out[0] = uint8_t((r << 3) | (r >> 2));
    out[1] = uint8_t((g << 2) | (g >> 4));
    out[2] = uint8_t((b << 3) | (b >> 2));
    out[3] = 255;
}

// The colour half of a DXT block: two 5:6:5 end points and 2-bit indices. DXT1 with the first end
// point not above the second has three colours and transparent black; DXT3 and DXT5 always have four.
void DecodeColorBlock(const uint8_t* block, bool allowPunchThrough, uint8_t pixels[16][4])
{
    const uint16_t c0 = ReadUint16(block), c1 = ReadUint16(block + 2);
    uint8_t palette[4][4];
    Expand565(c0, palette[0]);
    Expand565(c1, palette[1]);
    // Equal end points count as the three-colour case when punch-through is allowed.
    const bool fourColors = !allowPunchThrough || c0 > c1;
    for (int channel = 0; channel < 3; ++channel)
    {
        const int a = palette[0][channel], b = palette[1][channel];
        if (fourColors)
        {
            // End points 255 and 0 give 170 and 85 here; the three-colour case gives 127 and 0.
            palette[2][channel] = uint8_t((2 * a + b) / 3);
            palette[3][channel] = uint8_t((a + 2 * b) / 3);
        }
        else
        {
            palette[2][channel] = uint8_t((a + b) / 2);
            palette[3][channel] = 0;
        }
    }
    palette[2][3] = 255;
    palette[3][3] = fourColors ? 255 : 0;
    uint32_t indices = uint32_t(block[4]) | (uint32_t(block[5]) << 8) | (uint32_t(block[6]) << 16) | (uint32_t(block[7]) << 24);
    // The lowest two bits belong to texel 0, and texels run along each row. Copying four bytes
    // sets alpha as well.
    for (int texel = 0; texel < 16; ++texel, indices >>= 2)
        std::memcpy(pixels[texel], palette[indices & 3], 4);
}

// DXT3: sixteen explicit 4-bit alphas.
void DecodeExplicitAlpha(const uint8_t* block, uint8_t pixels[16][4])
{
    for (int texel = 0; texel < 16; ++texel)
    {
        // Even texels use the low nibble of their byte. Multiplying by 17 maps 0 to 15 onto 0 to
        // 255.
        const int nibble = (block[texel / 2] >> ((texel & 1) * 4)) & 15;
        pixels[texel][3] = uint8_t(nibble * 17);
    }
}

// DXT5: two alpha end points and 3-bit indices into eight (or six plus 0 and 255) alphas.
void DecodeInterpolatedAlpha(const uint8_t* block, uint8_t pixels[16][4])
{
    const int a0 = block[0], a1 = block[1];
    int palette[8] = {a0, a1};
    // With 200 and 60, entries 2 to 7 run from 180 down to 80 in steps of 20. With 50 and 100,
    // entries 2 to 5 are 60, 70, 80 and 90.
    if (a0 > a1)
        for (int step = 1; step < 7; ++step)
            palette[step + 1] = ((7 - step) * a0 + step * a1) / 7;
    else
    {
        for (int step = 1; step < 5; ++step)
            palette[step + 1] = ((5 - step) * a0 + step * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    // The 3-bit indices cross byte boundaries, so all 48 bits are gathered into one word first.
    uint64_t indices = 0;
    for (int byte = 0; byte < 6; ++byte)
        indices |= uint64_t(block[2 + byte]) << (8 * byte);
    for (int texel = 0; texel < 16; ++texel, indices >>= 3)
        pixels[texel][3] = uint8_t(palette[indices & 7]);
}

int BlockBytes(TextureFormat format)
{
    return format == kTexFormatDXT1 ? 8 : 16;
}

void DecodeBlock(TextureFormat format, const uint8_t* block, uint8_t pixels[16][4])
{
    if (format == kTexFormatDXT1)
        return DecodeColorBlock(block, true, pixels);
    // Colour has to come first: it writes 255 into every alpha, which the alpha half then
    // replaces.
    DecodeColorBlock(block + 8, false, pixels);
    if (format == kTexFormatDXT3)
        DecodeExplicitAlpha(block, pixels);
    else
        DecodeInterpolatedAlpha(block, pixels);
}
} // namespace

bool DecodeDXTImage(TextureFormat format, int width, int height, const uint8_t* source, int destinationWidth,
                    int destinationHeight, uint8_t* destination)
{
    if (format != kTexFormatDXT1 && format != kTexFormatDXT3 && format != kTexFormatDXT5)
        return false;
    const int blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    uint8_t pixels[16][4];
    for (int blockY = 0; blockY < blocksHigh; ++blockY)
        for (int blockX = 0; blockX < blocksWide; ++blockX, source += BlockBytes(format))
        {
            DecodeBlock(format, source, pixels);
            const int rows = std::min(4, destinationHeight - blockY * 4);
            // Edge blocks are cropped: with destinationWidth 6, block 1 copies 2 columns. The
            // destination must reach the last block column, because columns becomes an unsigned
            // byte count.
            const int columns = std::min(4, destinationWidth - blockX * 4);
            for (int row = 0; row < rows; ++row)
            {
                uint8_t* out = destination + (size_t(blockY * 4 + row) * destinationWidth + blockX * 4) * 4;
                std::memcpy(out, pixels[row * 4], size_t(columns) * 4);
            }
        }
    return true;
}
