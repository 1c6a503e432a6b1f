/*
 * Exercises the GI module from its setup and cleanup down to solving on worker threads. Threads
 * are counted by name through /proc, so these checks need Linux. The solving tests write a small
 * precomputed system to a folder, load it through a GIDataRepository and hand its data to systems
 * of the kit. WorkerThreadsSolveLikeTheSynchronousKit runs the same data through a fresh manager
 * for each thread group and compares the raw output bytes.
 */
#include "GIRuntimeTestSupport.h"

#include <dirent.h>
#include <chrono>
#include <fstream>
#include <thread>

#include "Runtime/GI/Enlighten/GIModule.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include "Runtime/GI/Enlighten/QuorlGPUTexture.h"
#include "Runtime/GI/Enlighten/QuorlGPUTextureUpdater.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

using namespace GIDataTest;

namespace
{
// Compares the comm entry of each task of this process with the name. Linux cuts thread names to
// 15 characters, so a longer name would never match; "EnlightenWorker" is exactly 15.
int CountThreadsNamed(const std::string& name)
{
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    // If the directory can't be opened the loop ends at once and the count is 0.
    while (dirent* entry = tasks != nullptr ? readdir(tasks) : nullptr)
    {
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string text;
        // A thread that ends between readdir and the open leaves no readable comm, so getline
        // fails and it is not counted.
        if (std::getline(comm, text) && text == name)
            ++count;
    }
    if (tasks != nullptr)
        closedir(tasks);
    return count;
}

// The threads of that name still listed once a deadline passes. A joined thread has ended for
// pthread_join before the kernel takes its entry out of /proc/self/task, and nothing signals that
// last step, so this looks again until the entries are gone.
int ThreadsNamedLeftAfterTheyEnd(const std::string& name)
{
    // The limit turns a thread that never ends into a failed expectation with its count, where an
    // unbounded loop would hang the test run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int count = CountThreadsNamed(name);
    while (count > 0 && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
        count = CountThreadsNamed(name);
    }
    return count;
}
}

TEST(GIModuleTest, GITexturesTakeTheirTypesSettingsAndStartBlack)
{
    struct Case
    {
        int32_t type;
        int32_t lightmapFormat;
        int32_t colorSpace;
    };
    // The two types differ in both settings: irradiance expects lightmap format 2 with colour
    // space 0, directionality format 0 with colour space 1. The remaining checks are the same for
    // both.
    for (const Case& c : { Case { kGITextureIrradiance, 2, 0 }, Case { kGITextureDirectionality, 0, 1 } })
    {
        Texture2D* texture = CreateGITexture(16, 8, c.type, "GI test");
        EXPECT_EQ(texture->GetLightmapFormat(), c.lightmapFormat);
        EXPECT_EQ(texture->GetColorSpace(), c.colorSpace);
        EXPECT_EQ(texture->GetHideFlags(), 61);
        EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGBA32);
        PixelImageView pixels;
        ASSERT_TRUE(texture->GetImageView(pixels, 0, 0));
        // A row is 16 texels of 4 bytes, so 64 bytes must be zero, alpha included.
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(std::count(pixels.Row(y), pixels.Row(y) + 64, 0), 64);
        Object::DestroyAndFree(texture);
    }
}

TEST(GIModuleTest, UpdatersAnswerOnlyTheirOwnTypeAndTexturesNeedOne)
{
    uint8_t pixels[16] = {};
    // Two texels of 4 bytes give the row size of 8, and two such rows fill the 16 bytes of the
    // buffer.
    QuorlGPUTextureUpdater* updater = CreateQuorlGPUTextureUpdater(3, 8, pixels, 2, 2, 1, 5, 0);
    EXPECT_TRUE(updater->IsType(3));
    EXPECT_FALSE(updater->IsType(4));
    EXPECT_EQ(updater->GetTexelPointer(), pixels);
    EXPECT_EQ(updater->GetRowBytes(), 8);
    EXPECT_EQ(CreateQuorlGPUTexture(nullptr), nullptr);
    QuorlGPUTexture* texture = CreateQuorlGPUTexture(updater);
    EXPECT_EQ(texture->GetUpdater(), updater);
    texture->Release();
}

