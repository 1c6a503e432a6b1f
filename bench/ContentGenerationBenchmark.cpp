#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "Tools/ContentGenerator/AtlasArt.h"
#include "Tools/ContentGenerator/AtlasTables.h"
#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/SoundEncoding.h"
#include "Tools/ContentGenerator/SoundSynth.h"

// The content generator's two heaviest steps, each against the least work that writes the same
// bytes: painting the stage's screen atlas (every frame drawn for its role, labels through
// FreeType) against filling each frame's rectangle with one colour, and encoding one music layer
// as Ogg Vorbis against writing it as PCM WAV. The whole bundle's generation time is printed by
// quorl-contentgen itself.
namespace
{
void BM_PaintScreenAtlas(benchmark::State& state)
{
    LabelRenderer labels;
    const AtlasLayout& layout = FindAtlasLayout(AtlasNames::kScreen);
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintAtlas(layout, labels));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintScreenAtlas)->Unit(benchmark::kMillisecond);

void BM_FillScreenAtlasFrames(benchmark::State& state)
{
    const AtlasLayout& layout = FindAtlasLayout(AtlasNames::kScreen);
    for (auto _ : state)
    {
        RgbaImage image(layout.size, layout.size);
        for (const AtlasFrame& frame : layout.frames)
            for (int y = frame.y; y < frame.y + frame.height; ++y)
                for (int x = frame.x; x < std::min(frame.x + frame.width, layout.size); ++x)
                    image.At(x, y) = RgbaImage::Pixel{200, 100, 50, 255};
        benchmark::DoNotOptimize(image);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillScreenAtlasFrames)->Unit(benchmark::kMillisecond);
// A budget, not a baseline: the painted atlas against the same atlas's frames filled flat.
QUORL_BUDGET_RATIO(BM_PaintScreenAtlas, BM_FillScreenAtlasFrames);

void BM_EncodeLayerVorbis(benchmark::State& state)
{
    const std::vector<float> layer = SoundSynth::Loop(SoundSynth::kBass, 0, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeOggVorbis(layer, SoundSynth::kRate, 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeLayerVorbis)->Unit(benchmark::kMillisecond);

void BM_WriteLayerWav(benchmark::State& state)
{
    const std::vector<float> layer = SoundSynth::Loop(SoundSynth::kBass, 0, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeWav(layer, SoundSynth::kRate));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteLayerWav)->Unit(benchmark::kMillisecond);
// A budget, not a baseline: the layer encoded against the same layer written unencoded.
QUORL_BUDGET_RATIO(BM_EncodeLayerVorbis, BM_WriteLayerWav);
}
