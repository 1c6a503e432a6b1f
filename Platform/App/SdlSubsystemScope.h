#pragma once
#include "Platform/App/SdlLibrary.h"

// One of SDL's subsystems, counted so each user starts and stops it alongside the other users of
// SDL (the window system, audio, sensors and game controllers).
class SdlSubsystemScope
{
public:
    explicit SdlSubsystemScope(Uint32 flags) : m_Flags(flags), m_Started(Start(flags)) {}
    ~SdlSubsystemScope()
    {
        if (!m_Started)
            return;
        std::lock_guard<std::mutex> lock(SdlSubsystemLock());
        Sdl().SDL_QuitSubSystem(m_Flags);
    }
    SdlSubsystemScope(const SdlSubsystemScope&) = delete;
    SdlSubsystemScope& operator=(const SdlSubsystemScope&) = delete;

    bool Started() const { return m_Started; }

private:
    // A subsystem cannot start when SDL cannot be loaded.
    static bool Start(Uint32 flags)
    {
        const SdlLibrary* sdl = GetSdlLibrary();
        if (sdl == nullptr)
            return false;
        std::lock_guard<std::mutex> lock(SdlSubsystemLock());
        return sdl->SDL_InitSubSystem(flags) == 0;
    }

    Uint32 m_Flags;
    bool m_Started;
};
