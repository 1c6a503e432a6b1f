#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/GlobalGameManager.h"

// The static script methods the build marked to run when the game starts, with their run order.
// The start-up scene runs the "before" group after its objects exist and before their Awake pass,
// and the "after" group once that pass is done; engine methods come first in each group.
class RuntimeInitializeOnLoadManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(RuntimeInitializeOnLoadManager, GlobalGameManager, 300)
    QUORL_DECLARE_TRANSFER()

    static constexpr int kManagerTableSlot = 19;

    struct ClassInfo
    {
        int32_t m_AssemblyNameIndex = 0;
        int32_t m_NamespaceIndex = 0;
        EngineString m_ClassName;
        int32_t m_NumOfMethods = 0;
        int32_t m_MethodIndex = 0;
        bool m_IsQuorlClass = false;

        static const char* GetTypeString() { return "ClassInfo"; }
        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer);
    };

    struct ClassMethodInfo
    {
        int32_t m_ClassIndex = 0;
        EngineString m_MethodName;
        int32_t m_OrderNumber = 0;

        static const char* GetTypeString() { return "ClassMethodInfo"; }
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

    std::vector<EngineString> m_AssemblyNames;
    std::vector<EngineString> m_NamespaceNames;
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
