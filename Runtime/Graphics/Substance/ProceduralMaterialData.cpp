/*
 * Copies and updates the record that passes between a material and the work done for it.
 * Assignment shares the linked data and package data by reference count and copies the other
 * members one by one, so a work record keeps both alive even if the material releases them.
 * Setting an input updates the dirty flags and reports whether the caller must link again.
 */
#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"

#include <algorithm>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Graphics/Substance/ProceduralMaterial.h"
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"
#include "Runtime/Graphics/Substance/SubstancePackageData.h"

ProceduralMaterialData& ProceduralMaterialData::operator=(const ProceduralMaterialData& other)
{
    if (this == &other)
        return *this;
    // The new references are taken before the old ones go, in case both are the same record.
    SetLinkedData(other.m_LinkedData);
    SetPackageData(other.m_PackageData);
    owner = other.owner;
    m_PrototypeName = other.m_PrototypeName;
    m_Flags = other.m_Flags;
    m_Inputs = other.m_Inputs;
    inputImages = other.inputImages;
    outputs = other.outputs;
    m_Hash = other.m_Hash;
    m_LoadingBehavior = other.m_LoadingBehavior;
    return *this;
}

void ProceduralMaterialData::CopyFromMaterial(const ProceduralMaterial& material)
{
    *this = material.GetData();
    const std::vector<PPtr<ProceduralTexture>>& textures = material.GetTextures();
    for (SubstanceTextureDesc& output : outputs)
    {
        const bool listed = std::any_of(textures.begin(), textures.end(),
                                        [&](const PPtr<ProceduralTexture>& texture) { return texture.GetInstanceID() == output.textureId; });
        // An output has data only if the material still lists its texture and the texture still
        // exists; the copied description alone proves neither.
        output.hasData = listed && PPtr<ProceduralTexture>(output.textureId).Get() != nullptr;
    }
}

void ProceduralMaterialData::StoreOutputsInTextures() const
{
    for (const SubstanceTextureDesc& output : outputs)
        if (ProceduralTexture* texture = PPtr<ProceduralTexture>(output.textureId).Get())
            texture->SetDescription(output);
}

void ProceduralMaterialData::ReleaseReferences()
{
    SetLinkedData(nullptr);
    SetPackageData(nullptr);
}

void ProceduralMaterialData::SetPackageData(SubstancePackageData* package)
{
    // Taken before the release below: setting the same package again at a count of 1 goes 1, 2, 1
    // and never reaches 0.
    if (package != nullptr)
        package->AddRef();
    if (m_PackageData != nullptr)
        m_PackageData->Release();
    m_PackageData = package;
}

void ProceduralMaterialData::SetLinkedData(SubstanceLinkedData* linked)
{
    if (linked != nullptr)
        linked->AddRef();
    if (m_LinkedData != nullptr)
        m_LinkedData->Release();
    m_LinkedData = linked;
}

bool ShouldSendAnimationTime(int32_t updateRateMs, float lastTime, float time)
{
    // A rate of zero or less turns the animation off.
    if (updateRateMs <= 0)
        return false;
    // A time before the last one means the clock went back, so it is sent at once. At a rate of 42
    // and a last time of 1.0 s, 1.04 is held back and 1.05 is sent.
    return time < lastTime || time > lastTime + static_cast<float>(updateRateMs) / 1000.0f;
}

ProceduralMaterialData::InputChange ProceduralMaterialData::SetInputValue(SubstanceInput& input, const SubstanceValue& value)
{
    const InputChange change = StoreInputValue(input, value) ? InputChange::kChanged : InputChange::kUnchanged;
    if (change == InputChange::kChanged)
    {
        input.flags |= kSubstanceInputChanged;
        // With cache files in use, a changed value turns the cache off and has all inputs pushed
        // again, not just this one.
        if (UsesCacheFiles())
        {
            m_Flags |= kProceduralCacheDisabled | kProceduralAllDirty;
            for (SubstanceInput& other : m_Inputs)
                other.flags |= kSubstanceInputPushNext;
        }
    }
    // Setting a link-time input at all makes it variable, even to the value it was fixed at.
    if ((m_Flags & kProceduralFixedAtLink) != 0 && input.IsLinkTimeFixable())
    {
        // With the flag cleared, later calls return the plain change, so one relink covers all the
        // link-time inputs.
        m_Flags &= ~kProceduralFixedAtLink;
        return InputChange::kRelinkNeeded;
    }
    return change;
}

bool ProceduralMaterialData::StoreInputValue(SubstanceInput& input, const SubstanceValue& value)
{
    // The adjusted value is what gets compared, so a request that is adjusted back to the stored
    // value counts as unchanged.
    const SubstanceValue adjusted = AdjustSubstanceInputValue(input, value);
    if (input.type == kSubstanceInputTypeTexture)
    {
        // Textures are not compared; setting the same one again still counts as a change.
        input.value.texture = adjusted.texture;
        return true;
    }
    // Components beyond the input's own are ignored: for a one-component input holding 0.5, the
    // values 0.5, 9, 9, 9 change nothing.
    const int components = SubstanceInputComponentCount(input.internalType);
    if (std::equal(adjusted.scalar, adjusted.scalar + components, input.value.scalar))
        return false;
    std::copy(adjusted.scalar, adjusted.scalar + components, input.value.scalar);
    return true;
}
