#pragma once
#include <vector>

#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"
#include "Runtime/Graphics/Substance/ProceduralTexture.h"
#include "Runtime/Shaders/Material.h"

namespace ProceduralKit
{
struct EngineHandle;
}
class SubstanceArchive;

// A material whose textures the procedural kit generates from a package graph and its inputs.
// Everything here runs on the main thread; the substance system's worker sees copies of the
// material's data only.
class ProceduralMaterial : public Material, public ProceduralTextureOwner
{
    QUORL_DECLARE_OBJECT_CLASS(ProceduralMaterial, Material, 185)
    QUORL_DECLARE_TRANSFER()

    explicit ProceduralMaterial(MemoryLabel label);
    ~ProceduralMaterial() override;

    // A new registered material, reset and set up as if created at run time.
    static ProceduralMaterial* Produce();
    Material* ProduceInstanceCopy() const override { return Clone(); }
    // A new material on the same package, inputs and textures; it makes textures of its own at its
    // first generation request.
    ProceduralMaterial* Clone() const;

    void OnPostLoad(int mode) override;
    void CleanupBeforeDelete() override;

    std::string GetOwnerName() const override { return GetName(); }
    bool KeepsReadableOutputs() const override { return (m_Data.m_Flags & kProceduralReadable) != 0; }
    void RepointTextureProperties(GpuTextureId sourceTextureId, Texture& texture) override;

    void BindTexturesAndPackage();
    void ResolveAlphaSourceUIDs();
    void RequestGeneration();
    void RebuildTextures();
    void ReleaseSubstanceData();
    // After the texture system reloaded every other texture: procedural outputs are unloaded and
    // generated (or, when baked and discarded, uploaded) again.
    static void ReloadAllOutputs(bool unload, bool reload);
    // False, with an error naming the operation, for a material whose source data was released.
    bool CheckNotFrozen(const char* operation) const;
    ProceduralKit::EngineHandle* GetSubstanceHandle() const;
    // A finished work record becomes the material's data; inputs set meanwhile keep their values.
    void ApplyProcessedData(const ProceduralMaterialData& record);
    void FreeInputImages();

    // Inputs.
    SubstanceInput* FindInput(const char* text);
    bool CanSetInputs() const;
    void SetInputVector(const char* name, const float values[4]);
    void SetInputValue(SubstanceInput& input, const SubstanceValue& value);
    void UpdateAnimation(float time);

    int32_t GetPendingGenerations() const { return m_PendingGenerations; }
    void AddPendingGeneration() { ++m_PendingGenerations; }
    void LowerPendingGenerations() { --m_PendingGenerations; }

    ProceduralMaterialData& GetData() { return m_Data; }
    const ProceduralMaterialData& GetData() const { return m_Data; }
    bool IsBroken() const { return m_Data.IsBroken(); }
    int32_t GetLoadingBehavior() const { return m_Data.m_LoadingBehavior; }
    PPtr<SubstanceArchive> GetSubstancePackage() const { return m_SubstancePackage; }
    void SetSubstancePackage(PPtr<SubstanceArchive> package) { m_SubstancePackage = package; }
    std::vector<PPtr<ProceduralTexture>>& GetTextures() { return m_Textures; }
    const std::vector<PPtr<ProceduralTexture>>& GetTextures() const { return m_Textures; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    bool GetGenerateMipmaps() const { return m_GenerateMipmaps; }
    int32_t GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int32_t milliseconds) { m_AnimationUpdateRate = milliseconds; }

private:
    // Every input is pushed and every output computed at the next computation.
    void MarkEverythingDirty();
    void TakePackageData();

    int32_t m_PendingGenerations = 0;
    PPtr<SubstanceArchive> m_SubstancePackage;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    ProceduralMaterialData m_Data;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0;
};
