// The property sheet's texture setters: they read a texture object, so they live with the texture
// base rather than in the shader area below it.
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Graphics/Texture/HDRDecode.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
constexpr int32_t kSetterLinearColorSpace = 1;

// Gathers what the sheet needs to know about a texture. With dataForm the id and size are those of
// the texture's data; without it they are the unpadded id and the GPU size. The texel size comes
// from the texture in both forms.
ShaderTextureInfo DescribeTexture(const Texture& texture, bool dataForm)
{
    // Both must hold: the active color space is linear and the texture has a non-zero color space.
    const bool linear = GetActiveColorSpace() == kSetterLinearColorSpace && texture.GetColorSpace() != 0;
    const int width = dataForm ? texture.GetDataWidth() : texture.GetGPUWidth();
    const int height = dataForm ? texture.GetDataHeight() : texture.GetGPUHeight();
    ShaderTextureInfo info;
    info.textureId = dataForm ? texture.GetTextureID() : texture.GetUnpaddedTextureID();
    info.dimension = texture.GetDimension();
    info.texelSize = Vector4f(texture.GetTexelSizeX(), texture.GetTexelSizeY(), float(width), float(height));
    info.hdrDecode = ComputeHDRDecodeValues(texture.GetLightmapFormat(), linear);
    return info;
}
}

void ShaderPropertySheet::SetTexture(int32_t name, const Texture* texture)
{
    // A null texture is passed on as null info, since DescribeTexture needs a real object.
    if (texture == nullptr)
        return SetTextureFromInfo(name, nullptr);
    const ShaderTextureInfo info = DescribeTexture(*texture, false);
    SetTextureFromInfo(name, &info);
}

void ShaderPropertySheet::SetTextureWithScaleOffset(int32_t name, const Texture* texture, const Vector2f& scale, const Vector2f& offset)
{
    SetTexture(name, texture);
    // The scale and offset are set even when the texture is null.
    SetTextureScaleOffset(name, scale, offset);
}

void ShaderPropertySheet::SetTextureDataWithScaleOffset(int32_t name, const Texture* texture, const Vector2f& scale, const Vector2f& offset)
{
    if (texture == nullptr)
        SetTextureFromInfo(name, nullptr);
    else
    {
        const ShaderTextureInfo info = DescribeTexture(*texture, true);
        SetTextureFromInfo(name, &info);
    }
    SetTextureScaleOffset(name, scale, offset);
}

// May load the object. On false, out is left untouched, so the caller must not read it as a
// result.
bool ResolveSavedTexture(InstanceID id, ShaderTextureInfo& out)
{
    Object* object = InstanceIDToObjectLoadingIfNeeded(id);
    // The class test has to precede the static_cast below, because an id can name an object of
    // another class.
    if (object == nullptr || !object->IsDerivedFromClass(Texture::kClassID))
        return false;
    out = DescribeTexture(static_cast<const Texture&>(*object), false);
    return true;
}
