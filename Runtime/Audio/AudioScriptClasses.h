#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

// The managed entries the audio module calls back, found by name in "QuorlEngine.dll" on first
// need and found again whenever the scripting layer rebuilds its class caches.
struct AudioScriptClasses
{
    // AudioClip's entries that run a script-fed clip's reader and position callbacks.
    ScriptMethodRef invokePCMReaderCallback;
    ScriptMethodRef invokePCMSetPositionCallback;
};
const AudioScriptClasses& GetAudioScriptClasses();
