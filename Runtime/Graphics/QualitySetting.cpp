/*
 * Supplies the six standard quality levels and the limits that stored levels are forced into. The
 * levels come from a table of the columns that differ, laid over a fresh QualitySetting, so the
 * remaining fields keep the initial values of the struct. Clamp works on one level in place and is
 * separate from building the table.
 */
#include "Runtime/Graphics/QualitySetting.h"

#include <algorithm>

// These also serve as field names when QualitySettings reads its oldest data, so a changed
// spelling would no longer match that data.
const char* const kDefaultQualityLevelNames[kDefaultQualityLevelCount] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

namespace
{
// The columns of the default table that differ between levels.
struct DefaultLevelColumn
{
    // The table rows are filled by position, so a member moved here must move in each row too.
    int32_t pixelLightCount, shadows, shadowResolution, shadowCascades;
    float shadowDistance;
    int32_t blendWeights, textureQuality, anisotropicTextures, antiAliasing, vSyncCount;
    bool softParticles, softVegetation, realtimeReflectionProbes, billboardsFaceCameraPosition;
    float lodBias;
    int32_t particleRaycastBudget;
};

// The first row repeats the initial values of QualitySetting; change both together. The fourth
// row, "Good", reads as 2 pixel lights, shadows 2, shadow resolution 1, 2 cascades and a shadow
// distance of 40.
constexpr DefaultLevelColumn kDefaultColumns[kDefaultQualityLevelCount] = {
    {0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, false, false, 0.3f, 4},
    {0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, false, false, 0.4f, 16},
    {1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 1, false, false, false, false, 0.7f, 64},
    {2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, true, true, 1.0f, 256},
    {3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, true, true, 1.5f, 1024},
    {4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, true, true, 2.0f, 4096},
};

// 1, 2 or 4: 3 becomes 2, values outside 1..4 the nearest end.
int32_t ClampToOneTwoOrFour(int32_t value)
{
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

// Rounds down to 0, 2, 4 or 8 samples: 1 becomes 0, 3 becomes 2, 6 becomes 4 and 16 becomes 8.
int32_t ClampAntiAliasing(int32_t samples)
{
    if (samples <= 1)
        return 0;
    if (samples < 4)
        return 2;
    return samples < 8 ? 4 : 8;
}
}

// Row i of the table takes name i, so both arrays must keep the same order.
std::array<QualitySetting, kDefaultQualityLevelCount> MakeDefaultQualityLevels()
{
    std::array<QualitySetting, kDefaultQualityLevelCount> levels;
    for (int i = 0; i < kDefaultQualityLevelCount; ++i)
    {
        const DefaultLevelColumn& column = kDefaultColumns[i];
        QualitySetting& level = levels[i];
        level.name = EngineString(kDefaultQualityLevelNames[i]);
        level.pixelLightCount = column.pixelLightCount;
        level.shadows = column.shadows;
        level.shadowResolution = column.shadowResolution;
        level.shadowCascades = column.shadowCascades;
        level.shadowDistance = column.shadowDistance;
        level.blendWeights = column.blendWeights;
        level.textureQuality = column.textureQuality;
        level.anisotropicTextures = column.anisotropicTextures;
        level.antiAliasing = column.antiAliasing;
        level.vSyncCount = column.vSyncCount;
        level.softParticles = column.softParticles;
        level.softVegetation = column.softVegetation;
        level.realtimeReflectionProbes = column.realtimeReflectionProbes;
        level.billboardsFaceCameraPosition = column.billboardsFaceCameraPosition;
        level.lodBias = column.lodBias;
        level.particleRaycastBudget = column.particleRaycastBudget;
    }
    return levels;
}

// Changes values silently and can be repeated without further effect. The name, the switches, the
// cascade splits, the particle raycast budget and the asynchronous upload values are not limited
// here.
void QualitySetting::Clamp()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    // A stored 3 becomes 2 here, as it does for blendWeights below.
    shadowCascades = ClampToOneTwoOrFour(shadowCascades);
    antiAliasing = ClampAntiAliasing(antiAliasing);
    shadowDistance = std::max(shadowDistance, 0.0f);
    shadowNearPlaneOffset = std::max(shadowNearPlaneOffset, 0.0f);
    blendWeights = ClampToOneTwoOrFour(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 2);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    // Written so that a stored NaN also becomes 0.
    if (!(lodBias > 0.0f))
        lodBias = 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}
