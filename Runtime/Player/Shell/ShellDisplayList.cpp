/*
 * Hands the shell's display handles to the scripts as one array of pointers, in the order given,
 * and lets a script method rebuild the list.
 */
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

// Scripts keep their own list of displays; it is rebuilt whole from the shell's handles.
void ShellSetScriptDisplayList(const std::vector<const void*>& displays)
{
    // Before the runtime starts, or without the script method, the call ends quietly and the
    // handles are not kept for later.
    if (!Vaxo::IsRuntimeStarted())
        return;
    const ScriptMethodRef method = ScriptingClassTable::Get().display_RecreateDisplayList;
    if (!method)
        return;
    VArrayOf<void*>* handles = Vaxo::NewArrayOf<void*>(static_cast<int32_t>(displays.size()));
    for (size_t i = 0; i < displays.size(); ++i)
        Vaxo::ArrayAt<void*>(handles, static_cast<int32_t>(i)) = const_cast<void*>(displays[i]);
    ScriptingInvocation invocation(method);
    invocation.arguments.AddArray(handles);
    invocation.Invoke();
}
