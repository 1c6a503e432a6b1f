/*
 * Forwards the scripts' Shader and Material classes to engine internal calls. Colours and textures
 * are addressed by integer property ID: the overloads taking a name first go through
 * Shader::PropertyToID, and the main colour and texture use IDs cached here. Texture offset and
 * scale are the exception, as their calls take the property name itself.
 */
#include "ScriptingAPI/Material.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Texture.h"

namespace QuorlEngine
{
namespace
{
using MaterialSelf = Material*;
using PlacementCall = Vaxo::InternalCall<void (*)(MaterialSelf, VString*, Vector2*)>;
Vaxo::InternalCall<int32_t (*)(VString*)> s_PropertyToID("QuorlEngine.Shader::PropertyToID(System.String)");
Vaxo::InternalCall<Shader* (*)(MaterialSelf)> s_GetShader("QuorlEngine.Material::get_shader()");
Vaxo::InternalCall<void (*)(MaterialSelf, Shader*)> s_SetShader("QuorlEngine.Material::set_shader(QuorlEngine.Shader)");
// INTERNAL_CALL functions are static and list the material as a parameter. Instance signatures
// such as SetTexture's leave it out, yet the C++ pointer still takes it first, as the object
// called on.
Vaxo::InternalCall<void (*)(MaterialSelf, int32_t, Color*)> s_MaterialGetColor(
    "QuorlEngine.Material::INTERNAL_CALL_GetColor(QuorlEngine.Material,System.Int32,QuorlEngine.Color&)");
Vaxo::InternalCall<void (*)(MaterialSelf, int32_t, Color*)> s_MaterialSetColor(
    "QuorlEngine.Material::INTERNAL_CALL_SetColor(QuorlEngine.Material,System.Int32,QuorlEngine.Color&)");
Vaxo::InternalCall<void (*)(MaterialSelf, int32_t, Texture*)> s_MaterialSetTexture("QuorlEngine.Material::SetTexture(System.Int32,QuorlEngine.Texture)");
PlacementCall s_SetTextureOffset(
    "QuorlEngine.Material::INTERNAL_CALL_SetTextureOffset(QuorlEngine.Material,System.String,QuorlEngine.Vector2&)");
PlacementCall s_SetTextureScale(
    "QuorlEngine.Material::INTERNAL_CALL_SetTextureScale(QuorlEngine.Material,System.String,QuorlEngine.Vector2&)");

// A property ID asked for once; IDs never change while the process runs.
int32_t InternedID(int32_t& cache, const char* name)
{
    // -1 marks an ID not yet asked for. It is also what PropertyToID gives for a null name, so it
    // cannot be mistaken for the ID of a real property.
    if (cache == -1)
        cache = Shader::PropertyToID(Vaxo::NewStringUtf8(name));
    return cache;
}
}

int32_t Shader::PropertyToID(VString* name) { return s_PropertyToID.Get()(name); }

Shader* Material::get_shader() { return s_GetShader.Get()(this); }
void Material::set_shader(Shader* shader) { s_SetShader.Get()(this, shader); }

Color Material::GetColor(int32_t nameID)
{
    // The engine writes the result through the pointer; zeroing first means a call that writes
    // nothing yields all-zero components.
    Color color {};
    s_MaterialGetColor.Get()(this, nameID, &color);
    return color;
}

// The colour is a by-value parameter, so the engine gets the address of a local copy that lives
// only until the call returns.
void Material::SetColor(int32_t nameID, Color color) { s_MaterialSetColor.Get()(this, nameID, &color); }
void Material::SetTexture(int32_t nameID, Texture* texture) { s_MaterialSetTexture.Get()(this, nameID, texture); }
// Passes the name on unconverted, so there is no form of this call that takes a cached ID.
void Material::SetTextureOffset(VString* propertyName, Vector2 offset) { s_SetTextureOffset.Get()(this, propertyName, &offset); }
void Material::SetTextureScale(VString* propertyName, Vector2 scale) { s_SetTextureScale.Get()(this, propertyName, &scale); }

int32_t Material::MainColorID()
{
    // Each property needs its own static, because InternedID stores the ID in whichever variable
    // it is given; sharing one would return the colour's ID for the texture.
    static int32_t id = -1;
    return InternedID(id, "_Color");
}

int32_t Material::MainTextureID()
{
    static int32_t id = -1;
    return InternedID(id, "_MainTex");
}

void RegisterMaterialClasses(const char* image)
{
    using ColorByName = Color (Material::*)(VString*);
    using ColorByID = Color (Material::*)(int32_t);
    using SetColorByName = void (Material::*)(VString*, Color);
    using SetColorByID = void (Material::*)(int32_t, Color);
    using TextureByName = void (Material::*)(VString*, Texture*);
    using TextureByID = void (Material::*)(int32_t, Texture*);
    Vaxo::Class<Shader, Object>(image, "QuorlEngine", "Shader").Method<&Shader::PropertyToID>("PropertyToID");
    // GetColor, SetColor and SetTexture each have a name and an ID overload under one script name.
    // The casts to the aliases above select which one is registered.
    Vaxo::Class<Material, Object>(image, "QuorlEngine", "Material")
        .Method<&Material::get_shader>("get_shader")
        .Method<&Material::set_shader>("set_shader")
        .Method<&Material::get_color>("get_color")
        .Method<&Material::set_color>("set_color")
        .Method<&Material::set_mainTexture>("set_mainTexture")
        .Method<static_cast<ColorByName>(&Material::GetColor)>("GetColor")
        .Method<static_cast<ColorByID>(&Material::GetColor)>("GetColor")
        .Method<static_cast<SetColorByName>(&Material::SetColor)>("SetColor")
        .Method<static_cast<SetColorByID>(&Material::SetColor)>("SetColor")
        .Method<static_cast<TextureByName>(&Material::SetTexture)>("SetTexture")
        .Method<static_cast<TextureByID>(&Material::SetTexture)>("SetTexture")
        .Method<&Material::SetTextureOffset>("SetTextureOffset")
        .Method<&Material::SetTextureScale>("SetTextureScale");
}
}
