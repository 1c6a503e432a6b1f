// Unchanged state set through the GL state cache against the same raw GL calls, on one Mesa
// context (surfaceless EGL). The cache should reach at least three times the raw calls' rate.
#include <benchmark/benchmark.h>

#include "Platform/GLES/GlesContext.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlContextRecord.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kCallsPerIteration = 10000;

// One ES 3 context with a GlApi on it, made once for the whole run.
GlApi* MesaApi()
{
    static GlApi* s_Api = [] {
        const int handle = CreateGlesContext(kGlesRenderingApiES3);
        if (handle == 0 || !MakeGlesContextCurrent(handle))
            return static_cast<GlApi*>(nullptr);
        SetConsolePrintHook([](int, const char*, va_list) { return 0; });
        GlApi* api = new GlApi();
        api->Init(kGlContextLevelES30);
        SetConsolePrintHook(nullptr);
        GlContextRecord record;
        record.handle = handle;
        api->ResetState(record);
        return api;
    }();
    return s_Api;
}

struct Objects
{
    GLuint program = 0;
    GLuint framebuffer = 0;
    GLuint buffer = 0;
};

Objects MakeObjects(GlApi& api)
{
    Objects objects;
    objects.program = api.glCreateProgram();
    api.glGenFramebuffers(1, &objects.framebuffer);
    api.glGenBuffers(1, &objects.buffer);
    return objects;
}

// Runs setState(api, objects) kCallsPerIteration times per iteration; each sets four pieces of state.
template<class SetState>
void RunUnchangedState(benchmark::State& state, SetState setState)
{
    GlApi* api = MesaApi();
    if (api == nullptr)
    {
        state.SkipWithError("no Mesa context");
        return;
    }
    const Objects objects = MakeObjects(*api);
    for (auto _ : state)
        for (int call = 0; call < kCallsPerIteration; ++call)
            setState(*api, objects);
    // Whatever raw calls left bound, the cache must not trust it.
    api->ResetState(GlContextRecord{});
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration * 4);
}

void BM_CachedUnchangedState(benchmark::State& state)
{
    RunUnchangedState(state, [](GlApi& api, const Objects& objects) {
        api.Enable(kGlCapBlend);
        api.UseProgram(objects.program, false);
        api.BindFramebuffer(0, objects.framebuffer);
        api.SetVertexAttribute(0, objects.buffer, kGlAttributeFloat, 4, 0, 16, 0);
    });
}
BENCHMARK(BM_CachedUnchangedState);

void BM_RawGlState(benchmark::State& state)
{
    RunUnchangedState(state, [](GlApi& api, const Objects& objects) {
        api.glEnable(GL_BLEND);
        api.glUseProgram(objects.program);
        api.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, objects.framebuffer);
        api.glBindBuffer(GL_ARRAY_BUFFER, objects.buffer);
        api.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
    });
}
BENCHMARK(BM_RawGlState);
} // namespace

QUORL_BASELINE_RATIO_GOAL(BM_CachedUnchangedState, BM_RawGlState, 3.0);
