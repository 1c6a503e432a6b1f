#include "Runtime/Mono/ScriptingClassTable.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
ScriptingClassTable* g_Table = nullptr;

ManagedClassPtr LookUpClass(const char* nameSpace, const char* path, bool reported)
{
    const char* assembly = ScriptingClassTable::kEngineAssembly;
    return reported ? FindManagedClassOrReport(assembly, nameSpace, path) : FindManagedClassByPath(assembly, nameSpace, path);
}

ScriptMethodRef LookUpMethod(const char* nameSpace, const char* path, const char* method, bool reported)
{
    const char* assembly = ScriptingClassTable::kEngineAssembly;
    return reported ? FindManagedMethodOrReport(assembly, nameSpace, path, method) : FindManagedMethodByPath(assembly, nameSpace, path, method);
}

void FillTable(ScriptingClassTable& table)
{
    constexpr const char* kGameCenterNamespace = ScriptingClassTable::kGameCenterNamespace;
#define QUORL_CLASS_TABLE_FIND_CLASS(field, nameSpace, path, reported) table.field = LookUpClass(nameSpace, path, reported);
#define QUORL_CLASS_TABLE_FIND_METHOD(field, nameSpace, path, method, reported) table.field = LookUpMethod(nameSpace, path, method, reported);
    QUORL_SCRIPTING_CLASS_TABLE_ENTRIES(QUORL_CLASS_TABLE_FIND_CLASS, QUORL_CLASS_TABLE_FIND_METHOD)
#undef QUORL_CLASS_TABLE_FIND_CLASS
#undef QUORL_CLASS_TABLE_FIND_METHOD
}

void ClearClassTable()
{
    if (g_Table == nullptr)
        return;
    QUORL_DELETE(g_Table, kMemScriptManager);
    g_Table = nullptr;
}

// Every build starts from an empty record and is visible before its lookups run.
void BuildTable()
{
    ClearClassTable();
    g_Table = QUORL_NEW(ScriptingClassTable, kMemScriptManager);
    FillTable(*g_Table);
}
}

const ScriptingClassTable& ScriptingClassTable::Get()
{
    if (g_Table == nullptr)
    {
        BuildTable();
        RegisterScriptClassCacheCallbacks(&BuildTable, &ClearClassTable);
    }
    return *g_Table;
}

const ScriptingClassTable* ScriptingClassTable::GetIfBuilt() { return g_Table; }
