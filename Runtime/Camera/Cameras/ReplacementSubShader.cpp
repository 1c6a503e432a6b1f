/*
 * Resolves a tag to a value, the material's own tags before its shader's, and looks up the
 * replacement's sub-shader by it.
 */
#include "Runtime/Camera/Cameras/ReplacementSubShader.h"

#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"

int32_t FindReplacementSubShader(const SharedMaterialData& material, const Shader& replacement, int32_t tag)
{
    if (tag < 0)
        return replacement.GetActiveSubShaderIndex();
    ShaderTagNameId value = FindTagValue(material.tags, tag);
    const Glazework::ParsedShader* own = material.shader != nullptr ? material.shader->GetParsedForm() : nullptr;
    if (value < 0 && own != nullptr)
        value = own->GetTag(tag, true);
    // Still negative means neither one sets the tag, so no search is made.
    return value < 0 ? -1 : replacement.FindSubShaderWithTagValue(tag, value);
}
