#pragma once
#include <cstdint>

#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// The global-illumination settings a scene's lightmap settings hold: bounce and output scales,
// and whether baked and realtime lightmaps (and the environment lighting through realtime GI)
// are in use.
struct GISettings
{
    static const char* GetTypeString() { return "GISettings"; }
    static constexpr int16_t kStoredVersion = 2;

    // The environment lighting goes through the realtime GI.
    static constexpr uint32_t kEnvironmentLightingRealtime = 0;
    static constexpr uint32_t kEnvironmentLightingBaked = 1;

    float m_BounceScale;
    float m_IndirectOutputScale;
    float m_AlbedoBoost;
    float m_TemporalCoherenceThreshold;
    uint32_t m_EnvironmentLightingMode;
    bool m_EnableBakedLightmaps;
    bool m_EnableRealtimeLightmaps;

    GISettings() { SetDefaults(); }
    void SetDefaults();
    // Whether the realtime GI has work: realtime lightmaps on, and either the environment lighting
    // updated in realtime or no baked lightmaps to carry it instead.
    bool UsesRealtimeEnvironmentLighting() const;

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(kStoredVersion);
        transfer.Transfer(m_BounceScale, "m_BounceScale");
        transfer.Transfer(m_IndirectOutputScale, "m_IndirectOutputScale");
        transfer.Transfer(m_AlbedoBoost, "m_AlbedoBoost");
        transfer.Transfer(m_TemporalCoherenceThreshold, "m_TemporalCoherenceThreshold");
        transfer.Transfer(m_EnvironmentLightingMode, "m_EnvironmentLightingMode");
        transfer.Transfer(m_EnableBakedLightmaps, "m_EnableBakedLightmaps");
        transfer.Transfer(m_EnableRealtimeLightmaps, "m_EnableRealtimeLightmaps");
        transfer.Align();
        // Version 1 had a switch for dynamic environment lighting, on when absent.
        if constexpr (kTransferReads<TransferVisitor>)
        {
            if (transfer.IsVersionAtMost(1))
            {
                bool dynamicEnvironment = true;
                transfer.Transfer(dynamicEnvironment, "m_DynamicEnv");
                m_EnvironmentLightingMode = dynamicEnvironment ? kEnvironmentLightingRealtime : kEnvironmentLightingBaked;
            }
        }
    }
};
