/*
 * Grows covered texels into empty ones and then shrinks the image, working on scratch buffers
 * before the final copy to the destination. Each dilation pass reads one buffer and writes
 * another, so colour spreads by one texel a pass. Halving comes last and works in place, which is
 * why it needs a scratch copy and not the caller's pixels.
 */
#include "Runtime/GI/Enlighten/GIImagePostProcess.h"

#include <cstring>
#include <utility>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/Image/PixelImageView.h"

namespace
{
constexpr int kChannels = 4;

struct ScratchImage
{
    uint8_t* texels;
    int32_t width;
    int32_t height;

    uint8_t* At(int32_t x, int32_t y) const { return texels + (static_cast<size_t>(y) * width + x) * kChannels; }
};

// Each byte value over 255, computed once: the same bits as dividing each time.
struct UnitTable
{
    float values[256];
    UnitTable()
    {
        for (int i = 0; i < 256; ++i)
            values[i] = static_cast<float>(i) / 255.0f;
    }
};

const float* Unit()
{
    static const UnitTable table;
    return table.values;
}

// An empty texel takes the alpha-weighted average colour of its covered neighbours (of its own
// chart when a chart map is given); it stays empty when none is covered.
void FillFromNeighbours(const ScratchImage& source, const ScratchImage& target, int32_t x, int32_t y, const int32_t* charts)
{
    const float* unit = Unit();
    const int32_t ownChart = charts != nullptr ? charts[static_cast<size_t>(y) * source.width + x] : 0;
    // The 3 x 3 window is cut at the image border, so a corner texel looks at four texels. The
    // centre is among them but has alpha 0 and is skipped.
    const int32_t x0 = x > 0 ? x - 1 : 0, x1 = x + 1 < source.width ? x + 1 : x;
    const int32_t y0 = y > 0 ? y - 1 : 0, y1 = y + 1 < source.height ? y + 1 : y;
    float sum[3] = {};
    float total = 0.0f;
    int covered = 0;
    for (int32_t ny = y0; ny <= y1; ++ny)
    {
        for (int32_t nx = x0; nx <= x1; ++nx)
        {
            const uint8_t* neighbour = source.At(nx, ny);
            if (neighbour[3] == 0 || (charts != nullptr && charts[static_cast<size_t>(ny) * source.width + nx] != ownChart))
                continue;
            const float alpha = unit[neighbour[3]];
            // Weighting by alpha lets well covered neighbours dominate. Red 200 with alpha 255 and
            // red 100 with alpha 128 give 250.2 / 1.502, stored as 166.
            for (int c = 0; c < 3; ++c)
                sum[c] += unit[neighbour[c]] * alpha;
            total += alpha;
            ++covered;
        }
    }
    uint8_t* texel = target.At(x, y);
    if (covered == 0)
    {
        // The target may be uninitialised memory, so an empty texel has to be written too.
        std::memset(texel, 0, kChannels);
        return;
    }
    // Each covered neighbour has alpha of at least 1/255, so the total is above zero here.
    const float inverseTotal = 1.0f / total;
    for (int c = 0; c < 3; ++c)
        texel[c] = static_cast<uint8_t>(static_cast<int>(sum[c] * inverseTotal * 255.0f));
    // Alpha is the plain mean over covered neighbours, cut to a whole number: alphas 255 and 128
    // give 191.
    texel[3] = static_cast<uint8_t>(static_cast<int>(total * (1.0f / static_cast<float>(covered)) * 255.0f));
}

void Dilate(const ScratchImage& source, const ScratchImage& target, const int32_t* charts)
{
    for (int32_t y = 0; y < source.height; ++y)
    {
        for (int32_t x = 0; x < source.width; ++x)
        {
            // Coverage is read from the source, never from the target; otherwise texels filled in
            // this pass would spread further in scan order.
            if (source.At(x, y)[3] != 0)
                std::memcpy(target.At(x, y), source.At(x, y), kChannels);
            else
                FillFromNeighbours(source, target, x, y, charts);
        }
    }
}

// In place: each 2 x 2 block becomes one texel of the sums shifted right by 2.
void Halve(ScratchImage& image)
{
    // An odd last row or column is dropped: 5 texels become 2.
    const int32_t width = image.width / 2;
    const int32_t height = image.height / 2;
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const uint8_t* a = image.At(2 * x, 2 * y);
            const uint8_t* b = image.At(2 * x + 1, 2 * y);
            const uint8_t* c = image.At(2 * x, 2 * y + 1);
            const uint8_t* d = image.At(2 * x + 1, 2 * y + 1);
            // Output rows are packed at the new width, so a write never gets ahead of the texels
            // still to be read. Where output and input coincide, each channel is read before it is
            // overwritten.
            uint8_t* out = image.texels + (static_cast<size_t>(y) * width + x) * kChannels;
            // Empty texels count as zeros in the mean: 255, 255, 255 and 0 give 765 >> 2 = 191.
            for (int k = 0; k < kChannels; ++k)
                out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k]) >> 2);
        }
    }
    // The size changes only after the loops, since At uses the old width as its row stride.
    image.width = width;
    image.height = height;
}
}

bool ChartIndexMapFits(const ChartIndexMap* map, int32_t width, int32_t height)
{
    return map != nullptr && map->values != nullptr && map->width == width && map->height == height;
}

void PostProcessGIImage(const PixelImageView& image, uint8_t* destination, int32_t downsampleCount, int32_t dilationPasses,
                        const ChartIndexMap* chartIndexMap)
{
    if (!image.HasData() || destination == nullptr)
        return;
    const size_t bytes = static_cast<size_t>(image.width) * image.height * kChannels;
    const bool packed = image.rowBytes == image.width * kChannels;
    dynamic_array<uint8_t> first(kMemTempAlloc);
    dynamic_array<uint8_t> second(kMemTempAlloc);
    first.resize_uninitialized(bytes);
    // The first pass reads the image itself when its rows are packed; the scratch images take
    // turns after that.
    ScratchImage source { packed ? image.data : first.data(), image.width, image.height };
    // With no dilation pass to move the pixels into scratch memory, they are copied here, because
    // Halve overwrites its input. Rows with padding are also copied, because ScratchImage assumes
    // packed rows.
    if (!packed || dilationPasses == 0)
    {
        for (int32_t y = 0; y < image.height; ++y)
            std::memcpy(first.data() + static_cast<size_t>(y) * image.width * kChannels, image.Row(y), static_cast<size_t>(image.width) * kChannels);
        source.texels = first.data();
    }
    // The map is read texel for texel like the image: one of another size would be read past its end.
    const int32_t* charts = ChartIndexMapFits(chartIndexMap, image.width, image.height) ? chartIndexMap->values : nullptr;
    ScratchImage current = source;
    for (int32_t pass = 0; pass < dilationPasses; ++pass)
    {
        // Picks the buffer not being read. From a packed image the passes go image to first, first
        // to second, second to first; the second buffer is sized only once it is needed.
        uint8_t* target = current.texels == first.data() ? nullptr : first.data();
        if (target == nullptr)
        {
            second.resize_uninitialized(bytes);
            target = second.data();
        }
        const ScratchImage next { target, image.width, image.height };
        Dilate(current, next, charts);
        current = next;
    }
    // Halving stops early when a side falls below 2: 8 x 2 with a count of 3 becomes 4 x 1, and 16
    // bytes are written.
    for (int32_t i = 0; i < downsampleCount && current.width >= 2 && current.height >= 2; ++i)
        Halve(current);
    std::memcpy(destination, current.texels, static_cast<size_t>(current.width) * current.height * kChannels);
}
