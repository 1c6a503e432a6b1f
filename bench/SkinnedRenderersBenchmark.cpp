// The frame's skinning pass over 64 visible skinned renderers of 2048 vertices (4 bones per vertex,
// positions and normals), against the core's kernel called directly over the same vertices into
// one buffer per renderer, a renderer a task on as many plain threads. Argument: worker threads (0:
// the main thread runs the jobs when it waits, and the baseline's renderers run on the calling
// thread alone, the one-thread ratio). Both sides check they wrote the same skinned vertices.
#include <cstring>
#include <random>
#include <vector>

#include "BaselineRatio.h"
#include "BenchCameraScene.h"
#include "PlainRangeLoop.h"
#include "Runtime/Core/Math/SkinningKernels.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Meshes/SharedGfxBuffer.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "TestSupport/RecordingTestDevice.h"

namespace
{
constexpr int kRendererCount = 64;
constexpr uint32_t kVertexCount = 2048;
constexpr int kBoneCount = 32;

// Built once and shared by both benchmarks, which only read the mesh and matrices. Nothing here
// frees the objects behind the raw pointers.
struct SkinnedScene
{
    Mesh* mesh = nullptr;
    std::vector<GameObject*> bones;
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<Matrix4x4f> skinMatrices;
};

// The generator's seed is fixed, so every run skins the same positions and bone choices.
Mesh* MakeSkinnedMesh()
{
    Mesh* mesh = MakeBenchObject<Mesh>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    SharedMeshData& data = mesh->GetWritableSharedData();
    data.skin.resize_uninitialized(kVertexCount);
    for (BoneInfluence& influence : data.skin)
        for (int k = 0; k < 4; ++k)
        {
            // Four weights of 0.25 sum to 1. Bones are drawn independently, so one vertex may name
            // the same bone more than once.
            influence.weight[k] = 0.25f;
            influence.boneIndex[k] = int32_t(random() % kBoneCount);
        }
    // With identity bind poses, a bone's skin matrix comes from its placement alone.
    data.bindPoses.resize_initialized(kBoneCount, Matrix4x4f::Identity());
    mesh->ResizeVertices(kVertexCount, ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelNormal));
    std::vector<Vector3f> positions(kVertexCount), normals(kVertexCount, Vector3f(0, 0, 1));
    for (Vector3f& position : positions)
        position = Vector3f(unit(random), unit(random), unit(random));
    mesh->AssignPositions(positions.data(), kVertexCount);
    mesh->AssignNormals(normals.data(), kVertexCount);
    // The count is rounded down to whole triangles: 2048 % 3 is 2, which leaves 2046 indices, or
    // 682 triangles. The last two vertices belong to no triangle but are skinned like the others.
    std::vector<uint32_t> triangles(kVertexCount - kVertexCount % 3);
    for (uint32_t i = 0; i < triangles.size(); ++i)
        triangles[i] = i;
    mesh->AssignSubMeshIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles, 0);
    // Skin and bind poses were written straight into the shared data above, so what is derived
    // from them is reset before the upload.
    mesh->ResetDerivedSkinData();
    mesh->UploadToDevice();
    return mesh;
}

SkinnedScene& Scene()
{
    // The lambda runs on the first call only, so whichever benchmark comes first pays for the
    // setup, before its timed loop. The scene is held by pointer and never deleted, so no
    // destructor runs for it at exit.
    static SkinnedScene* scene = [] {
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        BuildMessageDispatchTable();
        // The device is in place before MakeSkinnedMesh uploads to it. Its type matters later too:
        // reading the results back casts the buffers to RecordingTestDevice::TestBuffer.
        SetMainGfxDevice(QUORL_NEW(RecordingTestDevice, kMemGfxDevice));
        MeshVertexFormatManager::Create();
        auto* made = new SkinnedScene;
        made->mesh = MakeSkinnedMesh();
        dynamic_array<PPtr<Transform>> boneReferences(kMemTempAlloc);
        for (int b = 0; b < kBoneCount; ++b)
        {
            GameObject* bone = MakeBenchObject<GameObject>();
            auto* transform = MakeBenchObject<Transform>();
            bone->AddComponentInternal(transform);
            // Bone b sits 0.01 * b along x, so the blend gives a visible offset: a vertex on bones
            // 0, 10, 20 and 30 moves by (0 + 0.1 + 0.2 + 0.3) / 4 = 0.15.
            transform->SetLocalPosition(Vector3f(0.01f * float(b), 0, 0));
            bone->Activate();
            made->bones.push_back(bone);
            boneReferences.push_back(PPtr<Transform>(transform->GetInstanceID()));
        }
        for (int r = 0; r < kRendererCount; ++r)
        {
            GameObject* owner = MakeBenchObject<GameObject>();
            owner->AddComponentInternal(MakeBenchObject<Transform>());
            auto* renderer = MakeBenchObject<SkinnedMeshRenderer>();
            owner->AddComponentInternal(renderer);
            renderer->SetMesh(made->mesh->GetInstanceID());
            renderer->SetBones(boneReferences);
            // Must agree with the 4 influences the direct kernel run asks for, or the two sides
            // would do different work.
            renderer->SetQuality(4);
            owner->Activate();
            // No camera culls this scene, so each renderer is told by hand that it is visible.
            renderer->BecameVisible();
            made->renderers.push_back(renderer);
        }
        made->skinMatrices.resize(kBoneCount);
        // One set of matrices serves all 64 renderers in the direct run, since they share the same
        // bones and no owner is moved.
        made->renderers[0]->CalculateSkinMatrices(Matrix4x4f::Identity(), made->skinMatrices.data(), kBoneCount);
        return made;
    }();
    return *scene;
}

