#include "Platform/App/SdlLibrary.h"

#include <cstdlib>

#include "Platform/OptionalSharedObject.h"

namespace
{
struct LoadedSdl
{
    SdlLibrary library;
    bool loaded = false;
};

LoadedSdl LoadSdl()
{
    LoadedSdl result;
    // SDL 2's library version: every SDL 2 release keeps it. SDL's own threads (audio, events) may
    // run until exit, so it stays loaded.
    const OptionalSharedObject sdl("libSDL2-2.0.so.0",
                                   "windows, audio output, sensors and game controllers are unavailable");
#define QUORL_SDL_FIND(function) &&sdl.Find(#function, result.library.function)
    result.loaded = sdl.IsOpen() QUORL_SDL_FUNCTIONS(QUORL_SDL_FIND) QUORL_SDL_FIND(SDL_GetWindowWMInfo);
#undef QUORL_SDL_FIND
    return result;
}
}

const SdlLibrary* GetSdlLibrary()
{
    static const LoadedSdl loaded = LoadSdl();
    return loaded.loaded ? &loaded.library : nullptr;
}

const SdlLibrary& Sdl()
{
    const SdlLibrary* library = GetSdlLibrary();
    // Nothing calls this before a start through GetSdlLibrary succeeded; the load failure is logged.
    if (library == nullptr)
        std::abort();
    return *library;
}
