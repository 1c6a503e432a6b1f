/*
 * Forwards a renderer's enabled flag, materials and bounds to the engine, passing the managed
 * object as the first argument of each call. Nothing is cached here, so a getter reports what the
 * engine answers at that moment.
 */
#include "ScriptingAPI/Renderer.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
using RendererSelf = Renderer*;
Vaxo::InternalCall<bool (*)(RendererSelf)> s_RendererGetEnabled("QuorlEngine.Renderer::get_enabled()");
Vaxo::InternalCall<void (*)(RendererSelf, bool)> s_RendererSetEnabled("QuorlEngine.Renderer::set_enabled(System.Boolean)");
Vaxo::InternalCall<Material* (*)(RendererSelf)> s_GetMaterial("QuorlEngine.Renderer::get_material()");
Vaxo::InternalCall<void (*)(RendererSelf, Material*)> s_SetMaterial("QuorlEngine.Renderer::set_material(QuorlEngine.Material)");
Vaxo::InternalCall<VArrayOf<Material*>* (*)(RendererSelf)> s_GetMaterials("QuorlEngine.Renderer::get_materials()");
Vaxo::InternalCall<void (*)(RendererSelf, Bounds*)> s_GetBounds("QuorlEngine.Renderer::INTERNAL_get_bounds(QuorlEngine.Bounds&)");
}

bool Renderer::get_enabled() { return s_RendererGetEnabled.Get()(this); }
void Renderer::set_enabled(bool value) { s_RendererSetEnabled.Get()(this, value); }
// Not a plain read: the first access makes the renderer's own copy of the material, so changes to
// the result do not reach other users of the original.
Material* Renderer::get_material() { return s_GetMaterial.Get()(this); }
void Renderer::set_material(Material* value) { s_SetMaterial.Get()(this, value); }
VArrayOf<Material*>* Renderer::get_materials() { return s_GetMaterials.Get()(this); }

Bounds Renderer::get_bounds()
{
    // The engine writes the bounds through a pointer, as the & in the call's signature shows; the
    // local starts zeroed and is returned by value.
    Bounds bounds {};
    s_GetBounds.Get()(this, &bounds);
    return bounds;
}

void RegisterRendererClasses(const char* image)
{
    Vaxo::Class<Renderer, Component>(image, "QuorlEngine", "Renderer")
        .Method<&Renderer::get_enabled>("get_enabled")
        .Method<&Renderer::set_enabled>("set_enabled")
        .Method<&Renderer::get_material>("get_material")
        .Method<&Renderer::set_material>("set_material")
        .Method<&Renderer::get_materials>("get_materials")
        .Method<&Renderer::get_bounds>("get_bounds");
    // Adds no members of its own and takes everything from Renderer, which therefore has to be
    // declared first.
    Vaxo::Class<MeshRenderer, Renderer>(image, "QuorlEngine", "MeshRenderer");
}
}
