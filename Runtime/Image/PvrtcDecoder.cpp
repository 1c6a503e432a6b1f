#include "Runtime/Image/PvrtcDecoder.h"

#include <algorithm>
#include <bit>

#include "Runtime/Core/Containers/dynamic_array.h"

namespace
{
constexpr int kBlockBytes = 8;
constexpr int kBlockHeight = 4;
constexpr int kStandardWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThroughWeights[4] = {0, 4, 4, 8};

// How the unstored texels of a 2 bpp block in mode 1 take their weights.
enum class Interpolation : uint8_t
{
    FourNeighbours,
    HorizontalOnly,
    VerticalOnly,
};

// One block unpacked: its two colours (5-bit red, green, blue and 4-bit alpha), its modulation bits
// and its mode.
struct PvrtcBlock
{
    int colorA[4];
    int colorB[4];
    uint32_t modulation;
    bool modeBit;
    Interpolation interpolation;
};

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

int Widen4To5(int value)
{
    return (value << 1) | (value >> 3);
}

// Colour A (bit 0 is the mode bit, so its blue has one bit less) or colour B.
void UnpackColor(uint32_t bits, bool isColorA, int* out)
{
    if (bits & 0x8000)
    {
        out[0] = (bits >> 10) & 31;
        out[1] = (bits >> 5) & 31;
        const int blue = bits & 31;
        out[2] = isColorA ? blue | (blue >> 4) : blue;
        out[3] = 15;
        return;
    }
    out[0] = Widen4To5((bits >> 8) & 15);
    out[1] = Widen4To5((bits >> 4) & 15);
    if (isColorA)
    {
        const int blue = (bits >> 1) & 7;
        out[2] = (blue << 2) | (blue >> 1);
    }
    else
        out[2] = Widen4To5(bits & 15);
    out[3] = (bits >> 11) & 0xE;
}

PvrtcBlock UnpackBlock(const uint8_t* bytes, bool twoBitsPerPixel)
{
    PvrtcBlock block;
    block.modulation = ReadLittleEndian32(bytes);
    const uint32_t color = ReadLittleEndian32(bytes + 4);
    UnpackColor(color & 0xFFFE, true, block.colorA);
    UnpackColor(color >> 16, false, block.colorB);
    block.modeBit = (color & 1) != 0;
    block.interpolation = Interpolation::FourNeighbours;
    if (twoBitsPerPixel && block.modeBit)
    {
        // The first stored value's low bit (and, for one-directional blocks, bit 20) carry the
        // interpolation choice; the values take their neighbour bits in their place.
        if (block.modulation & 1)
        {
            block.interpolation = (block.modulation & (1u << 20)) ? Interpolation::VerticalOnly : Interpolation::HorizontalOnly;
            block.modulation = (block.modulation & ~(1u << 20)) | ((block.modulation >> 1) & (1u << 20));
        }
        block.modulation = (block.modulation & ~1u) | ((block.modulation >> 1) & 1u);
    }
    return block;
}

// Block (bx, by)'s position in the source: the low bits of both coordinates interleaved (y in the
// even bits), the rest of the longer dimension's coordinate above them.
uint32_t InterleavedBlockIndex(int blockX, int blockY, int blocksWide, int blocksHigh)
{
    const int sharedBits = std::bit_width(unsigned(std::min(blocksWide, blocksHigh))) - 1;
    uint32_t index = 0;
    for (int bit = 0; bit < sharedBits; ++bit)
    {
        index |= uint32_t((blockY >> bit) & 1) << (2 * bit);
        index |= uint32_t((blockX >> bit) & 1) << (2 * bit + 1);
    }
    const int rest = (blocksWide > blocksHigh ? blockX : blockY) >> sharedBits;
    return index | (uint32_t(rest) << (2 * sharedBits));
}

int Wrap(int value, int count)
{
    const int wrapped = value % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

class PvrtcImage
{
public:
    PvrtcImage(bool twoBitsPerPixel, int width, int height, const uint8_t* source, size_t sourceBytes)
        : m_TwoBit(twoBitsPerPixel), m_Width(width), m_Height(height), m_BlockWidth(twoBitsPerPixel ? 8 : 4),
          m_BlocksWide(std::max(2, width / m_BlockWidth)), m_BlocksHigh(std::max(2, height / kBlockHeight))
    {
        m_Blocks.resize_uninitialized(size_t(m_BlocksWide) * size_t(m_BlocksHigh));
        static constexpr uint8_t kZeroBlock[kBlockBytes] = {};
        for (int by = 0; by < m_BlocksHigh; ++by)
            for (int bx = 0; bx < m_BlocksWide; ++bx)
            {
                const size_t offset = size_t(InterleavedBlockIndex(bx, by, m_BlocksWide, m_BlocksHigh)) * kBlockBytes;
                const uint8_t* bytes = offset + kBlockBytes <= sourceBytes ? source + offset : kZeroBlock;
                m_Blocks[size_t(by) * m_BlocksWide + bx] = UnpackBlock(bytes, m_TwoBit);
            }
    }

    void Decode(int destinationRowLength, uint8_t* destination) const
    {
        // Every texel of a column (row) shares its blocks and weights along that axis.
        dynamic_array<TexelAxis> columns(kMemTempAlloc), rows(kMemTempAlloc);
        columns.resize_uninitialized(size_t(m_Width));
        rows.resize_uninitialized(size_t(m_Height));
        for (int x = 0; x < m_Width; ++x)
            columns[size_t(x)] = MakeAxis(x, m_Width, m_BlockWidth, m_BlocksWide);
        for (int y = 0; y < m_Height; ++y)
            rows[size_t(y)] = MakeAxis(y, m_Height, kBlockHeight, m_BlocksHigh);
        for (int y = 0; y < m_Height; ++y)
        {
            const TexelAxis& row = rows[size_t(y)];
            uint8_t* out = destination + size_t(y) * size_t(destinationRowLength) * 4;
            for (int x = 0; x < m_Width; ++x, out += 4)
            {
                const TexelAxis& column = columns[size_t(x)];
                int colorA[4], colorB[4];
                Interpolate(column, row, colorA, colorB);
                bool transparent = false;
                const int weight = ModulationWeight(x, y, column, row, transparent);
                for (int c = 0; c < 4; ++c)
                    out[c] = uint8_t(((colorB[c] - colorA[c]) * weight + colorA[c] * 8) >> 3);
                if (transparent)
                    out[3] = 0;
            }
        }
    }

private:
    // Along one axis: the two blocks whose centres surround a texel and the weight between them,
    // and the block that holds the texel with the texel's place in it.
    struct TexelAxis
    {
        int first;
        int second;
        int weight;
        int own;
        int local;
    };

    static TexelAxis MakeAxis(int position, int size, int blockSize, int blockCount)
    {
        const int half = blockSize / 2;
        const int first = Wrap(Wrap(position - half, size) / blockSize, blockCount);
        return {first, Wrap(first + 1, blockCount), (position + half) & (blockSize - 1), Wrap(position / blockSize, blockCount),
                position % blockSize};
    }

    const PvrtcBlock& BlockAt(int bx, int by) const
    {
        return m_Blocks[size_t(Wrap(by, m_BlocksHigh)) * m_BlocksWide + Wrap(bx, m_BlocksWide)];
    }

    // Colours A and B of a texel, bilinear between the four blocks whose centres surround it, as
    // 8-bit values.
    void Interpolate(const TexelAxis& column, const TexelAxis& row, int* colorA, int* colorB) const
    {
        const PvrtcBlock& p = m_Blocks[size_t(row.first) * m_BlocksWide + column.first];
        const PvrtcBlock& q = m_Blocks[size_t(row.first) * m_BlocksWide + column.second];
        const PvrtcBlock& r = m_Blocks[size_t(row.second) * m_BlocksWide + column.first];
        const PvrtcBlock& s = m_Blocks[size_t(row.second) * m_BlocksWide + column.second];
        const int scale = m_BlockWidth, wx = column.weight, wy = row.weight;
        const int colorShift = m_TwoBit ? 2 : 1, alphaShift = m_TwoBit ? 1 : 0;
        auto blend = [&](int pv, int qv, int rv, int sv, int shift) {
            const int top = pv * scale + wx * (qv - pv);
            const int bottom = rv * scale + wx * (sv - rv);
            return (top * 4 + wy * (bottom - top)) >> shift;
        };
        for (int c = 0; c < 4; ++c)
        {
            const int shift = c == 3 ? alphaShift : colorShift;
            int a = blend(p.colorA[c], q.colorA[c], r.colorA[c], s.colorA[c], shift);
            int b = blend(p.colorB[c], q.colorB[c], r.colorB[c], s.colorB[c], shift);
            const int widen = c == 3 ? 4 : 5;
            colorA[c] = a + (a >> widen);
            colorB[c] = b + (b >> widen);
        }
    }

    int ModulationWeight(int x, int y, const TexelAxis& column, const TexelAxis& row, bool& transparent) const
    {
        const PvrtcBlock& block = m_Blocks[size_t(row.own) * m_BlocksWide + column.own];
        const int lx = column.local, ly = row.local;
        if (!m_TwoBit)
        {
            const int value = (block.modulation >> (2 * (ly * 4 + lx))) & 3;
            transparent = block.modeBit && value == 2;
            return block.modeBit ? kPunchThroughWeights[value] : kStandardWeights[value];
        }
        if (!block.modeBit)
            return (block.modulation >> (ly * 8 + lx)) & 1 ? 8 : 0;
        if (((lx + ly) & 1) == 0)
            return StoredWeight(block, lx, ly);
        const int left = NeighbourWeight(x - 1, y), right = NeighbourWeight(x + 1, y);
        const int up = NeighbourWeight(x, y - 1), down = NeighbourWeight(x, y + 1);
        switch (block.interpolation)
        {
        case Interpolation::HorizontalOnly: return (left + right + 1) / 2;
        case Interpolation::VerticalOnly: return (up + down + 1) / 2;
        default: return (left + right + up + down + 2) / 4;
        }
    }

    // A 2 bpp mode-1 block keeps 2-bit values for the texels whose x + y is even, in row order.
    static int StoredWeight(const PvrtcBlock& block, int lx, int ly)
    {
        const int slot = ly * 4 + lx / 2;
        return kStandardWeights[(block.modulation >> (2 * slot)) & 3];
    }

    // The weight of a stored-position texel in whatever block holds it, wrapping around the grid.
    int NeighbourWeight(int x, int y) const
    {
        x = Wrap(x, m_BlocksWide * m_BlockWidth);
        y = Wrap(y, m_BlocksHigh * kBlockHeight);
        const PvrtcBlock& block = BlockAt(x / m_BlockWidth, y / kBlockHeight);
        const int lx = x % m_BlockWidth, ly = y % kBlockHeight;
        if (!block.modeBit)
            return (block.modulation >> (ly * 8 + lx)) & 1 ? 8 : 0;
        return StoredWeight(block, lx, ly);
    }

    bool m_TwoBit;
    int m_Width;
    int m_Height;
    int m_BlockWidth;
    int m_BlocksWide;
    int m_BlocksHigh;
    dynamic_array<PvrtcBlock> m_Blocks{kMemTempAlloc};
};
} // namespace

void DecodePVRTCImage(bool twoBitsPerPixel, int width, int height, const uint8_t* source, size_t sourceBytes,
                      int destinationRowLength, uint8_t* destination)
{
    if (width <= 0 || height <= 0)
        return;
    PvrtcImage(twoBitsPerPixel, width, height, source, sourceBytes).Decode(destinationRowLength, destination);
}
