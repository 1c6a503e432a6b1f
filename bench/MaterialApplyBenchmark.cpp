// Applying a pass through a warm material (built, hashed, keywords united and restored) against
// applying the same pass with the material's shared data directly: a budget, as the second side is
// the first one's last step, which shows what the material adds. Both sides check they left the
// device with the same program and blend and depth states.
#include <benchmark/benchmark.h>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "bench/BaselineRatio.h"
#include "bench/ShaderBenchmarkDevice.h"

namespace
{
constexpr const char* kShaderText =
    "Shader \"Bench/Blended\" {\n"
    "Properties { _Color (\"c\", Color) = (1, 0, 0, 0.5) _SrcBlend (\"s\", Float) = 5 _DstBlend (\"d\", Float) = 10 }\n"
    "SubShader { Pass { Blend [_SrcBlend] [_DstBlend] ZWrite Off\n"
    " Program \"vp\" { SubProgram { Vector 0 [_Color] \"vertex\" } }\n"
    " Program \"fp\" { SubProgram { \"fragment\" } } } } }\n";

// The engine's modules and classes, set up once for the process.
void EnsureEngineClasses()
{
    static const bool s_Registered = [] {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        return true;
    }();
    benchmark::DoNotOptimize(s_Registered);
}

// The registries, a shader from text and a material of it, warmed up.
struct MaterialFixture
{
    MaterialFixture()
    {
        EnsureEngineClasses();
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
        device = QUORL_NEW(ShaderBenchmarkDevice, kMemGfxDevice, kGfxRendererOpenGLES3x);
        SetMainGfxDevice(device);
        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        shader->SetScriptAndParse(EngineString(kShaderText));
        material = Material::CreateForShader(shader, 0);
        material->SetShaderKeywords(EngineString("BENCH_ON"));
        pass = shader->GetParsedForm()->subShaders[0]->passes[0];
        material->ApplyPassForShader(*pass, context, shader, 0);
        data = material->AcquireSharedData();
    }
    ~MaterialFixture()
    {
        data->Release();
        Object::DestroyAndFree(material);
        Object::DestroyAndFree(shader);
        DestroyMainGfxDevice();
        ShaderTagNames::Destroy();
        ShaderKeywordMap::Destroy();
        FastPropertyNameTable::Destroy();
    }

    ShaderBenchmarkDevice* device;
    Shader* shader;
    Material* material;
    Glazework::Pass* pass;
    SharedMaterialData* data;
    ShaderPassContext context;
};

void BM_MaterialApplyPassForShader(benchmark::State& state)
{
    MaterialFixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.material->ApplyPassForShader(*fixture.pass, fixture.context, fixture.shader, 0));
    state.SetItemsProcessed(state.iterations());
    QUORL_CHECK_RESULT(state, fixture.device->AppliedState());
}

void BM_SharedMaterialDataApplyPass(benchmark::State& state)
{
    MaterialFixture fixture;
    fixture.context.keywords.Union(fixture.data->keywords);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.data->ApplyPass(fixture.context, fixture.shader, *fixture.pass, 0));
    state.SetItemsProcessed(state.iterations());
    QUORL_CHECK_RESULT(state, fixture.device->AppliedState());
}
}

BENCHMARK(BM_MaterialApplyPassForShader);
BENCHMARK(BM_SharedMaterialDataApplyPass);
QUORL_BUDGET_RATIO(BM_MaterialApplyPassForShader, BM_SharedMaterialDataApplyPass);
