/*
 * Runs a script's OnGUI between native and managed set-up and tear-down. The native state is
 * prepared first, then the managed BeginGUI, then the script. Afterwards control splits: a normal
 * return goes through EndGUI, an exception through EndGUIFromException, and both close the native
 * state.
 */
#include "Runtime/IMGUI/OnGUICall.h"

#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/IMGUI/IMGUIScriptingClasses.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
void BeginGUI(int32_t skinMode, InstanceID script, int32_t layoutType)
{
    ScriptingInvocation invocation(GetIMGUIScriptingClasses().guiUtilityBeginGUI);
    if (!invocation.method)
        return;
    invocation.arguments.AddInt(skinMode);
    invocation.arguments.AddInt(script);
    invocation.arguments.AddInt(layoutType);
    invocation.Invoke();
}

void EndGUI(int32_t layoutType)
{
    ScriptingInvocation invocation(GetIMGUIScriptingClasses().guiUtilityEndGUI);
    if (!invocation.method)
        return;
    invocation.arguments.AddInt(layoutType);
    invocation.Invoke();
}
}

bool EndGUIFromScriptException(ManagedObjectPtr exception)
{
    ScriptingInvocation invocation(GetIMGUIScriptingClasses().guiUtilityEndGUIFromException);
    // Without the managed method nothing can claim the exception, so the false makes
    // RunScriptOnGUI log it.
    if (!invocation.method)
        return false;
    invocation.arguments.AddObject(exception);
    return invocation.InvokeBool();
}

bool RunScriptOnGUI(MonoBehaviour& script, GUIControlIDList& ids, int32_t layoutType, int32_t skinMode, int32_t displayIndex)
{
    GUIState& state = GetGUIState(displayIndex);
    GUIClipReset(state);
    state.BeginOnGUI(ids);
    // Read before the script runs, so logging afterwards needs only the ID, not the script object.
    const InstanceID scriptID = script.GetInstanceID();
    BeginGUI(skinMode, scriptID, layoutType);

    ScriptingInvocationNoArgs onGUI(script.GetInstance(), script.GetOnGUIMethod());
    // Both reports are turned off because the exception may be just an exit from the GUI; the code
    // below decides whether to log it.
    onGUI.logExceptions = false;
    onGUI.reportUnhandled = false;
    ManagedObjectPtr exception = nullptr;
    if (onGUI.method && onGUI.target)
        onGUI.Invoke(&exception);

    if (exception != nullptr)
    {
        const bool exitedGUI = EndGUIFromScriptException(exception);
        GUIClipEmpty(state);
        state.EndOnGUI();
        if (!exitedGUI)
            LogManagedException(exception, scriptID, nullptr);
        // False even if the script had used the event before it threw.
        return false;
    }
    EndGUI(layoutType);
    state.EndOnGUI();
    GUIClipEnd(state);
    // Read after EndGUI, so an event used during that call counts as well.
    return state.GetEvent().type == kNativeEventUsed;
}
