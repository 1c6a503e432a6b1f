/*
 * Keeps one lazily built table of the managed classes and methods that native GUI code needs. The
 * first request fills it and registers the build and clear functions, through which the scripting
 * layer can later drop and refill it. Callers should fetch the table anew for each use, since a
 * clear frees it.
 */
#include "Runtime/IMGUI/IMGUIScriptingClasses.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr const char* kEngineAssembly = "QuorlEngine.dll";
constexpr const char* kEngineNamespace = "QuorlEngine";

IMGUIScriptingClasses* s_Classes = nullptr;

ScriptMethodRef Method(const char* className, const char* methodName)
{
    return FindManagedMethodOrReport(kEngineAssembly, kEngineNamespace, className, methodName);
}

ManagedClassPtr Class(const char* className)
{
    return FindManagedClassOrReport(kEngineAssembly, kEngineNamespace, className);
}

void BuildIMGUIScriptingClasses()
{
    // After a clear this allocates a new table; if one is still there, each field is looked up
    // again in place and references to the table stay valid.
    if (s_Classes == nullptr)
        s_Classes = QUORL_NEW(IMGUIScriptingClasses, kMemScriptManager);
    IMGUIScriptingClasses& classes = *s_Classes;
    classes.eventInternalMakeMasterEventCurrent = Method("Event", "Internal_MakeMasterEventCurrent");
    classes.guiCallWindowDelegate = Method("GUI", "CallWindowDelegate");
    classes.guiSkin = Class("GUISkin");
    classes.guiStyle = Class("GUIStyle");
    classes.guiTargetAttributeGetGUITargetAttrValue = Method("GUITargetAttribute", "GetGUITargetAttrValue");
    classes.guiUtilityEndGUIFromException = Method("GUIUtility", "EndGUIFromException");
    classes.guiUtilityBeginGUI = Method("GUIUtility", "BeginGUI");
    classes.guiUtilityEndGUI = Method("GUIUtility", "EndGUI");
    classes.sliderState = Class("SliderState");
}

void ClearIMGUIScriptingClasses()
{
    QUORL_DELETE(s_Classes, kMemScriptManager);
    s_Classes = nullptr;
}
}

const IMGUIScriptingClasses& GetIMGUIScriptingClasses()
{
    if (s_Classes == nullptr)
    {
        // Built directly, so the first caller has its table without waiting for a cache rebuild.
        BuildIMGUIScriptingClasses();
        RegisterScriptClassCacheCallbacks(&BuildIMGUIScriptingClasses, &ClearIMGUIScriptingClasses);
    }
    return *s_Classes;
}
