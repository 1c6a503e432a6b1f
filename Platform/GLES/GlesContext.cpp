#include "Platform/GLES/GlesContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <map>
#include <mutex>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
struct GlesContextEntry
{
    EGLContext context;
    GlesRenderingApi api;
};

struct GlesContextTable
{
    std::mutex mutex;
    EGLDisplay display = EGL_NO_DISPLAY;
    bool displayTried = false;
    int nextHandle = 1;
    std::map<int, GlesContextEntry> contexts;
};

GlesContextTable& Table()
{
    static GlesContextTable table;
    return table;
}

thread_local int t_CurrentHandle = 0;

void ReportEglFailure(const char* what)
{
    ErrorString(FormatString("EGL: %s failed (error 0x%04X)", what, eglGetError()));
}

EGLDisplay OpenSurfacelessDisplay(GlesContextTable& table)
{
    if (table.displayTried)
        return table.display;
    table.displayTried = true;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
    {
        ErrorString("EGL: eglGetPlatformDisplayEXT is missing");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
    {
        ReportEglFailure("opening the surfaceless display");
        return EGL_NO_DISPLAY;
    }
    table.display = display;
    return display;
}

EGLContext FirstContextOf(const GlesContextTable& table, GlesRenderingApi api)
{
    for (const auto& [handle, entry] : table.contexts)
        if (entry.api == api)
            return entry.context;
    return EGL_NO_CONTEXT;
}

std::vector<EGLint> ContextAttributes(GlesRenderingApi api)
{
    switch (api)
    {
    case kGlesRenderingApiES2:
        return {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_NONE};
    case kGlesRenderingApiES3:
        return {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    default:
        return {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    }
}
} // namespace

int CreateGlesContext(GlesRenderingApi api)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    EGLDisplay display = OpenSurfacelessDisplay(table);
    if (display == EGL_NO_DISPLAY)
        return 0;
    if (!eglBindAPI(api == kGlesRenderingApiDesktopCore ? EGL_OPENGL_API : EGL_OPENGL_ES_API))
    {
        ReportEglFailure("eglBindAPI");
        return 0;
    }
    const std::vector<EGLint> attributes = ContextAttributes(api);
    // Surfaceless contexts need no configuration (EGL_KHR_no_config_context).
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, FirstContextOf(table, api), attributes.data());
    if (context == EGL_NO_CONTEXT)
    {
        ReportEglFailure("eglCreateContext");
        return 0;
    }
    const int handle = table.nextHandle++;
    table.contexts.emplace(handle, GlesContextEntry{context, api});
    return handle;
}

bool MakeGlesContextCurrent(int handle)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    EGLContext context = EGL_NO_CONTEXT;
    if (handle != 0)
    {
        const auto found = table.contexts.find(handle);
        if (found == table.contexts.end())
            return false;
        context = found->second.context;
        eglBindAPI(found->second.api == kGlesRenderingApiDesktopCore ? EGL_OPENGL_API : EGL_OPENGL_ES_API);
    }
    if (table.display == EGL_NO_DISPLAY)
        return handle == 0;
    if (!eglMakeCurrent(table.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    {
        ReportEglFailure("eglMakeCurrent");
        return false;
    }
    t_CurrentHandle = handle;
    return true;
}

int GetCurrentGlesContext()
{
    return t_CurrentHandle;
}

void DestroyGlesContext(int handle)
{
    if (handle == GetCurrentGlesContext())
        MakeGlesContextCurrent(0);
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.contexts.find(handle);
    if (found == table.contexts.end())
        return;
    eglDestroyContext(table.display, found->second.context);
    table.contexts.erase(found);
}

void* GlesGetProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
