// Software texture decoding of 2048x2048 images, in bytes of RGBA32 output per second: ETC2 RGB
// against a plain scalar decoder of the same blocks (checked to write the same pixels), the
// engine's ASTC entry against the ASTC codec library's own image decoding (within 1.2x), and
// PVRTC 4 bpp alone: no reference decoder of it is at hand, and another format's decoder does other
// work, so its rate stands without a pair. PNG loading into a texture against libpng's simplified
// read of the same file (within 1.3x). Each pair's sides check they wrote the same pixels (ASTC's
// within a step of a channel).
#include <benchmark/benchmark.h>

#include <astcenc.h>
#include <cstring>
#include <png.h>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/EncodeImageToPNG.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Graphics/Texture/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "BaselineRatio.h"
#include "Etc2ReferenceDecoder.h"
#include "TextureClassRegistration.h"

namespace
{
constexpr int kSize = 2048;
constexpr int64_t kOutputBytes = int64_t(kSize) * kSize * 4;

// A picture with smooth ramps, edges and noise, as textures have.
void FillPicture(uint8_t* rgba, int width, int height)
{
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, rgba += 4)
        {
            noise = noise * 1664525u + 1013904223u;
            const bool edge = ((x / 37) + (y / 23)) % 2 == 0;
            rgba[0] = uint8_t(x * 255 / width + (noise >> 29));
            rgba[1] = uint8_t(edge ? 180 + (noise >> 28) : y * 255 / height);
            rgba[2] = uint8_t((x ^ y) & 0xFF);
            rgba[3] = 255;
        }
}

std::vector<uint8_t> RandomBlocks(TextureFormat format)
{
    std::vector<uint8_t> bytes(size_t(ComputeImageByteSize(kSize, kSize, format)));
    uint32_t state = 99;
    for (uint8_t& byte : bytes)
        state = state * 1664525u + 1013904223u, byte = uint8_t(state >> 24);
    return bytes;
}

// ASTC 4x4 blocks of a 2048x2048 picture: a 256x256 tile compressed by the codec, repeated.
const std::vector<uint8_t>& AstcPicture()
{
    static std::vector<uint8_t> blocks;
    if (!blocks.empty())
        return blocks;
    constexpr int kTile = 256, kTileBlocks = kTile / 4, kBlocks = kSize / 4;
    std::vector<uint8_t> pixels(size_t(kTile) * kTile * 4);
    FillPicture(pixels.data(), kTile, kTile);
    astcenc_config config;
    astcenc_context* context = nullptr;
    astcenc_config_init(ASTCENC_PRF_LDR, 4, 4, 1, ASTCENC_PRE_FASTEST, 0, &config);
    astcenc_context_alloc(&config, 1, &context);
    void* slices[1] = {pixels.data()};
    astcenc_image image{kTile, kTile, 1, ASTCENC_TYPE_U8, slices};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    std::vector<uint8_t> tile(size_t(kTileBlocks) * kTileBlocks * 16);
    astcenc_compress_image(context, &image, &identity, tile.data(), tile.size(), 0);
    astcenc_context_free(context);
    blocks.resize(size_t(kBlocks) * kBlocks * 16);
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; bx += kTileBlocks)
            std::memcpy(&blocks[(size_t(by) * kBlocks + bx) * 16], &tile[size_t(by % kTileBlocks) * kTileBlocks * 16],
                        size_t(kTileBlocks) * 16);
    return blocks;
}

// The engine's decode, timed; the pixels it wrote, which the pair's other side must write too.
std::vector<uint8_t> DecodeEngine(benchmark::State& state, TextureFormat format, const std::vector<uint8_t>& source)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kOutputBytes));
    // The first decode makes the once-per-process decoder state (the ASTC codec's context).
    DecompressNativeTextureFormat(format, kSize, kSize, source.data(), kSize, kSize, pixels.data());
    for (auto _ : state)
    {
        DecompressNativeTextureFormat(format, kSize, kSize, source.data(), kSize, kSize, pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kOutputBytes);
    return pixels;
}

uint64_t DigestOf(const std::vector<uint8_t>& pixels)
{
    return BaselineRatio::DigestOf(pixels.data(), pixels.size());
}

// Pixels as values for a check within a tolerance.
std::vector<float> ValuesOf(const uint8_t* pixels, size_t size)
{
    return std::vector<float>(pixels, pixels + size);
}

// The ASTC codec and the engine's decoder may round a channel apart by one step.
constexpr float kAstcChannelTolerance = 1.0f;

// A 1024x1024 RGB picture as a PNG file in memory.
const dynamic_array<uint8_t>& PngFile()
{
    static dynamic_array<uint8_t> file(kMemTempAlloc);
    if (!file.empty())
        return file;
    ImageBuffer rgba(1024, 1024, kTexFormatRGBA32), rgb(1024, 1024, kTexFormatRGB24);
    FillPicture(rgba.GetData(), 1024, 1024);
    BlitImage(rgb, rgba, kBlitCopy);
    EncodeImageToPNG(rgb, file);
    return file;
}
} // namespace

