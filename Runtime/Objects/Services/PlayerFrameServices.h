#pragma once
#include <cstdint>
#include <vector>

struct ComponentMessage;
struct MessageData;

// The engine services the player drives every frame and at start-up, pause and quit: the clocks,
// the script update passes with the delayed calls, input, and messages to the scene's game
// objects, and the project settings. Each owner installs its service when it starts; until then
// the defaults stand in: they grant no fixed step, run no script and keep only the quit request.

// The time manager.
class PlayerTimeService
{
public:
    virtual ~PlayerTimeService() = default;
    // Advances the frame time at the start of the frame.
    virtual void Update() {}
    // True while a fixed step is owed; the fixed clock is then the active time.
    virtual bool StepFixedFrame() { return false; }
    virtual float GetTimeScale() const { return 1.0f; }
    // Frames per second the frame time is limited to; 0 for none.
    virtual void SetFrameRateLimit(int32_t /*framesPerSecond*/) {}
    // All clocks 0, delta time 0.02 s, smoothed frame rate 50.
    virtual void ResetTime() {}
    // The next Update uses a nominal 0.02 s step scaled by the time scale.
    virtual void MarkFirstFrameAfterPause() {}
    virtual double GetCurrentTime() const { return 0.0; }
};

// Delayed-call mode masks the frame passes to UpdateDelayedCalls.
enum DelayedCallMode : int32_t
{
    kDelayedCallFixedStep = 1,
    kDelayedCallAfterUpdate = 2,
    kDelayedCallBeforeFixedLoop = 4,
    kDelayedCallAfterSceneLoad = 16,
    kDelayedCallEndOfFrame = 32,
};

// The behaviour update managers and the delayed calls.
class PlayerScriptUpdateService
{
public:
    virtual ~PlayerScriptUpdateService() = default;
    virtual void UpdateFixedBehaviours() {}
    virtual void UpdateBehaviours() {}
    virtual void UpdateLateBehaviours() {}
    // The update pass of engine systems outside the scene's components.
    virtual void RunUpdateManager() {}
    // Runs the due delayed calls whose mode matches the mask.
    virtual void UpdateDelayedCalls(int32_t /*modeMask*/) {}
};

// The input manager.
class PlayerInputService
{
public:
    virtual ~PlayerInputService() = default;
    virtual void ProcessInput() {}
    // Clears the per-frame key-down and key-up state and the frame's input string.
    virtual void NewFrame() {}
    virtual bool IsResetInputRequested() const { return false; }
    virtual void ResetInputState() {}
    // Raised by a script's quit (or the player's frame limit); the shell shuts down after the frame.
    virtual void SetQuitRequested(bool requested) { m_QuitRequested = requested; }
    virtual bool IsQuitRequested() const { return m_QuitRequested; }

private:
    bool m_QuitRequested = false;
};

// The scene's game objects. The default delivers to the live scene; tests record instead.
class PlayerSceneMessageService
{
public:
    virtual ~PlayerSceneMessageService() = default;
    // Sends the message to every game object active in its hierarchy.
    virtual void SendMessageToEveryActiveGameObject(const ComponentMessage& message, MessageData* data);
};

// The project's build settings and player settings.
class PlayerSettingsService
{
public:
    virtual ~PlayerSettingsService() = default;
    // The renderer identifiers the build was made for, in order of preference.
    virtual std::vector<int32_t> GetGraphicsAPIs() const { return {}; }
    // What the application does when it goes to the background: 0 suspend, 1 pause and keep
    // running, other values run on.
    virtual int32_t GetAppInBackgroundBehavior() const { return 0; }
    virtual bool GetDisableDepthAndStencilBuffers() const { return false; }
    virtual bool GetUseOSAutorotation() const { return true; }
    // Accelerometer samples per second; 0 turns the accelerometer off.
    virtual int32_t GetAccelerometerFrequency() const { return 60; }
    // Whether scripts receive mouse events (OnMouseDown and the like).
    virtual bool UsesOnMouseEvents() const { return false; }
};

PlayerTimeService& GetPlayerTimeService();
PlayerScriptUpdateService& GetPlayerScriptUpdateService();
PlayerInputService& GetPlayerInputService();
PlayerSceneMessageService& GetPlayerSceneMessageService();
PlayerSettingsService& GetPlayerSettingsService();

// Null puts the default back. The caller keeps the service alive while installed.
void InstallPlayerTimeService(PlayerTimeService* service);
void InstallPlayerScriptUpdateService(PlayerScriptUpdateService* service);
void InstallPlayerInputService(PlayerInputService* service);
void InstallPlayerSceneMessageService(PlayerSceneMessageService* service);
void InstallPlayerSettingsService(PlayerSettingsService* service);