TEST(GIModuleTest, CleanupLeavesNoManagerNoHookAndNoKitAllocator)
{
    InitializeGIModule(nullptr);
    EXPECT_TRUE(IsGIModuleLoaded());
    EXPECT_NE(GIKit::GetMemoryAllocator(), nullptr);
    // Both accessors must give the same manager while the module is loaded.
    EXPECT_EQ(GetEnlightenRuntimeManager(), GetGIRuntimeManager());
    EXPECT_NE(GetPlayerLoopCallbacks().GIUpdate, nullptr);
    // Each thing found present above is looked for again after cleanup: the loaded state, the
    // kit's allocator, the manager and the player loop hook.
    CleanupGIModule();
    EXPECT_FALSE(IsGIModuleLoaded());
    EXPECT_EQ(GIKit::GetMemoryAllocator(), nullptr);
    EXPECT_EQ(GetEnlightenRuntimeManager(), nullptr);
    EXPECT_EQ(GetPlayerLoopCallbacks().GIUpdate, nullptr);
}

TEST(HLRTThreadGroupTest, StopBeforeStartDoesNothingAndStartTwiceKeepsCountThreads)
{
    auto* group = QUORL_NEW(HLRTThreadGroup, kMemGI, 3);
    group->Stop();
    // This zero is the baseline that lets the count of 3 further down be put down to this group
    // alone.
    EXPECT_EQ(ThreadsNamedLeftAfterTheyEnd("EnlightenWorker"), 0); // none of an earlier test's either
    group->Start();
    // If a second Start made threads of its own, the count below would be 6 and not 3.
    group->Start();
    // A round trip: every worker has named itself once it signalled done.
    GIKit::TaskRecord tasks[3] = { { nullptr, nullptr, 0 }, { nullptr, nullptr, 1 }, { nullptr, nullptr, 2 } };
    group->Execute(tasks, "test");
    EXPECT_EQ(CountThreadsNamed("EnlightenWorker"), 3);
    EXPECT_EQ(group->GetNumThreads(), 3);
    // No Stop comes first: releasing a running group has to end its threads by itself.
    group->Release();
    EXPECT_EQ(ThreadsNamedLeftAfterTheyEnd("EnlightenWorker"), 0);
}

