#include "Runtime/Graphics/Texture/Texture2DBindings.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/Texture2DPixelAccess.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Objects/ObjectLookup.h"

namespace
{
Texture2D& ReadableSelf(ManagedObjectPtr self)
{
    Texture2D& texture = *GetNativeObjectOrThrow<Texture2D>(self);
    if (!texture.IsReadable())
        ThrowManagedEngineException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
                                    "You can make the texture readable in the Texture Import Settings.",
                                    texture.GetName());
    return texture;
}
}

namespace Texture2DBindings
{
void InternalCreate(ManagedObjectPtr self, int32_t width, int32_t height, int32_t format, int32_t mipmap, int32_t linear,
                    void* nativeTexture)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    if (!texture->InitTexture(width, height, format, mipmap != 0 ? kTextureCreateMipMaps : 0, 1, -1, nativeTexture))
    {
        DestroyObjectByInstanceID(texture->GetInstanceID());
        ThrowManagedEngineException("Failed to create texture because of invalid parameters.");
    }
    texture->SetColorSpace(linear != 0 ? 0 : 1);
    BindManagedWrapper(self, texture);
    texture->OnPostLoad(4);
}

void SetPixel(ManagedObjectPtr self, int32_t x, int32_t y, const ColorRGBAf* color)
{
    ::SetPixel(ReadableSelf(self), 0, x, y, *color);
}

void SetPixels(ManagedObjectPtr self, int32_t x, int32_t y, int32_t width, int32_t height, ManagedArrayPtr colors,
               int32_t mipLevel)
{
    Texture2D& texture = ReadableSelf(self);
    if (colors == nullptr)
        ThrowManagedArgumentNull("colors");
    ::SetPixels(texture, x, y, width, height, Vaxo::ArrayLengthOrZero(colors), static_cast<const ColorRGBAf*>(VArrayData(colors)),
                mipLevel, 0);
}

void Apply(ManagedObjectPtr self, int32_t updateMipmaps, int32_t makeNoLongerReadable)
{
    ReadableSelf(self).Apply(updateMipmaps != 0, makeNoLongerReadable != 0);
}

int32_t GetWidth(ManagedObjectPtr self)
{
    return GetNativeObjectOrThrow<Texture>(self)->GetDataWidth();
}

int32_t GetHeight(ManagedObjectPtr self)
{
    return GetNativeObjectOrThrow<Texture>(self)->GetDataHeight();
}

InternalCallModule GetInternalCalls()
{
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.Texture2D::Internal_Create", Vaxo::BodyOf(&InternalCreate)},
        {"QuorlEngine.Texture2D::INTERNAL_CALL_SetPixel", Vaxo::BodyOf(&SetPixel)},
        {"QuorlEngine.Texture2D::SetPixels", Vaxo::BodyOf(&SetPixels)},
        {"QuorlEngine.Texture2D::Apply", Vaxo::BodyOf(&Apply)},
        {"QuorlEngine.Texture::Internal_GetWidth", Vaxo::BodyOf(&GetWidth)},
        {"QuorlEngine.Texture::Internal_GetHeight", Vaxo::BodyOf(&GetHeight)},
    };
    return {"Texture2D", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}
