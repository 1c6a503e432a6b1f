// A script component with OnRenderImage on a camera's game object is one of the camera's image
// filters while it is enabled. The cameras hand in how to reach their filter list when their class
// initialises, so the scripting core does not link the rendering layers.
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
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

ImageFilter MonoBehaviour::MakeImageFilter(ScriptMethodRef onRenderImage)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    return ImageFilter{this, &MonoBehaviour::RenderImageFilter, HasAttribute(onRenderImage, table.imageEffectTransformsToLDR),
                       HasAttribute(onRenderImage, table.imageEffectOpaque)};
}

void MonoBehaviour::AddImageFilterToCamera()
{
    ScriptMethodRef onRenderImage = GetMethod(kSlotOnRenderImage);
    Component* camera = onRenderImage && s_ChangeCameraFilters != nullptr ? FindCamera(*this) : nullptr;
    if (camera == nullptr)
        return;
    // Offered again after a reload: one entry per component.
    const ImageFilter filter = MakeImageFilter(onRenderImage);
    s_ChangeCameraFilters(*camera, filter, false);
    s_ChangeCameraFilters(*camera, filter, true);
}

void MonoBehaviour::RemoveImageFilterFromCamera()
{
    Component* camera = GetMethod(kSlotOnRenderImage) && s_ChangeCameraFilters != nullptr ? FindCamera(*this) : nullptr;
    if (camera != nullptr)
        s_ChangeCameraFilters(*camera, ImageFilter{this, &MonoBehaviour::RenderImageFilter}, false);
}

void MonoBehaviour::RenderImageFilter(Object* object, RenderTexture* source, RenderTexture* destination)
{
    auto& self = static_cast<MonoBehaviour&>(*object);
    if (self.SkipsMessages() || !self.IsStillAlive())
        return;
    self.StartOnce();
    ScriptMethodRef method = self.GetMethod(kSlotOnRenderImage);
    if (!self.IsStillAlive() || !method)
        return;
    ScriptingInvocation invocation(self.GetInstance(), method);
    invocation.arguments.AddObject(source != nullptr ? GetOrCreateManagedWrapper(source) : nullptr);
    invocation.arguments.AddObject(destination != nullptr ? GetOrCreateManagedWrapper(destination) : nullptr);
    invocation.logContext = self.GetInstanceID();
    invocation.Invoke();
}
