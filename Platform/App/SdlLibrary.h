#pragma once

#include <mutex>

#include <SDL.h>

struct SDL_SysWMinfo;

// The SDL functions the window system, audio output, sensors, game controllers and their tests call.
#define QUORL_SDL_FUNCTIONS(X)                                                                     \
    X(SDL_GetError)                                                                                \
    X(SDL_SetHint)                                                                                 \
    X(SDL_Init)                                                                                    \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_QuitSubSystem)                                                                           \
    X(SDL_WasInit)                                                                                 \
    X(SDL_CreateThread)                                                                            \
    X(SDL_WaitThread)                                                                              \
    X(SDL_Quit)                                                                                    \
    X(SDL_WaitEventTimeout)                                                                        \
    X(SDL_PollEvent)                                                                               \
    X(SDL_PushEvent)                                                                               \
    X(SDL_GetModState)                                                                             \
    X(SDL_SetModState)                                                                             \
    X(SDL_GetKeyFromName)                                                                          \
    X(SDL_StartTextInput)                                                                          \
    X(SDL_StopTextInput)                                                                           \
    X(SDL_ShowCursor)                                                                              \
    X(SDL_DisableScreenSaver)                                                                      \
    X(SDL_EnableScreenSaver)                                                                       \
    X(SDL_GetNumVideoDisplays)                                                                     \
    X(SDL_GetDisplayBounds)                                                                        \
    X(SDL_CreateWindow)                                                                            \
    X(SDL_DestroyWindow)                                                                           \
    X(SDL_ShowWindow)                                                                              \
    X(SDL_HideWindow)                                                                              \
    X(SDL_SetWindowSize)                                                                           \
    X(SDL_GetWindowID)                                                                             \
    X(SDL_GetWindowFromID)                                                                         \
    X(SDL_GetNumAudioDevices)                                                                      \
    X(SDL_GetAudioDeviceName)                                                                      \
    X(SDL_OpenAudioDevice)                                                                         \
    X(SDL_PauseAudioDevice)                                                                        \
    X(SDL_CloseAudioDevice)                                                                        \
    X(SDL_NumSensors)                                                                              \
    X(SDL_SensorGetDeviceType)                                                                     \
    X(SDL_SensorOpen)                                                                              \
    X(SDL_SensorClose)                                                                             \
    X(SDL_SensorFromInstanceID)                                                                    \
    X(SDL_SensorGetType)                                                                           \
    X(SDL_NumJoysticks)                                                                            \
    X(SDL_IsGameController)                                                                        \
    X(SDL_JoystickGetDeviceInstanceID)                                                             \
    X(SDL_JoystickAttachVirtual)                                                                   \
    X(SDL_JoystickDetachVirtual)                                                                   \
    X(SDL_JoystickOpen)                                                                            \
    X(SDL_JoystickClose)                                                                           \
    X(SDL_JoystickInstanceID)                                                                      \
    X(SDL_JoystickSetVirtualButton)                                                                \
    X(SDL_GameControllerOpen)                                                                      \
    X(SDL_GameControllerClose)                                                                     \
    X(SDL_GameControllerGetAttached)                                                               \
    X(SDL_GameControllerHasAxis)                                                                   \
    X(SDL_GameControllerGetAxis)                                                                   \
    X(SDL_GameControllerGetButton)

// SDL, opened on first use rather than linked: it and the libraries only it needs (X11, Wayland,
// PulseAudio, PipeWire, D-Bus, udev and their own) are about forty shared libraries, whose mapping
// and relocation every process paid at start, though only the application layer, audio output,
// sensors and game controllers use SDL.
struct SdlLibrary
{
#define QUORL_SDL_POINTER(function) decltype(&::function) function = nullptr;
    QUORL_SDL_FUNCTIONS(QUORL_SDL_POINTER)
#undef QUORL_SDL_POINTER
    // Declared in SDL_syswm.h, whose X11 headers' macros (None, Convex...) must not reach every
    // user of this header, so its type is spelled out.
    SDL_bool (*SDL_GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info) = nullptr;
};

// The loaded functions (the first call loads them), or null when SDL could not be loaded; the
// first call logs why. The window system and SDL's subsystems start through this.
const SdlLibrary* GetSdlLibrary();

// The loaded functions, for code that runs only once the window system or one of SDL's subsystems
// has started (so SDL is loaded). Ends the process if SDL could not be loaded.
const SdlLibrary& Sdl();

// SDL counts the users of its subsystems without a lock, and a subsystem may start on a helper
// thread (audio, ahead of its first use): subsystems start and stop under this lock, one at a time.
std::mutex& SdlSubsystemLock();
