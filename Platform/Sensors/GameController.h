#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/App/SdlSubsystemScope.h"

// Attached game controllers, read through SDL's game-controller API. Stick and d-pad values run
// -1..1 with y pointing up; buttons and triggers 0..1. SDL maps every controller it knows to one
// layout with two sticks, a d-pad, shoulders, triggers and four face buttons: such a controller
// has the extended profile; one without triggers only the standard one. SDL offers no fused
// controller motion, so no controller has the motion profile. Main thread only.

enum class GameControllerAxis
{
    kLeftThumbstickX,
    kLeftThumbstickY,
    kRightThumbstickX,
    kRightThumbstickY,
    kDpadX,
    kDpadY,
};

enum class GameControllerElement
{
    kDpadUp,
    kDpadRight,
    kDpadDown,
    kDpadLeft,
    kLeftShoulder,
    kRightShoulder,
    kLeftTrigger,
    kRightTrigger,
    kButtonY,
    kButtonB,
    kButtonA,
    kButtonX,
};

struct GameControllerButtonState
{
    bool isPressed = false;
    float value = 0.0f;
};

class GameController
{
public:
    using PausedHandler = std::function<void(GameController&)>;

    GameController(SDL_GameController* controller, int32_t instanceId);
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    int32_t GetInstanceId() const { return m_InstanceId; }
    bool IsAttached() const;
    bool HasExtendedGamepad() const;
    bool HasGamepad() const { return true; }
    bool HasMotion() const { return false; }

    float GetAxis(GameControllerAxis axis) const;
    GameControllerButtonState GetButton(GameControllerElement element) const;

    // Called when the controller's pause (start) button is pressed.
    const PausedHandler& GetPausedHandler() const { return m_PausedHandler; }
    void SetPausedHandler(PausedHandler handler) { m_PausedHandler = std::move(handler); }

private:
    SDL_GameController* m_Controller;
    int32_t m_InstanceId;
    PausedHandler m_PausedHandler;
};

// The game-controller service. Load fails (null) when SDL's game-controller subsystem cannot start.
class GameControllerLibrary
{
public:
    static std::unique_ptr<GameControllerLibrary> Load();
    ~GameControllerLibrary();

    // The library window-system events go to; null when none is loaded.
    static GameControllerLibrary* Current();

    // The attached controllers in the order SDL lists them, read anew at each call.
    const std::vector<GameController*>& GetControllers();

    // A pressed start button calls its controller's pause handler; answers whether the event was
    // a controller event.
    bool HandleEvent(const SDL_Event& event);

private:
    GameControllerLibrary() = default;
    GameController* Find(int32_t instanceId) const;

    SdlSubsystemScope m_Subsystem{SDL_INIT_GAMECONTROLLER};
    std::vector<std::unique_ptr<GameController>> m_Open;
    std::vector<GameController*> m_List;
};

// Routes SDL's controller events to the loaded library; answers whether the event was one.
bool HandleGameControllerEvent(const SDL_Event& event);
