// 2D texture uploads against the work they cannot avoid, on a device that copies what it is given
// (as a driver does): a 1024x1024 RGBA32 texture the device takes unchanged against the bare device
// upload, and a 1000x600 texture with mips on a device without non-power-of-two mip maps (scaled
// into 1024x1024 and padded) against BlitImage mode 2 plus the padded copy written by hand. Each
// side fails unless the device got the same images from it as from the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "BaselineRatio.h"
#include "CopyingGfxDevice.h"
#include "TextureClassRegistration.h"

namespace
{
// The texture classes, a copying main device and the device's non-power-of-two support level.
struct UploadEnvironment
{
    explicit UploadEnvironment(int npotSupport)
    {
        RegisterTextureClassesOnce();
        GetDeviceCapabilities().npotSupport = npotSupport;
        GetDeviceCapabilities().maxTextureSize = 8192;
        device = QUORL_NEW(CopyingGfxDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
    }
    ~UploadEnvironment()
    {
        for (Texture2D* texture : textures)
            DestroyObjectByInstanceID(texture->GetInstanceID());
        DestroyMainGfxDevice();
    }

    Texture2D& MakeTexture(int width, int height, bool mipMaps)
    {
        Texture2D& texture = *static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        texture.InitTexture(width, height, kTexFormatRGBA32, mipMaps ? kTextureCreateMipMaps : 0);
        SharedTextureData& data = *texture.GetCPUData();
        for (int64_t i = 0; i < data.GetDataSize(); ++i)
            data.GetData()[i] = uint8_t(i * 31 + (i >> 11));
        textures.push_back(&texture);
        return texture;
    }

    CopyingGfxDevice* device = nullptr;
    std::vector<Texture2D*> textures;
};

constexpr int kPlainSize = 1024;
constexpr int kScaledWidth = 1000;
constexpr int kScaledHeight = 600;
constexpr int kGpuSize = 1024;
}

static void BM_UploadTextureUnchanged(benchmark::State& state)
{
    UploadEnvironment environment(2);
    Texture2D& texture = environment.MakeTexture(kPlainSize, kPlainSize, false);
    const auto upload = [&] { texture.UploadTexture(false); };
    for (auto _ : state)
        upload();
    QUORL_CHECK_RESULT(state, RecordedUploadsOf(*environment.device, upload));
    state.SetBytesProcessed(state.iterations() * int64_t(kPlainSize) * kPlainSize * 4);
}
BENCHMARK(BM_UploadTextureUnchanged);

static void BM_BareDeviceUpload(benchmark::State& state)
{
    UploadEnvironment environment(2);
    Texture2D& texture = environment.MakeTexture(kPlainSize, kPlainSize, false);
    const SharedTextureData& data = *texture.GetCPUData();
    const auto upload = [&] {
        environment.device->UploadTexture2D(texture.GetUnpaddedTextureID(), kTexDim2D, data.GetData(), size_t(data.GetImageSize()),
                                            kPlainSize, kPlainSize, kTexFormatRGBA32, 1, 1, 0);
    };
    for (auto _ : state)
        upload();
    QUORL_CHECK_RESULT(state, RecordedUploadsOf(*environment.device, upload));
    state.SetBytesProcessed(state.iterations() * int64_t(kPlainSize) * kPlainSize * 4);
}
BENCHMARK(BM_BareDeviceUpload);
QUORL_BASELINE_RATIO(BM_UploadTextureUnchanged, BM_BareDeviceUpload);

static void BM_UploadTextureScaledAndPadded(benchmark::State& state)
{
    UploadEnvironment environment(1);
    Texture2D& texture = environment.MakeTexture(kScaledWidth, kScaledHeight, true);
    const auto upload = [&] { texture.UploadTexture(false); };
    for (auto _ : state)
        upload();
    QUORL_CHECK_RESULT(state, RecordedUploadsOf(*environment.device, upload));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UploadTextureScaledAndPadded)->Unit(benchmark::kMillisecond);

// The same conversions written directly: every level scaled with BlitImage mode 2 from the source
// level of its size, copied into the top-left of a padded level with its last row and column
// repeated, and both chains handed to the device.
static void BM_BlitAndPadByHand(benchmark::State& state)
{
    UploadEnvironment environment(1);
    Texture2D& texture = environment.MakeTexture(kScaledWidth, kScaledHeight, true);
    SharedTextureData& source = *texture.GetCPUData();
    const int levels = CalculateMipLevelCount(kGpuSize, kGpuSize, 1);
    const size_t chainBytes = size_t(ComputeMipChainByteSize(kGpuSize, kGpuSize, kTexFormatRGBA32, levels));
    std::vector<uint8_t> scaled(chainBytes), padded(chainBytes);
    const auto upload = [&] {
        size_t offset = 0;
        for (int level = 0; level < levels; ++level)
        {
            const int size = std::max(1, kGpuSize >> level);
            const int sourceLevel = std::min(level, source.GetStoredLevelCount() - 1);
            const PixelImageView from = source.GetLevelView(0, sourceLevel);
            BlitImage(PixelImageView(size, size, size * 4, kTexFormatRGBA32, scaled.data() + offset), from, kBlitBilinear);
            uint8_t* target = padded.data() + offset;
            for (int y = 0; y < size; ++y)
            {
                uint8_t* row = target + size_t(y) * size * 4;
                const int copiedRows = std::min(y, from.height - 1);
                const int copiedWidth = std::min(size, from.width);
                std::memcpy(row, from.Row(copiedRows), size_t(copiedWidth) * 4);
                for (int x = copiedWidth; x < size; ++x)
                    std::memcpy(row + x * 4, row + (copiedWidth - 1) * 4, 4);
            }
            offset += size_t(size) * size * 4;
        }
        environment.device->UploadTexture2D(1, kTexDim2D, scaled.data(), chainBytes, kGpuSize, kGpuSize, kTexFormatRGBA32, levels, 1, 0);
        environment.device->UploadTexture2D(2, kTexDim2D, padded.data(), chainBytes, kGpuSize, kGpuSize, kTexFormatRGBA32, levels, 1, 0);
    };
    for (auto _ : state)
        upload();
    QUORL_CHECK_RESULT(state, RecordedUploadsOf(*environment.device, upload));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlitAndPadByHand)->Unit(benchmark::kMillisecond);
QUORL_BASELINE_RATIO(BM_UploadTextureScaledAndPadded, BM_BlitAndPadByHand);
