/*
 * Turns engine pause, quit and scene-load callbacks into a usage session with an id and a
 * foreground time. Start hooks up the static callbacks, which lead into SetSessionState; that
 * method is the one place where the session changes, is written to the preferences as decimal text
 * and is then announced to the registered listeners. Pausing and resuming also drive a separate
 * timer for the hardware report, which is kept in memory only.
 */
#include "Runtime/Network/Connect/QuorlConnectService.h"

#include <cstdlib>
#include <string>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/Connect/HardwareStatsReport.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"

namespace
{
const char* const kSessionIdKey = "quorl.player_sessionid";
const char* const kElapsedKey = "quorl.player_session_elapsed_time";
const char* const kBackgroundTimeKey = "quorl.player_session_background_time";
// The first load of the run (the start-up scene).
constexpr int32_t kStartupLoadMode = 2;

// A missing preference reads as "0" and text that is not a number also gives 0, which
// SetSessionState takes as no stored session.
uint64_t ReadStoredNumber(const char* key) { return std::strtoull(PlayerPrefs::GetString(key, "0").c_str(), nullptr, 10); }

void StoreNumber(const char* key, uint64_t value) { PlayerPrefs::SetString(key, std::to_string(value)); }
} // namespace

PlayerSessionStateCallbacks& GetPlayerSessionStateCallbacks()
{
    static PlayerSessionStateCallbacks callbacks;
    return callbacks;
}

uint64_t QuorlConnectService::MakeSessionId(uint32_t seed)
{
    // Seed 0 takes w through 1, 1812433254 and 1900727103; t is 0, so r is 0x714AC516 and the id
    // is 0x714AC516714AC516. The unsigned wrap-around is part of the result.
    uint32_t w = seed;
    for (int i = 0; i < 3; ++i)
        w = w * 1812433253u + 1u;
    const uint32_t t = seed ^ (seed << 11);
    const uint32_t r = w ^ (w >> 19) ^ t ^ (t >> 8);
    return static_cast<uint64_t>(r) << 32 | r;
}

QuorlConnectService::~QuorlConnectService()
{
    Stop();
    if (m_UpdateRequest != nullptr)
        m_UpdateRequest->Release();
}

void QuorlConnectService::Start()
{
    if (m_Registered)
        return;
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    callbacks.applicationPause.Register(&OnApplicationPause, this);
    callbacks.playerQuit.Register(&OnPlayerQuit, this);
    callbacks.sceneLoadedAfterAwake.Register(&OnSceneLoaded, this);
    m_Registered = true;
}

void QuorlConnectService::Stop()
{
    if (!m_Registered)
        return;
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    callbacks.applicationPause.Unregister(&OnApplicationPause);
    callbacks.playerQuit.Unregister(&OnPlayerQuit);
    callbacks.sceneLoadedAfterAwake.Unregister(&OnSceneLoaded);
    m_Registered = false;
}

void QuorlConnectService::OnApplicationPause(void* service, bool paused)
{
    QuorlConnectService& self = *static_cast<QuorlConnectService*>(service);
    self.SetSessionState(paused ? kPaused : kResumed);
    self.CheckHardwareUpdate(paused);
}

void QuorlConnectService::CheckHardwareUpdate(bool paused)
{
    const PlayerSettings* player = PlayerSettings::GetIfExists();
    if (player == nullptr || !player->GetSubmitAnalytics() || !IsInteractiveSession())
        return;
    const int64_t now = GetCloudTimeMilliseconds() / 1000;
    if (paused)
    {
        m_PauseTimeSeconds = now;
        return;
    }
    // A resume without a recorded pause counts as a long absence.
    if (now - m_PauseTimeSeconds <= kHardwareUpdateAfterSeconds)
        return;
    m_PauseTimeSeconds = 0;
    if (m_UpdateRequest != nullptr)
        m_UpdateRequest->Release();
    m_UpdateRequest = PostStatsForm("/HWStatsUpdate.cgi", HardwareUpdateForm(ConnectDeviceFacts::Gather(), StatsReportIdentity::Gather()));
}

void QuorlConnectService::OnPlayerQuit(void* service) { static_cast<QuorlConnectService*>(service)->SetSessionState(kStopped); }

void QuorlConnectService::OnSceneLoaded(void* service, Scene*, PostLoadQueue&, int32_t mode)
{
    if (mode == kStartupLoadMode)
        static_cast<QuorlConnectService*>(service)->SetSessionState(kStarted);
}

void QuorlConnectService::SetSessionState(SessionState state)
{
    // The state begins as kStopped, so a pause or resume before the start-up scene is ignored.
    if (state == m_SessionState || (m_SessionState == kStopped && state != kStarted))
        return;
    const uint64_t now = static_cast<uint64_t>(GetCloudTimeMilliseconds());
    m_SessionState = state;
    if (state == kStarted || state == kResumed)
    {
        if (state == kStarted)
        {
            // Needed at a start only; a resume uses the members that the pause left in memory.
            m_SessionId = ReadStoredNumber(kSessionIdKey);
            m_Elapsed = ReadStoredNumber(kElapsedKey);
            m_BackgroundTime = ReadStoredNumber(kBackgroundTimeKey);
        }
        m_ResumeTime = now;
        // Signed, so a clock set back gives a negative time away and keeps the session, where an
        // unsigned difference would be huge. Given a stored id and elapsed time, 1800000 ms away
        // still continues the session and 1800001 starts a new one.
        const int64_t away = static_cast<int64_t>(now - m_BackgroundTime);
        if (m_SessionId == 0 || away > kNewSessionAfterMilliseconds || m_Elapsed == 0)
        {
            m_Elapsed = 0;
            // The nanosecond count goes through 64 bits because converting an out-of-range double
            // straight to 32 bits is undefined; the second cast keeps the low 32 bits.
            m_SessionId = MakeSessionId(static_cast<uint32_t>(static_cast<uint64_t>(GetMonotonicSeconds() * 1e9)));
            StoreNumber(kSessionIdKey, m_SessionId);
            StoreNumber(kElapsedKey, m_Elapsed);
        }
    }
    else
    {
        m_Elapsed += now - m_ResumeTime;
        m_BackgroundTime = now;
        StoreNumber(kElapsedKey, m_Elapsed);
        StoreNumber(kBackgroundTimeKey, m_BackgroundTime);
    }
    GetPlayerSessionStateCallbacks().Invoke(m_SessionState, m_SessionId, m_Elapsed);
}
