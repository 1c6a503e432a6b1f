#pragma once
// A plain scalar ETC2 RGB decoder, written from the format's definition for benchmarking: one
// block at a time, one pixel at a time, no tables beyond the format's own. The texture decoder
// benchmark times the engine's decoder against it and checks that both write the same pixels.
#include <algorithm>
#include <cstdint>

namespace etc2reference
{
inline uint8_t Clamp255(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
inline int Extend4(int value) { return (value << 4) | value; }
inline int Extend5(int value) { return (value << 3) | (value >> 2); }
inline int Extend6(int value) { return (value << 2) | (value >> 4); }
inline int Extend7(int value) { return (value << 1) | (value >> 6); }
inline int SignExtend3(int value) { return (value & 4) != 0 ? value - 8 : value; }

struct Rgb
{
    int r, g, b;
};

inline Rgb Offset(const Rgb& c, int d) { return {c.r + d, c.g + d, c.b + d}; }

// The two index bits of pixel (x, y): the high one from the block's bytes 4-5, the low one from
// bytes 6-7, pixels numbered down the columns.
inline int PixelIndex(const uint8_t* block, int x, int y)
{
    const int bit = x * 4 + y;
    const uint32_t high = (uint32_t(block[4]) << 8) | block[5];
    const uint32_t low = (uint32_t(block[6]) << 8) | block[7];
    return int(((high >> bit) & 1) << 1 | ((low >> bit) & 1));
}

inline void Store(uint8_t* pixel, const Rgb& c)
{
    pixel[0] = Clamp255(c.r);
    pixel[1] = Clamp255(c.g);
    pixel[2] = Clamp255(c.b);
    pixel[3] = 255;
}

// Individual and differential modes: two half-block base colours, each shifted by its table's
// modifier.
inline void DecodeHalves(const uint8_t* block, const Rgb (&base)[2], uint8_t* out, int stride)
{
    static const int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
    const int tables[2] = {block[3] >> 5, (block[3] >> 2) & 7};
    const bool flip = (block[3] & 1) != 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int half = flip ? (y >= 2) : (x >= 2);
            const int index = PixelIndex(block, x, y);
            const int magnitude = kModifiers[tables[half]][index & 1];
            Store(out + y * stride + x * 4, Offset(base[half], index >= 2 ? -magnitude : magnitude));
        }
}

inline void DecodePaint(const uint8_t* block, const Rgb (&paint)[4], uint8_t* out, int stride)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Store(out + y * stride + x * 4, paint[PixelIndex(block, x, y)]);
}

constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};

inline void DecodeT(const uint8_t* b, uint8_t* out, int stride)
{
    const Rgb first {Extend4(((b[0] >> 3) & 3) << 2 | (b[0] & 3)), Extend4(b[1] >> 4), Extend4(b[1] & 15)};
    const Rgb second {Extend4(b[2] >> 4), Extend4(b[2] & 15), Extend4(b[3] >> 4)};
    const int d = kDistances[((b[3] >> 2) & 3) << 1 | (b[3] & 1)];
    const Rgb paint[4] = {first, Offset(second, d), second, Offset(second, -d)};
    DecodePaint(b, paint, out, stride);
}

inline void DecodeH(const uint8_t* b, uint8_t* out, int stride)
{
    const int r1 = (b[0] >> 3) & 15, g1 = ((b[0] & 7) << 1) | ((b[1] >> 4) & 1);
    const int b1 = (b[1] & 8) | ((b[1] & 3) << 1) | (b[2] >> 7);
    const int r2 = (b[2] >> 3) & 15, g2 = ((b[2] & 7) << 1) | (b[3] >> 7), b2 = (b[3] >> 3) & 15;
    const bool firstIsLarger = ((r1 << 8) | (g1 << 4) | b1) >= ((r2 << 8) | (g2 << 4) | b2);
    const int d = kDistances[(b[3] & 4) | ((b[3] & 1) << 1) | (firstIsLarger ? 1 : 0)];
    const Rgb first {Extend4(r1), Extend4(g1), Extend4(b1)};
    const Rgb second {Extend4(r2), Extend4(g2), Extend4(b2)};
    const Rgb paint[4] = {Offset(first, d), Offset(first, -d), Offset(second, d), Offset(second, -d)};
    DecodePaint(b, paint, out, stride);
}

inline void DecodePlanar(const uint8_t* b, uint8_t* out, int stride)
{
    const Rgb origin {Extend6((b[0] >> 1) & 63), Extend7(((b[0] & 1) << 6) | ((b[1] >> 1) & 63)),
                      Extend6(((b[1] & 1) << 5) | (b[2] & 0x18) | ((b[2] & 3) << 1) | (b[3] >> 7))};
    const Rgb horizontal {Extend6((((b[3] >> 2) & 31) << 1) | (b[3] & 1)), Extend7(b[4] >> 1), Extend6(((b[4] & 1) << 5) | (b[5] >> 3))};
    const Rgb vertical {Extend6(((b[5] & 7) << 3) | (b[6] >> 5)), Extend7(((b[6] & 31) << 2) | (b[7] >> 6)), Extend6(b[7] & 63)};
    auto at = [](int o, int h, int v, int x, int y) { return (x * (h - o) + y * (v - o) + 4 * o + 2) >> 2; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Store(out + y * stride + x * 4, Rgb {at(origin.r, horizontal.r, vertical.r, x, y), at(origin.g, horizontal.g, vertical.g, x, y),
                                                 at(origin.b, horizontal.b, vertical.b, x, y)});
}

// One 8-byte block into the 4x4 RGBA pixels at `out`, rows `stride` bytes apart.
inline void DecodeBlock(const uint8_t* b, uint8_t* out, int stride)
{
    if ((b[3] & 2) == 0)
    {
        const Rgb base[2] = {{Extend4(b[0] >> 4), Extend4(b[1] >> 4), Extend4(b[2] >> 4)},
                             {Extend4(b[0] & 15), Extend4(b[1] & 15), Extend4(b[2] & 15)}};
        return DecodeHalves(b, base, out, stride);
    }
    const int r = b[0] >> 3, g = b[1] >> 3, bl = b[2] >> 3;
    const int r2 = r + SignExtend3(b[0] & 7), g2 = g + SignExtend3(b[1] & 7), b2 = bl + SignExtend3(b[2] & 7);
    if (r2 < 0 || r2 > 31)
        return DecodeT(b, out, stride);
    if (g2 < 0 || g2 > 31)
        return DecodeH(b, out, stride);
    if (b2 < 0 || b2 > 31)
        return DecodePlanar(b, out, stride);
    const Rgb base[2] = {{Extend5(r), Extend5(g), Extend5(bl)}, {Extend5(r2), Extend5(g2), Extend5(b2)}};
    DecodeHalves(b, base, out, stride);
}

// A whole image of width x height pixels (multiples of 4), blocks in rows.
inline void DecodeImage(const uint8_t* blocks, int width, int height, uint8_t* rgba)
{
    const int stride = width * 4;
    for (int by = 0; by < height; by += 4)
        for (int bx = 0; bx < width; bx += 4, blocks += 8)
            DecodeBlock(blocks, rgba + by * stride + bx * 4, stride);
}
}
