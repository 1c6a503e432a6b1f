#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// What a countdown timer calls when it runs out, and the shape of its pause events.
struct TimerCallback : VDelegate
{
    using Signature = void();
};

// The game's one-shot (optionally repeating) delay: a script component on a game object of its
// own that counts seconds down with the frame time and then calls its callback. Every timer that
// takes part in pausing is held and released together by PauseAll and ResumeAll, through which
// the game-mode scenes pause and resume; such a timer has exactly one of its two handlers
// subscribed, Pause while it counts and Resume while it is paused.
struct CountdownTimer : QuorlEngine::MonoBehaviour
{
    bool repeat;
    bool isPaused;
    bool isPausable;
    float interval;
    int32_t startFrame;
    TimerCallback* callback;
    float remaining;
    bool isActive;

    static inline TimerCallback* PauseAllRequested = nullptr;
    static inline TimerCallback* ResumeAllRequested = nullptr;

    // A timer on a new game object of its own.
    static CountdownTimer* Create();
    // A timer that calls the callback once after the delay and then destroys its object; null
    // (and nothing made) when the delay is not positive or there is no callback.
    static CountdownTimer* After(TimerCallback* callback, float delay);

    // The countdown's start. Not named Start: the engine calls a component's Start as its start
    // step, which takes no parameters.
    void StartCountdown(TimerCallback* callback, bool repeat, float interval);
    void Stop();
    void SetPausable(bool pausable);
    void Pause();
    void Resume();
    void Kill();
    static void PauseAll();
    static void ResumeAll();

    void Awake();
    void Update();
    void OnDestroy();

    float get_remaining() { return remaining; }
    void set_remaining(float seconds) { remaining = seconds; }
    bool get_isActive() { return isActive; }
    void set_isActive(bool active) { isActive = active; }
    bool get_isPausable() { return isPausable; }
    void add_callback(TimerCallback* added);
    void remove_callback(TimerCallback* removed);
    static void add_PauseAllRequested(TimerCallback* handler);
    static void remove_PauseAllRequested(TimerCallback* handler);
    static void add_ResumeAllRequested(TimerCallback* handler);
    static void remove_ResumeAllRequested(TimerCallback* handler);

private:
    void Unsubscribe();
    TimerCallback* PauseHandler();
    TimerCallback* ResumeHandler();
};

void RegisterCountdownTimerClasses(const char* image);
}