static void BM_DecodeETC2RGB(benchmark::State& state)
{
    QUORL_CHECK_RESULT(state, DigestOf(DecodeEngine(state, kTexFormatETC2_RGB, RandomBlocks(kTexFormatETC2_RGB))));
}
BENCHMARK(BM_DecodeETC2RGB)->Unit(benchmark::kMillisecond);

static void BM_DecodePVRTC4(benchmark::State& state)
{
    DecodeEngine(state, kTexFormatPVRTC_RGBA4, RandomBlocks(kTexFormatPVRTC_RGBA4));
}
BENCHMARK(BM_DecodePVRTC4)->Unit(benchmark::kMillisecond);

static void BM_DecodeASTC4x4(benchmark::State& state)
{
    const std::vector<uint8_t> pixels = DecodeEngine(state, kTexFormatASTC_RGBA_4x4, AstcPicture());
    QUORL_CHECK_CLOSE_RESULT(state, ValuesOf(pixels.data(), pixels.size()), kAstcChannelTolerance);
}
BENCHMARK(BM_DecodeASTC4x4)->Unit(benchmark::kMillisecond);

// The baseline: the codec's own image decoding, straight into the output.
static void BM_AstcencDecode4x4(benchmark::State& state)
{
    const std::vector<uint8_t>& blocks = AstcPicture();
    astcenc_config config;
    astcenc_context* context = nullptr;
    astcenc_config_init(ASTCENC_PRF_LDR, 4, 4, 1, ASTCENC_PRE_FASTEST, ASTCENC_FLG_DECOMPRESS_ONLY, &config);
    astcenc_context_alloc(&config, 1, &context);
    std::vector<uint8_t> pixels(static_cast<size_t>(kOutputBytes));
    void* slices[1] = {pixels.data()};
    astcenc_image image{kSize, kSize, 1, ASTCENC_TYPE_U8, slices};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    for (auto _ : state)
    {
        astcenc_decompress_image(context, blocks.data(), blocks.size(), &image, &identity, 0);
        astcenc_decompress_reset(context);
        benchmark::ClobberMemory();
    }
    astcenc_context_free(context);
    state.SetBytesProcessed(state.iterations() * kOutputBytes);
    QUORL_CHECK_CLOSE_RESULT(state, ValuesOf(pixels.data(), pixels.size()), kAstcChannelTolerance);
}
BENCHMARK(BM_AstcencDecode4x4)->Unit(benchmark::kMillisecond);

// The baseline for ETC2: the plain decoder, which must write the engine's pixels exactly.
static void BM_ReferenceDecodeETC2RGB(benchmark::State& state)
{
    static const std::vector<uint8_t> blocks = RandomBlocks(kTexFormatETC2_RGB);
    std::vector<uint8_t> pixels(static_cast<size_t>(kOutputBytes));
    for (auto _ : state)
    {
        etc2reference::DecodeImage(blocks.data(), kSize, kSize, pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kOutputBytes);
    QUORL_CHECK_RESULT(state, DigestOf(pixels));
}
BENCHMARK(BM_ReferenceDecodeETC2RGB)->Unit(benchmark::kMillisecond);
QUORL_BASELINE_RATIO(BM_DecodeETC2RGB, BM_ReferenceDecodeETC2RGB);
QUORL_BASELINE_RATIO_GOAL(BM_DecodeASTC4x4, BM_AstcencDecode4x4, 0.83);

static void BM_LoadPNGIntoTexture(benchmark::State& state)
{
    RegisterTextureClassesOnce();
    const dynamic_array<uint8_t>& file = PngFile();
    Texture2D& texture = *static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    for (auto _ : state)
    {
        LoadImageIntoTexture(texture, file.data(), file.size(), false, false);
        benchmark::ClobberMemory();
    }
    const SharedTextureData& data = *texture.GetCPUData();
    const uint64_t pixels = BaselineRatio::DigestOf(data.GetData(), size_t(data.GetImageSize()));
    DestroyObjectByInstanceID(texture.GetInstanceID());
    state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 4);
    QUORL_CHECK_RESULT(state, pixels);
}
BENCHMARK(BM_LoadPNGIntoTexture)->Unit(benchmark::kMillisecond);

// The baseline: libpng's simplified reader into a buffer of the same ARGB layout.
static void BM_LibpngSimplifiedRead(benchmark::State& state)
{
    const dynamic_array<uint8_t>& file = PngFile();
    std::vector<uint8_t> pixels(1024 * 1024 * 4);
    for (auto _ : state)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        image.format = PNG_FORMAT_ARGB;
        png_image_finish_read(&image, nullptr, pixels.data(), -int(image.width * 4), nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 4);
    QUORL_CHECK_RESULT(state, DigestOf(pixels));
}
BENCHMARK(BM_LibpngSimplifiedRead)->Unit(benchmark::kMillisecond);
QUORL_BASELINE_RATIO_GOAL(BM_LoadPNGIntoTexture, BM_LibpngSimplifiedRead, 0.77);
