/*
 * Sends a camera event first as a component message and then as a managed call with the camera as
 * argument.
 */
#include "Runtime/Camera/Cameras/CameraScriptEvents.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Mono/InvocationArguments.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Platform/Vaxo/VaxoRuntime.h"

void SendCameraScriptEvent(Camera& camera, const ComponentMessage& message, ScriptMethodRef managedEvent)
{
    MessageData none;
    camera.SendMessage(message, &none);
    if (!Vaxo::IsRuntimeStarted())
        return;
    ScriptingInvocation invocation(managedEvent);
    // The component message has already gone out here; checking first means no wrapper is created
    // without a method to call.
    if (!invocation.method)
        return;
    invocation.arguments.AddObject(GetOrCreateManagedWrapper(&camera));
    invocation.Invoke();
}
