/*
 * Provides the fixture and helpers for tests that drive an EnlightenRuntimeManager without a
 * loaded scene. SetUp puts lightmap settings into the manager table, and the mapping helpers fill
 * their scene mapping from a precompute description. A test sets the mapping first and then syncs
 * the manager, which is created on the first call of Manager(). Executed kit commands land in
 * m_Executed, where CountOf finds them by kind.
 */
#pragma once
#include "GIDataTestSupport.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/Objects/ManagerTable.h"

namespace GIRuntimeTest
{
using Executed = std::vector<GIKit::MultithreadCpuUpdateManager::ExecutedCommand>;

inline size_t CountOf(const Executed& executed, const char* kind)
{
    // The kinds are C strings, so their text is compared; comparing pointers could miss equal
    // names.
    return static_cast<size_t>(std::count_if(executed.begin(), executed.end(), [&](const auto& c) { return std::strcmp(c.kind, kind) == 0; }));
}

inline EnlightenSystemInformation SystemInfo(const GIPrecompute::System& system)
{
    EnlightenSystemInformation info;
    info.atlasIndex = system.atlasIndex;
    info.atlasOffsetX = system.atlasOffsetX;
    info.atlasOffsetY = system.atlasOffsetY;
    info.inputSystemHash = GIDataTest::HashOf(system.inputSystemHash);
    info.radiositySystemHash = GIDataTest::HashOf(system.radiositySystemHash);
    return info;
}

// The active scene's lightmap settings, realtime GI on, for as long as the fixture lives.
class GIRuntimeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Settings = static_cast<LightmapSettings*>(Object::Produce(LightmapSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Settings->ResetToDefaults();
        m_Settings->GetGISettings().m_EnableRealtimeLightmaps = true;
        // The settings enter the table only after their defaults and the realtime switch are set,
        // so nobody finds them half prepared.
        GetManagerTable().Set(LightmapSettings::kManagerTableSlot, m_Settings);
    }
    void TearDown() override
    {
        // The manager goes first, while the settings can still be found. The slot is then cleared
        // before the object is freed, so the table never holds a dangling pointer.
        m_Manager.reset();
        GetManagerTable().Set(LightmapSettings::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(m_Settings);
    }

    // Creates the manager on first use, so a test can prepare its scene and mapping beforehand.
    // The recorder is a pointer to m_Executed: tests may clear the list at any time, and later
    // commands are still added to it.
    EnlightenRuntimeManager& Manager()
    {
        if (m_Manager == nullptr)
        {
            m_Manager = std::make_unique<EnlightenRuntimeManager>();
            m_Manager->SetProcessorCount(8);
            m_Manager->SetCommandRecorder(&m_Executed);
        }
        return *m_Manager;
    }

    // The mapping of the description's systems (one atlas record per description atlas).
    void SetMapping(const GIPrecompute::Description& description)
    {
        std::vector<EnlightenSystemInformation> systems;
        for (const GIPrecompute::System& system : description.systems)
            systems.push_back(SystemInfo(system));
        std::vector<EnlightenSystemAtlasInformation> atlases;
        for (const GIPrecompute::Atlas& atlas : description.atlases)
        {
            EnlightenSystemAtlasInformation info;
            info.atlasSize = atlas.size;
            info.atlasHash = GIDataTest::HashOf(atlas.hash);
            atlases.push_back(info);
        }
        // Replaces the whole mapping. The renderer list is empty, so renderers set earlier are
        // gone after this call.
        m_Settings->GetEnlightenSceneMapping().SetData({}, systems, {}, atlases, {});
    }
    void ClearMapping() { m_Settings->GetEnlightenSceneMapping().SetData({}, {}, {}, {}, {}); }

    // The precompute's GUID of the material of a quad of the system.
    static Hash128 QuadMaterialHash(const GIPrecompute::System& system, int quad)
    {
        Hash128 hash = GIDataTest::HashOf(system.radiositySystemHash);
        // The quad number plus one is mixed into the second half of the hash: quad 0 flips bit 0,
        // quad 1 flips bit 1. Adding one keeps quad 0 from sharing the system's own hash.
        hash.u64[1] ^= static_cast<uint64_t>(quad + 1);
        return hash;
    }

    // The mapping of the description with the first system's renderers: one a quad, in quad
    // order, each placed in the system by its scale-offset.
    void SetMappingWithRenderers(const GIPrecompute::Description& description, const std::vector<InstanceID>& renderers,
                                 const std::vector<Vector4f>& places)
    {
        // This has to come first, as it would wipe the renderer entries. The description needs at
        // least one system, because entry 0 is used below.
        SetMapping(description);
        std::vector<EnlightenRendererInformation> entries(renderers.size());
        for (size_t i = 0; i < renderers.size(); ++i)
        {
            entries[i].renderer = PPtr<Object>(renderers[i]);
            // A renderer without a place of its own gets scale 1 and offset 0, which covers the
            // whole system.
            entries[i].dynamicLightmapSTInSystem = i < places.size() ? places[i] : Vector4f(1, 1, 0, 0);
            entries[i].instanceHash = QuadMaterialHash(description.systems[0], static_cast<int>(i));
        }
        EnlightenSceneMapping& mapping = m_Settings->GetEnlightenSceneMapping();
        std::vector<EnlightenSystemInformation> systems = mapping.GetSystems();
        // The first system claims all the entries; the others keep the renderer size they got from
        // SetMapping.
        systems[0].rendererSize = static_cast<uint32_t>(renderers.size());
        mapping.SetData(entries, systems, {}, mapping.GetSystemAtlases(), {});
    }

    // Two systems side by side in one 64 x 64 atlas, and a third in it too.
    static GIPrecompute::Description CastleDescription()
    {
        GIPrecompute::Description description;
        description.formFactorSamples = 2;
        description.skyRays = 16;
        description.atlases.push_back(GIPrecompute::Atlas { 64, GIDataTest::MakeHash(0xa0, 1) });
        for (int i = 0; i < 3; ++i)
        {
            GIPrecompute::System system = GIDataTest::OneQuadSystem(static_cast<uint8_t>(0x10 * (i + 1)), static_cast<uint8_t>(i + 1), 16, 16);
            // The offsets are 0, 16 and 32, so the three systems of 16 texels fill 48 of the
            // atlas's 64 columns. Their hash seeds 0x10, 0x20 and 0x30 keep them apart.
            system.atlasOffsetX = 16 * i;
            description.systems.push_back(system);
        }
        return description;
    }

    LightmapSettings* m_Settings = nullptr;
    // Declared before m_Executed and so destroyed after it. A fixture that overrides TearDown must
    // call this one, or the manager would outlive the list it records into.
    std::unique_ptr<EnlightenRuntimeManager> m_Manager;
    Executed m_Executed;
};
}
