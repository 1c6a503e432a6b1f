#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ManagerSlots.h"
#include "Runtime/Player/Startup/PlayerContentLoader.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

// One trace shared by the fakes and the tracing hooks, in call order.
inline std::vector<std::string>& Trace()
{
    static std::vector<std::string> trace;
    return trace;
}

// Grants a fixed number of fixed steps per frame and a settable time scale.
class FakeTimeService : public PlayerTimeService
{
public:
    void Update() override
    {
        Trace().push_back("Time.Update");
        m_StepsLeft = fixedStepsPerFrame;
    }
    bool StepFixedFrame() override { return m_StepsLeft-- > 0; }
    float GetTimeScale() const override { return timeScale; }

    int fixedStepsPerFrame = 0;
    float timeScale = 1.0f;

private:
    int m_StepsLeft = 0;
};

class TracingScriptUpdates : public PlayerScriptUpdateService
{
public:
    void UpdateFixedBehaviours() override { Trace().push_back("FixedUpdate"); }
    void UpdateBehaviours() override { Trace().push_back("Update"); }
    void UpdateLateBehaviours() override { Trace().push_back("LateUpdate"); }
    void RunUpdateManager() override { Trace().push_back("UpdateManager"); }
    void UpdateDelayedCalls(int32_t modeMask) override { Trace().push_back("Delayed" + std::to_string(modeMask)); }
};

class TracingInput : public PlayerInputService
{
public:
    void ProcessInput() override { Trace().push_back("Input.Process"); }
    void NewFrame() override { Trace().push_back("Input.NewFrame"); }
};

// Records every message sent to the scene's game objects, like a behaviour that logs its callbacks.
class RecordingBehaviour : public PlayerSceneMessageService
{
public:
    void SendMessageToEveryActiveGameObject(const ComponentMessage& message, MessageData* data) override
    {
        std::string entry = message.name;
        if (data != nullptr && data->type == kMessageParameterBool)
            entry += data->scalar != 0 ? "(true)" : "(false)";
        messages.push_back(entry);
    }

    std::vector<std::string> messages;
};

// Stands in for the loaded build settings: pause and focus changes need them.
class LoadedBuildSettings
{
public:
    LoadedBuildSettings() { GetManagerTable().Set(kManagerSlotBuildSettings, &m_Manager); }
    ~LoadedBuildSettings() { GetManagerTable().Set(kManagerSlotBuildSettings, nullptr); }

private:
    GameManager m_Manager{kMemDefault};
};

// Installs the fakes and a null graphics device for one test; puts the defaults back after.
// Traces the loading queue's per-frame update.
class TracingContentLoader : public PlayerContentLoader
{
public:
    void UpdateLoading() override { Trace().push_back("Loading.Update"); }
};

class PlayerLoopFixtureBase
{
protected:
    PlayerLoopFixtureBase()
    {
        Trace().clear();
        GetPlayerLoopCallbacks() = PlayerLoopCallbacks{};
        InstallPlayerTimeService(&time);
        InstallPlayerScriptUpdateService(&scripts);
        InstallPlayerInputService(&input);
        InstallPlayerSceneMessageService(&behaviour);
        InstallPlayerContentLoader(&loader);
        device = QUORL_NEW(GfxDeviceNull, kMemGfxDevice);
        SetMainGfxDevice(device);
    }
    ~PlayerLoopFixtureBase()
    {
        DestroyMainGfxDevice();
        GetPlayerLoopCallbacks() = PlayerLoopCallbacks{};
        InstallPlayerTimeService(nullptr);
        InstallPlayerScriptUpdateService(nullptr);
        InstallPlayerInputService(nullptr);
        InstallPlayerSceneMessageService(nullptr);
        InstallPlayerContentLoader(nullptr);
    }

    FakeTimeService time;
    TracingScriptUpdates scripts;
    TracingInput input;
    RecordingBehaviour behaviour;
    TracingContentLoader loader;
    GfxDeviceNull* device = nullptr;
};
