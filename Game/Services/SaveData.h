#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The player's small persistent data, kept in the preferences store: sessions, the best match
// total, when each of two reminders was last shown, when the application last left the
// foreground, and a games-played counter. Everything is class-wide; the component only forwards
// the application's focus, pause and quit messages, so the data is written when the application
// leaves the foreground and a new session is counted when it comes back after a long absence.
// Date-times are stored as the decimal text of their 64-bit binary form.
namespace Game
{
using ServiceCallback = VAction<>;

struct SaveData : QuorlEngine::MonoBehaviour
{
    // Whether the application is in the foreground as far as this component knows.
    bool active = true;

    static inline bool loaded = false;
    static inline ServiceCallback* ModeActionRaised = nullptr;
    static inline ServiceCallback* MatchStarted = nullptr;
    static inline int32_t sessionCount = 0;
    static inline int32_t maxMatchTotal = 0;
    static inline VDateTime firstReminderTime {};
    static inline VDateTime secondReminderTime {};
    static inline VDateTime lastSuspendTime {};

    // Seconds away after which a return to the foreground counts a new session, and between two
    // showings of a reminder.
    static constexpr double kSessionTimeoutSeconds = 900.0;
    static constexpr double kReminderIntervalSeconds = 86400.0;
    // The default flag of LoadDateTime that moves the default back by eight days.
    static constexpr int32_t kEightDaysBack = 8;

    // Loading and saving.
    static void EnsureLoaded();
    static void Load();
    static VDateTime LoadDateTime(VString* key, int32_t defaultFlag);
    static void StoreDateTime(VString* key, VDateTime value);
    static void SaveAll();

    // Sessions and reminders.
    static void BeginSession();
    static void CheckSessionTimeout();
    static bool HasElapsed(VDateTime time, double seconds);
    static bool IsFirstReminderDue();
    static bool IsSecondReminderDue();
    static void MarkFirstReminderShown();
    static void MarkSecondReminderShown();
    static void MarkSuspended();

    // Counters.
    static int32_t RecordMatchTotal(int32_t total);
    static void IncrementGamesPlayed();
    static int32_t GetGamesPlayed();

    // The properties: the setters change the value held here, never the store.
    static int32_t get_SessionCount() { return sessionCount; }
    static void set_SessionCount(int32_t value) { sessionCount = value; }
    static int32_t get_MaxMatchTotal() { return maxMatchTotal; }
    static void set_MaxMatchTotal(int32_t value) { maxMatchTotal = value; }
    static VDateTime get_FirstReminderTime() { return firstReminderTime; }
    static void set_FirstReminderTime(VDateTime value) { firstReminderTime = value; }
    static VDateTime get_SecondReminderTime() { return secondReminderTime; }
    static void set_SecondReminderTime(VDateTime value) { secondReminderTime = value; }
    static VDateTime get_LastSuspendTime() { return lastSuspendTime; }
    static void set_LastSuspendTime(VDateTime value) { lastSuspendTime = value; }

    // The two notification events, raised by the game modes and heard by the game flow.
    static void add_ModeActionRaised(ServiceCallback* callback);
    static void remove_ModeActionRaised(ServiceCallback* callback);
    static void add_MatchStarted(ServiceCallback* callback);
    static void remove_MatchStarted(ServiceCallback* callback);
    static void RaiseModeAction();
    static void RaiseMatchStarted();

    // The component's messages.
    void Awake();
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    void Resume();
    void Suspend();
};

void RegisterSaveDataClass(const char* image);
}
