// Applying a warm pass (variants cached, state objects made) against making the same device calls
// directly; and a hit in a program's variant cache against std::unordered_map keyed by the 16
// keyword bytes, both sides checked to find the same variants.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "bench/BaselineRatio.h"
#include "bench/ShaderBenchmarkDevice.h"

using namespace Glazework;

namespace
{
ShaderKeywordSet KeywordSet(int index)
{
    ShaderKeywordSet set;
    set.Enable(index);
    return set;
}

Program* MakeProgram(int32_t stage, int variantCount)
{
    Program* program = QUORL_NEW(Program, kMemShader, variantCount, stage);
    const char code[] = "code";
    for (int i = 0; i < variantCount; ++i)
        program->AddSubProgram(QUORL_NEW(SubProgram, kMemShader, 5, reinterpret_cast<const uint8_t*>(code), 4, nullptr,
                                         KeywordSet(30 + i)));
    return program;
}

// The engine's start-up pieces a pass needs, and one drawable pass with warm caches.
struct PassFixture
{
    PassFixture()
    {
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
        device = QUORL_NEW(ShaderBenchmarkDevice, kMemGfxDevice, kGfxRendererOpenGLES3x);
        SetMainGfxDevice(device);
        pass = Pass::Create(kPassNormal);
        for (int32_t stage : { kProgramStageVertex, kProgramStageFragment })
        {
            Program* program = MakeProgram(stage, 4);
            pass->state.SetProgram(stage, program);
            program->Release();
        }
        pass->state.EnsureStateObjects(0, nullptr, nullptr);
        context.keywords = KeywordSet(31);
        pass->Apply(0, &material, context, nullptr, 0, nullptr, nullptr);
    }
    ~PassFixture()
    {
        pass->Release();
        DestroyMainGfxDevice();
        ShaderTagNames::Destroy();
        ShaderKeywordMap::Destroy();
        FastPropertyNameTable::Destroy();
    }

    ShaderBenchmarkDevice* device;
    Pass* pass;
    ShaderPropertySheet material;
    ShaderPassContext context;
};

void BM_PassApply(benchmark::State& state)
{
    PassFixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.pass->Apply(0, &fixture.material, fixture.context, nullptr, 0, nullptr, nullptr));
    state.SetItemsProcessed(state.iterations());
}

// What a warm application comes down to: the chosen variants' programs and packed values, then
// the four state objects.
void BM_DirectDeviceCalls(benchmark::State& state)
{
    PassFixture fixture;
    GfxDevice& device = *fixture.device;
    PassProgramSet stages;
    ShaderKeywordSet found;
    Program::ChoiceStatus status;
    for (int32_t stage : { kProgramStageVertex, kProgramStageFragment })
    {
        SubProgram* variant = fixture.pass->state.programs[stage]->GetSubProgram(fixture.context.keywords, found, status);
        stages.programs[stage] = variant->GetGpuProgram();
        stages.parameters[stage] = &variant->GetParameters();
    }
    const StateObjectSet& set = fixture.pass->state.stateObjects[0];
    for (auto _ : state)
    {
        device.CountPassApplication();
        dynamic_array<uint8_t> values(kMemTempAlloc);
        PackedPassPrograms packed;
        PackGpuProgramParameters(values, packed, stages, &fixture.material, &fixture.context.properties,
                                 device.GetBuiltinState());
        device.SetShadersPacked(packed);
        device.SetBlendState(set.blend);
        device.SetDepthState(set.depth);
        device.SetRasterState(set.raster);
        device.SetStencilState(set.stencil, 0);
    }
    state.SetItemsProcessed(state.iterations());
}

constexpr int kRequestedSets = 16;

// Keyword sets as materials request them: a light type, shadows, lightmap and fog keywords.
ShaderKeywordSet RequestedSet(int index)
{
    ShaderKeywordSet set;
    set.Enable(index & 3);
    set.Enable(5 + ((index >> 2) & 1));
    set.Enable(11 + ((index >> 3) & 1));
    set.Enable(17);
    return set;
}

Program* MakeProgramForRequests()
{
    Program* program = QUORL_NEW(Program, kMemShader, kRequestedSets, kProgramStageVertex);
    const char code[] = "code";
    for (int i = 0; i < kRequestedSets; ++i)
        program->AddSubProgram(QUORL_NEW(SubProgram, kMemShader, 5, reinterpret_cast<const uint8_t*>(code), 4, nullptr,
                                         RequestedSet(i)));
    return program;
}

// The keyword sets of the variants a side found for the requests, as one number: both sides must
// find the variant made for each request.
template<class Find>
uint64_t FoundVariants(Find find)
{
    uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
    for (int i = 0; i < kRequestedSets; ++i)
    {
        const SubProgram* variant = find(i);
        const ShaderKeywordSet keywords = variant != nullptr ? variant->GetKeywords() : ShaderKeywordSet();
        digest = BaselineRatio::DigestOf(&keywords, sizeof keywords, digest);
    }
    return digest;
}

void BM_VariantCacheHit(benchmark::State& state)
{
    PassFixture fixture;
    Program* program = MakeProgramForRequests();
    ShaderKeywordSet found;
    Program::ChoiceStatus status;
    for (int i = 0; i < kRequestedSets; ++i)
        program->GetSubProgram(RequestedSet(i), found, status);
    const auto find = [&](int i) { return program->GetSubProgram(RequestedSet(i), found, status); };
    for (auto _ : state)
        for (int i = 0; i < kRequestedSets; ++i)
            benchmark::DoNotOptimize(find(i));
    state.SetItemsProcessed(state.iterations() * kRequestedSets);
    QUORL_CHECK_RESULT(state, FoundVariants(find));
    program->Release();
}

struct KeywordBytesHash
{
    size_t operator()(const ShaderKeywordSet& set) const
    {
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&set), sizeof(set)));
    }
};

// The program's own variants, each under its keyword set.
void BM_UnorderedMapKeywordLookup(benchmark::State& state)
{
    PassFixture fixture;
    Program* program = MakeProgramForRequests();
    std::unordered_map<ShaderKeywordSet, SubProgram*, KeywordBytesHash> cache;
    for (size_t i = 0; i < program->GetVariantCount(); ++i)
        cache.emplace(program->GetVariant(i)->GetKeywords(), program->GetVariant(i));
    const auto find = [&cache](int i) {
        const auto it = cache.find(RequestedSet(i));
        return it == cache.end() ? nullptr : it->second;
    };
    for (auto _ : state)
        for (int i = 0; i < kRequestedSets; ++i)
            benchmark::DoNotOptimize(find(i));
    state.SetItemsProcessed(state.iterations() * kRequestedSets);
    QUORL_CHECK_RESULT(state, FoundVariants(find));
    program->Release();
}
}

BENCHMARK(BM_PassApply);
BENCHMARK(BM_DirectDeviceCalls);
BENCHMARK(BM_VariantCacheHit);
BENCHMARK(BM_UnorderedMapKeywordLookup);
// A budget, not a baseline: the pass applied against the same device calls made without the pass,
// which shows what finding its variant and state objects adds.
QUORL_BUDGET_RATIO(BM_PassApply, BM_DirectDeviceCalls);
QUORL_BASELINE_RATIO(BM_VariantCacheHit, BM_UnorderedMapKeywordLookup);
