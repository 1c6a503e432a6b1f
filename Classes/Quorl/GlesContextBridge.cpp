/*
 * Hands the graphics device a table of functions through which it gets its OpenGL ES context and
 * screen size, presents frames and clears the current context. The selection context is owned
 * here, while the main one is borrowed from the main display's surface and fetched when first
 * needed.
 */
#include "Classes/Quorl/GlesContextBridge.h"

#include "Classes/QuorlAppController.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Platform/GLES/EAGLContext.h"
#include "Platform/GLES/GlesShellBridge.h"

namespace
{
// Not a static object, for the same reason as the display manager's instance.
EAGLContext* s_SelectionContext = nullptr;
// Borrowed from the display's surface, so it is set to null at removal and not deleted.
EAGLContext* s_MainContext = nullptr;

EAGLContext* MainDisplayContext()
{
    DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
    if (display == nullptr)
        return nullptr;
    // Rendering is initialised before the surface is asked for, since its context is what is
    // returned.
    display->InitRendering();
    const QuorlDisplaySurfaceGLES* surface = display->GetSurfaceGLES();
    return surface != nullptr ? surface->context.get() : nullptr;
}

int InitializeMainContext(GlesRenderingApi, int* width, int* height)
{
    if (s_MainContext == nullptr)
        s_MainContext = MainDisplayContext();
    // On failure 0 is returned and the width and height are left unwritten.
    if (s_MainContext == nullptr || !EAGLContext::SetCurrentContext(s_MainContext))
        return 0;
    const CGSize size = DisplayManager::Instance().GetMainDisplay()->GetScreenSize();
    *width = static_cast<int>(size.width);
    *height = static_cast<int>(size.height);
    return s_MainContext->GetHandle();
}

void PresentFrame(uint32_t, int, int)
{
    if (QuorlAppController* controller = QuorlAppController::GetAppController())
        controller->CallbackPresent();
}

bool QuerySurfaceLost()
{
    return false;
}

const GlesShellBridge kShellBridge{&InitializeMainContext, &PresentFrame, &QuerySurfaceLost, &GLESClearCurrentContext};
}

void InstallShellGlesBridge()
{
    InstallGlesShellBridge(&kShellBridge);
}

void RemoveShellGlesBridge()
{
    // The table is withdrawn first, so the device has no way in while the contexts go. No context
    // is current by the time the selection context is deleted.
    InstallGlesShellBridge(nullptr);
    s_MainContext = nullptr;
    EAGLContext::SetCurrentContext(nullptr);
    delete s_SelectionContext;
    s_SelectionContext = nullptr;
}

void GLESKeepSelectionContext(std::unique_ptr<EAGLContext> context)
{
    // Takes ownership; a context kept earlier is deleted.
    delete s_SelectionContext;
    s_SelectionContext = context.release();
}

EAGLContext* GLESGetSelectionContext()
{
    return s_SelectionContext;
}

EAGLContext* GLESGetMainContext()
{
    return s_MainContext;
}

bool GLESMakeMainContextCurrent()
{
    if (s_MainContext == nullptr)
        s_MainContext = MainDisplayContext();
    EAGLContext::SetCurrentContext(s_MainContext);
    return true;
}

void GLESClearCurrentContext()
{
    EAGLContext::SetCurrentContext(nullptr);
}
