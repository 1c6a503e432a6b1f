#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

// The managed classes and methods the native GUI calls back into ("QuorlEngine.dll", namespace
// "QuorlEngine"), in table order. Built on first request and again whenever the scripting layer
// rebuilds its class caches; a missing entry is logged once per build and stays empty, which
// makes its invocation do nothing.
struct IMGUIScriptingClasses
{
    ScriptMethodRef eventInternalMakeMasterEventCurrent;
    ScriptMethodRef guiCallWindowDelegate;
    ManagedClassPtr guiSkin = nullptr;
    ManagedClassPtr guiStyle = nullptr;
    ScriptMethodRef guiTargetAttributeGetGUITargetAttrValue;
    ScriptMethodRef guiUtilityEndGUIFromException;
    ScriptMethodRef guiUtilityBeginGUI;
    ScriptMethodRef guiUtilityEndGUI;
    ManagedClassPtr sliderState = nullptr;
};
const IMGUIScriptingClasses& GetIMGUIScriptingClasses();
