/*
 * Times filling a 10,000-vertex mesh and reading it back, once through the managed property pair
 * and once through the native calls underneath. Each benchmark first calls StartScripting, so
 * either can run alone or first, then builds its mesh and source vertices before the timed loop.
 * After the loop each reads the mesh once more and hands a digest of those vertices to the result
 * check. The last line pairs the two, managed side first.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BaselineRatio.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// A script rebuilding a mesh's vertices every frame, as the sprite and text layers do: writing
// and reading 10,000 vertices through the managed Mesh (arrays, the readable checks, the
// internal calls) against the same native mesh calls made directly. Both must read back the same
// vertices.
namespace
{
constexpr int32_t kVertexCount = 10000;

void StartScripting()
{
    // The initializer of a function static runs once per process, so the first benchmark to get
    // here does the startup, outside its timed loop, and later calls return at once.
    static const bool started = [] {
        CurrentThread::InitMainThreadID();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
        // The engine assembly opened, so the bindings find the vector classes.
        auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, kInstanceIDNone, kMemManager, kCreateObjectDefault));
        manager->SetAssemblyNames({ "QuorlEngine.dll" });
        manager->OnPostLoad(0);
        return true;
    }();
    (void)started;
}
}

static void BM_ManagedMeshVerticesWriteRead(benchmark::State& state)
{
    StartScripting();
    QuorlEngine::Mesh* mesh = QuorlEngine::Mesh::New();
    VArrayOf<QuorlEngine::Vector3>* vertices = Vaxo::NewArrayOf<QuorlEngine::Vector3>(kVertexCount);
    // Vertex i is (i, 1, 2), so vertex 3 is (3, 1, 2). Each x differs, so a lost or reordered
    // vertex changes the bytes that are digested. The native benchmark must fill in the same
    // values.
    for (int32_t i = 0; i < kVertexCount; ++i)
        Vaxo::ArrayAt<QuorlEngine::Vector3>(vertices, i) = QuorlEngine::Vector3 { float(i), 1.0f, 2.0f };
    for (auto _ : state)
    {
        mesh->set_vertices(vertices);
        VArrayOf<QuorlEngine::Vector3>* read = mesh->get_vertices();
        benchmark::DoNotOptimize(read);
    }
    VArrayOf<QuorlEngine::Vector3>* read = mesh->get_vertices();
    // The digest covers raw bytes, so it can equal the native one only while both vector types
    // have the same size and field layout.
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(VArrayElements<QuorlEngine::Vector3>(read), size_t(read->length) * sizeof(QuorlEngine::Vector3)));
}
BENCHMARK(BM_ManagedMeshVerticesWriteRead)->Iterations(2000);

static void BM_NativeMeshVerticesWriteRead(benchmark::State& state)
{
    StartScripting();
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    mesh->OnPostLoad(4);
    std::vector<Vector3f> vertices(kVertexCount);
    for (int32_t i = 0; i < kVertexCount; ++i)
        vertices[size_t(i)] = Vector3f(float(i), 1.0f, 2.0f);
    for (auto _ : state)
    {
        mesh->AssignPositions(vertices.data(), kVertexCount);
        // Made inside the loop, so its allocation counts in the native time. It must be sized from
        // the mesh before CopyChannel, which gets only a bare pointer to write through.
        std::vector<Vector3f> read(mesh->GetVertexCount());
        mesh->CopyChannel(kVertexChannelPosition, ChannelFormat { kChannelFormatFloat, 3 }, read.data());
        benchmark::DoNotOptimize(read.data());
    }
    std::vector<Vector3f> read(mesh->GetVertexCount());
    mesh->CopyChannel(kVertexChannelPosition, ChannelFormat { kChannelFormatFloat, 3 }, read.data());
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(read.data(), read.size() * sizeof(Vector3f)));
}
BENCHMARK(BM_NativeMeshVerticesWriteRead)->Iterations(2000);

QUORL_BASELINE_RATIO(BM_ManagedMeshVerticesWriteRead, BM_NativeMeshVerticesWriteRead);
