/*
 * Keeps one shared texture object whose id stands for a native surface supplied from outside. Get
 * finds or builds the object, SetSurface points its id at a surface, and CleanupBeforeDelete
 * breaks that link.
 */
#include "Runtime/Graphics/Texture/LowerResBlitTexture.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ObjectLookup.h"

namespace
{
constexpr int kLowerResHideAndDontSave = 61;
constexpr int kMadeAtRunTimePostLoad = 4;

// An instance id is kept instead of a pointer, so once the object is gone the lookup in Get fails
// and a new one is made.
InstanceID gInstance = kInstanceIDNone;
}

LowerResBlitTexture& LowerResBlitTexture::Get()
{
    if (Object* existing = FindObjectIncludingPending(gInstance, 0))
        return *static_cast<LowerResBlitTexture*>(existing);
    LowerResBlitTexture* texture = QUORL_NEW(LowerResBlitTexture, kMemBaseObject, kMemBaseObject);
    Object::AssignNewInstanceID(texture);
    texture->ResetToDefaults();
    texture->OnPostLoad(kMadeAtRunTimePostLoad);
    texture->SetHideFlags(kLowerResHideAndDontSave);
    gInstance = texture->GetInstanceID();
    return *texture;
}

void LowerResBlitTexture::SetSurface(int width, int height, void* nativeTexture)
{
    m_Width = width;
    m_Height = height;
    // Both sizes must be nonzero, since they are divisors here.
    SetTexelSize(1.0f / float(width), 1.0f / float(height));
    GetMainGfxDevice().RegisterNativeTexture(m_TextureID, nativeTexture);
}

// The id stays the texture's; only the device forgets the native texture behind it.
void LowerResBlitTexture::CleanupBeforeDelete()
{
    if (GfxDevice* device = GetMainGfxDeviceUnchecked())
        device->UnregisterNativeTexture(m_TextureID);
}
