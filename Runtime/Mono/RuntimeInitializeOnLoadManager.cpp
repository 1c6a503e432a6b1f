#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Objects/ManagerTable.h"

QUORL_IMPLEMENT_OBJECT_CLASS(RuntimeInitializeOnLoadManager)

namespace
{
// Only the start-up scene load (mode 2) and the loader's further mode 4 run the methods.
bool RunsInitializeOnLoad(int32_t loadMode) { return loadMode == 2 || loadMode == 4; }

void Execute(int32_t loadMode, bool before)
{
    if (!RunsInitializeOnLoad(loadMode))
        return;
    if (RuntimeInitializeOnLoadManager* manager = RuntimeInitializeOnLoadManager::GetIfExists())
        manager->ExecuteInitializeOnLoad(before);
}

void OnSceneLoadedBeforeAwake(Scene*, PostLoadQueue&, int32_t loadMode) { Execute(loadMode, true); }
void OnSceneLoadedAfterAwake(Scene*, PostLoadQueue&, int32_t loadMode) { Execute(loadMode, false); }

template<class T>
const T* Entry(const std::vector<T>& table, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[index] : nullptr;
}
}

RuntimeInitializeOnLoadManager::RuntimeInitializeOnLoadManager(MemoryLabel label) : GlobalGameManager(label)
{
    GetManagerTable().Set(kManagerTableSlot, this);
}

RuntimeInitializeOnLoadManager* RuntimeInitializeOnLoadManager::GetIfExists()
{
    return static_cast<RuntimeInitializeOnLoadManager*>(GetManagerTable().Get(kManagerTableSlot));
}

void RuntimeInitializeOnLoadManager::RegisterSceneLoadListeners()
{
    GlobalCallbacks::Get().sceneLoadedBeforeAwake.Register(&OnSceneLoadedBeforeAwake);
    GlobalCallbacks::Get().sceneLoadedAfterAwake.Register(&OnSceneLoadedAfterAwake);
}

void RuntimeInitializeOnLoadManager::UnregisterSceneLoadListeners()
{
    GlobalCallbacks::Get().sceneLoadedBeforeAwake.Unregister(&OnSceneLoadedBeforeAwake);
    GlobalCallbacks::Get().sceneLoadedAfterAwake.Unregister(&OnSceneLoadedAfterAwake);
}

void RuntimeInitializeOnLoadManager::ExecuteInitializeOnLoad(bool before)
{
    RunList(before ? m_BeforeQuorlMethodExecutionOrders : m_AfterQuorlMethodExecutionOrders);
    RunList(before ? m_BeforeMethodExecutionOrders : m_AfterMethodExecutionOrders);
}

// A copy: a method that reloads the managers must not change the walk.
void RuntimeInitializeOnLoadManager::RunList(std::vector<int32_t> order)
{
    for (int32_t methodIndex : order)
        RunEntry(methodIndex);
}

void RuntimeInitializeOnLoadManager::RunEntry(int32_t methodIndex)
{
    const ClassMethodInfo* method = Entry(m_ClassMethodInfos, methodIndex);
    const ClassInfo* classInfo = method != nullptr ? Entry(m_ClassInfos, method->m_ClassIndex) : nullptr;
    const std::string* assembly = classInfo != nullptr ? Entry(m_AssemblyNames, classInfo->m_AssemblyNameIndex) : nullptr;
    const std::string* nameSpace = classInfo != nullptr ? Entry(m_NamespaceNames, classInfo->m_NamespaceIndex) : nullptr;
    if (assembly == nullptr || nameSpace == nullptr)
        return;
    ManagedClassPtr klass = FindManagedClassInAssemblies(assembly->c_str(), nameSpace->c_str(), classInfo->m_ClassName.c_str());
    ScriptMethodRef found = klass != nullptr ? FindManagedMethod(klass, method->m_MethodName.c_str(), kAnyParameterCount, kMethodFilterNone) : ScriptMethodRef {};
    if (!found)
        return;
    ScriptingInvocation invocation(found);
    invocation.Invoke();
}
