#pragma once
// A player-loop stand-in over a fake clock: the frame services live in their manager-table slots
// and every RunFrame advances the clock, then runs time, input, delayed calls and the fixed steps
// in the player loop's order.
#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Time/TimeManager.h"

namespace frametest
{
class FakeClock
{
public:
    FakeClock() { SetMonotonicClockSource(&Now); }
    ~FakeClock() { SetMonotonicClockSource(nullptr); }

    void Advance(double seconds) { Seconds() += seconds; }
    static double Now() { return Seconds(); }

private:
    static double& Seconds()
    {
        static double seconds = 1000.0;
        return seconds;
    }
};

// The passes of one frame, each optional.
struct FramePasses
{
    std::function<void()> fixedUpdate;
    std::function<void()> update;
    std::function<void()> lateUpdate;
};

class FrameHarness : public ::testing::Test
{
protected:
    static constexpr double kFrame60Hz = 1.0 / 60.0;

    void SetUp() override
    {
        time = Install<TimeManager>();
        input = Install<InputManager>();
        delayedCalls = Install<DelayedCallManager>();
    }

    void TearDown() override
    {
        Object::DestroyAndFree(delayedCalls);
        Object::DestroyAndFree(input);
        Object::DestroyAndFree(time);
    }

    // Advances the clock, then runs one frame; answers the number of fixed steps it ran.
    int RunFrame(double seconds = kFrame60Hz)
    {
        clock.Advance(seconds);
        time->Update();
        input->ProcessInput();
        delayedCalls->Update(DelayedCallManager::kStartOfFrame);
        int fixedSteps = 0;
        while (time->StepFixedTime())
        {
            ++fixedSteps;
            Run(passes.fixedUpdate);
            delayedCalls->Update(DelayedCallManager::kAfterFixedStep);
        }
        Run(passes.update);
        delayedCalls->Update(DelayedCallManager::kAfterUpdate);
        Run(passes.lateUpdate);
        delayedCalls->Update(DelayedCallManager::kAfterUpdate);
        delayedCalls->Update(DelayedCallManager::kEndOfFrame);
        input->ClearFrameState();
        return fixedSteps;
    }

    // The two frames after a reset that do not measure real time.
    void RunStartFrames()
    {
        RunFrame();
        RunFrame();
    }

    FakeClock clock;
    FramePasses passes;
    TimeManager* time = nullptr;
    InputManager* input = nullptr;
    DelayedCallManager* delayedCalls = nullptr;

private:
    template<class T>
    T* Install()
    {
        T* manager = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemManager, kCreateObjectDefault));
        GetManagerTable().Set(T::kManagerTableSlot, manager);
        return manager;
    }

    static void Run(const std::function<void()>& pass)
    {
        if (pass)
            pass();
    }
};
}
