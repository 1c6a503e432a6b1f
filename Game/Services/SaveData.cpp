/*
 * Keeps the session count, the best match total and three date-times in class-wide fields, loaded
 * once from the preferences store; the games-played counter lives in the store alone. Methods that
 * change a value also set it in the store, while the property setters leave that to SaveAll. Focus
 * and pause messages both lead to Suspend and Resume, and the active flag lets only the first of a
 * pair act. SaveAll and MarkSuspended commit the store.
 */
#include "Game/Services/SaveData.h"

#include <limits>
#include <string>

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoNumberParse.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace Game
{
namespace
{
using QuorlEngine::PlayerPrefs;

// The bits of the 64-bit binary form that lie outside the ticks; they hold the date-time's kind.
constexpr uint64_t kKindBits = ~VSystemDateTime::kTicksMask;

VDateTime UtcNow() { return VSystemDateTime::get_UtcNow(); }

// A stored counter is outside input: one at the top of the range stays there rather than
// overflowing into the negative.
int32_t CountedOnce(int32_t count) { return count == std::numeric_limits<int32_t>::max() ? count : count + 1; }

// A stored binary form that decodes to a date-time: ticks within the date-time range and one of
// the three kinds (the fourth pattern of the kind bits names none).
bool IsDecodableBinary(int64_t binary)
{
    // Unsigned, so a negative number is judged by its bit pattern: -1 has every bit set, kind bits
    // included, and is refused.
    const uint64_t bits = static_cast<uint64_t>(binary);
    return (bits & VSystemDateTime::kTicksMask) <= static_cast<uint64_t>(VSystemDateTime::kMaxTicks) && (bits & kKindBits) != kKindBits;
}

void WarnUnreadableDate(VString* key, VString* stored)
{
    // Key and raw text are both quoted so that the damaged preference can be found. The store is
    // not changed here; the next SaveAll replaces the entry.
    const std::string text = "Save data: the stored time under \"" + Vaxo::StringToUtf8(key) + "\" (" + Vaxo::StringToUtf8(stored)
                             + ") is no date-time; its default is used.";
    QuorlEngine::Debug::LogWarning(Vaxo::NewStringUtf8(text.c_str()));
}
}

void SaveData::EnsureLoaded()
{
    if (loaded)
        return;
    // Set before the work, and class-wide, so a second component's Awake neither reloads over
    // newer values nor counts another session.
    loaded = true;
    Load();
    // Has to follow Load, which would otherwise overwrite the new count: a stored 4 is read first
    // and becomes 5.
    BeginSession();
}

void SaveData::Load()
{
    sessionCount = PlayerPrefs::GetInt(GameText<SessionCountKey>(), 0);
    maxMatchTotal = PlayerPrefs::GetInt(GameText<MatchTotalKey>(), 0);
    // On a first run both reminders default to eight days ago, well past the one-day interval, so
    // they are due at once. The suspend time defaults to now, so no absence is seen.
    firstReminderTime = LoadDateTime(GameText<FirstReminderKey>(), kEightDaysBack);
    secondReminderTime = LoadDateTime(GameText<SecondReminderKey>(), kEightDaysBack);
    lastSuspendTime = LoadDateTime(GameText<SuspendTimeKey>(), 0);
}

VDateTime SaveData::LoadDateTime(VString* key, int32_t defaultFlag)
{
    VDateTime fallback = UtcNow();
    if (defaultFlag == kEightDaysBack)
        fallback = VSystemDateTime::op_SubtractionSpan(fallback, VTimeSpan {8 * VSystemTimeSpan::kTicksPerDay});
    VString* stored = PlayerPrefs::GetString(key);
    int64_t binary = 0;
    // Missing or non-numeric text fails to parse, and a stored 0 is treated the same way; neither
    // gives a warning.
    if (!Vaxo::NumberParsing<int64_t>::TryParse(stored, binary) || binary == 0)
        return fallback;
    // An edited or damaged preference must not stop the start-up: it reads as never stored.
    if (!IsDecodableBinary(binary))
    {
        WarnUnreadableDate(key, stored);
        return fallback;
    }
    return VSystemDateTime::FromBinary(binary);
}

void SaveData::StoreDateTime(VString* key, VDateTime value)
{
    VSystemDateTime boxed {};
    boxed.value = value;
    // Stored as text because the store's integers have 32 bits and the binary form has 64.
    // LoadDateTime parses the same decimal text back.
    PlayerPrefs::SetString(key, Vaxo::NewStringUtf8(std::to_string(boxed.ToBinary()).c_str()));
}

// Writes the held fields as they stand, so Load must have run before; until then they hold zeros
// that would replace the stored progress.
void SaveData::SaveAll()
{
    PlayerPrefs::SetInt(GameText<SessionCountKey>(), sessionCount);
    PlayerPrefs::SetInt(GameText<MatchTotalKey>(), maxMatchTotal);
    StoreDateTime(GameText<FirstReminderKey>(), firstReminderTime);
    StoreDateTime(GameText<SecondReminderKey>(), secondReminderTime);
    StoreDateTime(GameText<SuspendTimeKey>(), lastSuspendTime);
    PlayerPrefs::Save();
}

void SaveData::BeginSession()
{
    sessionCount = CountedOnce(sessionCount);
    // Set in the store but not committed here; the next PlayerPrefs::Save takes it along.
    PlayerPrefs::SetInt(GameText<SessionCountKey>(), sessionCount);
}

void SaveData::CheckSessionTimeout()
{
    // Ten minutes away is 600 seconds and continues the session; twenty minutes is 1200 and starts
    // a new one. Exactly 900 counts as new.
    if (HasElapsed(lastSuspendTime, kSessionTimeoutSeconds))
        BeginSession();
}

bool SaveData::HasElapsed(VDateTime time, double seconds)
{
    const VTimeSpan span = VSystemDateTime::op_Subtraction(UtcNow(), time);
    // Dividing as doubles keeps fractions of a second. A time in the future, as after the clock is
    // set back, gives a negative span, so nothing counts as elapsed until the clock has caught up.
    return static_cast<double>(span._ticks) / static_cast<double>(VSystemTimeSpan::kTicksPerSecond) >= seconds;
}

bool SaveData::IsFirstReminderDue() { return HasElapsed(firstReminderTime, kReminderIntervalSeconds); }
bool SaveData::IsSecondReminderDue() { return HasElapsed(secondReminderTime, kReminderIntervalSeconds); }

void SaveData::MarkFirstReminderShown()
{
    // Field and store change together: the due check reads the field, and the next start reads the
    // store.
    firstReminderTime = UtcNow();
    StoreDateTime(GameText<FirstReminderKey>(), firstReminderTime);
}

void SaveData::MarkSecondReminderShown()
{
    secondReminderTime = UtcNow();
    StoreDateTime(GameText<SecondReminderKey>(), secondReminderTime);
}

void SaveData::MarkSuspended()
{
    lastSuspendTime = UtcNow();
    StoreDateTime(GameText<SuspendTimeKey>(), lastSuspendTime);
    // Committed at once, because an application in the background may be ended without a further
    // message.
    PlayerPrefs::Save();
}

int32_t SaveData::RecordMatchTotal(int32_t total)
{
    // Compares with the held best, so it needs Load to have run. With 50 held, 70 is stored and
    // returned, while 30 or another 50 writes nothing and returns 50.
    if (maxMatchTotal < total)
    {
        maxMatchTotal = total;
        PlayerPrefs::SetInt(GameText<MatchTotalKey>(), maxMatchTotal);
    }
    return maxMatchTotal;
}

// Reads and writes the store directly, so it does not depend on Load and SaveAll has nothing to
// write for it. The caller has to commit it.
void SaveData::IncrementGamesPlayed() { PlayerPrefs::SetInt(GameText<GamesPlayedKey>(), CountedOnce(GetGamesPlayed())); }
int32_t SaveData::GetGamesPlayed() { return PlayerPrefs::GetInt(GameText<GamesPlayedKey>(), 0); }

void SaveData::add_ModeActionRaised(ServiceCallback* callback) { QuorlEngine::AddEventHandler(ModeActionRaised, callback); }
void SaveData::remove_ModeActionRaised(ServiceCallback* callback) { QuorlEngine::RemoveEventHandler(ModeActionRaised, callback); }
void SaveData::add_MatchStarted(ServiceCallback* callback) { QuorlEngine::AddEventHandler(MatchStarted, callback); }
void SaveData::remove_MatchStarted(ServiceCallback* callback) { QuorlEngine::RemoveEventHandler(MatchStarted, callback); }
void SaveData::RaiseModeAction() { QuorlEngine::RaiseEvent(ModeActionRaised); }
void SaveData::RaiseMatchStarted() { QuorlEngine::RaiseEvent(MatchStarted); }

void SaveData::Awake() { EnsureLoaded(); }

void SaveData::OnApplicationFocus(bool hasFocus)
{
    // Before loading, a Suspend would save the zeroed fields over the stored values.
    if (!loaded)
        return;
    if (hasFocus)
        Resume();
    else
        Suspend();
}

void SaveData::OnApplicationPause(bool paused)
{
    if (!loaded)
        return;
    // The argument has the opposite sense to the focus message: true here means leaving.
    if (paused)
        Suspend();
    else
        Resume();
}

void SaveData::OnApplicationQuit()
{
    // Goes first so that SaveAll writes the new time. Quitting does not look at the active flag,
    // so a quit after a suspend records its own, later time.
    MarkSuspended();
    SaveAll();
}

void SaveData::Resume()
{
    // When focus and unpause arrive together, the second stops here, so one return counts at most
    // one session.
    if (active)
        return;
    active = true;
    CheckSessionTimeout();
}

// The suspend time is recorded after the save, so the one flushed last is the latest.
void SaveData::Suspend()
{
    // A pause that follows a loss of focus stops here, and the absence is measured from the first
    // of the two.
    if (!active)
        return;
    SaveAll();
    active = false;
    MarkSuspended();
}

void RegisterSaveDataClass(const char* image)
{
    using S = SaveData;
    // The active flag is the one instance field: each component tracks the foreground for itself,
    // while the saved values are shared.
    Vaxo::Class<S, QuorlEngine::MonoBehaviour>(image, "Game", "SaveData")
        .Field<&S::active>("active")
        VAXO_STATIC_FIELDS(S, loaded, ModeActionRaised, MatchStarted, sessionCount, maxMatchTotal, firstReminderTime)
        VAXO_STATIC_FIELDS(S, secondReminderTime, lastSuspendTime)
        VAXO_METHODS(S, EnsureLoaded, Load, LoadDateTime, StoreDateTime, SaveAll, BeginSession, CheckSessionTimeout)
        VAXO_METHODS(S, HasElapsed, IsFirstReminderDue, IsSecondReminderDue, MarkFirstReminderShown)
        VAXO_METHODS(S, MarkSecondReminderShown, MarkSuspended, RecordMatchTotal, IncrementGamesPlayed, GetGamesPlayed)
        VAXO_METHODS(S, get_SessionCount, set_SessionCount, get_MaxMatchTotal, set_MaxMatchTotal, get_FirstReminderTime)
        VAXO_METHODS(S, set_FirstReminderTime, get_SecondReminderTime, set_SecondReminderTime, get_LastSuspendTime)
        VAXO_METHODS(S, set_LastSuspendTime, add_ModeActionRaised, remove_ModeActionRaised, add_MatchStarted)
        VAXO_METHODS(S, remove_MatchStarted, RaiseModeAction, RaiseMatchStarted, Awake, OnApplicationFocus)
        VAXO_METHODS(S, OnApplicationPause, OnApplicationQuit, Resume, Suspend);
}
}
