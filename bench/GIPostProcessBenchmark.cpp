// The post-process of a rendered GI image (one dilation pass and one halving of 1024 x 1024 RGBA
// texels, a quarter of them empty) against the same dilation and halving written as plain loops,
// in the same run. Both must write the same half-size image, to one step of a texel's byte (the
// plain loop rounds in floats).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GI/Enlighten/GIImagePostProcess.h"
#include "Runtime/Image/PixelImageView.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kLightmapSize = 1024;

// Charts of covered texels with empty gutters every fourth row and column.
std::vector<uint8_t> RenderedImage()
{
    std::vector<uint8_t> texels(static_cast<size_t>(kLightmapSize) * kLightmapSize * 4);
    for (int y = 0; y < kLightmapSize; ++y)
    {
        for (int x = 0; x < kLightmapSize; ++x)
        {
            uint8_t* texel = &texels[(static_cast<size_t>(y) * kLightmapSize + x) * 4];
            const bool covered = x % 4 != 3 && y % 4 != 3;
            texel[0] = static_cast<uint8_t>(x);
            texel[1] = static_cast<uint8_t>(y);
            texel[2] = static_cast<uint8_t>(x ^ y);
            texel[3] = covered ? 255 : 0;
        }
    }
    return texels;
}

// The image's bytes as values to compare.
std::vector<float> TexelValues(const std::vector<uint8_t>& image) { return { image.begin(), image.end() }; }

void BM_PostProcessGIImage(benchmark::State& state)
{
    std::vector<uint8_t> texels = RenderedImage();
    const PixelImageView image(kLightmapSize, kLightmapSize, kLightmapSize * 4, kTexFormatRGBA32, texels.data());
    std::vector<uint8_t> destination(static_cast<size_t>(kLightmapSize / 2) * (kLightmapSize / 2) * 4);
    for (auto _ : state)
    {
        PostProcessGIImage(image, destination.data(), 1, 1, nullptr);
        benchmark::DoNotOptimize(destination.data());
    }
    QUORL_CHECK_CLOSE_RESULT(state, TexelValues(destination), 1.0f);
}

// An empty texel becomes the alpha-weighted average of its covered 3 x 3 neighbours (alpha their
// mean), a covered one stays; then each 2 x 2 block becomes the mean of its texels.
void DilateThenHalve(const std::vector<uint8_t>& texels, std::vector<uint8_t>& dilated, std::vector<uint8_t>& destination)
{
    const int size = kLightmapSize;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const uint8_t* texel = &texels[(static_cast<size_t>(y) * size + x) * 4];
            uint8_t* out = &dilated[(static_cast<size_t>(y) * size + x) * 4];
            if (texel[3] != 0)
            {
                std::memcpy(out, texel, 4);
                continue;
            }
            float sum[3] = {};
            float total = 0.0f;
            int covered = 0;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, size - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, size - 1); ++nx)
                {
                    const uint8_t* neighbour = &texels[(static_cast<size_t>(ny) * size + nx) * 4];
                    if (neighbour[3] == 0)
                        continue;
                    const float alpha = neighbour[3] / 255.0f;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += neighbour[c] / 255.0f * alpha;
                    total += alpha;
                    ++covered;
                }
            if (covered == 0)
            {
                std::memset(out, 0, 4);
                continue;
            }
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(static_cast<int>(sum[c] / total * 255.0f));
            out[3] = static_cast<uint8_t>(static_cast<int>(total / covered * 255.0f));
        }
    const int half = size / 2;
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c)
            {
                const auto at = [&](int dx, int dy) { return dilated[(static_cast<size_t>(2 * y + dy) * size + 2 * x + dx) * 4 + c]; };
                destination[(static_cast<size_t>(y) * half + x) * 4 + c] = static_cast<uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1)) >> 2);
            }
}

void BM_PlainDilateAndHalve(benchmark::State& state)
{
    const std::vector<uint8_t> texels = RenderedImage();
    std::vector<uint8_t> dilated(texels.size());
    std::vector<uint8_t> destination(texels.size() / 4);
    for (auto _ : state)
    {
        DilateThenHalve(texels, dilated, destination);
        benchmark::DoNotOptimize(destination.data());
    }
    QUORL_CHECK_CLOSE_RESULT(state, TexelValues(destination), 1.0f);
}
}

BENCHMARK(BM_PostProcessGIImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDilateAndHalve)->Unit(benchmark::kMillisecond);

QUORL_BASELINE_RATIO(BM_PostProcessGIImage, BM_PlainDilateAndHalve);