// Solving on one worker thread and on three gives the bytes a synchronous solve gives.
TEST(HLRTThreadGroupTest, WorkerThreadsSolveLikeTheSynchronousKit)
{
    GIPrecompute::Description description;
    description.formFactorSamples = 2;
    description.skyRays = 16;
    GIPrecompute::System system = OneQuadSystem(0x50, 1, 16, 16);
    system.quads[0].clustersU = 4;
    system.quads[0].clustersV = 4;
    // No light or environment is sent to the kit in this test, so this emission is the source of
    // the light that ends up in the output.
    system.quads[0].emission = { 0.5f, 0.2f, 0.1f };
    GIPrecompute::Quad facing;
    facing.origin = { 0, 1, 0 };
    facing.edgeU = { 1, 0, 0 };
    facing.edgeV = { 0, 0, 1 };
    facing.clustersU = 2;
    facing.clustersV = 2;
    // The rectangles hold minimum and maximum corners: this quad takes texels 8 to 15 both ways,
    // the emitting one 0 to 7, so they don't overlap in the 16 x 16 output.
    facing.outputRect = { 8, 8, 16, 16 };
    system.quads[0].outputRect = { 0, 0, 8, 8 };
    system.quads.push_back(facing);
    description.systems.push_back(system);
    const std::string folder = WriteFolder(description, "thread_group");
    GIDataRepository repository;
    const Hash128 key = HashOf(system.radiositySystemHash);
    repository.LoadSystemInputWorkspace(folder, key);
    repository.LoadSystemVisibility(folder, key);
    ASSERT_TRUE(repository.LoadSystemCoreData(folder, key));
    RadiosityData* data = repository.FindSystemData(key);

    // Each call builds its own manager and output buffers but shares the loaded system data, so
    // only the thread group and the synchronous flag differ between runs. The irradiance bytes are
    // returned; the direction buffer is needed for the solution space but not compared.
    auto solve = [&](GIKit::IThreadGroup* group, bool synchronous) {
        GIKit::UpdateManagerProperties properties;
        properties.m_ThreadGroup = group;
        properties.m_RunSynchronously = synchronous ? 1 : 0;
        auto* manager = GIKit::KitNew<HLRTManager>("test", properties);
        GIKit::CpuSystem* cpuSystem = manager->AllocateSystem(data->inputWorkspace, data->visibilityData, 1);
        EXPECT_EQ(dynamic_cast<AtlasedSystem*>(cpuSystem) != nullptr, true);
        std::vector<uint8_t> output(16 * 16 * 4, 0), direction(16 * 16 * 4, 0);
        // Both updaters point straight into the local vectors, with rows of 16 x 4 = 64 bytes. The
        // vectors must therefore stay alive and keep their size until the manager is released.
        auto* space = manager->AllocateSystemSolutionSpace(
            data->systemCore, CreateQuorlGPUTexture(CreateQuorlGPUTextureUpdater(3, 64, output.data(), 16, 16, 1, 5, 0)),
            CreateQuorlGPUTexture(CreateQuorlGPUTextureUpdater(3, 64, direction.data(), 16, 16, 1, 5, 1)), 6);
        cpuSystem->SetSolutionSpace(space);
        manager->EnqueueAddSystem(cpuSystem);
        GIKit::UpdateManagerWorkerProperties scales;
        scales.m_BounceScale = 1.0f;
        manager->EnqueueWorkerProperties(scales);
        manager->Update();
        manager->FlushCommands();
        // The output is read only after a flush and one more Update, so that the work queued by
        // the first Update has been executed.
        manager->Update();
        manager->Release();
        return output;
    };
    const std::vector<uint8_t> synchronous = solve(nullptr, true);
    // Without this check, runs that all left the buffer at zero would still compare equal.
    EXPECT_GT(std::count_if(synchronous.begin(), synchronous.end(), [](uint8_t b) { return b != 0; }), 0);
    EXPECT_EQ(solve(QUORL_NEW(HLRTThreadGroup, kMemGI, 1), false), synchronous);
    EXPECT_EQ(solve(QUORL_NEW(HLRTThreadGroup, kMemGI, 3), false), synchronous);
    repository.UnloadSystem(key);
}

TEST(HLRTThreadGroupTest, AnAtlasedSystemWithoutAnAtlasChangesNoCount)
{
    GIPrecompute::Description description;
    description.systems.push_back(OneQuadSystem(0x60, 1));
    const std::string folder = WriteFolder(description, "no_atlas");
    GIDataRepository repository;
    const Hash128 key = HashOf(description.systems[0].radiositySystemHash);
    ASSERT_TRUE(repository.LoadSystemInputWorkspace(folder, key));
    // The count starts at 1, and a system that was never given an atlas must leave it there when
    // released.
    AtlasTextures atlas;
    auto* system = GIKit::KitNew<AtlasedSystem>("test", repository.FindSystemData(key)->inputWorkspace, nullptr);
    system->Release();
    EXPECT_EQ(atlas.useCount.load(), 1);
    system = GIKit::KitNew<AtlasedSystem>("test", repository.FindSystemData(key)->inputWorkspace, nullptr);
    // With an atlas set, the one system takes the count from 2 to 0 between SetAtlas and the end
    // of Release. The atlas is on the stack and is read again afterwards, so reaching zero must
    // not delete it.
    atlas.useCount.store(2);
    system->SetAtlas(&atlas);
    system->Release();
    EXPECT_EQ(atlas.useCount.load(), 0);
    repository.UnloadSystem(key);
}
