/*
 * Loads precomputed lighting systems from disk and solves them into plain memory, so that tests
 * can read the resulting texels. LoadSystem finds a system's files by its hash and reads them into
 * a LoadedSystem. SolveHarness hands that to an update manager together with textures backed by
 * byte vectors, and DecodedChannel reads a color value out of them. The order is to load, Add,
 * optionally SetScales, Solve, and then read the updaters while the harness is alive.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GIKit/GIKit.h"
#include "Tools/GIPrecompute/GIPrecompute.h"

namespace GIKitTest
{
// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline std::string HashHex(const GIPrecompute::Hash& hash)
{
    char hex[33];
    // Each call writes two digits and a terminator, and the next call overwrites that terminator.
    // The last one lands at index 32, hence 33 characters.
    for (int i = 0; i < 16; ++i)
        std::snprintf(hex + i * 2, 3, "%02x", hash[static_cast<size_t>(i)]);
    return hex;
}

// The bytes between the first and the last are zero.
inline GIPrecompute::Hash MakeHash(uint8_t first, uint8_t last)
{
    GIPrecompute::Hash hash {};
    hash[0] = first;
    hash[15] = last;
    return hash;
}

// A fresh folder under the test temp folder.
inline std::string MakeTempFolder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / ("gikit_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// A system's data read back from a precomputed folder with the kit's readers.
struct LoadedSystem
{
    GIKit::InputWorkspace* workspace = nullptr;
    std::vector<uint8_t> visibility;
    GIKit::RadSystemCore* core = nullptr;

    LoadedSystem() = default;
    // A copy would release the same two objects a second time, so LoadSystem passes the struct
    // around by unique_ptr.
    LoadedSystem(const LoadedSystem&) = delete;
    ~LoadedSystem()
    {
        GIKit::ReleaseDataObject(workspace);
        GIKit::ReleaseDataObject(core);
    }
};

inline std::unique_ptr<LoadedSystem> LoadSystem(const std::string& folder, const GIPrecompute::Hash& radiosityHash)
{
    const std::string hex = HashHex(radiosityHash);
    // Files sit in a subfolder named after the first two hex digits: a hash starting with byte ab
    // is found under ab/ab and the remaining digits.
    const std::string base = folder + "/" + hex.substr(0, 2) + "/" + hex;
    auto loaded = std::make_unique<LoadedSystem>();
    GIKit::GeoMemoryStream workspaceStream(ReadBytes(base + ".iws.neo"));
    loaded->workspace = GIKit::ReadInputWorkspace(workspaceStream, GIKit::kSelectAll);
    GIKit::GeoMemoryStream coreStream(ReadBytes(base + ".rsc.neo"));
    loaded->core = GIKit::ReadRadSystemCore(coreStream, GIKit::kSelectBit2);
    const std::vector<uint8_t> visibility = ReadBytes(base + ".vis");
    // The first four bytes of the file are not passed on. A missing file, or one of four bytes or
    // fewer, leaves the visibility empty, which Add turns into a null pointer.
    if (visibility.size() > 4)
        loaded->visibility.assign(visibility.begin() + 4, visibility.end());
    return loaded;
}

// Texture memory the kit writes into, as the host's would be.
class MemoryTextureUpdater : public GIKit::IGpuTextureUpdater
{
public:
    // Four bytes per texel, without padding between rows, all zero at the start.
    MemoryTextureUpdater(int32_t width, int32_t height, int32_t type) : m_RowBytes(width * 4), m_Type(type), m_Pixels(static_cast<size_t>(width) * height * 4, 0) {}
    // The object deletes itself, so it must come from new, and pointers to it are dead after this
    // call.
    void Release() override { delete this; }
    void* GetTexelPointer() override { return m_Pixels.data(); }
    int32_t GetRowBytes() override { return m_RowBytes; }
    int32_t GetPendingUploadCount() override { return 0; }
    bool IsReady() override { return true; }
    void OnBeginUpdate() override {}
    void OnRowsUpdated() override {}
    // Counts finished updates, so a test can tell whether its texture was written at all.
    void OnEndUpdate() override { ++m_Updates; }
    void OnUpdateDropped() override {}
    bool IsType(int32_t type) override { return type == m_Type; }

    int32_t m_RowBytes;
    int32_t m_Type;
    int m_Updates = 0;
    std::vector<uint8_t> m_Pixels;
};

// Owns its updater and releases it along with itself, so the pair goes away in one Release call.
class MemoryTexture : public GIKit::IGpuTexture
{
public:
    explicit MemoryTexture(MemoryTextureUpdater* updater) : m_Updater(updater) {}
    void Release() override
    {
        m_Updater->Release();
        delete this;
    }
    GIKit::IGpuTextureUpdater* GetUpdater() override { return m_Updater; }

    MemoryTextureUpdater* m_Updater;
};

// One update manager solving precomputed systems into memory textures.
class SolveHarness
{
public:
    // Without threading the manager is told to run synchronously. The thread group may be null and
    // stays the caller's to manage.
    explicit SolveHarness(bool threaded, GIKit::IThreadGroup* group = nullptr)
    {
        GIKit::UpdateManagerProperties properties;
        properties.m_RunSynchronously = threaded ? 0 : 1;
        properties.m_ThreadGroup = group;
        manager = GIKit::KitNew<GIKit::MultithreadCpuUpdateManager>("test", properties);
    }
    ~SolveHarness() { manager->Release(); }

    // Adds the system; its two outputs land in the returned updaters.
    std::pair<MemoryTextureUpdater*, MemoryTextureUpdater*> Add(const LoadedSystem& system)
    {
        GIKit::CpuSystem* cpuSystem = manager->AllocateSystem(system.workspace, system.visibility.empty() ? nullptr : system.visibility.data(), 1);
        const int32_t width = static_cast<int32_t>(system.core->GetOutputWidth());
        const int32_t height = static_cast<int32_t>(system.core->GetOutputHeight());
        // Both outputs take the size given by the core. The raw pointers are kept only for
        // reading; the textures made below own the updaters, so the caller must not delete them.
        auto* irradiance = new MemoryTextureUpdater(width, height, 3);
        auto* direction = new MemoryTextureUpdater(width, height, 3);
        GIKit::CpuSystemSolutionSpace* space =
            manager->AllocateSystemSolutionSpace(system.core, new MemoryTexture(irradiance), new MemoryTexture(direction), 6);
        cpuSystem->SetSolutionSpace(space);
        // This only queues the system; the texels are to be read after Solve.
        manager->EnqueueAddSystem(cpuSystem);
        return { irradiance, direction };
    }

    // Queues new worker settings built from defaults, so a later call replaces both scales:
    // leaving out outputScale sets it back to 1.
    void SetScales(float bounceScale, float outputScale = 1.0f)
    {
        GIKit::UpdateManagerWorkerProperties properties;
        properties.m_BounceScale = bounceScale;
        properties.m_IndirectOutputScale = outputScale;
        manager->EnqueueWorkerProperties(properties);
    }

    // Runs a solved frame and publishes it.
    void Solve()
    {
        manager->Update();
        manager->FlushCommands();
        manager->Update();
        manager->FlushCommands();
    }

    GIKit::MultithreadCpuUpdateManager* manager;
};

// Channel runs from 0 to 2. The row size is turned back into texels: with a width of 8, rows have
// 32 bytes, so x 3 and y 2 give 2 * 32 / 4 + 3 = 19 and byte offset 76.
inline float DecodedChannel(const MemoryTextureUpdater& output, int x, int y, int channel)
{
    float rgb[3];
    GIKit::DecodeRGBM(&output.m_Pixels[(static_cast<size_t>(y) * output.m_RowBytes / 4 + x) * 4], rgb);
    return rgb[channel];
}
}
