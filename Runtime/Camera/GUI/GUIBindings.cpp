/*
 * Connects the script-side GUI classes to their native objects: each body resolves the managed
 * wrapper it receives, forwards to GUITexture or GUILayer, and GetInternalCalls lists the bodies
 * by signature.
 */
#include "Runtime/Camera/GUI/GUIBindings.h"

#include "Runtime/Camera/GUI/GUILayer.h"
#include "Runtime/Camera/GUI/GUITexture.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace GUIBindings
{
void GetTextureColor(ManagedObjectPtr self, ColorRGBAf* result)
{
    *result = GetNativeObjectOrThrow<GUITexture>(self)->GetColor();
}

void SetTextureColor(ManagedObjectPtr self, const ColorRGBAf* color)
{
    GetNativeObjectOrThrow<GUITexture>(self)->SetColor(*color);
}

void SetTexture(ManagedObjectPtr self, ManagedObjectPtr texture)
{
    GUITexture* element = GetNativeObjectOrThrow<GUITexture>(self);
    // The texture skips the throwing lookup used for the element, because GUITexture::SetTexture
    // accepts null and then clears its reference.
    element->SetTexture(static_cast<Texture*>(GetWrapperNativePtr(texture)));
}

ManagedObjectPtr HitTest(ManagedObjectPtr layer, const Vector3f* screenPosition)
{
    GUIElement* element = GetNativeObjectOrThrow<GUILayer>(layer)->HitTest(*screenPosition);
    return element != nullptr ? GetOrCreateManagedWrapper(element) : nullptr;
}

InternalCallModule GetInternalCalls()
{
    // The table is static because the returned module points into it. Signatures of instance calls
    // leave out the object, which the body still takes as its first parameter; HitTest names its
    // layer explicitly.
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.GUILayer::INTERNAL_CALL_HitTest(QuorlEngine.GUILayer,QuorlEngine.Vector3&)", Vaxo::BodyOf(&HitTest)},
        {"QuorlEngine.GUITexture::INTERNAL_get_color(QuorlEngine.Color&)", Vaxo::BodyOf(&GetTextureColor)},
        {"QuorlEngine.GUITexture::INTERNAL_set_color(QuorlEngine.Color&)", Vaxo::BodyOf(&SetTextureColor)},
        {"QuorlEngine.GUITexture::set_texture(QuorlEngine.Texture)", Vaxo::BodyOf(&SetTexture)},
    };
    return {"GUI", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}
