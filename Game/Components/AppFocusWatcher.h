#pragma once
#include "Game/Services/SaveData.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The application leaving and coming back as two class-wide events: the engine's focus and pause
// messages both count, and each change fires once, so a focus loss followed by a pause suspends
// once and a resume without a suspend fires nothing.
namespace Game
{
struct AppFocusWatcher : QuorlEngine::MonoBehaviour
{
    bool inForeground = true;

    static inline ServiceCallback* onSuspend = nullptr;
    static inline ServiceCallback* onResume = nullptr;

    static void AddSuspendListener(ServiceCallback* callback);
    static void RemoveSuspendListener(ServiceCallback* callback);
    static void AddResumeListener(ServiceCallback* callback);
    static void RemoveResumeListener(ServiceCallback* callback);

    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool paused);
    void Suspend();
    void Resume();
};

void RegisterAppFocusWatcherClass(const char* image);
}
