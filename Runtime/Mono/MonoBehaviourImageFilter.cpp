// A script component with OnRenderImage on a camera's game object is one of the camera's image
// filters while it is enabled. The cameras hand in how to reach their filter list when their class
// initialises, so the scripting core does not link the rendering layers.
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
MonoBehaviour::CameraImageFilterChange s_ChangeCameraFilters = nullptr;

Component* FindCamera(const MonoBehaviour& behaviour)
{
    const GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kClassIDCamera) : nullptr;
}

bool HasAttribute(ScriptMethodRef method, ManagedClassPtr attribute)
{
    return attribute != nullptr && ManagedMethodHasAttribute(method.method, attribute);
}
}

void MonoBehaviour::SetCameraImageFilterChange(CameraImageFilterChange change)
{
    s_ChangeCameraFilters = change;
}

void MonoBehaviour::AddImageFilterToCamera()
{
    ScriptMethodRef onRenderImage = GetMethod(kSlotOnRenderImage);
    Component* camera = onRenderImage && s_ChangeCameraFilters != nullptr ? FindCamera(*this) : nullptr;
    if (camera == nullptr)
        return;
    // Offered again after a reload: one entry per component.
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    const bool toLDR = HasAttribute(onRenderImage, table.imageEffectTransformsToLDR);
    const bool afterOpaque = HasAttribute(onRenderImage, table.imageEffectOpaque);
    s_ChangeCameraFilters(*camera, *this, toLDR, afterOpaque, false);
    s_ChangeCameraFilters(*camera, *this, toLDR, afterOpaque, true);
}

void MonoBehaviour::RemoveImageFilterFromCamera()
{
    Component* camera = GetMethod(kSlotOnRenderImage) && s_ChangeCameraFilters != nullptr ? FindCamera(*this) : nullptr;
    if (camera != nullptr)
        s_ChangeCameraFilters(*camera, *this, false, false, false);
}

void MonoBehaviour::RunImageFilter(Object* source, Object* destination)
{
    if (SkipsMessages() || !IsStillAlive())
        return;
    StartOnce();
    ScriptMethodRef method = GetMethod(kSlotOnRenderImage);
    if (!IsStillAlive() || !method)
        return;
    ScriptingInvocation invocation(GetInstance(), method);
    invocation.arguments.AddObject(source != nullptr ? GetOrCreateManagedWrapper(source) : nullptr);
    invocation.arguments.AddObject(destination != nullptr ? GetOrCreateManagedWrapper(destination) : nullptr);
    invocation.logContext = GetInstanceID();
    invocation.Invoke();
}
