#include "Platform/App/SdlLibrary.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// SDL 2's library version: every SDL 2 release keeps it.
constexpr const char* kSdlSharedObject = "libSDL2-2.0.so.0";

void LogSdlUnavailable(const char* reason, const char* detail)
{
    std::string message = kSdlSharedObject;
    message += ' ';
    message += reason;
    message += detail;
    message += "; windows, audio output, sensors and game controllers are unavailable";
    ErrorString(message);
}

template<typename Function>
bool FindSdlFunction(void* object, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(object, name));
    if (function == nullptr)
        LogSdlUnavailable("lacks the function ", name);
    return function != nullptr;
}

struct LoadedSdl
{
    SdlLibrary library;
    bool loaded = false;
};

LoadedSdl LoadSdl()
{
    LoadedSdl result;
    // Stays loaded for the rest of the process: SDL's own threads (audio, events) may run until exit.
    void* object = dlopen(kSdlSharedObject, RTLD_NOW | RTLD_LOCAL);
    if (object == nullptr)
    {
        LogSdlUnavailable("could not be loaded: ", dlerror());
        return result;
    }
#define QUORL_SDL_FIND(function) &&FindSdlFunction(object, #function, result.library.function)
    result.loaded = true QUORL_SDL_FUNCTIONS(QUORL_SDL_FIND) QUORL_SDL_FIND(SDL_GetWindowWMInfo);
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
