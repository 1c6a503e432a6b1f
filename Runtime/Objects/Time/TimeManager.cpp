/*
 * Keeps a frame clock and a fixed-step clock and copies the running one into m_ActiveTime, which
 * the general getters read. Update goes first in a frame: it advances real time, then game time,
 * and moves m_ZeroTime so the next frame can measure its own length. StepFixedTime then follows
 * the frame clock in equal steps. Level loads and pauses set flags that later Update calls
 * consume.
 */
#include "Runtime/Objects/Time/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Time/MonotonicClock.h"

QUORL_IMPLEMENT_OBJECT_CLASS(TimeManager)

namespace
{
constexpr float kMinimumFrameDelta = 0.00001f;
constexpr float kMinimumFixedTimestep = 0.0001f;
constexpr float kMaximumFixedTimestep = 10.0f;
constexpr float kMaximumTimeScale = 100.0f;
double s_FixedFrameTime = 0.0;
}

void TimeManager::SetFixedFrameTime(double seconds)
{
    s_FixedFrameTime = seconds > 0.0 ? seconds : 0.0;
}

double TimeManager::GetFixedFrameTime()
{
    return s_FixedFrameTime;
}

double TimeManager::FirstFrameStep() const
{
    // Greater than zero in both cases, so ResetTime can divide by it.
    return s_FixedFrameTime > 0.0 ? s_FixedFrameTime : kDefaultFixedTimestep;
}

TimeManager::TimeManager(MemoryLabel label)
    : GlobalGameManager(label)
    , m_FixedTimestep(kDefaultFixedTimestep)
    , m_MaximumTimestep(kDefaultMaximumTimestep)
    , m_TimeScale(1.0f)
{
    ResetTime(IsPlayModeActive());
}

TimeManager* TimeManager::Get()
{
    return static_cast<TimeManager*>(GetManagerTable().Get(kManagerTableSlot));
}

void TimeManager::SetFixedTimestepDerivedValues()
{
    m_FixedTime.deltaTime = m_FixedTimestep;
    m_FixedTime.smoothDeltaTime = m_FixedTimestep;
    // With CheckConsistency's floor of 0.0001 the inverse is at most about 10000; the default step
    // gives 50.
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTimestep;
}

void TimeManager::OnPostLoad(int /*mode*/)
{
    SetFixedTimestepDerivedValues();
}

void TimeManager::CheckConsistency()
{
    // The step is clamped first because the maximum is then raised to at least one step: a step of
    // 20 with a maximum of 0.5 ends as 10 and 10.
    m_FixedTimestep = std::clamp(m_FixedTimestep, kMinimumFixedTimestep, kMaximumFixedTimestep);
    m_MaximumTimestep = std::max(m_MaximumTimestep, m_FixedTimestep);
}

void TimeManager::ResetToDefaults()
{
    m_FixedTimestep = kDefaultFixedTimestep;
    m_TimeScale = 1.0f;
    m_MaximumTimestep = kDefaultMaximumTimestep;
}

void TimeManager::ResetTime(bool playing)
{
    m_DynamicTime = TimeHolder{};
    m_DynamicTime.deltaTime = playing ? static_cast<float>(FirstFrameStep()) : 0.0f;
    m_DynamicTime.inverseDeltaTime = playing ? static_cast<float>(1.0 / FirstFrameStep()) : 0.0f;

    m_FixedTime.currentTime = 0.0;
    m_FixedTime.previousTime = 0.0;
    SetFixedTimestepDerivedValues();

    m_ActiveTime = m_DynamicTime;
    m_InFixedStep = false;
    m_FirstFrame = true;
    m_FixedFirstDelta = true;
    m_FirstFixedStep = true;
    m_FrameCount = 0;
    m_GUIFrameCount = 0;

    // One reading serves both origins. m_ZeroTime then shifts with each game-time advance, while
    // m_RealZeroTime stays until the next reset.
    m_ZeroTime = m_RealZeroTime = GetMonotonicSeconds();
    m_LevelLoadOffset = 0.0;
    m_RealtimeSinceStartup = 0.0;
    m_UnscaledDeltaTime = 0.0;
}

// Where game time stands after this frame: one default step after a reset or pause, the scaled
// fixed frame time when one is set, otherwise the real time since the last frame, scaled and
// clamped to the allowed frame length.
double TimeManager::AdvancedFrameTime(double now) const
{
    const double current = m_DynamicTime.currentTime;
    if (m_FixedFirstDelta)
        return current + m_TimeScale * FirstFrameStep();
    if (s_FixedFrameTime > 0.0)
        return current + m_TimeScale * s_FixedFrameTime;

    // Update left m_ZeroTime at its clock reading minus game time. After a frame at clock 50 with
    // game time 10 it is 40, so at 50.02 sinceZero is 10.02 and elapsed 0.02.
    const double sinceZero = now - m_ZeroTime;
    const double elapsed = sinceZero - current;
    // The limit applies before scaling: with a maximum of 1/3 and scale 2, a stall of 2 seconds
    // advances game time by 2/3.
    if (elapsed > m_MaximumTimestep)
        return current + m_MaximumTimestep * m_TimeScale;
    if (elapsed < kMinimumFrameDelta)
        return current + m_TimeScale * kMinimumFrameDelta;
    if (std::fabs(m_TimeScale - 1.0f) <= 0.000001f)
        return sinceZero;
    return current + m_TimeScale * static_cast<float>(elapsed);
}

