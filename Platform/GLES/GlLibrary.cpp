/*
 * Opens both GL libraries at the first lookup and searches them in the order of kSonames, so a
 * name found in both comes from the first.
 */
#include "Platform/GLES/GlLibrary.h"

#include <dlfcn.h>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
constexpr const char* kSonames[] = {"libOpenGL.so.0", "libGLESv2.so.2"};

struct GlLibraries
{
    void* handles[2] = {};

    GlLibraries()
    {
        for (int i = 0; i < 2; ++i)
        {
            // Kept open until exit: contexts and the driver's threads use them to the end.
            handles[i] = dlopen(kSonames[i], RTLD_NOW | RTLD_LOCAL);
            if (handles[i] == nullptr)
                ErrorString(std::string(kSonames[i]) + " could not be loaded: " + dlerror() + "; nothing can be drawn through it");
        }
    }
};
}

void* FindGlFunction(const char* name)
{
    static const GlLibraries libraries;
    // A null handle must be skipped: dlsym would take it as RTLD_DEFAULT and search the whole
    // process.
    for (void* handle : libraries.handles)
        if (void* function = handle != nullptr ? dlsym(handle, name) : nullptr)
            return function;
    return nullptr;
}
