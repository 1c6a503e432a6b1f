/*
 * Looks up built-in shader parameters by name and reads or writes their slots in the state the
 * caller passes in, while keywords go through the global keyword map to a bit in a set.
 */
#include "Runtime/Camera/Cameras/BuiltinStateValues.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/GfxDevice/Properties/TexturePropertySlot.h"

void SetBuiltinVector(BuiltinShaderState& builtins, const char* name, const Vector4f& value)
{
    int32_t index = 0;
    if (FindVectorParam(name, index))
        builtins.vectors[index] = value;
}

Vector4f GetBuiltinVector(const BuiltinShaderState& builtins, const char* name)
{
    int32_t index = 0;
    return FindVectorParam(name, index) ? builtins.vectors[index] : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
}

void SetBuiltinTexture(BuiltinShaderState& builtins, const char* name, GpuTextureId texture, TextureDimension dimension)
{
    int32_t index = -1;
    if (!FindTextureParam(name, index))
        return;
    BuiltinTextureBinding& binding = builtins.textures[index];
    TexturePropertySlot slot;
    // The declared dimension goes in before SetTexture, and the binding takes back what the slot
    // holds afterwards, not the raw arguments.
    slot.declaredDimension = binding.expectedDimension;
    slot.SetTexture(texture, texture != 0 ? dimension : kTexDimNone, static_cast<int32_t>(kBuiltinTexturePropertyTag | index));
    binding.textureId = slot.textureId;
    binding.dimension = slot.textureDimension;
}

void SetShaderKeyword(ShaderKeywordSet& keywords, const char* name, bool enabled)
{
    const int index = ShaderKeywordMap::GetOrCreate(name);
    // Each word holds 64 keywords: index 70 is bit 6 of word 1, and clearing it leaves the other
    // 63 bits alone.
    if (enabled)
        keywords.Enable(index);
    else
        keywords.words[index / 64] &= ~(uint64_t(1) << (index % 64));
}
