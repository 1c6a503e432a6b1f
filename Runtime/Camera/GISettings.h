#pragma once
#include <cstdint>

// The global-illumination settings a scene's lightmap settings hold: bounce and output scales,
// and whether baked and realtime lightmaps (and the environment lighting through realtime GI)
// are in use.
struct GISettings
{
    static const char* GetTypeString() { return "GISettings"; }

    // The environment lighting goes through the realtime GI.
    static constexpr uint32_t kEnvironmentLightingRealtime = 0;

    float m_BounceScale;
    float m_IndirectOutputScale;
    float m_AlbedoBoost;
    float m_TemporalCoherenceThreshold;
    uint32_t m_EnvironmentLightingMode;
    bool m_EnableBakedLightmaps;
    bool m_EnableRealtimeLightmaps;

    GISettings() { SetDefaults(); }
    void SetDefaults();
    // Whether the environment lighting feeds the realtime GI: realtime lightmaps on, and either
    // the realtime environment mode or no baked lightmaps to carry it instead.
    bool UsesRealtimeEnvironmentLighting() const;

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_BounceScale, "m_BounceScale");
        transfer.Transfer(m_IndirectOutputScale, "m_IndirectOutputScale");
        transfer.Transfer(m_AlbedoBoost, "m_AlbedoBoost");
        transfer.Transfer(m_TemporalCoherenceThreshold, "m_TemporalCoherenceThreshold");
        transfer.Transfer(m_EnvironmentLightingMode, "m_EnvironmentLightingMode");
        transfer.Transfer(m_EnableBakedLightmaps, "m_EnableBakedLightmaps");
        transfer.Transfer(m_EnableRealtimeLightmaps, "m_EnableRealtimeLightmaps");
        transfer.Align();
    }
};
