#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

// The managed classes and methods of the text scripting API that native text code needs, looked
// up once in the engine assembly and again after every reload of the script classes. A class the
// image lacks stays null silently; only the missing rebuild callback is reported.
struct TextScriptingClasses
{
    ManagedClassPtr characterInfo = nullptr;
    ScriptMethodRef invokeTextureRebuilt;
    ManagedClassPtr textGenerator = nullptr;
    ManagedClassPtr uiCharInfo = nullptr;
    ManagedClassPtr uiLineInfo = nullptr;
    ManagedClassPtr uiVertex = nullptr;

    static const TextScriptingClasses& Get();
};
