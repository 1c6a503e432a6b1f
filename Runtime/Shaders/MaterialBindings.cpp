/*
 * Bodies of the material calls that managed code makes, and the table that binds them to their
 * managed names. They turn the wrapper arguments into native objects, and property names into ids
 * where the call passes a name, then forward to Material.
 */
#include "Runtime/Shaders/MaterialBindings.h"

#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// The lookup throws when the wrapper has no native material, so the dereference never sees null.
Material& Self(ManagedObjectPtr self)
{
    return *GetNativeObjectOrThrow<Material>(self);
}

// A wrapper without a native object, or with one of another class, becomes null; SetShader and
// SetTexture then act as if null had been passed.
template<class T>
T* NativeAs(ManagedObjectPtr wrapper)
{
    Object* native = GetWrapperNativePtr(wrapper);
    return native != nullptr && native->IsDerivedFromClass(T::kClassID) ? static_cast<T*>(native) : nullptr;
}

}

namespace MaterialBindings
{
int32_t PropertyToID(ManagedStringArg name)
{
    // A null string gets the reserved id and creates no name.
    return name.IsNull() ? FastPropertyName::kNotInitialized : FastPropertyName::GetOrCreateID(name.ToUtf8().c_str());
}

ManagedObjectPtr GetShader(ManagedObjectPtr self)
{
    // Scripts see the error shader when the material has none of its own.
    return GetOrCreateManagedWrapper(Self(self).GetShaderOrDefault());
}

void SetShader(ManagedObjectPtr self, ManagedObjectPtr shader)
{
    Self(self).SetShader(NativeAs<Shader>(shader));
}

void SetColor(ManagedObjectPtr self, int32_t nameID, const ColorRGBAf* color)
{
    Self(self).SetColor(nameID, *color);
}

void GetColor(ManagedObjectPtr self, int32_t nameID, ColorRGBAf* result)
{
    *result = Self(self).GetColor(nameID);
}

void SetTexture(ManagedObjectPtr self, int32_t nameID, ManagedObjectPtr texture)
{
    Self(self).SetTexture(nameID, NativeAs<Texture>(texture));
}

// Scale and offset are written together: the other half keeps its current value.
void SetTextureOffset(ManagedObjectPtr self, ManagedStringArg name, const Vector2f* offset)
{
    Material& material = Self(self);
    const int32_t id = PropertyToID(name);
    // With a current (2, 2, 0, 0) and a new offset (0.5, 0), scale (2, 2) is written back beside
    // it.
    const Vector4f current = material.GetTextureScaleAndOffset(id);
    material.SetTextureScaleAndOffset(id, Vector2f(current.x, current.y), *offset);
}

void SetTextureScale(ManagedObjectPtr self, ManagedStringArg name, const Vector2f* scale)
{
    Material& material = Self(self);
    const int32_t id = PropertyToID(name);
    const Vector4f current = material.GetTextureScaleAndOffset(id);
    material.SetTextureScaleAndOffset(id, *scale, Vector2f(current.z, current.w));
}

InternalCallModule GetInternalCalls()
{
    // Static because the returned module points into this array after the function ends.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.Material::get_shader", Vaxo::BodyOf(&GetShader) },
        { "QuorlEngine.Material::set_shader", Vaxo::BodyOf(&SetShader) },
        { "QuorlEngine.Material::INTERNAL_CALL_SetColor", Vaxo::BodyOf(&SetColor) },
        { "QuorlEngine.Material::INTERNAL_CALL_GetColor", Vaxo::BodyOf(&GetColor) },
        { "QuorlEngine.Material::SetTexture", Vaxo::BodyOf(&SetTexture) },
        { "QuorlEngine.Material::INTERNAL_CALL_SetTextureOffset", Vaxo::BodyOf(&SetTextureOffset) },
        { "QuorlEngine.Material::INTERNAL_CALL_SetTextureScale", Vaxo::BodyOf(&SetTextureScale) },
        { "QuorlEngine.Shader::PropertyToID", Vaxo::BodyOf(&PropertyToID) },
    };
    return { "Material", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
