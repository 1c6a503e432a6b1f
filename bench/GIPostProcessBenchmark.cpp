// The post-process of a rendered GI image (one dilation pass and one halving of 1024 x 1024 RGBA
// texels, a quarter of them empty) against a plain 3 x 3 box filter over the same image, in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Runtime/GI/Enlighten/GIImagePostProcess.h"
#include "Runtime/Graphics/Image/PixelImageView.h"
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
}

void BM_BoxFilter3x3(benchmark::State& state)
{
    std::vector<uint8_t> texels = RenderedImage();
    std::vector<uint8_t> destination(texels.size());
    for (auto _ : state)
    {
        for (int y = 0; y < kLightmapSize; ++y)
        {
            for (int x = 0; x < kLightmapSize; ++x)
            {
                for (int c = 0; c < 4; ++c)
                {
                    int sum = 0;
                    int count = 0;
                    for (int ny = y - 1; ny <= y + 1; ++ny)
                    {
                        for (int nx = x - 1; nx <= x + 1; ++nx)
                        {
                            if (nx < 0 || ny < 0 || nx >= kLightmapSize || ny >= kLightmapSize)
                                continue;
                            sum += texels[(static_cast<size_t>(ny) * kLightmapSize + nx) * 4 + c];
                            ++count;
                        }
                    }
                    destination[(static_cast<size_t>(y) * kLightmapSize + x) * 4 + c] = static_cast<uint8_t>(sum / count);
                }
            }
        }
        benchmark::DoNotOptimize(destination.data());
    }
}
}

BENCHMARK(BM_PostProcessGIImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxFilter3x3)->Unit(benchmark::kMillisecond);

// Goal: within 1.5x of the box filter (a ratio of at least 0.67).
QUORL_BASELINE_RATIO(BM_PostProcessGIImage, BM_BoxFilter3x3);
