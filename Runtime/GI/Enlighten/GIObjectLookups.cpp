/*
 * Finds objects through the engine's InstanceID map, the typed lookups adding a class check on top
 * of FindLoadedObject.
 */
#include "Runtime/GI/Enlighten/GIObjectLookups.h"

#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/InstanceIDMap.h"

namespace
{
template<class T>
T* FindLoadedOfExactClass(InstanceID id)
{
    Object* object = FindLoadedObject(id);
    // Comparing class IDs for equality turns down derived classes too, and makes the static_cast
    // valid.
    return object != nullptr && object->GetClassID() == T::kClassID ? static_cast<T*>(object) : nullptr;
}
}

Object* FindLoadedObject(InstanceID id)
{
    return GetInstanceIDMap().Find(id);
}

MeshRenderer* FindMeshRendererByInstanceID(InstanceID id)
{
    return FindLoadedOfExactClass<MeshRenderer>(id);
}

Light* FindLightByInstanceID(InstanceID id)
{
    return FindLoadedOfExactClass<Light>(id);
}
