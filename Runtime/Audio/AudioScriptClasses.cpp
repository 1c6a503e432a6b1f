/*
 * Finds the managed AudioClip callbacks and serves them from one shared struct. The first request
 * builds the struct and registers the build and clear functions, so later rebuilds of the class
 * caches run the same lookup.
 */
#include "Runtime/Audio/AudioScriptClasses.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr const char* kEngineAssembly = "QuorlEngine.dll";
constexpr const char* kEngineNamespace = "QuorlEngine";

AudioScriptClasses* s_Classes = nullptr;

void BuildAudioScriptClasses()
{
    // An existing struct is refilled in place, so references handed out earlier see the newly
    // found methods. After a clear those references are no longer valid.
    if (s_Classes == nullptr)
        s_Classes = QUORL_NEW(AudioScriptClasses, kMemScriptManager);
    s_Classes->invokePCMReaderCallback = FindManagedMethodOrReport(kEngineAssembly, kEngineNamespace, "AudioClip", "InvokePCMReaderCallback_Internal");
    s_Classes->invokePCMSetPositionCallback =
        FindManagedMethodOrReport(kEngineAssembly, kEngineNamespace, "AudioClip", "InvokePCMSetPositionCallback_Internal");
}

void ClearAudioScriptClasses()
{
    QUORL_DELETE(s_Classes, kMemScriptManager);
    s_Classes = nullptr;
}
}

const AudioScriptClasses& GetAudioScriptClasses()
{
    if (s_Classes == nullptr)
    {
        BuildAudioScriptClasses();
        RegisterScriptClassCacheCallbacks(&BuildAudioScriptClasses, &ClearAudioScriptClasses);
    }
    return *s_Classes;
}
