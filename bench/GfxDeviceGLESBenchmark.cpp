// The OpenGL ES device on one Mesa context (the shell's headless bridge):
// - re-setting unchanged blend, depth, stencil and raster state objects against the GL calls they
//   stand for; the device should reach at least five times the raw calls' rate;
// - a clear-and-present loop against the raw glClear and the same present of the shell's bridge;
//   the device should keep at least 0.8 of the raw rate.
// Both sides check they leave the same GL state, or the same cleared pixel.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Platform/GLES/GlesShellBridge.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kCallsPerIteration = 10000;

// One device, made once for the whole run.
GfxDeviceGLES* MesaDevice()
{
    static GfxDeviceGLES* s_Device = [] {
        SetConsolePrintHook([](int, const char*, va_list) { return 0; });
        GfxDeviceGLES* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        const bool ready = device->Init(kGlContextLevelES30);
        SetConsolePrintHook(nullptr);
        return ready ? device : nullptr;
    }();
    return s_Device;
}

struct StateObjects
{
    const DeviceBlendState* blend;
    const DeviceDepthState* depth;
    const DeviceStencilState* stencil;
    const DeviceRasterState* raster;
};

StateObjects MakeStateObjects(GfxDevice& device)
{
    BlendStateDescriptor alphaBlend;
    alphaBlend.srcColorFactor = 5;
    alphaBlend.dstColorFactor = 10;
    StencilStateDescriptor stencil;
    stencil.enabled = 1;
    return {device.CreateBlendState(alphaBlend), device.CreateDepthState(DepthStateDescriptor{}),
            device.CreateStencilState(stencil), device.CreateRasterState(RasterStateDescriptor{})};
}

// The GL state the state objects stand for, as one number: both sides must leave it alike.
uint64_t GlStateOf(GlApi& gl)
{
    std::vector<GLint> values;
    for (GLenum capability : { GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE })
        values.push_back(gl.glIsEnabled(capability));
    for (GLenum name : { GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA, GL_DEPTH_FUNC, GL_STENCIL_FUNC,
                         GL_STENCIL_REF, GL_STENCIL_VALUE_MASK, GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_PASS, GL_CULL_FACE_MODE })
    {
        GLint value = 0;
        gl.glGetIntegerv(name, &value);
        values.push_back(value);
    }
    GLboolean masks[5] = {};
    gl.glGetBooleanv(GL_COLOR_WRITEMASK, masks);
    gl.glGetBooleanv(GL_DEPTH_WRITEMASK, masks + 4);
    for (GLboolean mask : masks)
        values.push_back(mask);
    return BaselineRatio::DigestOf(values.data(), values.size() * sizeof(GLint));
}

// The back buffer's first pixel, as one number: both sides must have cleared it to their colour.
uint64_t BackBufferPixel(GfxDeviceGLES& device)
{
    GlApi& gl = device.GetGlApi();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, device.GetBackBufferFramebuffer());
    uint8_t pixel[4] = {};
    gl.glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return BaselineRatio::DigestOf(pixel, sizeof pixel);
}

// Black before a side's clears, so that a side that clears nothing shows.
void ClearBackBufferToBlack(GfxDeviceGLES& device)
{
    GlApi& gl = device.GetGlApi();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, device.GetBackBufferFramebuffer());
    gl.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    device.ResetCachedState();
}

void BM_DeviceUnchangedStateObjects(benchmark::State& state)
{
    GfxDeviceGLES* device = MesaDevice();
    if (device == nullptr)
        return state.SkipWithError("no Mesa context");
    const StateObjects objects = MakeStateObjects(*device);
    for (auto _ : state)
        for (int call = 0; call < kCallsPerIteration; ++call)
        {
            device->SetBlendState(objects.blend);
            device->SetDepthState(objects.depth);
            device->SetStencilState(objects.stencil, 1);
            device->SetRasterState(objects.raster);
        }
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration * 4);
    QUORL_CHECK_RESULT(state, GlStateOf(device->GetGlApi()));
}
BENCHMARK(BM_DeviceUnchangedStateObjects);

void BM_RawStateCalls(benchmark::State& state)
{
    GfxDeviceGLES* device = MesaDevice();
    if (device == nullptr)
        return state.SkipWithError("no Mesa context");
    GlApi& gl = device->GetGlApi();
    for (auto _ : state)
        for (int call = 0; call < kCallsPerIteration; ++call)
        {
            gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            gl.glEnable(GL_BLEND);
            gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
            gl.glEnable(GL_DEPTH_TEST);
            gl.glDepthFunc(GL_LEQUAL);
            gl.glDepthMask(GL_TRUE);
            gl.glEnable(GL_STENCIL_TEST);
            gl.glStencilFuncSeparate(GL_FRONT_AND_BACK, GL_ALWAYS, 1, 255);
            gl.glStencilOpSeparate(GL_FRONT_AND_BACK, GL_KEEP, GL_KEEP, GL_KEEP);
            gl.glEnable(GL_CULL_FACE);
            gl.glCullFace(GL_BACK);
        }
    QUORL_CHECK_RESULT(state, GlStateOf(gl));
    device->ResetCachedState();
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration * 4);
}
BENCHMARK(BM_RawStateCalls);

void BM_DeviceClearAndPresent(benchmark::State& state)
{
    GfxDeviceGLES* device = MesaDevice();
    if (device == nullptr)
        return state.SkipWithError("no Mesa context");
    ClearBackBufferToBlack(*device);
    for (auto _ : state)
    {
        device->BeginFrame();
        device->Clear(kGfxClearAll, ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f), 1.0f, 0);
        device->EndFrame();
        device->PresentToScreen();
    }
    device->Finish();
    QUORL_CHECK_RESULT(state, BackBufferPixel(*device));
    device->ResetCachedState();
}
BENCHMARK(BM_DeviceClearAndPresent);

void BM_RawClearAndPresent(benchmark::State& state)
{
    GfxDeviceGLES* device = MesaDevice();
    if (device == nullptr)
        return state.SkipWithError("no Mesa context");
    GlApi& gl = device->GetGlApi();
    const RenderSurfaceRef* color = device->GetBackBufferColorSurface();
    ClearBackBufferToBlack(*device);
    device->BeforeDrawCall();
    for (auto _ : state)
    {
        gl.glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        gl.glFlush();
        GLESPresentFrame(device->GetBackBufferFramebuffer(), color->width, color->height);
    }
    device->Finish();
    QUORL_CHECK_RESULT(state, BackBufferPixel(*device));
    device->ResetCachedState();
}
BENCHMARK(BM_RawClearAndPresent);
} // namespace

QUORL_BASELINE_RATIO_GOAL(BM_DeviceUnchangedStateObjects, BM_RawStateCalls, 5.0);
QUORL_BASELINE_RATIO_GOAL(BM_DeviceClearAndPresent, BM_RawClearAndPresent, 0.8);
