/*
 * Loads index tables that name script methods and runs those methods around a scene load's Awake
 * pass. Two scene-load listeners filter by load mode, find the manager through its slot in the
 * manager table and start the before or the after group. A group is two lists of method indices;
 * an index leads through the method table to the class table, then to the assembly and namespace
 * names, from which the method is looked up and invoked. The tables refer to each other by
 * position, so they must stay in step.
 */
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(RuntimeInitializeOnLoadManager)

template<class TransferVisitor>
void RuntimeInitializeOnLoadManager::ClassInfo::TransferFields(TransferVisitor& transfer)
{
    // The visitor meets the fields in this order, with an alignment after the string and after the
    // flag. Moving a line or dropping an Align changes the data layout.
    transfer.Transfer(m_AssemblyNameIndex, "m_AssemblyNameIndex");
    transfer.Transfer(m_NamespaceIndex, "m_NamespaceIndex");
    transfer.Align();
    transfer.Transfer(m_ClassName, "m_ClassName");
    transfer.Align();
    transfer.Transfer(m_NumOfMethods, "m_NumOfMethods");
    transfer.Transfer(m_MethodIndex, "m_MethodIndex");
    transfer.Align();
    transfer.Transfer(m_IsQuorlClass, "m_IsQuorlClass");
    transfer.Align();
}

template<class TransferVisitor>
void RuntimeInitializeOnLoadManager::ClassMethodInfo::TransferFields(TransferVisitor& transfer)
{
    // An index into m_ClassInfos, the step from a method to its class.
    transfer.Transfer(m_ClassIndex, "m_ClassIndex");
    transfer.Transfer(m_MethodName, "m_MethodName");
    transfer.Align();
    // Carried with the data but not read when the methods run; the order of the index lists
    // decides that.
    transfer.Transfer(m_OrderNumber, "m_OrderNumber");
    transfer.Align();
}

template<class TransferVisitor>
void RuntimeInitializeOnLoadManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    transfer.Transfer(m_NamespaceNames, "m_NamespaceNames");
    transfer.Align();
    transfer.Transfer(m_ClassInfos, "m_ClassInfos");
    transfer.Align();
    transfer.Transfer(m_ClassMethodInfos, "m_ClassMethodInfos");
    transfer.Align();
    // These four lists hold indices into m_ClassMethodInfos, and the position in a list is the run
    // order.
    transfer.Transfer(m_BeforeQuorlMethodExecutionOrders, "m_BeforeQuorlMethodExecutionOrders");
    transfer.Transfer(m_AfterQuorlMethodExecutionOrders, "m_AfterQuorlMethodExecutionOrders");
    transfer.Transfer(m_BeforeMethodExecutionOrders, "m_BeforeMethodExecutionOrders");
    transfer.Transfer(m_AfterMethodExecutionOrders, "m_AfterMethodExecutionOrders");
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(RuntimeInitializeOnLoadManager)

namespace
{
// Only the start-up scene load (mode 2) and the loader's further mode 4 run the methods.
bool RunsInitializeOnLoad(int32_t loadMode) { return loadMode == 2 || loadMode == 4; }

void Execute(int32_t loadMode, bool before)
{
    if (!RunsInitializeOnLoad(loadMode))
        return;
    // Without a manager in the table the scene load simply goes on and no method runs.
    if (RuntimeInitializeOnLoadManager* manager = RuntimeInitializeOnLoadManager::GetIfExists())
        manager->ExecuteInitializeOnLoad(before);
}

void OnSceneLoadedBeforeAwake(Scene*, PostLoadQueue&, int32_t loadMode) { Execute(loadMode, true); }
void OnSceneLoadedAfterAwake(Scene*, PostLoadQueue&, int32_t loadMode) { Execute(loadMode, false); }

template<class T>
const T* Entry(const std::vector<T>& table, int32_t index)
{
    // Null stands for an index outside the table: with three entries, 2 gives the last one, while
    // 3 and -1 give null.
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[index] : nullptr;
}
}

RuntimeInitializeOnLoadManager::RuntimeInitializeOnLoadManager(MemoryLabel label) : GlobalGameManager(label)
{
    // Construction alone makes the manager reachable through GetIfExists; a later instance takes
    // over the slot.
    GetManagerTable().Set(kManagerTableSlot, this);
}

RuntimeInitializeOnLoadManager* RuntimeInitializeOnLoadManager::GetIfExists()
{
    return static_cast<RuntimeInitializeOnLoadManager*>(GetManagerTable().Get(kManagerTableSlot));
}

// Class start-up and explicit callers may both register: listening twice would run every
// initialize-on-load method twice.
void RuntimeInitializeOnLoadManager::RegisterSceneLoadListeners()
{
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    if (!callbacks.sceneLoadedBeforeAwake.IsRegistered(&OnSceneLoadedBeforeAwake))
        callbacks.sceneLoadedBeforeAwake.Register(&OnSceneLoadedBeforeAwake);
    if (!callbacks.sceneLoadedAfterAwake.IsRegistered(&OnSceneLoadedAfterAwake))
        callbacks.sceneLoadedAfterAwake.Register(&OnSceneLoadedAfterAwake);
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
    // Method index 4 whose m_ClassIndex is 1 leads to m_ClassInfos[1], and that entry's two
    // indices pick the assembly and namespace names. A failed step makes the later ones null.
    const ClassMethodInfo* method = Entry(m_ClassMethodInfos, methodIndex);
    const ClassInfo* classInfo = method != nullptr ? Entry(m_ClassInfos, method->m_ClassIndex) : nullptr;
    const EngineString* assembly = classInfo != nullptr ? Entry(m_AssemblyNames, classInfo->m_AssemblyNameIndex) : nullptr;
    const EngineString* nameSpace = classInfo != nullptr ? Entry(m_NamespaceNames, classInfo->m_NamespaceIndex) : nullptr;
    // This covers a bad method or class index too, since both names are null in that case.
    if (assembly == nullptr || nameSpace == nullptr)
        return;
    ManagedClassPtr klass = FindManagedClassInAssemblies(assembly->c_str(), nameSpace->c_str(), classInfo->m_ClassName.c_str());
    ScriptMethodRef found = klass != nullptr ? FindManagedMethod(klass, method->m_MethodName.c_str(), kAnyParameterCount, kMethodFilterNone) : ScriptMethodRef {};
    if (!found)
        return;
    // A throwing method is logged and the walk goes on with the next one.
    ScriptingInvocation invocation(found);
    invocation.reportUnhandled = false;
    invocation.Invoke();
}
