/*
 * Counts seconds frame by frame and turns times into text. Update adds the frame time unless
 * paused, and calls such as GetTime or Clear reach the one timer through get_Instance, which
 * creates it when there is none. Text takes two steps: TimeParts splits the seconds, then
 * Formatted fills the parts into a format text.
 */
#include "Game/Flow/Widgets/GameTimer.h"

#include <cstdint>
#include <initializer_list>

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoTimeSpan.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
// Minutes within the hour, seconds within the minute and hundredths of a time, through a time
// span of whole milliseconds (halves to even).
struct TimeParts
{
    int32_t minutes;
    int32_t seconds;
    int32_t hundredths;

    static TimeParts Of(float time)
    {
        using Span = VSystemTimeSpan;
        // 75.5 s gives minute 1, second 15 and hundredth 50. Thousandths are cut, not rounded, so
        // 999 ms gives 99, and the % 60 turns 3725 s into minute 2, second 5.
        const int64_t ticks = Span::FromSeconds(static_cast<double>(time))._ticks;
        return { static_cast<int32_t>(ticks / Span::kTicksPerMinute % 60), static_cast<int32_t>(ticks / Span::kTicksPerSecond % 60),
                 static_cast<int32_t>(ticks / Span::kTicksPerMillisecond % 1000 / 10) };
    }
};

VString* Formatted(VString* format, std::initializer_list<int32_t> values)
{
    VArrayOf<VObject*>* args = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(values.size()));
    int32_t index = 0;
    for (int32_t value : values)
        Vaxo::ArrayAt<VObject*>(args, index++) = Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &value);
    return Vaxo::FormatString(format, args);
}
}

void GameTimer::Update()
{
    if (!paused)
        elapsed += QuorlEngine::Time::get_deltaTime();
}

void GameTimer::StartFrom(float seconds)
{
    // The lap is left alone, so one saved earlier outlives a new start; ResetTimer is what clears
    // it.
    elapsed = seconds;
    paused = false;
    set_enabled(true);
}

void GameTimer::Pause()
{
    // Set before the check, so the pause holds even when the error is logged.
    paused = true;
    if (!get_enabled())
        QuorlEngine::Debug::LogError(GameText<GameTimerPausedDisabledText>());
}

void GameTimer::ResetTimer()
{
    elapsed = 0.0f;
    lap = 0.0f;
    paused = false;
    // paused is already false here, so the disabled state is what stops the count; StartFrom lifts
    // it, Resume does not.
    set_enabled(false);
}

GameTimer* GameTimer::get_Instance()
{
    if (!Vaxo::Ref<GameTimer> { instance })
        instance = QuorlEngine::GameObject::New(GameText<GameTimerNameText>())->AddComponent<GameTimer>();
    return instance;
}

VString* GameTimer::LongText(float seconds)
{
    const TimeParts parts = TimeParts::Of(seconds);
    return Formatted(GameText<GameTimerLongFormatText>(), { parts.minutes, parts.seconds, parts.hundredths });
}

VString* GameTimer::GetTimeTextShort()
{
    const TimeParts parts = TimeParts::Of(get_Instance()->elapsed);
    // The test uses the rounded parts: 59.9996 s rounds to 60.000 and so takes the long form.
    if (parts.minutes != 0)
        return LongText(get_Instance()->elapsed);
    return Formatted(GameText<GameTimerShortFormatText>(), { parts.seconds, parts.hundredths });
}

VString* GameTimer::FormatTime(float seconds)
{
    // Called only for its effect: the timer exists afterwards, though the text depends on the
    // argument alone.
    get_Instance();
    return seconds == 0.0f ? GameText<GameTimerZeroText>() : LongText(seconds);
}

void GameTimer::DestroyInstance()
{
    // Takes the whole game object down, not just the component. Clearing the static makes the next
    // get_Instance build a new timer.
    if (Vaxo::Ref<GameTimer> { instance })
        QuorlEngine::Object::Destroy(instance->get_gameObject());
    instance = nullptr;
}

void RegisterGameTimerClass(const char* image)
{
    using T = GameTimer;
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, "Game", "GameTimer")
        .Field<&T::elapsed>("elapsed", kVFieldAttrPrivate)
        .Field<&T::lap>("lap", kVFieldAttrPrivate)
        .Field<&T::paused>("paused", kVFieldAttrPrivate)
        .StaticField<&T::instance>("instance", kVFieldAttrPrivate)
        VAXO_METHODS(T, Update, StartFrom, Pause, Resume, MarkLap, get_Elapsed, get_Lap, Disable, ResetTimer)
        VAXO_METHODS(T, get_Instance, StartNew, PauseTimer, ResumeTimer, StopTimer, Clear, SaveLap, GetTime, GetLapTime)
        VAXO_METHODS(T, GetTimeText, GetTimeTextShort, FormatTime, DestroyInstance, LongText);
}
}
