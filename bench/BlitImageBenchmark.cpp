// Image blits of 2048x2048 images against the plain loops they replace: a same-format copy against
// a per-row memcpy, RGBA32 to ARGB32 against a byte-rotate loop, and bilinear halving of ARGB32
// against a naive float bilinear loop. Both sides of each pair must write the same pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageBuffer.h"
#include "BaselineRatio.h"

namespace
{
const int kImageSize = 2048;
// 4194304 pixels in a full-size image; the halving pair divides this by 4 to count destination
// pixels.
const int64_t kPixels = int64_t(kImageSize) * kImageSize;

// The source always starts with the same bytes for a given format, so two benchmarks built with
// equal arguments can be compared by digest. Each builds its own fixture before its loop, which
// keeps allocation and filling out of the timing.
struct BlitFixture
{
    ImageBuffer source;
    ImageBuffer destination;

    BlitFixture(TextureFormat from, TextureFormat to, int destinationSize)
        : source(kImageSize, kImageSize, from), destination(destinationSize, destinationSize, to)
    {
        // i * 31 repeats every 256 bytes, so on its own it would make all 8192-byte rows
        // identical. i >> 11 adds 4 per row: row 0 starts with 0, row 1 with 4, and a blit that
        // reads the wrong row changes the digest.
        for (int64_t i = 0; i < int64_t(source.GetRowBytes()) * kImageSize; ++i)
            source.GetData()[i] = uint8_t(i * 31 + (i >> 11));
    }

    // The pixels written, as one number.
    uint64_t Written() const
    {
        // Covers whole rows by their byte stride, so any bytes beyond the last pixel of a row
        // would count too.
        return BaselineRatio::DigestOf(destination.GetData(), size_t(destination.GetRowBytes()) * size_t(destination.GetHeight()));
    }
};
}

static void BM_BlitCopySameFormat(benchmark::State& state)
{
    BlitFixture images(kTexFormatRGBA32, kTexFormatRGBA32, kImageSize);
    for (auto _ : state)
    {
        BlitImage(images.destination, images.source, kBlitCopy);
        // Makes the compiler treat the written pixels as observed, so the repeated identical work
        // can't be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    // The digest is taken after the timed loop and reflects the last iteration's pixels.
    QUORL_CHECK_RESULT(state, images.Written());
}
BENCHMARK(BM_BlitCopySameFormat);

static void BM_RowMemcpy(benchmark::State& state)
{
    BlitFixture images(kTexFormatRGBA32, kTexFormatRGBA32, kImageSize);
    for (auto _ : state)
    {
        // Each image is stepped by its own row stride, while the copied length is the pixels
        // alone, 4 bytes each.
        for (int y = 0; y < kImageSize; ++y)
            std::memcpy(images.destination.GetData() + size_t(y) * images.destination.GetRowBytes(),
                        images.source.GetData() + size_t(y) * images.source.GetRowBytes(), size_t(kImageSize) * 4);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    QUORL_CHECK_RESULT(state, images.Written());
}
BENCHMARK(BM_RowMemcpy);
QUORL_BASELINE_RATIO(BM_BlitCopySameFormat, BM_RowMemcpy);

static void BM_BlitRGBA32ToARGB32(benchmark::State& state)
{
    BlitFixture images(kTexFormatRGBA32, kTexFormatARGB32, kImageSize);
    for (auto _ : state)
    {
        BlitImage(images.destination, images.source, kBlitCopy);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    QUORL_CHECK_RESULT(state, images.Written());
}
BENCHMARK(BM_BlitRGBA32ToARGB32);

static void BM_ByteRotateLoop(benchmark::State& state)
{
    BlitFixture images(kTexFormatRGBA32, kTexFormatARGB32, kImageSize);
    for (auto _ : state)
    {
        const uint8_t* in = images.source.GetData();
        uint8_t* out = images.destination.GetData();
        // Runs over the image as one array, which relies on rows following each other without
        // padding.
        for (int64_t i = 0; i < kPixels; ++i)
        {
            // Alpha moves from last to first and the colours shift up by one: 10 20 30 40 becomes
            // 40 10 20 30.
            out[i * 4 + 0] = in[i * 4 + 3];
            out[i * 4 + 1] = in[i * 4 + 0];
            out[i * 4 + 2] = in[i * 4 + 1];
            out[i * 4 + 3] = in[i * 4 + 2];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    QUORL_CHECK_RESULT(state, images.Written());
}
BENCHMARK(BM_ByteRotateLoop);
QUORL_BASELINE_RATIO(BM_BlitRGBA32ToARGB32, BM_ByteRotateLoop);

static void BM_BlitBilinearHalving(benchmark::State& state)
{
    BlitFixture images(kTexFormatARGB32, kTexFormatARGB32, kImageSize / 2);
    for (auto _ : state)
    {
        BlitImage(images.destination, images.source, kBlitBilinear);
        benchmark::ClobberMemory();
    }
    // Items are destination pixels, 1024 * 1024 an iteration, not the source pixels read.
    state.SetItemsProcessed(state.iterations() * kPixels / 4);
    QUORL_CHECK_RESULT(state, images.Written());
}
BENCHMARK(BM_BlitBilinearHalving);

static void BM_NaiveFloatBilinearHalving(benchmark::State& state)
{
    BlitFixture images(kTexFormatARGB32, kTexFormatARGB32, kImageSize / 2);
    const int half = kImageSize / 2;
    for (auto _ : state)
    {
        const uint8_t* in = images.source.GetData();
        uint8_t* out = images.destination.GetData();
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x)
            {
                // Maps the destination pixel's centre into the source: (x + 0.5) * 2 - 0.5. For x
                // = 3 this gives 6.5, halfway between columns 6 and 7.
                const float sx = x * 2.0f + 0.5f, sy = y * 2.0f + 0.5f;
                const int x0 = int(sx), y0 = int(sy);
                // The last column maps to 2046.5, so x1 reaches 2047 and the clamp changes nothing
                // at this exact halving.
                const int x1 = std::min(x0 + 1, kImageSize - 1), y1 = std::min(y0 + 1, kImageSize - 1);
                const float fx = sx - x0, fy = sy - y0;
                for (int c = 0; c < 4; ++c)
                {
                    // Both fractions are 0.5 here, so each output byte is the mean of a 2x2 block,
                    // taken per channel.
                    const float top = in[(y0 * kImageSize + x0) * 4 + c] * (1 - fx) + in[(y0 * kImageSize + x1) * 4 + c] * fx;
                    const float bottom = in[(y1 * kImageSize + x0) * 4 + c] * (1 - fx) + in[(y1 * kImageSize + x1) * 4 + c] * fx;
                    // The cast drops the fraction: 1, 2, 2, 2 average 1.75 and store 1. Rounding
                    // to nearest instead would alter the digest.
                    out[(y * half + x) * 4 + c] = uint8_t(top * (1 - fy) + bottom * fy);
                }
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels / 4);
    QUORL_CHECK_RESULT(state, images.Written());
}
BENCHMARK(BM_NaiveFloatBilinearHalving);
QUORL_BASELINE_RATIO(BM_BlitBilinearHalving, BM_NaiveFloatBilinearHalving);
