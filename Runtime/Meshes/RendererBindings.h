#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the rendering objects' internal calls (QuorlEngine.Renderer,
// RenderTexture and the player's do-nothing Gizmos). A null or unbound receiver raises
// NullReferenceException.
namespace RendererBindings
{
bool GetEnabled(ManagedObjectPtr self);
void SetEnabled(ManagedObjectPtr self, bool enabled);
// The renderer's own copy of the material of slot 0, made once.
ManagedObjectPtr GetMaterial(ManagedObjectPtr self);
// Slot 0 becomes the material; a renderer without slots gets one, others keep theirs.
void SetMaterial(ManagedObjectPtr self, ManagedObjectPtr material);
// The renderer's own copy of every slot's material.
ManagedArrayPtr GetMaterials(ManagedObjectPtr self);
void GetBounds(ManagedObjectPtr self, AABB* bounds);

int32_t GetRenderTextureWidth(ManagedObjectPtr texture);
int32_t GetRenderTextureHeight(ManagedObjectPtr texture);

void DrawGizmoLine(const Vector3f* from, const Vector3f* to);
void SetGizmoColor(const ColorRGBAf* color);
}

// The list of these bodies, added at engine initialisation beside the cameras'.
InternalCallModule GetRendererInternalCalls();
