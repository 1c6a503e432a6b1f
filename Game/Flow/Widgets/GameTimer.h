#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// The game's stopwatch: one instance on a game object of its own, made on first use, that adds
// the frame time while it runs and is enabled, remembers one lap, and writes times as minutes,
// seconds and hundredths. Its users go through the static operations.
struct GameTimer : QuorlEngine::MonoBehaviour
{
    float elapsed;
    float lap;
    bool paused = true;

    static inline GameTimer* instance = nullptr;

    void Update();
    void StartFrom(float seconds);
    // Pausing a disabled timer is logged as an error: it would not count once resumed.
    void Pause();
    void Resume() { paused = false; }
    void MarkLap() { lap = elapsed; }
    float get_Elapsed() { return elapsed; }
    float get_Lap() { return lap; }
    void Disable() { set_enabled(false); }
    void ResetTimer();

    static GameTimer* get_Instance();
    static void StartNew(float seconds) { get_Instance()->StartFrom(seconds); }
    static void PauseTimer() { get_Instance()->Pause(); }
    static void ResumeTimer() { get_Instance()->paused = false; }
    static void StopTimer() { get_Instance()->set_enabled(false); }
    static void Clear() { get_Instance()->ResetTimer(); }
    static void SaveLap() { get_Instance()->MarkLap(); }
    static float GetTime() { return get_Instance()->elapsed; }
    static float GetLapTime() { return get_Instance()->lap; }
    static VString* GetTimeText() { return LongText(get_Instance()->elapsed); }
    // Seconds and hundredths only, while under a minute.
    static VString* GetTimeTextShort();
    // 0 gives a text of its own.
    static VString* FormatTime(float seconds);
    static void DestroyInstance();

    // "m:ss.hh" style text of the time, whole hours dropped.
    static VString* LongText(float seconds);
};

void RegisterGameTimerClass(const char* image);
}
