// Getting and returning a matching pooled render texture against creating and releasing the same
// texture's surfaces, on the recording test device.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BaselineRatio.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "TestSupport/RecordingTestDevice.h"

namespace
{
void PrepareDevice()
{
    // The static initialiser runs once per process, so whichever benchmark comes second reuses the
    // registered classes and the device.
    static const bool prepared = [] {
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = true;
        caps.maxRenderBufferSize = 4096;
        caps.npotRenderTargets = 1;
        caps.renderTextureFormatSupported[0] = true;
        SetMainGfxDevice(QUORL_NEW(RecordingTestDevice, kMemGfxDevice));
        return true;
    }();
    (void)prepared;
}

// What a side had in hand: its texture's size and whether its surfaces existed. Both must hold a
// made 512x256 texture.
uint64_t SurfaceOf(const RenderTexture& texture)
{
    // Width sits above bit 32, height from bit 1 and the created flag in bit 0: a created 512x256
    // texture gives 512 << 32 | 512 | 1.
    return uint64_t(texture.GetDataWidth()) << 32 | uint64_t(texture.GetDataHeight()) << 1 | uint64_t(texture.IsCreated());
}

void PooledGetAndRelease(benchmark::State& state)
{
    PrepareDevice();
    TempRenderTexturePool pool;
    // Fills the pool before timing, so the loop measures handing out a texture that is already
    // there and not the first creation.
    pool.ReleaseTempBuffer(pool.GetTempBuffer(512, 256, 2, 0, 0, 0, 0, 1));
    uint64_t handedOut = 0;
    for (auto _ : state)
    {
        RenderTexture* texture = pool.GetTempBuffer(512, 256, 2, 0, 0, 0, 0, 1);
        benchmark::DoNotOptimize(texture);
        // Read before the release, while the texture is still in this side's hands.
        handedOut = SurfaceOf(*texture);
        pool.ReleaseTempBuffer(texture);
    }
    QUORL_CHECK_RESULT(state, handedOut);
    pool.Cleanup();
}
BENCHMARK(PooledGetAndRelease);

void CreateAndRelease(benchmark::State& state)
{
    PrepareDevice();
    // The object is made and sized once outside the loop, which leaves only the surfaces' creation
    // and release in the timing.
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    texture->SetWidth(512);
    texture->SetHeight(256);
    uint64_t created = 0;
    for (auto _ : state)
    {
        texture->Create();
        // Taken between Create and Release, since the created flag is part of the compared number.
        created = SurfaceOf(*texture);
        texture->Release();
    }
    QUORL_CHECK_RESULT(state, created);
    Object::DestroyAndFree(texture);
}
BENCHMARK(CreateAndRelease);

QUORL_BASELINE_RATIO(PooledGetAndRelease, CreateAndRelease);
}
