#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Callbacks/CallbackArray.h"

class Scene;
class PostLoadQueue;
class WWW;

// Called when the player's usage session changes, with (state, session id, foreground
// milliseconds of the session so far). Listeners: the connect client.
using PlayerSessionStateCallbacks = CallbackArray<int32_t, uint64_t, uint64_t>;
PlayerSessionStateCallbacks& GetPlayerSessionStateCallbacks();

// Keeps the player's usage session: numbers sessions, adds up the time in the foreground, starts
// a new session after more than 30 minutes away, keeps all of it in the preferences across
// restarts and announces every change. Follows the first scene load (start), the application
// pause (pause and resume) and the player's quit (stop). A player back after more than 30 minutes
// away re-sends a short hardware report. Main thread.
class QuorlConnectService
{
public:
    enum SessionState : int32_t
    {
        kStopped = 0,
        kStarted = 1,
        kPaused = 2,
        kResumed = 3,
    };
    static constexpr int64_t kNewSessionAfterMilliseconds = 1800000;
    static constexpr int64_t kHardwareUpdateAfterSeconds = 1800;

    QuorlConnectService() = default;
    ~QuorlConnectService();
    QuorlConnectService(const QuorlConnectService&) = delete;
    QuorlConnectService& operator=(const QuorlConnectService&) = delete;

    void Start();
    void Stop();
    void SetSessionState(SessionState state);
    // Records the pause; on a resume after a long absence, re-sends the hardware update report.
    void CheckHardwareUpdate(bool paused);

    SessionState GetSessionState() const { return m_SessionState; }
    uint64_t GetSessionId() const { return m_SessionId; }
    uint64_t GetElapsedMilliseconds() const { return m_Elapsed; }

    // The session id made from a 32-bit seed: the first output of xorshift128 seeded from it,
    // in both halves.
    static uint64_t MakeSessionId(uint32_t seed);

private:
    static void OnApplicationPause(void* service, bool paused);
    static void OnPlayerQuit(void* service);
    static void OnSceneLoaded(void* service, Scene* scene, PostLoadQueue& queue, int32_t mode);

    bool m_Registered = false;
    SessionState m_SessionState = kStopped;
    uint64_t m_SessionId = 0;
    uint64_t m_Elapsed = 0;
    uint64_t m_ResumeTime = 0;
    uint64_t m_BackgroundTime = 0;
    int64_t m_PauseTimeSeconds = 0;
    WWW* m_UpdateRequest = nullptr;
};
