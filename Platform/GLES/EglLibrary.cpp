#include "Platform/GLES/EglLibrary.h"

#include "Platform/OptionalSharedObject.h"

namespace
{
struct LoadedEgl
{
    EglLibrary library;
    bool loaded = false;
};

LoadedEgl LoadEgl()
{
    LoadedEgl result;
    // The driver's threads may run until exit, so EGL stays loaded.
    const OptionalSharedObject egl("libEGL.so.1", "no rendering context can be made");
#define QUORL_EGL_FIND(function) &&egl.Find(#function, result.library.function)
    result.loaded = egl.IsOpen() QUORL_EGL_FUNCTIONS(QUORL_EGL_FIND);
#undef QUORL_EGL_FIND
    return result;
}
}

const EglLibrary* GetEglLibrary()
{
    static const LoadedEgl loaded = LoadEgl();
    return loaded.loaded ? &loaded.library : nullptr;
}