void TimeManager::AdvanceRealTime(double now)
{
    const double realtime = s_FixedFrameTime > 0.0 ? m_RealtimeSinceStartup + s_FixedFrameTime : now - m_RealZeroTime;
    m_UnscaledDeltaTime = realtime - m_RealtimeSinceStartup;
    m_RealtimeSinceStartup = realtime;
}

void TimeManager::AdvanceGameTime(double advanced)
{
    const double current = m_DynamicTime.currentTime;
    m_DynamicTime.previousTime = current;
    m_DynamicTime.currentTime = advanced;
    m_DynamicTime.deltaTime = static_cast<float>(advanced - current);
    // A tiny or zero step, as with a time scale of 0, gets 1 instead of a huge or infinite
    // inverse.
    m_DynamicTime.inverseDeltaTime =
        m_DynamicTime.deltaTime > kMinimumFrameDelta ? 1.0f / m_DynamicTime.deltaTime : 1.0f;

    // The weight climbs from 0 towards 1, so the new delta's share falls from 1 through about 0.56
    // towards 0.2. A restarted average thus begins at its first delta.
    m_DynamicTime.smoothingWeight = m_DynamicTime.smoothingWeight * 0.8f + 0.2f;
    const float newWeight = 0.2f / m_DynamicTime.smoothingWeight;
    m_DynamicTime.smoothDeltaTime =
        (1.0f - newWeight) * m_DynamicTime.smoothDeltaTime + newWeight * m_DynamicTime.deltaTime;
    m_ActiveTime = m_DynamicTime;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_GUIFrameCount;

    const double now = GetMonotonicSeconds();
    AdvanceRealTime(now);

    // Game time does not advance on the first frame.
    if (m_FirstFrame)
    {
        // Only this flag ends here; m_FixedFirstDelta stays set and gives the next frame its
        // default step.
        m_FirstFrame = false;
        return;
    }

    const double advanced = AdvancedFrameTime(now);
    AdvanceGameTime(advanced);
    // The next frame measures real time from here: time lost to clamping is dropped, not caught up.
    m_ZeroTime = now - advanced;

    if (m_FixedFirstDelta)
    {
        m_FixedFirstDelta = false;
        // Lets the next frame's delta replace the smoothed one outright, so the artificial step
        // leaves no trace in the average.
        m_DynamicTime.smoothingWeight = 0.0f;
    }
}

bool TimeManager::StepFixedTime()
{
    // After the initial step at 0, a frame clock at 0.05 and a step of 0.02 give steps at 0.02 and
    // 0.04; 0.06 lies ahead and ends the loop. The remainder carries over to later frames.
    const double next = m_FixedTime.currentTime + m_FixedTimestep;
    if (next > m_DynamicTime.currentTime && !m_FirstFixedStep)
    {
        m_ActiveTime = m_DynamicTime;
        m_InFixedStep = false;
        return false;
    }

    m_FixedTime.previousTime = m_FixedTime.currentTime;
    // The first step after a reset runs at the current fixed time.
    if (!m_FirstFixedStep)
        m_FixedTime.currentTime = next;
    m_ActiveTime = m_FixedTime;
    m_InFixedStep = true;
    m_FirstFixedStep = false;
    return true;
}

void TimeManager::OnLevelLoaded()
{
    // GetTimeSinceLevelLoad adds this: after a load at 12.5, a clock of 14 reads 1.5.
    m_LevelLoadOffset = -m_DynamicTime.currentTime;
    m_FirstFrame = true;
    m_FixedFirstDelta = true;
}

void TimeManager::SetTimeScale(float scale)
{
    // Written so that NaN fails the test.
    if (scale >= 0.0f && scale <= kMaximumTimeScale)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

double TimeManager::GetRealtimeSinceStartup() const
{
    if (s_FixedFrameTime > 0.0)
        return m_RealtimeSinceStartup;
    return GetMonotonicSeconds() - m_RealZeroTime;
}

template<class TransferVisitor>
void TimeManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_FixedTimestep, "Fixed Timestep", kTransferSimpleField);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kTransferSimpleField);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kTransferSimpleField);
}

QUORL_IMPLEMENT_TRANSFER(TimeManager)
