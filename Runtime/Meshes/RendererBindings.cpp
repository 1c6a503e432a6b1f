/*
 * Implements script calls on renderers and render textures as thin functions that unwrap the
 * managed receiver, call the native object and wrap any object that comes back. A static table
 * pairs managed method names with these bodies, and GetRendererInternalCalls returns it with its
 * length. The gizmo bodies ignore their arguments, and nothing here keeps state between calls.
 */
#include "Runtime/Meshes/RendererBindings.h"

#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// The dereference relies on the lookup throwing instead of returning null.
Renderer& RendererOf(ManagedObjectPtr self) { return *GetNativeObjectOrThrow<Renderer>(self); }

// Quiet: scripts ask for copies at run time, where no edit-mode warning applies.
constexpr uint32_t kQuietInstance = 1;

ManagedClassPtr MaterialClass()
{
    return FindManagedClassInLoadedImages("QuorlEngine", "Material");
}
}

namespace RendererBindings
{
bool GetEnabled(ManagedObjectPtr self) { return RendererOf(self).GetEnabled(); }
void SetEnabled(ManagedObjectPtr self, bool enabled) { RendererOf(self).SetEnabled(enabled); }

ManagedObjectPtr GetMaterial(ManagedObjectPtr self)
{
    // This read can change the renderer: with no slots, index 0 lies past the end, so the default
    // material is copied and the slots grow to one.
    return GetOrCreateManagedWrapper(RendererOf(self).GetMaterialInstance(0, kQuietInstance));
}

void SetMaterial(ManagedObjectPtr self, ManagedObjectPtr material)
{
    // The material is passed on as an instance ID, so its native object is not looked up here.
    RendererOf(self).SetSharedMaterial(GetInstanceIDFromWrapper(material));
}

ManagedArrayPtr GetMaterials(ManagedObjectPtr self)
{
    Renderer& renderer = RendererOf(self);
    // The count sizes the array and bounds the loop, so the slots do not grow here as they can in
    // GetMaterial.
    const int count = renderer.GetMaterialCount();
    ManagedArrayPtr materials = NewManagedArray(MaterialClass(), count);
    for (int i = 0; i < count; ++i)
        SetManagedArrayElementRef(materials, i, GetOrCreateManagedWrapper(renderer.GetMaterialInstance(i, kQuietInstance)));
    return materials;
}

void GetBounds(ManagedObjectPtr self, AABB* bounds)
{
    // The bool result is dropped; a box without size reaches the script as the zero box.
    GetGameObjectRendererBounds(RendererOf(self).GetGameObject(), *bounds);
}

int32_t GetRenderTextureWidth(ManagedObjectPtr texture) { return GetNativeObjectOrThrow<RenderTexture>(texture)->GetDataWidth(); }
int32_t GetRenderTextureHeight(ManagedObjectPtr texture) { return GetNativeObjectOrThrow<RenderTexture>(texture)->GetDataHeight(); }

void DrawGizmoLine(const Vector3f*, const Vector3f*) {}
void SetGizmoColor(const ColorRGBAf*) {}
}

namespace
{
// Bounds, points and colours cross as pointers, which is why those bodies take pointer parameters.
const InternalCallRegistration kRendererInternalCalls[] = {
    { "QuorlEngine.Gizmos::INTERNAL_CALL_DrawLine", Vaxo::BodyOf(&RendererBindings::DrawGizmoLine) },
    { "QuorlEngine.Gizmos::INTERNAL_set_color", Vaxo::BodyOf(&RendererBindings::SetGizmoColor) },
    { "QuorlEngine.RenderTexture::Internal_GetHeight", Vaxo::BodyOf(&RendererBindings::GetRenderTextureHeight) },
    { "QuorlEngine.RenderTexture::Internal_GetWidth", Vaxo::BodyOf(&RendererBindings::GetRenderTextureWidth) },
    { "QuorlEngine.Renderer::INTERNAL_get_bounds", Vaxo::BodyOf(&RendererBindings::GetBounds) },
    { "QuorlEngine.Renderer::get_enabled", Vaxo::BodyOf(&RendererBindings::GetEnabled) },
    { "QuorlEngine.Renderer::get_material", Vaxo::BodyOf(&RendererBindings::GetMaterial) },
    { "QuorlEngine.Renderer::get_materials", Vaxo::BodyOf(&RendererBindings::GetMaterials) },
    { "QuorlEngine.Renderer::set_enabled", Vaxo::BodyOf(&RendererBindings::SetEnabled) },
    { "QuorlEngine.Renderer::set_material", Vaxo::BodyOf(&RendererBindings::SetMaterial) },
};
}

InternalCallModule GetRendererInternalCalls()
{
    // The table has static storage, so the returned pointer stays valid, and the length follows
    // the array when entries are added.
    return { "Renderer", kRendererInternalCalls, sizeof(kRendererInternalCalls) / sizeof(kRendererInternalCalls[0]) };
}
