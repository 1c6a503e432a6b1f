#include "Runtime/Mono/MonoManager.h"

#include <algorithm>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/ScriptSerialization/ScriptFormerFieldNames.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MonoManager)

// Stored form, version 2: the script assets as a set of references, then the assembly file names.
template<class TransferVisitor>
void MonoManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

QUORL_IMPLEMENT_TRANSFER(MonoManager)

MonoManager::~MonoManager()
{
    SetStackTraceProvider(nullptr);
}

MonoManager& MonoManager::Get()
{
    return *GetIfExists();
}

MonoManager* MonoManager::GetIfExists()
{
    return static_cast<MonoManager*>(ScriptingManager::Get());
}

void MonoManager::OnPostLoad(int /*mode*/)
{
    GlobalCallbacks::Get().scriptClassTablesRebuilding.Invoke();
    LoadAssembliesAndHooks();
    RegisterScriptFormerFieldNames(m_AssemblyImages);
    InitCommonClasses();
    RebuildClassIDTable();
    SetStackTraceProvider(&ManagedStackTraceForLog);
}

void MonoManager::LoadAssembliesAndHooks()
{
    m_AssemblyImages.resize(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (m_AssemblyNames[i].empty())
            continue;
        GetManagedRootDomain();
        m_AssemblyImages[i] = OpenManagedAssembly(m_AssemblyNames[i].c_str());
    }
    // The manager is not in its table slot while it is being loaded, so the lookups that go
    // through the loaded assemblies cannot see them yet: the class is found in the images opened
    // just now.
    for (ManagedImagePtr image : m_AssemblyImages)
    {
        ManagedClassPtr handler = image != nullptr ? GetManagedClassFromImage(image, "QuorlEngine", "UnhandledExceptionHandler") : nullptr;
        if (handler == nullptr)
            continue;
        ScriptingInvocation registerCatcher(handler, "RegisterUECatcher");
        registerCatcher.Invoke();
        return;
    }
}

int32_t MonoManager::GetAssemblyIndex(ManagedImagePtr image) const
{
    auto found = std::find(m_AssemblyImages.begin(), m_AssemblyImages.end(), image);
    return found != m_AssemblyImages.end() && image != nullptr ? static_cast<int32_t>(found - m_AssemblyImages.begin()) : -1;
}
