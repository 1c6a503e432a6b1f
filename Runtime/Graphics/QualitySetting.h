/*
 * Holds the values of one quality level together with their stored form. The member initialisers
 * double as the lowest level and as the base on which the standard levels are built.
 * TransferFields is one template for whichever visitor is passed in, and it also turns the older
 * vertical sync switch into today's count. It does not clamp what it transfers; that is a separate
 * call to Clamp.
 */
#pragma once
#include <array>
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/Transform/TransformFieldTypes.h"

// One quality level: the rendering trade-offs of one tier. A fresh level holds the lowest
// ("Fastest") values.
struct QualitySetting
{
    static const char* GetTypeString() { return "QualitySetting"; }

    EngineString name = EngineString("Fastest");
    int32_t pixelLightCount = 0;
    int32_t shadows = 0;
    int32_t shadowResolution = 0;
    // Absent from the table of standard levels, so all six start with 1; QualitySettings sets 0
    // for levels from its older data.
    int32_t shadowProjection = 1;
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    float shadowNearPlaneOffset = 2.0f;
    // Leaves parts of 1/3 and 2/3, the second twice the first.
    float shadowCascade2Split = 1.0f / 3.0f;
    // Cumulative ends of the first three of four parts. The parts are 1/15, 2/15, 4/15 and the
    // remaining 8/15, each twice the one before.
    Vector3f shadowCascade4Split = Vector3f(1.0f / 15.0f, 3.0f / 15.0f, 7.0f / 15.0f);
    int32_t blendWeights = 1;
    // Passed to the textures as their master texture limit when the level is applied.
    int32_t textureQuality = 1;
    int32_t anisotropicTextures = 0;
    int32_t antiAliasing = 0;
    int32_t vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0;
    int32_t particleRaycastBudget = 4;
    // A fresh level's 2 here and 4 below are also the answers of the global getters while no
    // levels exist.
    int32_t asyncUploadTimeSlice = 2;
    int32_t asyncUploadBufferSize = 4;

    // Brings every clamped field into its allowed values.
    void Clamp();

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);
};

// Sizes the names, the table and the array of levels. Older data holds exactly this many named
// levels, so a new count would also change how that data is read.
inline constexpr int kDefaultQualityLevelCount = 6;
// Index of "Good" in the standard list, the level that stands in when a project has none.
inline constexpr int kGoodQualityLevel = 3;
// The six standard levels, "Fastest" to "Fantastic".
std::array<QualitySetting, kDefaultQualityLevelCount> MakeDefaultQualityLevels();
extern const char* const kDefaultQualityLevelNames[kDefaultQualityLevelCount];

// Names and order here describe the stored layout, so changing them needs a new version and a
// branch for the older data.
template<class TransferVisitor>
void QualitySetting::TransferFields(TransferVisitor& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kTransferSimpleField);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kTransferSimpleField);
    transfer.Transfer(shadows, "shadows", kTransferSimpleField);
    transfer.Transfer(shadowResolution, "shadowResolution", kTransferSimpleField);
    transfer.Transfer(shadowProjection, "shadowProjection", kTransferSimpleField);
    transfer.Transfer(shadowCascades, "shadowCascades", kTransferSimpleField);
    transfer.Transfer(shadowDistance, "shadowDistance", kTransferSimpleField);
    transfer.Transfer(shadowNearPlaneOffset, "shadowNearPlaneOffset", kTransferSimpleField);
    transfer.Transfer(shadowCascade2Split, "shadowCascade2Split", kTransferSimpleField);
    // The vector travels through a local wrapper: filled from the member first, so a writing
    // visitor sees the current value, and copied back afterwards, so a value that was read is
    // kept.
    StoredVector3 split4{shadowCascade4Split};
    transfer.Transfer(split4, "shadowCascade4Split", kTransferSimpleField | 0x200000);
    shadowCascade4Split = split4.value;
    transfer.Transfer(blendWeights, "blendWeights", kTransferSimpleField);
    transfer.Transfer(textureQuality, "textureQuality", kTransferSimpleField);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kTransferSimpleField);
    transfer.Transfer(antiAliasing, "antiAliasing", kTransferSimpleField);
    transfer.Transfer(softParticles, "softParticles", kTransferSimpleField);
    transfer.Transfer(softVegetation, "softVegetation", kTransferSimpleField | kTransferHideInEditor);
    transfer.Transfer(realtimeReflectionProbes, "realtimeReflectionProbes", kTransferSimpleField);
    transfer.Transfer(billboardsFaceCameraPosition, "billboardsFaceCameraPosition", kTransferSimpleField);
    // Closes the run of bools before the wider values that follow.
    transfer.Align();
    // Version 1 knew only on or off. A stored true becomes a count of 1 and false becomes 0, so 2
    // cannot come from such data.
    if (transfer.IsVersionAtMost(1))
    {
        bool syncToVBL = vSyncCount != 0;
        transfer.Transfer(syncToVBL, "syncToVBL");
        vSyncCount = syncToVBL ? 1 : 0;
    }
    else
        transfer.Transfer(vSyncCount, "vSyncCount", kTransferSimpleField);
    transfer.Transfer(lodBias, "lodBias", kTransferSimpleField);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kTransferSimpleField);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kTransferSimpleField);
    transfer.Transfer(asyncUploadTimeSlice, "asyncUploadTimeSlice", kTransferSimpleField);
    transfer.Transfer(asyncUploadBufferSize, "asyncUploadBufferSize", kTransferSimpleField);
    transfer.Align();
}
