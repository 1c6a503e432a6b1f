#pragma once
// The kit-facing state of a procedural material. Work records handed to the substance system's
// worker are copies of it, so the worker never touches the material itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKitTypes.h"
#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Graphics/Substance/SubstanceInput.h"
#include "Runtime/Graphics/Substance/SubstanceTextureDesc.h"
#include "Runtime/Objects/ObjectTypes.h"

class ImageBuffer;
class ProceduralMaterial;
class SubstanceLinkedData;

// "$time" is sent again when time went back or more than the update rate (ms) has passed; a rate
// of 0 or less turns animation off.
bool ShouldSendAnimationTime(int32_t updateRateMs, float lastTime, float time);
class SubstancePackageData;

enum SubstanceLoadingBehavior : int32_t
{
    kSubstanceNoGenerationAtLoad = 0,
    kSubstanceGenerateAtLoad = 1,
    kSubstanceBakedKeepSource = 2,
    kSubstanceBakeAndDiscard = 3,
    kSubstanceGenerateAtLoadCached = 4,
    kSubstanceNoGenerationAtLoadCached = 5,
};

// Behaviours under which a material is generated only when asked to (flag 0x40).
inline bool GeneratesOnlyOnRequest(int32_t behavior)
{
    return behavior == kSubstanceNoGenerationAtLoad || behavior == kSubstanceNoGenerationAtLoadCached;
}

// Material flags.
enum ProceduralMaterialFlags : uint32_t
{
    kProceduralOldLoadingBehavior = 0x1,
    kProceduralAnimated = 0x4,
    kProceduralNeedsOwnTextures = 0x8,
    kProceduralFixedAtLink = 0x20,
    kProceduralGenerationRequested = 0x40,
    kProceduralKeepLinkedData = 0x80,
    kProceduralBroken = 0x800,
    kProceduralReadable = 0x1000,
    kProceduralLinkedUser = 0x8000,
    kProceduralCacheWritten = 0x10000,
    kProceduralCacheDisabled = 0x20000,
    kProceduralFrozen = 0x40000,
    kProceduralAllDirty = 0x80000,
};

// An image input of the material: its texture and, once the worker asked for them, the texture's
// pixels as RGBA8, top row first. Work records share the decoded image with their material, so
// it is read from the texture once until the material lets it go.
struct SubstanceInputImage
{
    InstanceID texture = 0;
    ProceduralKit::ImageInputDesc kitImage;
    std::shared_ptr<ImageBuffer> decoded;
};

class ProceduralMaterialData
{
public:
    ProceduralMaterialData() = default;
    ProceduralMaterialData(const ProceduralMaterialData& other) { *this = other; }
    ProceduralMaterialData& operator=(const ProceduralMaterialData& other);
    ~ProceduralMaterialData() { ReleaseReferences(); }

    // What setting an input value did.
    enum class InputChange
    {
        kUnchanged,
        kChanged,
        // A link-time input changed: the material must drop its linked data and relink.
        kRelinkNeeded,
    };
    // Adjusts and stores the value and marks the change (and the cache state under cached loading
    // behaviours); the caller relinks when asked.
    InputChange SetInputValue(SubstanceInput& input, const SubstanceValue& value);

    // A work record of the material: its data, with has-data set for outputs whose texture lives.
    void CopyFromMaterial(const ProceduralMaterial& material);
    // Writes each output description back into its texture.
    void StoreOutputsInTextures() const;

    void ReleaseReferences();
    void SetPackageData(SubstancePackageData* package);
    void SetLinkedData(SubstanceLinkedData* linked);
    SubstanceLinkedData* GetLinkedData() const { return m_LinkedData; }
    SubstancePackageData* GetPackageData() const { return m_PackageData; }
    bool IsBroken() const { return (m_Flags & kProceduralBroken) != 0; }
    bool UsesCacheFiles() const
    {
        return m_LoadingBehavior == kSubstanceGenerateAtLoadCached || m_LoadingBehavior == kSubstanceNoGenerationAtLoadCached;
    }

    InstanceID owner = 0;
    std::string m_PrototypeName;
    uint32_t m_Flags = 0;
    std::vector<SubstanceInput> m_Inputs;
    std::vector<SubstanceInputImage> inputImages;
    std::vector<SubstanceTextureDesc> outputs;
    Hash128 m_Hash;
    int32_t m_LoadingBehavior = kSubstanceGenerateAtLoad;

private:
    // Adjusts and stores the value; false when it equals the stored one.
    bool StoreInputValue(SubstanceInput& input, const SubstanceValue& value);

    SubstanceLinkedData* m_LinkedData = nullptr;
    SubstancePackageData* m_PackageData = nullptr;
};
