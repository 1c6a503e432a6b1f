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
    bool windowSystem = false;
    int nextHandle = 1;
    std::map<int, GlesContextEntry> contexts;
    int nextSurface = 1;
    std::map<int, EGLSurface> surfaces;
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

// Mesa's X11 platform opens its own connection to the default X server: the windows of the
// window system are found there by their ids.
EGLDisplay OpenDisplay(GlesContextTable& table)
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
    const EGLenum platform = table.windowSystem ? EGL_PLATFORM_X11_KHR : EGL_PLATFORM_SURFACELESS_MESA;
    EGLDisplay display = getPlatformDisplay(platform, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
    {
        ReportEglFailure(table.windowSystem ? "opening the X11 display" : "opening the surfaceless display");
        return EGL_NO_DISPLAY;
    }
    table.display = display;
    return display;
}

// An 8-bit RGB configuration of the surfaces; contexts have none, so any surface fits them.
EGLConfig SurfaceConfig(const GlesContextTable& table, EGLint surfaceType)
{
    const EGLint attributes[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_SURFACE_TYPE, surfaceType,
                                 EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(table.display, attributes, &config, 1, &count) || count == 0)
        return nullptr;
    return config;
}

int AddSurface(GlesContextTable& table, EGLSurface surface, const char* what)
{
    if (surface == EGL_NO_SURFACE)
    {
        ReportEglFailure(what);
        return 0;
    }
    const int handle = table.nextSurface++;
    table.surfaces.emplace(handle, surface);
    return handle;
}

EGLSurface SurfaceOf(const GlesContextTable& table, int handle)
{
    const auto found = table.surfaces.find(handle);
    return found != table.surfaces.end() ? found->second : EGL_NO_SURFACE;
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
    case kGlesRenderingApiES32:
        return {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2, EGL_NONE};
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
    EGLDisplay display = OpenDisplay(table);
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

void UseGlesWindowSystemDisplay()
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (!table.displayTried)
        table.windowSystem = true;
}

bool MakeGlesContextCurrent(int handle, int surface)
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
    const EGLSurface drawable = handle != 0 ? SurfaceOf(table, surface) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(table.display, drawable, drawable, context))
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

int CreateGlesWindowSurface(uintptr_t nativeWindow)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (OpenDisplay(table) == EGL_NO_DISPLAY || !table.windowSystem)
    {
        ErrorString("EGL: window surfaces need the window system's display");
        return 0;
    }
    EGLConfig config = SurfaceConfig(table, EGL_WINDOW_BIT);
    const EGLSurface surface = config != nullptr ? eglCreateWindowSurface(table.display, config, static_cast<EGLNativeWindowType>(nativeWindow), nullptr)
                                                 : EGL_NO_SURFACE;
    return AddSurface(table, surface, "eglCreateWindowSurface");
}

int CreateGlesPbufferSurface(int width, int height)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (OpenDisplay(table) == EGL_NO_DISPLAY)
        return 0;
    EGLConfig config = SurfaceConfig(table, EGL_PBUFFER_BIT);
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    const EGLSurface surface = config != nullptr ? eglCreatePbufferSurface(table.display, config, attributes) : EGL_NO_SURFACE;
    return AddSurface(table, surface, "eglCreatePbufferSurface");
}

void DestroyGlesSurface(int surface)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.surfaces.find(surface);
    if (found == table.surfaces.end())
        return;
    eglDestroySurface(table.display, found->second);
    table.surfaces.erase(found);
}

bool QueryGlesSurfaceSize(int surface, int* width, int* height)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const EGLSurface drawable = SurfaceOf(table, surface);
    return drawable != EGL_NO_SURFACE && eglQuerySurface(table.display, drawable, EGL_WIDTH, width) &&
           eglQuerySurface(table.display, drawable, EGL_HEIGHT, height);
}

bool SwapGlesSurface(int surface)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const EGLSurface drawable = SurfaceOf(table, surface);
    return drawable != EGL_NO_SURFACE && eglSwapBuffers(table.display, drawable);
}

void* GlesGetProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