// Every renderer's skinned vertices, one renderer after the other, as floats.
std::vector<float> SkinnedFloats(const std::vector<const uint8_t*>& outputs, size_t bytesEach)
{
    // Each output must hold at least bytesEach bytes. With a stride of 24, for example, a renderer
    // gives 2048 * 24 / 4 = 12288 floats.
    std::vector<float> floats(outputs.size() * bytesEach / sizeof(float));
    for (size_t r = 0; r < outputs.size(); ++r)
        std::memcpy(floats.data() + r * bytesEach / sizeof(float), outputs[r], bytesEach);
    return floats;
}

size_t SkinnedBytes(const SkinnedScene& scene)
{
    return size_t(kVertexCount) * scene.mesh->GetVertexData().GetStream(0).stride;
}

void BM_SkinVisibleRenderers(benchmark::State& state)
{
    SkinnedScene& scene = Scene();
    WorkerScope workers(int(state.range(0)));
    // Paired with the destroy after the loop under the same condition; change both together.
    if (state.range(0) == 0)
        CreateWorkerJobQueue(0);
    for (auto _ : state)
    {
        SkinVisibleRenderers(true);
        // The waits are timed, so an iteration covers finished vertices and not just the issuing
        // of the work. They also leave the buffers complete for the check below.
        for (SkinnedMeshRenderer* renderer : scene.renderers)
            renderer->WaitForPendingSkinCommand();
    }
    if (state.range(0) == 0)
        DestroyWorkerJobQueue();
    state.SetItemsProcessed(int64_t(state.iterations()) * kRendererCount * kVertexCount);
    std::vector<const uint8_t*> outputs;
    for (SkinnedMeshRenderer* renderer : scene.renderers)
        outputs.push_back(static_cast<RecordingTestDevice::TestBuffer*>(renderer->GetSkinnedVertexBuffer()->GetBuffer())->bytes.data());
    QUORL_CHECK_CLOSE_RESULT(state, SkinnedFloats(outputs, SkinnedBytes(scene)), 1e-5f);
}

void BM_SkinKernelDirectly(benchmark::State& state)
{
    SkinnedScene& scene = Scene();
    const VertexData& vertices = scene.mesh->GetVertexData();
    const uint8_t* source = vertices.GetData() + vertices.GetStream(0).offset;
    const uint32_t stride = vertices.GetStream(0).stride;
    // Allocated before timing starts. Each renderer has its own buffer, so tasks on different
    // threads never write to the same one.
    std::vector<std::vector<uint8_t>> outputs(kRendererCount, std::vector<uint8_t>(size_t(kVertexCount) * stride));
    const SkinVerticesKernel kernel = SelectSkinVerticesKernel(4, true, false);
    // Passed on as an untyped pointer, so the influence count here has to match the one the kernel
    // was selected with.
    const void* influences = scene.mesh->GetBoneInfluences(4);
    PlainRangeLoop loop(static_cast<unsigned>(state.range(0)));
    for (auto _ : state)
    {
        loop.RunEach(kRendererCount, [&](unsigned r) {
            // The third argument is the end of the source vertices, one past the last. Matrices,
            // source and influences are shared by the tasks and only read.
            kernel(scene.skinMatrices.data(), source, source + size_t(kVertexCount) * stride, influences, outputs[r].data());
        });
        // Makes the compiler treat the written vertices as observed, so the stores are not
        // dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRendererCount * kVertexCount);
    std::vector<const uint8_t*> written;
    for (const std::vector<uint8_t>& output : outputs)
        written.push_back(output.data());
    // Compared within a tolerance, since the two paths need not round alike.
    QUORL_CHECK_CLOSE_RESULT(state, SkinnedFloats(written, SkinnedBytes(scene)), 1e-5f);
}
}

// Wall time is measured because the main thread's CPU time would leave out work done on other
// threads. Both benchmarks take the same arguments, so each ratio compares equal thread settings.
BENCHMARK(BM_SkinVisibleRenderers)->Arg(0)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinKernelDirectly)->Arg(0)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);
QUORL_BASELINE_RATIO(BM_SkinVisibleRenderers, BM_SkinKernelDirectly);
