#pragma once
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ComponentMessage.h"

class Camera;

// A camera's script message: the component message to its game object, then, when the scripting
// runtime is up, the managed static method (FireOnPreCull, FireOnPreRender, FireOnPostRender)
// with the camera.
void SendCameraScriptEvent(Camera& camera, const ComponentMessage& message, ScriptMethodRef managedEvent);
