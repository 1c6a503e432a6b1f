/*
 * Runs an observed script's own serialization callback, for sending and receiving alike. The
 * managed stream borrows the caller's packer for the length of one call, so what the script
 * serializes goes straight through it. When a check fails the function returns early and the
 * packer is left untouched.
 */
#include "Runtime/Network/Legacy/NetworkViewScripts.h"

#include "Runtime/Network/Legacy/NetworkBindings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Objects/GameObject.h"

void SerializeScriptState(Quorl::Component& component, BitStreamPacker& packer, const NetworkMessageInfo& info)
{
    // The cast is unchecked: SerializeObserved calls this only after testing for the MonoBehaviour
    // class.
    MonoBehaviour& script = static_cast<MonoBehaviour&>(component);
    const GameObject* owner = script.GetGameObjectPtr();
    const MonoScriptCache* cache = script.GetScriptCache();
    if (owner == nullptr || !owner->IsActiveInHierarchy() || script.GetInstance() == nullptr || cache == nullptr)
        return;
    const ScriptMethodRef method = cache->GetMethod(kSlotOnSerializeNetworkView);
    if (!method)
        return;
    ManagedObjectPtr stream = NewManagedObject(ScriptingClassTable::Get().bitStream);
    if (stream == nullptr)
        return;
    NetworkBindings::PackerOf(stream) = &packer;
    ScriptingInvocation invocation(script.GetInstance(), method);
    invocation.logContext = script.GetInstanceID();
    invocation.reportUnhandled = false;
    invocation.arguments.AddObject(stream);
    // The script gets a copy, as the caller's info is const. A callback that does not take exactly
    // two parameters receives the stream alone.
    NetworkMessageInfo managedInfo = info;
    if (GetManagedMethodParamCount(method.method) == 2)
        invocation.arguments.AddStruct(&managedInfo);
    invocation.Invoke();
    NetworkBindings::PackerOf(stream) = nullptr;
}
