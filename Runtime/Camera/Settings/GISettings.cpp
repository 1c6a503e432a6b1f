/*
 * Supplies the values a newly constructed GISettings starts with and the test for realtime GI
 * work.
 */
#include "Runtime/Camera/Settings/GISettings.h"

void GISettings::SetDefaults()
{
    m_BounceScale = 1.0f;
    m_IndirectOutputScale = 1.0f;
    m_AlbedoBoost = 1.0f;
    m_TemporalCoherenceThreshold = 1.0f;
    m_EnvironmentLightingMode = kEnvironmentLightingRealtime;
    m_EnableBakedLightmaps = true;
    m_EnableRealtimeLightmaps = true;
}

bool GISettings::UsesRealtimeEnvironmentLighting() const
{
    // The defaults give true; with the mode set to baked, the result is true only while baked
    // lightmaps are off and realtime ones on.
    return m_EnableRealtimeLightmaps && (m_EnvironmentLightingMode == kEnvironmentLightingRealtime || !m_EnableBakedLightmaps);
}
