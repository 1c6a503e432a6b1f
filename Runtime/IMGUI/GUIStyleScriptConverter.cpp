/*
 * Picks the command that moves a GUI style between its script field and a transfer backend, and
 * runs the managed callback of a style. The backend number selects a template instance, and each
 * instance carries CallInternalOnAfterDeserialize as a template argument, so both halves meet in
 * the converter templates.
 */
#include "Runtime/IMGUI/GUIStyleScriptConverter.h"

#include "Runtime/IMGUI/GUIStyleTransfer.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Objects/IIMGUI.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/ScriptSerialization/ScriptFieldCommands.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"

namespace
{
template<class Backend>
ScriptCommandFunction StyleCommand(bool element)
{
    using namespace ScriptFieldCommands;
    // Both forms share one callback; the flag only selects between array elements and a single
    // value.
    return element ? &ConvertedArrayElements<Backend, GUIStyle, &CallInternalOnAfterDeserialize>
                   : &ConvertedValue<Backend, GUIStyle, &CallInternalOnAfterDeserialize>;
}
}

ScriptCommandFunction GetGUIStyleScriptCommand(uint8_t backend, bool element)
{
    switch (backend)
    {
        case kScriptBackendRead: return StyleCommand<StreamReadTransfer>(element);
        case kScriptBackendSwappedRead: return StyleCommand<SwappedStreamReadTransfer>(element);
        case kScriptBackendWrite: return StyleCommand<StreamWriteTransfer>(element);
        case kScriptBackendCheckedRead: return StyleCommand<TypeTreeCheckedReader>(element);
        case kScriptBackendTypeTree: return StyleCommand<TypeTreeBuilder>(element);
        case kScriptBackendRemap: return StyleCommand<ReferenceRemapTransfer>(element);
        // An unlisted backend number yields null, so the caller has to test the result before
        // calling it.
        default: return nullptr;
    }
}

void CallInternalOnAfterDeserialize(ManagedObjectPtr style)
{
    IIMGUI* gui = GetIMGUIModule();
    const ManagedClassPtr styleClass = gui != nullptr ? gui->GetGUIStyleClass() : nullptr;
    // Covers two cases at once: no GUI module, or a module without a style class.
    if (styleClass == nullptr)
        return;
    // Looked up again on each call, so no method reference is kept between calls.
    const ScriptMethodRef method = FindManagedMethod(styleClass, "InternalOnAfterDeserialize", kAnyParameterCount, 0);
    if (!method)
        return;
    ScriptingInvocationNoArgs invocation(style, method);
    invocation.Invoke();
}
