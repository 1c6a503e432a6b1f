#pragma once
#include <cstdint>

#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/Time/TimeHolder.h"

// The player's clocks: game time advanced once per frame by the scaled, clamped real time; the
// fixed-step time the player loop advances in equal steps; real time since start-up; the frame
// counter. All readings come from GetMonotonicSeconds, unless a fixed frame time is set: then every
// frame advances the clocks by exactly that time, whatever the machine took.
class TimeManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager, 5)
    QUORL_DECLARE_TRANSFER()

    static constexpr int kManagerTableSlot = 7;
    static constexpr float kDefaultFixedTimestep = 0.02f;
    static constexpr float kDefaultMaximumTimestep = 1.0f / 3.0f;

    explicit TimeManager(MemoryLabel label);

    // Null until the global managers are loaded.
    static TimeManager* Get();

    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;


    // Once per frame, early in the player loop.
    virtual void Update();
    // Asked in a loop by the player loop: each true answer runs one fixed step with the fixed clock
    // active; the first false answer makes the frame clock active again.
    bool StepFixedTime();

    void ResetTime(bool playing);
    // The frame after a level load keeps game time; the one after it advances by one default step.
    void OnLevelLoaded();
    // The next frame advances by one default step instead of the real time spent paused.
    void UseFixedDeltaNextFrame() { m_FixedFirstDelta = true; }
    // Seconds every later frame advances game time (scaled), unscaled time, real time since start-up
    // and so the fixed-step accumulator by; 0 (the default) measures real time. Kept by every
    // time manager of the process, so it may be set before the global managers load.
    static void SetFixedFrameTime(double seconds);
    static double GetFixedFrameTime();
    // Accepts 0 to 100; refuses anything else (NaN too) with an error.
    void SetTimeScale(float scale);

    float GetTimeScale() const { return m_TimeScale; }
    float GetFixedTimestep() const { return m_FixedTimestep; }
    float GetMaximumTimestep() const { return m_MaximumTimestep; }

    // The active clock: fixed while a fixed step runs, the frame clock otherwise.
    double GetCurTime() const { return m_ActiveTime.currentTime; }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.inverseDeltaTime; }
    double GetFrameTime() const { return m_DynamicTime.currentTime; }
    double GetFixedTime() const { return m_FixedTime.currentTime; }
    bool IsUsingFixedTimeStep() const { return m_InFixedStep; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.currentTime + m_LevelLoadOffset; }

    int32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetGUIFrameCount() const { return m_GUIFrameCount; }
    // Live: read from the clock at each call; with a fixed frame time, the frame's reading.
    double GetRealtimeSinceStartup() const;
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }

    // Written every frame by the player loop; -1 until then, 0 with vertical sync off.
    void SetVSyncFrameRate(int32_t rate) { m_VSyncFrameRate = rate; }
    int32_t GetVSyncFrameRate() const { return m_VSyncFrameRate; }

private:
    double AdvancedFrameTime(double now) const;
    // The real time the frame stands for: measured, or the fixed frame time.
    void AdvanceRealTime(double now);
    void AdvanceGameTime(double advanced);
    // The step after a reset or pause: the fixed frame time when one is set.
    double FirstFrameStep() const;
    void SetFixedTimestepDerivedValues();

    float m_FixedTimestep;
    float m_MaximumTimestep;
    float m_TimeScale;

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_FirstFrame = true;
    bool m_FixedFirstDelta = true;
    bool m_FirstFixedStep = true;
    bool m_InFixedStep = false;
    int32_t m_FrameCount = 0;
    int32_t m_GUIFrameCount = 0;
    double m_ZeroTime = 0.0;
    double m_RealZeroTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    double m_RealtimeSinceStartup = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    int32_t m_VSyncFrameRate = -1;
};
