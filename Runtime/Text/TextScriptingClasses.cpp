/*
 * Looks up the managed text classes on first use and keeps them in one heap record. The first Get
 * also hands Build and Clear to the script class cache, which lets the record be renewed on a
 * reload. Clear frees it, so a reference from Get must not be kept across a reload.
 */
#include "Runtime/Text/TextScriptingClasses.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr const char* kNamespace = "QuorlEngine";
TextScriptingClasses* g_Classes = nullptr;

ManagedClassPtr FindClass(const char* name)
{
    return FindManagedClassByPath(ScriptingClassTable::kEngineAssembly, kNamespace, name);
}

void Clear()
{
    if (g_Classes == nullptr)
        return;
    QUORL_DELETE(g_Classes, kMemScriptManager);
    g_Classes = nullptr;
}

void Build()
{
    // Frees an earlier record first, so building twice does not leak.
    Clear();
    g_Classes = QUORL_NEW(TextScriptingClasses, kMemScriptManager);
    TextScriptingClasses& classes = *g_Classes;
    classes.characterInfo = FindClass("CharacterInfo");
    classes.invokeTextureRebuilt =
        FindManagedMethodOrReport(ScriptingClassTable::kEngineAssembly, kNamespace, "Font", "InvokeTextureRebuilt_Internal");
    classes.textGenerator = FindClass("TextGenerator");
    classes.uiCharInfo = FindClass("UICharInfo");
    classes.uiLineInfo = FindClass("UILineInfo");
    classes.uiVertex = FindClass("UIVertex");
}
}

const TextScriptingClasses& TextScriptingClasses::Get()
{
    if (g_Classes == nullptr)
    {
        Build();
        RegisterScriptClassCacheCallbacks(&Build, &Clear);
    }
    return *g_Classes;
}
