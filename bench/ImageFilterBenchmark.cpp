// A camera's chain of three copying image filters at 256 x 256 against three direct blits with
// the copy material between the same kind of textures, on the OpenGL ES device (Mesa). The chain
// must stay within 1.2 times the direct blits.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Camera/Cameras/ImageFilters.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "bench/BaselineRatio.h"

namespace
{
constexpr int kSize = 256;
constexpr int kFilterCount = 3;

template<class T>
T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

RenderTexture* MakeTarget()
{
    RenderTexture* texture = Produce<RenderTexture>();
    texture->SetWidth(kSize);
    texture->SetHeight(kSize);
    texture->Create();
    return texture;
}

void CopyFilter(Object*, RenderTexture* source, RenderTexture* destination)
{
    BlitCopy(GetGlobalShaderPassContext(), source, destination);
}

// The engine with the copy shader found by name, a 256 x 256 camera as the current one (the
// chain's temporaries take its size) and the textures of the direct blits.
struct FilterFixture
{
    FilterFixture()
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
        CreateGlobalShaderPassContext();
        device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        ready = device->Init(kGlContextLevelES30);
        if (!ready)
            return;
        SetMainGfxDevice(device);
        std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/Tools/DemoBundle/Internal-BlitCopy.shader");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Shader* shader = Produce<Shader>();
        shader->SetScriptAndParse(EngineString(text.c_str()));
        ScriptMapper* mapper = Produce<ScriptMapper>();
        mapper->AddShader(shader, "Hidden/BlitCopy");
        GetManagerTable().Set(ScriptMapper::kManagerTableSlot, mapper);

        GameObject* owner = Produce<GameObject>();
        owner->AddComponentInternal(Produce<Transform>());
        Camera* camera = Produce<Camera>();
        camera->ResetToDefaults();
        owner->AddComponentInternal(camera);
        target = MakeTarget();
        camera->SetTargetTexture(target);
        GetCameraRegistry().SetCurrentCamera(camera);
        for (int i = 0; i < kFilterCount; ++i)
            filters.AddImageFilter(ImageFilter{Produce<Transform>(), &CopyFilter, false, false});
        first = MakeTarget();
        second = MakeTarget();
    }

    GfxDeviceGLES* device = nullptr;
    bool ready = false;
    ImageFilters filters;
    RenderTexture* target = nullptr;
    RenderTexture* first = nullptr;
    RenderTexture* second = nullptr;
};

FilterFixture& Fixture()
{
    static FilterFixture fixture;
    return fixture;
}

void BM_ImageFilterChainOfThreeCopies(benchmark::State& state)
{
    FilterFixture& fixture = Fixture();
    if (!fixture.ready)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    ShaderPassContext& context = GetGlobalShaderPassContext();
    for (auto _ : state)
    {
        fixture.filters.Prepare(false, false, 1);
        fixture.filters.Run(context, fixture.target, false, false, false, false);
        fixture.device->Finish();
    }
    state.SetItemsProcessed(state.iterations() * kFilterCount);
}
BENCHMARK(BM_ImageFilterChainOfThreeCopies)->Unit(benchmark::kMicrosecond);

void BM_ThreeDirectBlits(benchmark::State& state)
{
    FilterFixture& fixture = Fixture();
    if (!fixture.ready)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    ShaderPassContext& context = GetGlobalShaderPassContext();
    for (auto _ : state)
    {
        BlitCopy(context, fixture.first, fixture.second);
        BlitCopy(context, fixture.second, fixture.first);
        BlitCopy(context, fixture.first, fixture.target);
        fixture.device->Finish();
    }
    state.SetItemsProcessed(state.iterations() * kFilterCount);
}
BENCHMARK(BM_ThreeDirectBlits)->Unit(benchmark::kMicrosecond);
// A budget: the chain against the same three blits of the engine's copy made without the chain
// (the chain's first source is the camera's own temporary, which the direct blits do not read, so
// the two targets hold no result to compare).
QUORL_BUDGET_RATIO(BM_ImageFilterChainOfThreeCopies, BM_ThreeDirectBlits);
}
