#include "Platform/GLES/EglLibrary.h"

#include "Platform/OptionalSharedObject.h"

const EglLibrary* GetEglLibrary()
{
    const auto findAll = [](const OptionalSharedObject& egl, EglLibrary& library) {
#define QUORL_EGL_FIND(function) &&egl.Find(#function, library.function)
        return true QUORL_EGL_FUNCTIONS(QUORL_EGL_FIND);
#undef QUORL_EGL_FIND
    };
    // The driver's threads may run until exit, so EGL stays loaded.
    return LoadFunctionTableOnce<EglLibrary>("libEGL.so.1", "no rendering context can be made", findAll);
}
