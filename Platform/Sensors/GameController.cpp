#include "Platform/Sensors/GameController.h"

#include <algorithm>

#include "Platform/App/SdlLibrary.h"

namespace
{
GameControllerLibrary* s_Current = nullptr;

float StickValue(Sint16 raw)
{
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

float DigitalValue(SDL_GameController* controller, SDL_GameControllerButton button)
{
    return Sdl().SDL_GameControllerGetButton(controller, button) != 0 ? 1.0f : 0.0f;
}

SDL_GameControllerButton ButtonFor(GameControllerElement element)
{
    switch (element)
    {
        case GameControllerElement::kDpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case GameControllerElement::kDpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case GameControllerElement::kDpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case GameControllerElement::kDpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case GameControllerElement::kLeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case GameControllerElement::kRightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case GameControllerElement::kButtonY: return SDL_CONTROLLER_BUTTON_Y;
        case GameControllerElement::kButtonB: return SDL_CONTROLLER_BUTTON_B;
        case GameControllerElement::kButtonA: return SDL_CONTROLLER_BUTTON_A;
        case GameControllerElement::kButtonX: return SDL_CONTROLLER_BUTTON_X;
        default: return SDL_CONTROLLER_BUTTON_INVALID;
    }
}
}

GameController::GameController(SDL_GameController* controller, int32_t instanceId)
    : m_Controller(controller), m_InstanceId(instanceId)
{
}

GameController::~GameController()
{
    Sdl().SDL_GameControllerClose(m_Controller);
}

bool GameController::IsAttached() const
{
    return Sdl().SDL_GameControllerGetAttached(m_Controller) == SDL_TRUE;
}

bool GameController::HasExtendedGamepad() const
{
    return Sdl().SDL_GameControllerHasAxis(m_Controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) &&
           Sdl().SDL_GameControllerHasAxis(m_Controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
}

float GameController::GetAxis(GameControllerAxis axis) const
{
    SDL_GameController* c = m_Controller;
    switch (axis)
    {
        case GameControllerAxis::kLeftThumbstickX: return StickValue(Sdl().SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        // SDL's y grows downwards.
        case GameControllerAxis::kLeftThumbstickY: return -StickValue(Sdl().SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        case GameControllerAxis::kRightThumbstickX: return StickValue(Sdl().SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX));
        case GameControllerAxis::kRightThumbstickY: return -StickValue(Sdl().SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
        case GameControllerAxis::kDpadX:
            return DigitalValue(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - DigitalValue(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        case GameControllerAxis::kDpadY:
            return DigitalValue(c, SDL_CONTROLLER_BUTTON_DPAD_UP) - DigitalValue(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    return 0.0f;
}

GameControllerButtonState GameController::GetButton(GameControllerElement element) const
{
    if (element == GameControllerElement::kLeftTrigger || element == GameControllerElement::kRightTrigger)
    {
        const SDL_GameControllerAxis axis = element == GameControllerElement::kLeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const float value = std::clamp(StickValue(Sdl().SDL_GameControllerGetAxis(m_Controller, axis)), 0.0f, 1.0f);
        return GameControllerButtonState{value > 0.0f, value};
    }
    const float value = DigitalValue(m_Controller, ButtonFor(element));
    return GameControllerButtonState{value > 0.0f, value};
}

std::unique_ptr<GameControllerLibrary> GameControllerLibrary::Load()
{
    std::unique_ptr<GameControllerLibrary> library(new GameControllerLibrary());
    if (!library->m_Subsystem.Started())
        return nullptr;
    s_Current = library.get();
    return library;
}

GameControllerLibrary::~GameControllerLibrary()
{
    m_List.clear();
    m_Open.clear();
    if (s_Current == this)
        s_Current = nullptr;
}

GameControllerLibrary* GameControllerLibrary::Current()
{
    return s_Current;
}

GameController* GameControllerLibrary::Find(int32_t instanceId) const
{
    for (const std::unique_ptr<GameController>& controller : m_Open)
    {
        if (controller->GetInstanceId() == instanceId)
            return controller.get();
    }
    return nullptr;
}

const std::vector<GameController*>& GameControllerLibrary::GetControllers()
{
    std::erase_if(m_Open, [](const std::unique_ptr<GameController>& controller) { return !controller->IsAttached(); });
    m_List.clear();
    for (int i = 0; i < Sdl().SDL_NumJoysticks(); ++i)
    {
        if (!Sdl().SDL_IsGameController(i))
            continue;
        const int32_t instanceId = Sdl().SDL_JoystickGetDeviceInstanceID(i);
        GameController* controller = Find(instanceId);
        if (controller == nullptr)
        {
            SDL_GameController* opened = Sdl().SDL_GameControllerOpen(i);
            if (opened == nullptr)
                continue;
            controller = m_Open.emplace_back(std::make_unique<GameController>(opened, instanceId)).get();
        }
        m_List.push_back(controller);
    }
    return m_List;
}

bool GameControllerLibrary::HandleEvent(const SDL_Event& event)
{
    if (event.type < SDL_CONTROLLERAXISMOTION || event.type > SDL_CONTROLLERSENSORUPDATE)
        return false;
    if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
    {
        GameController* controller = Find(event.cbutton.which);
        if (controller != nullptr && controller->GetPausedHandler())
            controller->GetPausedHandler()(*controller);
    }
    return true;
}

bool HandleGameControllerEvent(const SDL_Event& event)
{
    GameControllerLibrary* library = GameControllerLibrary::Current();
    return library != nullptr && library->HandleEvent(event);
}
