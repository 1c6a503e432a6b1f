/*
 * Tells scripts about scene changes by invoking static SceneManager methods by name with integer
 * arguments. Callers reach the events through a replaceable pointer, which starts at the built-in
 * instance and is never null.
 */
#include "Runtime/Mono/SceneScriptEvents.h"

#include <initializer_list>

#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"

namespace
{
SceneScriptEvents s_ScriptingRuntimeEvents;
SceneScriptEvents* s_Events = &s_ScriptingRuntimeEvents;

// A scene is a value type holding only its handle, so it travels as that int.
void InvokeSceneManagerMethod(const char* method, std::initializer_list<int32_t> values)
{
    // The method is looked up anew for each event, so no reference to it is kept between calls. If
    // it isn't found, the event is dropped silently.
    ScriptMethodRef found = FindManagedMethodInAssemblies("QuorlEngine.dll", "QuorlEngine.SceneManagement", "SceneManager", method);
    if (!found)
        return;
    ScriptingInvocation invocation(found);
    // Arguments are added in list order, which must match the managed method's parameters.
    for (int32_t value : values)
        invocation.arguments.AddInt(value);
    InvokeIfArgumentsValid(invocation);
}
}

void SceneScriptEvents::SceneLoaded(int32_t sceneHandle, int32_t loadMode)
{
    InvokeSceneManagerMethod("Internal_SceneLoaded", { sceneHandle, loadMode });
}

void SceneScriptEvents::SceneUnloaded(int32_t sceneHandle)
{
    InvokeSceneManagerMethod("Internal_SceneUnloaded", { sceneHandle });
}

void SceneScriptEvents::ActiveSceneChanged(int32_t previousHandle, int32_t newHandle)
{
    InvokeSceneManagerMethod("Internal_ActiveSceneChanged", { previousHandle, newHandle });
}

SceneScriptEvents& GetSceneScriptEvents()
{
    return *s_Events;
}

void InstallSceneScriptEvents(SceneScriptEvents* events)
{
    s_Events = events != nullptr ? events : &s_ScriptingRuntimeEvents;
}
