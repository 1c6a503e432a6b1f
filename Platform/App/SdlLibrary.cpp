#include "Platform/App/SdlLibrary.h"

#include <cstdlib>

#include "Platform/OptionalSharedObject.h"

const SdlLibrary* GetSdlLibrary()
{
    const auto findAll = [](const OptionalSharedObject& sdl, SdlLibrary& library) {
#define QUORL_SDL_FIND(function) &&sdl.Find(#function, library.function)
        return true QUORL_SDL_FUNCTIONS(QUORL_SDL_FIND) QUORL_SDL_FIND(SDL_GetWindowWMInfo);
#undef QUORL_SDL_FIND
    };
    // SDL 2's library version: every SDL 2 release keeps it. SDL's own threads (audio, events) may
    // run until exit, so it stays loaded.
    return LoadFunctionTableOnce<SdlLibrary>("libSDL2-2.0.so.0", "windows, audio output, sensors and game controllers are unavailable", findAll);
}

std::mutex& SdlSubsystemLock()
{
    static std::mutex lock;
    return lock;
}

const SdlLibrary& Sdl()
{
    const SdlLibrary* library = GetSdlLibrary();
    // Nothing calls this before a start through GetSdlLibrary succeeded; the load failure is logged.
    if (library == nullptr)
        std::abort();
    return *library;
}
