#pragma once
#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"
#include "Runtime/Graphics/Substance/ProceduralTexture.h"
#include "Runtime/Shaders/Material.h"

// A material whose textures the procedural kit generates from a package graph and its inputs.
class ProceduralMaterial : public Material, public ProceduralTextureOwner
{
    QUORL_DECLARE_OBJECT_CLASS(ProceduralMaterial, Material, 185)

    explicit ProceduralMaterial(MemoryLabel label);
    ~ProceduralMaterial() override;

    std::string GetOwnerName() const override { return GetName(); }
    bool KeepsReadableOutputs() const override { return (m_Data.m_Flags & kProceduralReadable) != 0; }
    void RepointTextureProperties(GpuTextureId sourceTextureId, Texture& texture) override;

    ProceduralMaterialData& GetData() { return m_Data; }
    const ProceduralMaterialData& GetData() const { return m_Data; }

private:
    ProceduralMaterialData m_Data;
};
