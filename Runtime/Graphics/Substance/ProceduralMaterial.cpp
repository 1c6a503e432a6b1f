#include "Runtime/Graphics/Substance/ProceduralMaterial.h"

#include <vector>

#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Shaders/SharedMaterialData.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ProceduralMaterial)

ProceduralMaterial::ProceduralMaterial(MemoryLabel label) : Material(label)
{
}

ProceduralMaterial::~ProceduralMaterial() = default;

void ProceduralMaterial::RepointTextureProperties(GpuTextureId sourceTextureId, Texture& texture)
{
    if (!ArePropertiesBuilt())
        BuildProperties();
    MakeSharedDataUnique();
    const SharedMaterialData* shared = GetSharedData();
    if (shared == nullptr)
        return;
    // Collected first: setting a texture may rebuild the sheet being walked.
    const ShaderPropertySheet& sheet = shared->properties;
    std::vector<int32_t> names;
    for (int32_t index = sheet.GetRangeBegin(ShaderPropertySheet::kRangeTexture);
         index < sheet.GetRangeEnd(ShaderPropertySheet::kRangeTexture); ++index)
    {
        const TexturePropertySlot* slot = sheet.GetTextureSlot(sheet.GetNameAt(index));
        if (slot != nullptr && slot->textureId == sourceTextureId)
            names.push_back(sheet.GetNameAt(index));
    }
    for (int32_t name : names)
        SetTexture(name, &texture);
}
