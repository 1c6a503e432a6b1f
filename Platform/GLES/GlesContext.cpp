#include "Platform/GLES/GlesContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <dlfcn.h>
#include <future>
#include <link.h>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/GLES/EglLibrary.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
// The two displays a process may use, each opened on first need and kept until the process exits:
// launches in one process come and go, and a windowed one may follow a headless one.
enum GlesDisplayKind : int
{
    kGlesDisplaySurfaceless = 0,
    kGlesDisplayWindowSystem = 1,
    kGlesDisplayKindCount = 2,
};

struct GlesDisplaySlot
{
    EGLDisplay display = EGL_NO_DISPLAY;
    bool tried = false;
    // Opening the display ahead of its first need (OpenGlesDisplayAhead), until that need comes.
    std::thread opening;
    // Ready once the helper has written the display and the first context made ahead: it goes
    // on with the sharing one, which is only read once the helper was joined.
    std::future<void> firstReady;
    // The contexts made on the helper thread once the display was open, not current anywhere,
    // until the first two contexts of their API on this display take them in turn: a start makes
    // the rendering API's context, then the main display's, which shares its objects.
    EGLContext aheadFirst = EGL_NO_CONTEXT;
    EGLContext aheadSharing = EGL_NO_CONTEXT;
    GlesRenderingApi aheadApi = kGlesRenderingApiES3;

    void WaitForDisplay()
    {
        if (firstReady.valid())
            firstReady.wait();
    }
    void FinishOpening()
    {
        if (opening.joinable())
            opening.join();
    }
    void DestroyContextsMadeAhead();
};

// Contexts and surfaces keep the display they were made on: a context lives until destroyed, also
// when later ones are made on the other display.
struct GlesContextEntry
{
    EGLDisplay display;
    EGLContext context;
    GlesRenderingApi api;
};

struct GlesSurfaceEntry
{
    EGLDisplay display;
    EGLSurface surface;
};

struct GlesContextTable
{
    std::mutex mutex;
    GlesDisplaySlot displays[kGlesDisplayKindCount];
    GlesDisplayKind kind = kGlesDisplaySurfaceless;
    int nextHandle = 1;
    std::map<int, GlesContextEntry> contexts;
    int nextSurface = 1;
    std::map<int, GlesSurfaceEntry> surfaces;

    void FinishOpenings()
    {
        for (GlesDisplaySlot& slot : displays)
            slot.FinishOpening();
    }

    // A process that ends before its first context waits for the display it began to open (an
    // exit that does not call FinishOpeningGlesDisplays first may have torn down much by then).
    ~GlesContextTable() { FinishOpenings(); }
};

GlesContextTable& Table()
{
    static GlesContextTable table;
    return table;
}

thread_local int t_CurrentHandle = 0;

// Called only once a display is open (EGL loaded by opening it) or for the objects made on one.
const EglLibrary& Egl()
{
    return *GetEglLibrary();
}

void ReportEglFailure(const char* what)
{
    ErrorString(FormatString("EGL: %s failed (error 0x%04X)", what, Egl().eglGetError()));
}

// Terminating Mesa's last display unloads its driver, whose globals still hold state it keeps for
// the life of the process (caches and tables it never frees), which the unload would orphan. The
// driver stays loaded instead; a display opened again needs it anyway. The drivers are pinned
// after the walk over the loaded objects, not inside it: the walk holds the loader's list lock,
// which a dlopen on another thread takes while holding the loader's own lock, the one a dlopen
// inside the walk would wait for (the two threads would wait for each other for ever).
void KeepDriversLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.size() > 7 && name.substr(name.size() - 7) == "_dri.so")
                static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// Mesa's own exit handler frees its displays without terminating them, which leaves the driver's
// screens (and the code compiled for their shaders) allocated and unreachable. Registered once a
// display is open, after Mesa's, this handler runs before it and terminates them first.
void TerminateGlesDisplaysAtExit()
{
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(&TerminateGlesDisplays); });
}

