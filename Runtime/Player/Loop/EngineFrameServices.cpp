/*
 * Connects the player loop's service interfaces to the engine's managers. Each service looks its
 * manager up when called and keeps no pointer to it. Where the lookup can answer null, the call
 * does nothing or gives a neutral value. The service objects are statics, so the pointers handed
 * to the install functions outlive an engine run. The one state that passes from one run to the
 * next is the quit flag in the input service's base class, which installation lowers.
 */
#include "Runtime/Player/Loop/EngineFrameServices.h"

#include "Runtime/Objects/Behaviour/BehaviourManager.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"

namespace
{
// Without a time manager the updates do nothing and the readers answer values that let a frame
// pass: no fixed step, normal speed and time zero.
class EngineTimeService : public PlayerTimeService
{
public:
    void Update() override
    {
        if (TimeManager* time = TimeManager::Get())
            time->Update();
    }
    // The player loop calls this until it answers false, so the answer for a missing manager must
    // be false or the fixed loop would not end.
    bool StepFixedFrame() override
    {
        TimeManager* time = TimeManager::Get();
        return time != nullptr && time->StepFixedTime();
    }
    float GetTimeScale() const override
    {
        const TimeManager* time = TimeManager::Get();
        // A scale of 1 keeps the loop from taking the frame for a paused one; 0 would make it run
        // the paused physics hook.
        return time != nullptr ? time->GetTimeScale() : 1.0f;
    }
    void SetFrameRateLimit(int32_t framesPerSecond) override
    {
        if (TimeManager* time = TimeManager::Get())
            time->SetVSyncFrameRate(framesPerSecond);
    }
    void ResetTime() override
    {
        if (TimeManager* time = TimeManager::Get())
            time->ResetTime(true);
    }
    void MarkFirstFrameAfterPause() override
    {
        if (TimeManager* time = TimeManager::Get())
            time->UseFixedDeltaNextFrame();
    }
    double GetCurrentTime() const override
    {
        const TimeManager* time = TimeManager::Get();
        return time != nullptr ? time->GetCurTime() : 0.0;
    }
};

// The behaviour managers live from engine set-up (the behaviour class's static set-up) to cleanup,
// exactly while this service is installed.
class EngineScriptUpdateService : public PlayerScriptUpdateService
{
public:
    // These four use the managers without a null test, so they may run only while the managers
    // exist.
    void UpdateFixedBehaviours() override { GetFixedBehaviourManager().Update(); }
    void UpdateBehaviours() override { GetBehaviourManager().Update(); }
    void UpdateLateBehaviours() override { GetLateBehaviourManager().Update(); }
    void RunUpdateManager() override { GetUpdateManager().Update(); }
    void UpdateDelayedCalls(int32_t modeMask) override
    {
        if (DelayedCallManager* delayedCalls = DelayedCallManager::Get())
            delayedCalls->Update(modeMask);
    }
};

class EngineInputService : public PlayerInputService
{
public:
    void ProcessInput() override
    {
        if (InputManager* input = InputManager::Get())
            input->ProcessInput();
    }
    void NewFrame() override
    {
        if (InputManager* input = InputManager::Get())
            input->ClearFrameState();
    }
    bool IsResetInputRequested() const override
    {
        const InputManager* input = InputManager::Get();
        return input != nullptr && input->IsInputResetRequested();
    }
    void ResetInputState() override
    {
        if (InputManager* input = InputManager::Get())
            input->ResetInputAxes();
    }
    // A script's quit sets the input manager's flag; the player's own frame limit sets ours.
    void SetQuitRequested(bool requested) override
    {
        // The base class keeps a flag of its own, and the manager's flag is only ever raised from
        // here. Passing false therefore lowers the base flag and leaves a quit that a script
        // requested in the manager standing.
        PlayerInputService::SetQuitRequested(requested);
        InputManager* input = InputManager::Get();
        if (requested && input != nullptr)
            input->RequestQuit();
    }
    bool IsQuitRequested() const override
    {
        const InputManager* input = InputManager::Get();
        // Either flag is enough: with the base flag down and the manager's up the answer is true.
        return PlayerInputService::IsQuitRequested() || (input != nullptr && input->IsQuitRequested());
    }
};

class EngineSettingsService : public PlayerSettingsService
{
public:
    std::vector<int32_t> GetGraphicsAPIs() const override
    {
        const BuildSettings* settings = BuildSettings::Get();
        if (settings == nullptr)
            return {};
        const dynamic_array<int32_t>& apis = settings->GetGraphicsAPIs();
        // Copies the list into a standard vector, so the caller's result does not depend on the
        // settings object staying loaded.
        return std::vector<int32_t>(apis.begin(), apis.end());
    }
    bool UsesOnMouseEvents() const override
    {
        const BuildSettings* settings = BuildSettings::Get();
        return settings != nullptr && settings->GetUsesOnMouseEvents();
    }
    int32_t GetAppInBackgroundBehavior() const override
    {
        // The qualified base call supplies the fallback and bypasses this override; an unqualified
        // call would recurse without end. The three getters below do the same.
        return ReadPlayerSetting(&PlayerSettings::iosAppInBackgroundBehavior, PlayerSettingsService::GetAppInBackgroundBehavior());
    }
    bool GetDisableDepthAndStencilBuffers() const override
    {
        return ReadPlayerSetting(&PlayerSettings::disableDepthAndStencilBuffers, PlayerSettingsService::GetDisableDepthAndStencilBuffers());
    }
    bool GetUseOSAutorotation() const override
    {
        return ReadPlayerSetting(&PlayerSettings::useOSAutorotation, PlayerSettingsService::GetUseOSAutorotation());
    }
    int32_t GetAccelerometerFrequency() const override
    {
        return ReadPlayerSetting(&PlayerSettings::accelerometerFrequency, PlayerSettingsService::GetAccelerometerFrequency());
    }

private:
    // Before the settings were loaded, the value a fresh project has.
    template<class Value>
    static Value ReadPlayerSetting(Value PlayerSettings::*field, Value fallback)
    {
        // The member pointer picks the field, so one null test serves all four settings.
        const PlayerSettings* settings = PlayerSettings::GetIfExists();
        return settings != nullptr ? settings->*field : fallback;
    }
};

EngineTimeService s_Time;
EngineScriptUpdateService s_ScriptUpdates;
EngineInputService s_Input;
EngineSettingsService s_Settings;
}

void InstallEngineFrameServices()
{
    InstallPlayerTimeService(&s_Time);
    InstallPlayerScriptUpdateService(&s_ScriptUpdates);
    // The quit that ended an earlier engine in this process must not end the next one.
    s_Input.SetQuitRequested(false);
    InstallPlayerInputService(&s_Input);
    InstallPlayerSettingsService(&s_Settings);
}

void RemoveEngineFrameServices()
{
    InstallPlayerTimeService(nullptr);
    InstallPlayerScriptUpdateService(nullptr);
    InstallPlayerInputService(nullptr);
    InstallPlayerSettingsService(nullptr);
}
