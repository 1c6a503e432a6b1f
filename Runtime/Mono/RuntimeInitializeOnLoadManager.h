#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/GlobalGameManager.h"

// The static script methods the build marked to run when the game starts, with their run order.
// The start-up scene runs the "before" group after its objects exist and before their Awake pass,
// and the "after" group once that pass is done; engine methods come first in each group.
class RuntimeInitializeOnLoadManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(RuntimeInitializeOnLoadManager, GlobalGameManager, 300)

    static constexpr int kManagerTableSlot = 19;

    struct ClassInfo
    {
        int32_t m_AssemblyNameIndex = 0;
        int32_t m_NamespaceIndex = 0;
        std::string m_ClassName;
        int32_t m_NumOfMethods = 0;
        int32_t m_MethodIndex = 0;
        bool m_IsQuorlClass = false;

        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer);
    };

    struct ClassMethodInfo
    {
        int32_t m_ClassIndex = 0;
        std::string m_MethodName;
        int32_t m_OrderNumber = 0;

        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer);
    };

    explicit RuntimeInitializeOnLoadManager(MemoryLabel label);

    static RuntimeInitializeOnLoadManager* GetIfExists();
    // The scene-load listeners, registered by the class's static initialisation.
    static void RegisterSceneLoadListeners();
    static void UnregisterSceneLoadListeners();

    // Runs the before or the after group: engine list, then the game's. Entries whose class or
    // method is missing, or whose indices fall outside their tables, are skipped silently; an
    // exception is logged by the invocation and the walk goes on.
    void ExecuteInitializeOnLoad(bool before);

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

    std::vector<std::string> m_AssemblyNames;
    std::vector<std::string> m_NamespaceNames;
    std::vector<ClassInfo> m_ClassInfos;
    std::vector<ClassMethodInfo> m_ClassMethodInfos;
    std::vector<int32_t> m_BeforeQuorlMethodExecutionOrders;
    std::vector<int32_t> m_AfterQuorlMethodExecutionOrders;
    std::vector<int32_t> m_BeforeMethodExecutionOrders;
    std::vector<int32_t> m_AfterMethodExecutionOrders;

private:
    void RunList(std::vector<int32_t> order);
    void RunEntry(int32_t methodIndex);
};

template<class TransferVisitor>
void RuntimeInitializeOnLoadManager::ClassInfo::TransferFields(TransferVisitor& transfer)
{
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
    transfer.Transfer(m_ClassIndex, "m_ClassIndex");
    transfer.Transfer(m_MethodName, "m_MethodName");
    transfer.Align();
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
    transfer.Transfer(m_BeforeQuorlMethodExecutionOrders, "m_BeforeQuorlMethodExecutionOrders");
    transfer.Transfer(m_AfterQuorlMethodExecutionOrders, "m_AfterQuorlMethodExecutionOrders");
    transfer.Transfer(m_BeforeMethodExecutionOrders, "m_BeforeMethodExecutionOrders");
    transfer.Transfer(m_AfterMethodExecutionOrders, "m_AfterMethodExecutionOrders");
    transfer.Align();
}
