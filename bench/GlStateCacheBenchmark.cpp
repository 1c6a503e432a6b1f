// Unchanged state set through the GL state cache against the same raw GL calls, on one Mesa
// context (surfaceless EGL). The cache should reach at least three times the raw calls' rate. Both
// sides check they leave GL holding the state they set.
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

// Whether GL holds the four pieces of state the calls set (blending on, the objects' program,
// framebuffer and buffer bound), as one number: both sides must leave GL so.
uint64_t StateSet(GlApi& api, const Objects& objects)
{
    GLint program = 0, framebuffer = 0, buffer = 0;
    api.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    api.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    api.glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    const bool held[] = { api.glIsEnabled(GL_BLEND) == GL_TRUE, GLuint(program) == objects.program, GLuint(framebuffer) == objects.framebuffer,
                          GLuint(buffer) == objects.buffer };
    return BaselineRatio::DigestOf(held, sizeof held);
}

// Runs setState(api, objects) kCallsPerIteration times per iteration; each sets four pieces of state.
// Returns the state GL was left in (StateSet); 0 without a context.
template<class SetState>
uint64_t RunUnchangedState(benchmark::State& state, SetState setState)
{
    GlApi* api = MesaApi();
    if (api == nullptr)
    {
        state.SkipWithError("no Mesa context");
        return 0;
    }
    const Objects objects = MakeObjects(*api);
    for (auto _ : state)
        for (int call = 0; call < kCallsPerIteration; ++call)
            setState(*api, objects);
    const uint64_t left = StateSet(*api, objects);
    // Whatever raw calls left bound, the cache must not trust it.
    api->ResetState(GlContextRecord{});
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration * 4);
    return left;
}

void BM_CachedUnchangedState(benchmark::State& state)
{
    QUORL_CHECK_RESULT(state, RunUnchangedState(state, [](GlApi& api, const Objects& objects) {
        api.Enable(kGlCapBlend);
        api.UseProgram(objects.program, false);
        api.BindFramebuffer(0, objects.framebuffer);
        api.SetVertexAttribute(0, objects.buffer, kGlAttributeFloat, 4, 0, 16, 0);
    }));
}
BENCHMARK(BM_CachedUnchangedState);

void BM_RawGlState(benchmark::State& state)
{
    QUORL_CHECK_RESULT(state, RunUnchangedState(state, [](GlApi& api, const Objects& objects) {
        api.glEnable(GL_BLEND);
        api.glUseProgram(objects.program);
        api.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, objects.framebuffer);
        api.glBindBuffer(GL_ARRAY_BUFFER, objects.buffer);
        api.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
    }));
}
BENCHMARK(BM_RawGlState);
} // namespace

QUORL_BASELINE_RATIO_GOAL(BM_CachedUnchangedState, BM_RawGlState, 3.0);