// Mesa's X11 platform opens its own connection to the default X server: the windows of the window
// system are found there by their ids. Initialising a display loads the driver (on Mesa the
// software rasteriser and LLVM), the longest step of a headless start.
EGLDisplay OpenPlatformDisplay(GlesDisplayKind kind)
{
    // The loader logged why EGL is missing.
    if (GetEglLibrary() == nullptr)
        return EGL_NO_DISPLAY;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(Egl().eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
    {
        ErrorString("EGL: eglGetPlatformDisplayEXT is missing");
        return EGL_NO_DISPLAY;
    }
    const bool windowSystem = kind == kGlesDisplayWindowSystem;
    EGLDisplay display = getPlatformDisplay(windowSystem ? EGL_PLATFORM_X11_KHR : EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !Egl().eglInitialize(display, nullptr, nullptr))
    {
        ReportEglFailure(windowSystem ? "opening the X11 display" : "opening the surfaceless display");
        return EGL_NO_DISPLAY;
    }
    KeepDriversLoaded();
    TerminateGlesDisplaysAtExit();
    return display;
}

// The display new contexts and surfaces are made on.
EGLDisplay OpenDisplay(GlesContextTable& table)
{
    GlesDisplaySlot& slot = table.displays[table.kind];
    slot.WaitForDisplay();
    if (slot.tried)
        return slot.display;
    slot.tried = true;
    slot.display = OpenPlatformDisplay(table.kind);
    return slot.display;
}

// An 8-bit RGB configuration of the surfaces; contexts have none, so any surface fits them.
EGLConfig SurfaceConfig(EGLDisplay display, EGLint surfaceType)
{
    const EGLint attributes[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_SURFACE_TYPE, surfaceType,
                                 EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!Egl().eglChooseConfig(display, attributes, &config, 1, &count) || count == 0)
        return nullptr;
    return config;
}

int AddSurface(GlesContextTable& table, EGLDisplay display, EGLSurface surface, const char* what)
{
    if (surface == EGL_NO_SURFACE)
    {
        ReportEglFailure(what);
        return 0;
    }
    const int handle = table.nextSurface++;
    table.surfaces.emplace(handle, GlesSurfaceEntry{display, surface});
    return handle;
}

GlesSurfaceEntry SurfaceOf(const GlesContextTable& table, int handle)
{
    const auto found = table.surfaces.find(handle);
    return found != table.surfaces.end() ? found->second : GlesSurfaceEntry{EGL_NO_DISPLAY, EGL_NO_SURFACE};
}

// Objects are shared only between contexts of one display.
EGLContext FirstContextOf(const GlesContextTable& table, EGLDisplay display, GlesRenderingApi api)
{
    for (const auto& [handle, entry] : table.contexts)
        if (entry.display == display && entry.api == api)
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

struct MadeEglContext
{
    EGLContext context;
    // The EGL call that failed when there is no context; its error stays the calling thread's.
    const char* failedCall;
};

// A context of the API on the display, sharing the objects of `share`, current nowhere.
MadeEglContext MakeEglContext(EGLDisplay display, GlesRenderingApi api, EGLContext share)
{
    if (!Egl().eglBindAPI(api == kGlesRenderingApiDesktopCore ? EGL_OPENGL_API : EGL_OPENGL_ES_API))
        return {EGL_NO_CONTEXT, "eglBindAPI"};
    const std::vector<EGLint> attributes = ContextAttributes(api);
    // Surfaceless contexts need no configuration (EGL_KHR_no_config_context).
    const EGLContext context = Egl().eglCreateContext(display, EGL_NO_CONFIG_KHR, share, attributes.data());
    return {context, context == EGL_NO_CONTEXT ? "eglCreateContext" : nullptr};
}

void GlesDisplaySlot::DestroyContextsMadeAhead()
{
    FinishOpening();
    for (EGLContext* context : {&aheadFirst, &aheadSharing})
        if (*context != EGL_NO_CONTEXT)
            Egl().eglDestroyContext(display, std::exchange(*context, EGL_NO_CONTEXT));
}

// The next context made ahead on the display, for a context of its API there: the first one
// (which shares with nothing) for the first context of the API, then the one sharing it. Either
// fits: the second context of the API shares with the first, or, were that one gone already, with
// none alive, and a group of its own is all the sharing one brings then. EGL_NO_CONTEXT for
// another API, which means the start chose that one: those left are destroyed then, as nothing
// will take them.
EGLContext TakeContextMadeAhead(GlesContextTable& table, EGLDisplay display, GlesRenderingApi api)
{
    GlesDisplaySlot& slot = table.displays[table.kind];
    if (slot.display != display)
        return EGL_NO_CONTEXT;
    if (slot.aheadApi != api)
    {
        slot.DestroyContextsMadeAhead();
        return EGL_NO_CONTEXT;
    }
    if (slot.aheadFirst != EGL_NO_CONTEXT)
        return std::exchange(slot.aheadFirst, EGL_NO_CONTEXT);
    slot.FinishOpening();
    return std::exchange(slot.aheadSharing, EGL_NO_CONTEXT);
}

// The helper thread's work: the display, then the two contexts the start will ask for first, the
// caller free to take the display and the first one while the second is made (the first one is
// destroyed only once the helper was joined). A context EGL refuses here is left to the caller's
// own attempt, which reports why.
void OpenDisplayAndContexts(GlesDisplaySlot& slot, GlesDisplayKind kind, GlesRenderingApi api, std::promise<void> firstReady)
{
    const EGLDisplay display = OpenPlatformDisplay(kind);
    const EGLContext first = display != EGL_NO_DISPLAY ? MakeEglContext(display, api, EGL_NO_CONTEXT).context : EGL_NO_CONTEXT;
    slot.display = display;
    slot.aheadApi = api;
    slot.aheadFirst = first;
    firstReady.set_value();
    if (first != EGL_NO_CONTEXT)
        slot.aheadSharing = MakeEglContext(display, api, first).context;
    // The thread ends: its EGL state (the API bound, the last error) goes with it.
    if (display != EGL_NO_DISPLAY)
        Egl().eglReleaseThread();
}
} // namespace

int CreateGlesContext(GlesRenderingApi api)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    EGLDisplay display = OpenDisplay(table);
    if (display == EGL_NO_DISPLAY)
        return 0;
    EGLContext context = TakeContextMadeAhead(table, display, api);
    if (context == EGL_NO_CONTEXT)
    {
        const MadeEglContext made = MakeEglContext(display, api, FirstContextOf(table, display, api));
        if (made.context == EGL_NO_CONTEXT)
        {
            ReportEglFailure(made.failedCall);
            return 0;
        }
        context = made.context;
    }
    const int handle = table.nextHandle++;
    table.contexts.emplace(handle, GlesContextEntry{display, context, api});
    return handle;
}

