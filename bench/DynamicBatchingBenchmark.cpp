// 1000 small mesh nodes (4 vertices each, one vertex layout) drawn on the OpenGL ES device on Mesa
// through BatchRenderer, whose batch callback (DrawMeshNodesBatched) merges them into world-space
// chunks, against the same nodes drawn one by one through DrawMeshNode with the same applied pass;
// batching should reach at least twice the nodes per second. Frames are timed by the wall clock
// until Mesa finished them, so the rasteriser's threads count.
#include <benchmark/benchmark.h>

#include <new>

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/MeshRenderNodeDraw.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "bench/BaselineRatio.h"

namespace
{
constexpr int kNodes = 1000;

constexpr const char* kProgram = "\"#version 300 es\n"
                                 "#ifdef VERTEX\n"
                                 "uniform highp mat4 glstate_matrix_mvp;\n"
                                 "in highp vec4 _glesVertex;\n"
                                 "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                 "#endif\n"
                                 "#ifdef FRAGMENT\n"
                                 "out lowp vec4 fragColor;\n"
                                 "void main() { fragColor = vec4(0.0, 0.6, 0.6, 1.0); }\n"
                                 "#endif\n\"";

std::string SolidShaderText()
{
    const std::string program = std::string("SubProgram \"gles3 \" { Bind \"vertex\" Vertex ") + kProgram + " }";
    return "Shader \"Bench/Solid\" { SubShader { Pass { Cull Off\n Program \"vp\" { " + program + " }\n Program \"fp\" { " + program +
           " } } } }";
}

// The engine's classes, a Mesa device, a solid-colour shader and material and a 4-vertex quad.
struct BatchingEnvironment
{
    BatchingEnvironment()
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
        CreateBuiltinShaderParamNames();
        MeshVertexFormatManager::Create();
        SetConsolePrintHook([](int, const char*, va_list) { return 0; });
        auto* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        ready = device->Init(kGlContextLevelES30);
        SetConsolePrintHook(nullptr);
        SetMainGfxDevice(device);
        if (!ready)
            return;
        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        ready = shader->SetScriptAndParse(EngineString(SolidShaderText().c_str()));
        material = Material::CreateForShader(shader, 0);
        materialData = material->AcquireSharedData();
        mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        const Vector3f corners[4] = {Vector3f(-1, 1, 0), Vector3f(-1, -1, 0), Vector3f(1, 1, 0), Vector3f(1, -1, 0)};
        mesh->AssignPositions(corners, 4);
        const uint32_t triangles[6] = {0, 2, 1, 2, 3, 1};
        mesh->AssignSubMeshIndices(triangles, 6, 0, kPrimitiveTriangles, 0);
        mesh->UploadToDevice();
        GfxDevice& gfx = GetMainGfxDevice();
        Matrix4x4f projection;
        projection.SetOrtho(-40.0f, 40.0f, -40.0f, 40.0f, -1.0f, 1.0f);
        gfx.SetProjectionMatrix(projection);
        gfx.SetViewMatrix(Matrix4x4f::Identity());
    }

    bool ready = false;
    Shader* shader = nullptr;
    Material* material = nullptr;
    SharedMaterialData* materialData = nullptr;
    Mesh* mesh = nullptr;
    ShaderPassContext context;
};

BatchingEnvironment& Environment()
{
    static BatchingEnvironment s_Environment;
    return s_Environment;
}

// kNodes batchable mesh nodes of the quad on a 40 x 25 grid, as a frame's render queue holds them.
struct QuadNodes
{
    QuadNodes()
    {
        queue.SetCounts(kNodes, 0);
        PageCursor cursor(queue.GetPageAllocator());
        for (int i = 0; i < kNodes; ++i)
        {
            RenderNode& node = *new (&queue.GetNode(i)) RenderNode();
            // Quads of a tenth of a unit: the rasteriser's share stays small beside the draw calls'.
            Matrix4x4f& world = node.rendererData.worldMatrix;
            world.SetScale(Vector3f(0.1f, 0.1f, 0.1f));
            world.Get(0, 3) = float(i % 40) * 2.0f - 39.0f;
            world.Get(1, 3) = float(i / 40) * 2.0f - 24.0f;
            auto* data = static_cast<MeshRenderNodeData*>(AllocateNodeData(cursor, sizeof(MeshRenderNodeData)));
            data->Init(*Environment().mesh, nullptr, kInstanceIDNone, nullptr, nullptr);
            node.customData = data;
            node.draw = &DrawMeshNode;
            node.batchDraw = &DrawMeshNodesBatched;
            node.cleanup = &CleanupMeshNode;
            node.nodeFlags = RenderNode::kNodeFlagBatchable;
        }
    }

    RenderNodeQueue queue{kMemTempAlloc};
};
}

static void BM_BatchRendererDrawsMeshNodes(benchmark::State& state)
{
    BatchingEnvironment& environment = Environment();
    if (!environment.ready)
        return state.SkipWithError("no Mesa context or shader");
    QuadNodes nodes;
    GfxDevice& device = GetMainGfxDevice();
    for (auto _ : state)
    {
        device.BeginFrame();
        BatchRenderer batcher(environment.context, nodes.queue, true);
        batcher.ApplyShaderPass(environment.context, *environment.materialData, *environment.shader, 0, 0, false);
        for (int i = 0; i < kNodes; ++i)
            batcher.Add(RenderNodeSubset{i, 0});
        batcher.Flush();
        state.counters["draw calls"] = device.GetFrameStats().drawCalls;
        device.ResetFrameStats();
        device.EndFrame();
        device.Finish();
        device.NextFrameDynamicVBO(DynamicVBO::AdvanceFrame());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_BatchRendererDrawsMeshNodes)->UseRealTime();

static void BM_DrawMeshNodeOneByOne(benchmark::State& state)
{
    BatchingEnvironment& environment = Environment();
    if (!environment.ready)
        return state.SkipWithError("no Mesa context or shader");
    QuadNodes nodes;
    GfxDevice& device = GetMainGfxDevice();
    Glazework::Pass& pass = *environment.shader->GetParsedForm()->subShaders[0]->passes[0];
    for (auto _ : state)
    {
        device.BeginFrame();
        const VertexChannelBinding* binding = environment.materialData->ApplyPass(environment.context, environment.shader, pass, 0);
        for (int i = 0; binding != nullptr && i < kNodes; ++i)
        {
            SetDeviceWorldMatrixAndType(nodes.queue.GetNode(i));
            DrawMeshNode(nodes.queue, i, *binding, 0);
        }
        state.counters["draw calls"] = device.GetFrameStats().drawCalls;
        device.ResetFrameStats();
        device.EndFrame();
        device.Finish();
        device.NextFrameDynamicVBO(DynamicVBO::AdvanceFrame());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_DrawMeshNodeOneByOne)->UseRealTime();
// A variant: the engine's batched draws against its own one-by-one draws of the same nodes (the
// batch's world-space vertices and the nodes' matrices round apart, so their pixels need not match
// bit for bit).
QUORL_VARIANT_RATIO(BM_BatchRendererDrawsMeshNodes, BM_DrawMeshNodeOneByOne);
