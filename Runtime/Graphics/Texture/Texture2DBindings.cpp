/*
 * Carries managed calls to native 2D textures: a body finds the native object behind the managed
 * one, checks it and hands the work to the texture or to the pixel access functions. Pixel calls
 * and Apply pass through ReadableSelf first, so an unreadable texture raises a managed exception
 * before its pixels are touched; the size queries skip that check. GetInternalCalls pairs the
 * bodies with the managed names they serve.
 */
#include "Runtime/Graphics/Texture/Texture2DBindings.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/Texture2DPixelAccess.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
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
        // The wrapper is not bound yet, so nothing managed refers to this object; it is destroyed
        // before the exception leaves the function.
        DestroyObjectByInstanceID(texture->GetInstanceID());
        ThrowManagedEngineException("Failed to create texture because of invalid parameters.");
    }
    texture->SetColorSpace(linear != 0 ? 0 : 1);
    // Bound only after InitTexture has succeeded, so self never ends up with a refused texture.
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
    // Readability is checked before the array, so an unreadable texture raises its own error even
    // when colors is null.
    Texture2D& texture = ReadableSelf(self);
    if (colors == nullptr)
        ThrowManagedArgumentNull("colors");
    ::SetPixels(texture, x, y, width, height, Vaxo::ArrayLengthOrZero(colors), static_cast<const ColorRGBAf*>(VArrayData(colors)),
                mipLevel, 0);
}

// Level mipLevel of the texture, bottom row first, as 32-bit colours.
ManagedArrayPtr GetPixels32(ManagedObjectPtr self, int32_t mipLevel)
{
    Texture2D& texture = ReadableSelf(self);
    // The same halving as the pixel read uses, so the array fits the level: 5 texels at level 3
    // give 5 >> 3 = 0, raised to 1. A negative level is sized as level 0 to keep the shift valid;
    // the read below then refuses it.
    const int32_t width = std::max(1, texture.GetDataWidth() >> std::max(mipLevel, 0));
    const int32_t height = std::max(1, texture.GetDataHeight() >> std::max(mipLevel, 0));
    ManagedArrayPtr colors = NewManagedArray(ScriptingClassTable::Get().color32, width * height);
    ::GetPixels32(texture, 0, 0, width, height, mipLevel, static_cast<ColorRGBA32*>(VArrayData(colors)), 0);
    return colors;
}

// The rectangle of the render target being drawn (pixels from its bottom left) into level 0 at
// (destX, destY).
void ReadPixels(ManagedObjectPtr self, const Rectf* source, int32_t destX, int32_t destY, int32_t recalculateMipMaps)
{
    ::ReadPixels(ReadableSelf(self), 0, static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->width),
                 static_cast<int>(source->height), destX, destY, false, recalculateMipMaps != 0);
}

void Apply(ManagedObjectPtr self, int32_t updateMipmaps, int32_t makeNoLongerReadable)
{
    ReadableSelf(self).Apply(updateMipmaps != 0, makeNoLongerReadable != 0);
}

int32_t GetWidth(ManagedObjectPtr self)
{
    // Looked up as Texture, not Texture2D, because the call is registered on QuorlEngine.Texture.
    return GetNativeObjectOrThrow<Texture>(self)->GetDataWidth();
}

int32_t GetHeight(ManagedObjectPtr self)
{
    return GetNativeObjectOrThrow<Texture>(self)->GetDataHeight();
}

InternalCallModule GetInternalCalls()
{
    // Static, so the table outlives this call and the returned module can go on referring to it. A
    // new binding needs only a row here, since the count is taken from the array's size.
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.Texture2D::Internal_Create", Vaxo::BodyOf(&InternalCreate)},
        {"QuorlEngine.Texture2D::INTERNAL_CALL_SetPixel", Vaxo::BodyOf(&SetPixel)},
        {"QuorlEngine.Texture2D::SetPixels", Vaxo::BodyOf(&SetPixels)},
        {"QuorlEngine.Texture2D::Apply", Vaxo::BodyOf(&Apply)},
        {"QuorlEngine.Texture2D::GetPixels32", Vaxo::BodyOf(&GetPixels32)},
        {"QuorlEngine.Texture2D::INTERNAL_CALL_ReadPixels", Vaxo::BodyOf(&ReadPixels)},
        {"QuorlEngine.Texture::Internal_GetWidth", Vaxo::BodyOf(&GetWidth)},
        {"QuorlEngine.Texture::Internal_GetHeight", Vaxo::BodyOf(&GetHeight)},
    };
    return {"Texture2D", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}