void OpenGlesDisplayAhead(bool windowSystem, GlesRenderingApi firstApi)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const GlesDisplayKind kind = windowSystem ? kGlesDisplayWindowSystem : kGlesDisplaySurfaceless;
    GlesDisplaySlot& slot = table.displays[kind];
    if (slot.tried)
        return;
    slot.tried = true;
    // Only the helper writes the display and its contexts until it signals the first one ready
    // (the sharing one: until it is joined), which the table's users wait for under its lock.
    std::promise<void> firstReady;
    slot.firstReady = firstReady.get_future();
    slot.opening = std::thread([&slot, kind, firstApi, ready = std::move(firstReady)]() mutable {
        OpenDisplayAndContexts(slot, kind, firstApi, std::move(ready));
    });
}

void FinishOpeningGlesDisplays()
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.FinishOpenings();
}

void TerminateGlesDisplays()
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The helper may still be making a context that shares with one destroyed below.
    table.FinishOpenings();
    const EGLDisplay current = Egl().eglGetCurrentDisplay();
    if (current != EGL_NO_DISPLAY)
        Egl().eglMakeCurrent(current, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    t_CurrentHandle = 0;
    for (const auto& [handle, entry] : table.surfaces)
        Egl().eglDestroySurface(entry.display, entry.surface);
    table.surfaces.clear();
    for (const auto& [handle, entry] : table.contexts)
        Egl().eglDestroyContext(entry.display, entry.context);
    table.contexts.clear();
    for (GlesDisplaySlot& slot : table.displays)
    {
        slot.DestroyContextsMadeAhead();
        if (slot.display != EGL_NO_DISPLAY)
            Egl().eglTerminate(slot.display);
        slot.display = EGL_NO_DISPLAY;
        slot.tried = false;
    }
    Egl().eglReleaseThread();
}

