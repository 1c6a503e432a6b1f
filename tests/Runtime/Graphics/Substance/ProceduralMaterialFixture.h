/*
 * Builds a small world for each test: a device, a private cache folder, the substance system and
 * objects made in memory instead of loaded from disk. A test makes an archive, then a material on
 * it, and calls OnPostLoad to start the material's load step. RunFrame or the system's own wait
 * then lets the worker produce the pixels, which LastUpload finds among the device's recorded
 * uploads. TearDown stops the system before the objects and the device it works with disappear.
 */
#pragma once
// Procedural materials as data makes them: a package asset of checker graphs, output textures and
// materials on it, loaded with a recording device as the main device and, unless a test says
// otherwise, the substance system running.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/RegisterGraphicsClasses.h"
#include "Runtime/Graphics/Substance/ProceduralMaterial.h"
#include "Runtime/Graphics/Substance/SubstanceArchive.h"
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"
#include "Runtime/Graphics/Substance/SubstanceSystem.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "SubstanceTestSupport.h"
#include "TestSupport/RecordingTestDevice.h"

namespace SubstanceTest
{
inline void RegisterProceduralClasses()
{
    // Suites in one program share the class registry, so registration runs once per process and
    // later calls return at once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The modules' start-up tables (the built-in resources a material without a shader asks for).
    RunInitCallbacks();
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterGraphicsClasses();
    ClassRegistry::InitializeAllClasses();
    ClassRegistry::CallStaticInitializers();
}

class ProceduralMaterialFixture : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterProceduralClasses(); }

    void SetUp() override
    {
        device = QUORL_NEW(RecordingTestDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
        // Process id and test name together keep tests running in parallel apart. A folder left by
        // an earlier run under the same id is removed, so no old cache file is picked up.
        m_CacheRoot = std::filesystem::temp_directory_path() /
                      ("quorl-procedural-" + std::to_string(::getpid()) + "-" +
                       testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_CacheRoot);
        SetSubstanceCacheRoot(m_CacheRoot.string());
        // A derived fixture can return false from StartsSystem and create the system itself. The
        // cache root is already set by then.
        if (StartsSystem())
            SubstanceSystem::Create();
    }

    void TearDown() override
    {
        // The system goes first, so that no work is running on the objects destroyed next. They go
        // in reverse order of making: a material's textures, then the material, then the archive
        // made before it.
        SubstanceSystem::Destroy();
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroyObjectByInstanceID(*it);
        DestroyMainGfxDevice();
        SetSubstanceCacheRoot("");
        std::filesystem::remove_all(m_CacheRoot);
    }

    virtual bool StartsSystem() const { return true; }

    template<class T>
    T& Make(const char* name)
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        object->SetName(name);
        m_Made.push_back(object->GetInstanceID());
        return *object;
    }

    SubstanceArchive& MakeArchive(const std::vector<const char*>& prototypeNames)
    {
        ProceduralKit::Package package;
        // The offset is computed before the graph is added, so the first graph gets 0, the second
        // kGraphUidStep and so on, which keeps their uids apart.
        for (const char* name : prototypeNames)
            package.graphs.push_back(ProceduralKitTest::MakeCheckerGraph(name, uint32_t(package.graphs.size()) * kGraphUidStep));
        SubstanceArchive& archive = Make<SubstanceArchive>("Package");
        archive.SetPackageBytes(ProceduralKit::WritePackage(package));
        return archive;
    }

    // An unloaded material of the checker graph: "$outputsize" 6,6 and "$randomseed" inputs, one
    // texture per output (checker, then noise). Load() runs its after-load step.
    ProceduralMaterial& MakeMaterial(SubstanceArchive* archive, const char* name, int32_t loadingBehavior,
                                     int outputCount = 1)
    {
        using namespace ProceduralKitTest;
        ProceduralMaterial& material = Make<ProceduralMaterial>(name);
        // Id 0 stands for a material without a package.
        material.SetSubstancePackage(PPtr<SubstanceArchive>(archive != nullptr ? archive->GetInstanceID() : 0));
        ProceduralMaterialData& data = material.GetData();
        data.m_PrototypeName = "checker";
        data.m_LoadingBehavior = loadingBehavior;
        data.m_Inputs.push_back(MakeSubstanceInput("$outputsize", kOutputSizeUid, 8, 0, 6));
        data.m_Inputs.push_back(MakeSubstanceInput("$randomseed", kSeedUid, 4, 1, 0));
        // A size change affects both outputs and a seed change only the noise. The noise uid is
        // listed even when outputCount is 1 and no such texture is made.
        data.m_Inputs[0].alteredTexturesUID = {kCheckerUid, kNoiseUid};
        data.m_Inputs[1].alteredTexturesUID = {kNoiseUid};
        const uint32_t uids[2] = {kCheckerUid, kNoiseUid};
        // At most 2, the number of uids in the table above.
        for (int i = 0; i < outputCount; ++i)
        {
            ProceduralTexture& texture = Make<ProceduralTexture>((std::string(name) + (i == 0 ? " Checker" : " Noise")).c_str());
            // The output's uid sits in the upper 32 bits, so uid 5 is stored as 0x500000000. The
            // cast comes first because a 32-bit value cannot be shifted by 32.
            texture.GetDescription().m_SubstanceTextureUID = uint64_t(uids[i]) << 32;
            texture.GetDescription().Type = i + 1;
            texture.GetDescription().Format = 1;
            // The textures are loaded here, ahead of the material, which the caller still has to
            // load.
            texture.OnPostLoad(0);
            material.GetTextures().push_back(PPtr<ProceduralTexture>(texture.GetInstanceID()));
        }
        return material;
    }

    // Loaded GenerateAtLoad materials of one output each.
    std::vector<ProceduralMaterial*> LoadCheckerMaterials(SubstanceArchive& archive, int count)
    {
        std::vector<ProceduralMaterial*> materials;
        for (int i = 0; i < count; ++i)
            materials.push_back(&MakeMaterial(&archive, ("Checker " + std::to_string(i)).c_str(), kSubstanceGenerateAtLoad));
        // A second loop, so all the materials exist before the first one asks for its generation.
        for (ProceduralMaterial* material : materials)
            material->OnPostLoad(0);
        return materials;
    }

    ProceduralTexture& TextureOf(const ProceduralMaterial& material, size_t index = 0)
    {
        // The index must be in range and the texture must still exist, as the lookup result is
        // used unchecked.
        return *static_cast<ProceduralTexture*>(FindObjectIncludingPending(material.GetTextures()[index].GetInstanceID(), 0));
    }

    // The bytes last uploaded into the texture.
    const std::vector<uint8_t>* LastUpload(const ProceduralTexture& texture) const
    {
        // Searches from the end so that a repeated upload gives its newest bytes. The pointer
        // refers to the device's own record, so read it before more uploads are added; null means
        // nothing was uploaded.
        for (auto it = device->uploads.rbegin(); it != device->uploads.rend(); ++it)
            if (it->id == texture.GetTextureID())
                return &it->bytes;
        return nullptr;
    }

    // One frame, then the worker finishes the batch it was handed, so the next frame sees
    // everything this one asked for.
    void RunFrame(SubstanceSystem& system)
    {
        system.Update(false);
        while (system.IsBatchInFlight())
            std::this_thread::yield();
    }

    RecordingTestDevice* device = nullptr;

private:
    std::vector<InstanceID> m_Made;
    std::filesystem::path m_CacheRoot;
};
}
