#pragma once
#include <SDL2/SDL.h>

// One of SDL's subsystems, counted so each user starts and stops it alongside the other users of
// SDL (the window system, audio, sensors and game controllers).
class SdlSubsystemScope
{
public:
    explicit SdlSubsystemScope(Uint32 flags) : m_Flags(flags), m_Started(SDL_InitSubSystem(flags) == 0) {}
    ~SdlSubsystemScope()
    {
        if (m_Started)
            SDL_QuitSubSystem(m_Flags);
    }
    SdlSubsystemScope(const SdlSubsystemScope&) = delete;
    SdlSubsystemScope& operator=(const SdlSubsystemScope&) = delete;

    bool Started() const { return m_Started; }

private:
    Uint32 m_Flags;
    bool m_Started;
};