void UseGlesWindowSystemDisplay(bool windowSystem)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.kind = windowSystem ? kGlesDisplayWindowSystem : kGlesDisplaySurfaceless;
}

bool MakeGlesContextCurrent(int handle, int surface)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (handle == 0)
    {
        // Without any context none of ours is current, and EGL need not be loaded to say so.
        if (table.contexts.empty())
        {
            t_CurrentHandle = 0;
            return true;
        }
        // Released on the display of the context current now, whichever that is.
        const EGLDisplay display = Egl().eglGetCurrentDisplay();
        if (display != EGL_NO_DISPLAY && !Egl().eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT))
        {
            ReportEglFailure("eglMakeCurrent");
            return false;
        }
        t_CurrentHandle = 0;
        return true;
    }
    const auto found = table.contexts.find(handle);
    if (found == table.contexts.end())
        return false;
    const GlesContextEntry& entry = found->second;
    Egl().eglBindAPI(entry.api == kGlesRenderingApiDesktopCore ? EGL_OPENGL_API : EGL_OPENGL_ES_API);
    const GlesSurfaceEntry drawable = SurfaceOf(table, surface);
    if (drawable.surface != EGL_NO_SURFACE && drawable.display != entry.display)
    {
        ErrorString("EGL: the surface and the context belong to different displays");
        return false;
    }
    if (!Egl().eglMakeCurrent(entry.display, drawable.surface, drawable.surface, entry.context))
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
    // The helper may still be making the context that shares with this one.
    table.FinishOpenings();
    Egl().eglDestroyContext(found->second.display, found->second.context);
    table.contexts.erase(found);
}

int CreateGlesWindowSurface(uintptr_t nativeWindow)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const EGLDisplay display = OpenDisplay(table);
    if (display == EGL_NO_DISPLAY || table.kind != kGlesDisplayWindowSystem)
    {
        ErrorString("EGL: window surfaces need the window system's display");
        return 0;
    }
    EGLConfig config = SurfaceConfig(display, EGL_WINDOW_BIT);
    const EGLSurface surface = config != nullptr ? Egl().eglCreateWindowSurface(display, config, static_cast<EGLNativeWindowType>(nativeWindow), nullptr)
                                                 : EGL_NO_SURFACE;
    return AddSurface(table, display, surface, "eglCreateWindowSurface");
}

int CreateGlesPbufferSurface(int width, int height)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const EGLDisplay display = OpenDisplay(table);
    if (display == EGL_NO_DISPLAY)
        return 0;
    EGLConfig config = SurfaceConfig(display, EGL_PBUFFER_BIT);
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    const EGLSurface surface = config != nullptr ? Egl().eglCreatePbufferSurface(display, config, attributes) : EGL_NO_SURFACE;
    return AddSurface(table, display, surface, "eglCreatePbufferSurface");
}

void DestroyGlesSurface(int surface)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.surfaces.find(surface);
    if (found == table.surfaces.end())
        return;
    Egl().eglDestroySurface(found->second.display, found->second.surface);
    table.surfaces.erase(found);
}

bool QueryGlesSurfaceSize(int surface, int* width, int* height)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const GlesSurfaceEntry drawable = SurfaceOf(table, surface);
    return drawable.surface != EGL_NO_SURFACE && Egl().eglQuerySurface(drawable.display, drawable.surface, EGL_WIDTH, width) &&
           Egl().eglQuerySurface(drawable.display, drawable.surface, EGL_HEIGHT, height);
}

bool SwapGlesSurface(int surface)
{
    GlesContextTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const GlesSurfaceEntry drawable = SurfaceOf(table, surface);
    return drawable.surface != EGL_NO_SURFACE && Egl().eglSwapBuffers(drawable.display, drawable.surface);
}

void* GlesGetProcAddress(const char* name)
{
    const EglLibrary* egl = GetEglLibrary();
    return egl != nullptr ? reinterpret_cast<void*>(egl->eglGetProcAddress(name)) : nullptr;
}
