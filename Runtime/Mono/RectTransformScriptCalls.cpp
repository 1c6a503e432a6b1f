/*
 * Forwards a native RectTransform callback to the managed side: the connect function adds one
 * listener, and that listener invokes the method held in the scripting class table with the
 * RectTransform as its argument.
 */
#include "Runtime/Mono/RectTransformScriptCalls.h"

#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/Transform/RectTransform.h"

namespace
{
void SendReapplyDrivenPropertiesToScripts(UI::RectTransform* driven)
{
    // The listener can outlast a scripting manager, so it checks for one on each call before using
    // the class table.
    if (ScriptingManager::Get() == nullptr)
        return;
    ScriptMethodRef method = ScriptingClassTable::Get().rectTransform_SendReapplyDrivenProperties;
    if (method)
        InvokeWithObjectArgument(method, driven);
}
}

void ConnectRectTransformToScripts()
{
    CallbackArray<UI::RectTransform*>& listeners = UI::RectTransform::ReapplyDrivenPropertiesListeners();
    if (!listeners.IsRegistered(&SendReapplyDrivenPropertiesToScripts))
        listeners.Register(&SendReapplyDrivenPropertiesToScripts);
}
