#pragma once
#include "Runtime/Objects/ObjectTypes.h"

class Light;
class MeshRenderer;
class Object;

// Lookups by InstanceID for the GI's per-frame work that never load anything: only objects that
// are already registered count, and only of the exact class asked for.
Object* FindLoadedObject(InstanceID id);
MeshRenderer* FindMeshRendererByInstanceID(InstanceID id);
Light* FindLightByInstanceID(InstanceID id);
