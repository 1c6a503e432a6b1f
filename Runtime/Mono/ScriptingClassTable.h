#pragma once
#include "Runtime/Mono/ScriptingClassTableEntries.h"
#include "Runtime/Objects/ScriptingTypes.h"

// The engine assembly's classes and methods that native code uses often, looked up once by name
// so that every user reads a field. A missing entry is null (an empty method reference).
struct ScriptingClassTable
{
    static constexpr const char* kEngineAssembly = "QuorlEngine.dll";
    static constexpr const char* kGameCenterNamespace = "QuorlEngine.SocialPlatforms.GameCenter";

#define QUORL_CLASS_TABLE_CLASS_FIELD(field, nameSpace, path, reported) ManagedClassPtr field = nullptr;
#define QUORL_CLASS_TABLE_METHOD_FIELD(field, nameSpace, path, method, reported) ScriptMethodRef field;
    QUORL_SCRIPTING_CLASS_TABLE_ENTRIES(QUORL_CLASS_TABLE_CLASS_FIELD, QUORL_CLASS_TABLE_METHOD_FIELD)
#undef QUORL_CLASS_TABLE_CLASS_FIELD
#undef QUORL_CLASS_TABLE_METHOD_FIELD

    // The table, built on first use; the build registers itself as a class-cache builder so that
    // every later rebuild of the class tables refreshes it.
    static const ScriptingClassTable& Get();
    // Null until the first Get.
    static const ScriptingClassTable* GetIfBuilt();
};
