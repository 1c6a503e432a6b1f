/*
 * Keeps one connection per screen and drives rendering to it. A connection first gets a view, then
 * InitRendering makes a GLES or Metal surface for that view, RecreateSurface builds the buffers,
 * and Present shows the frame and applies a pending size request. The manager registers the
 * screens it finds at construction, follows connect and disconnect notifications, and runs the
 * frame steps over the displays that have a surface. The engine comes in through the Shell
 * functions, which use the single instance; asking for a resolution is what builds an external
 * screen's view and buffers.
 */
#include "Classes/Quorl/DisplayManager.h"

#include <algorithm>
#include <cmath>

#include "Classes/Quorl/GlesContextBridge.h"
#include "Classes/Quorl/GlesHelper.h"
#include "Classes/Quorl/MetalDeviceBridge.h"
#include "Classes/Quorl/MetalHelper.h"
#include "Classes/UI/QuorlView.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Platform/GLES/CAEAGLLayer.h"
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"

namespace
{
constexpr const char* kScreenDidConnect = "UIScreenDidConnectNotification";
constexpr const char* kScreenDidDisconnect = "UIScreenDidDisconnectNotification";
constexpr int kDisplayInfoCount = 8;
constexpr int kDisplayInfoFields = 22;
constexpr int kDisplayInfoWidth = 6;
constexpr int kDisplayInfoHeight = 7;

// Not a static object: a start-up stage that fails ends the process while the displays exist,
// and their GL objects must not be released during the process's own teardown.
DisplayManager* s_Instance = nullptr;
// ShellGetDisplayInfo hands out pointers into this table, so a record stays readable but is
// overwritten by the next call for the same index. Only the width and height fields are written
// here; the others stay 0.
int32_t s_DisplayInfo[kDisplayInfoCount][kDisplayInfoFields] = {};

float GetScreenScale(const UIScreen& screen)
{
    const float scale = screen.GetNativeScale();
    return std::isnan(scale) ? 1.0f : scale;
}

// Whether the surface has the screen's buffer: OpenGL ES its system framebuffer, Metal its layer.
bool HasScreenBuffer(const QuorlDisplaySurfaceBase* surface)
{
    if (surface == nullptr)
        return false;
    // The Metal layer is set when the surface is made, so for Metal the answer is true from
    // InitRenderingMetal on.
    if (surface->api == apiMetal)
        return static_cast<bool>(static_cast<const QuorlDisplaySurfaceMTL*>(surface)->layer);
    return static_cast<const QuorlDisplaySurfaceGLES*>(surface)->systemFramebuffer != 0;
}

// The view's size in pixels.
CGSize PixelSizeOf(const UIView& view, float scale)
{
    const CGSize size = view.GetBounds().size;
    // Points are rounded before scaling, so the result is a whole multiple of the scale: 375.4
    // points at scale 3 give 1125 pixels, not 1126.2.
    return CGSize{std::round(size.width) * scale, std::round(size.height) * scale};
}
}

DisplayConnection::DisplayConnection(UIScreen& screen) : m_Screen(&screen)
{
    // A first value from the screen alone; CreateWithWindow and PlanRebuild replace it with the
    // view's pixel size.
    m_ScreenSize = screen.GetBounds().size;
    m_ScreenSize.width *= screen.GetScale();
    m_ScreenSize.height *= screen.GetScale();
}

DisplayConnection::~DisplayConnection()
{
    DestroySurface();
}

QuorlDisplaySurfaceBase* DisplayConnection::GetSurface() const
{
    if (m_SurfaceMTL != nullptr)
        return m_SurfaceMTL.get();
    return m_Surface.get();
}

QuorlDisplaySurfaceGLES* DisplayConnection::GetSurfaceGLES() const
{
    // With no surface at all this passes and the result is null; only a surface of the other API
    // sets it off.
    QUORL_SHELL_ASSERT(m_SurfaceMTL == nullptr, "_surface->api != apiMetal");
    return m_Surface.get();
}

QuorlDisplaySurfaceMTL* DisplayConnection::GetSurfaceMTL() const
{
    QUORL_SHELL_ASSERT(m_Surface == nullptr, "_surface->api == apiMetal");
    return m_SurfaceMTL.get();
}

void DisplayConnection::CreateWithWindow(UIWindow* window, UIView* view)
{
    // Plain pointers: a window and view passed in from outside must outlive their use here. Those
    // made by CreateView also come through here and are kept alive by m_OwnWindow and m_OwnView.
    m_Window = window;
    m_View = view;
    m_ScreenSize = PixelSizeOf(*view, view->GetContentScaleFactor());
}

void DisplayConnection::CreateView(bool useForRendering, bool showRightAway)
{
    QUORL_SHELL_ASSERT(m_Screen != &UIScreen::MainScreen(), "DisplayConnection for mainScreen should be created with createWithWindow:andView:");
    if (m_View != nullptr)
        return;
    const CGRect bounds = m_Screen->GetBounds();
    m_OwnWindow = std::make_unique<UIWindow>(bounds);
    m_OwnWindow->SetScreen(m_Screen);
    // Only a QuorlRenderingView can get a Metal surface later, as InitRenderingMetal casts to it
    // and gives up on a plain UIView.
    m_OwnView = useForRendering ? std::make_unique<QuorlRenderingView>(bounds) : std::make_unique<UIView>(bounds);
    // Must precede CreateWithWindow, which reads this scale to work out the pixel size.
    m_OwnView->SetContentScaleFactor(GetScreenScale(*m_Screen));
    CreateWithWindow(m_OwnWindow.get(), m_OwnView.get());
    if (!showRightAway)
        return;
    m_OwnWindow->AddSubview(m_OwnView.get());
    m_OwnWindow->MakeKeyAndVisible();
}

void DisplayConnection::ShouldShowWindow(bool show)
{
    if (m_Window == nullptr)
        return;
    m_Window->SetHidden(!show);
    m_Window->SetScreen(show ? m_Screen : nullptr);
}

void DisplayConnection::InitRendering()
{
    // An existing surface is never replaced here. If the layer, context or device is missing, the
    // surface stays null and the next RecreateSurface tries again.
    if (GetSurface() != nullptr || m_View == nullptr)
        return;
    if (ShellGetSelectedRenderingAPI() == apiMetal)
        InitRenderingMetal();
    else
        InitRenderingGLES();
}

void DisplayConnection::InitRenderingGLES()
{
    if (m_View->GetLayer() == nullptr)
        return;
    EAGLContext* selection = GLESGetSelectionContext();
    if (selection == nullptr)
        return;
    // Built in a local and stored only once the context exists, so GetSurface never shows a
    // half-made surface.
    auto surface = std::make_unique<QuorlDisplaySurfaceGLES>();
    surface->layer = m_View->GetLayer();
    if (m_Window != nullptr)
        surface->layer->SetNativeWindow(m_Window->GetNativeWindow());
    surface->context = EAGLContext::CreateShared(*selection);
    if (!surface->context)
        return;
    surface->api = ShellGetSelectedRenderingAPI();
    m_Surface = std::move(surface);
}

void DisplayConnection::InitRenderingMetal()
{
    auto* view = dynamic_cast<QuorlRenderingView*>(m_View);
    MTLDevice* device = MetalGetShellDevice();
    if (view == nullptr || view->GetMetalLayer() == nullptr || device == nullptr)
        return;
    auto surface = std::make_unique<QuorlDisplaySurfaceMTL>();
    surface->layer = view->GetMetalLayer();
    if (m_Window != nullptr)
        surface->layer->SetNativeWindow(m_Window->GetNativeWindow());
    surface->device = device;
    surface->commandQueue = MTLRef<MTLCommandQueue>::Adopt(device->newCommandQueue());
    surface->api = apiMetal;
    m_SurfaceMTL = std::move(surface);
}

void DisplayConnection::RecreateSurface(const RenderingSurfaceParams& params)
{
    InitRendering();
    if (m_SurfaceMTL != nullptr)
        RecreateSurfaceMTL(*m_SurfaceMTL, params);
    else if (m_Surface != nullptr)
        RecreateSurfaceGLES(*m_Surface, params);
}

SurfaceRebuildPlan DisplayConnection::PlanRebuild(QuorlDisplaySurfaceBase& surface, bool hasScreenBuffer, const RenderingSurfaceParams& params)
{
    // The view is present here, since InitRendering makes no surface without one.
    m_ScreenSize = PixelSizeOf(*m_View, GetScreenScale(*m_Screen));
    const auto systemWidth = static_cast<uint32_t>(m_ScreenSize.width);
    const auto systemHeight = static_cast<uint32_t>(m_ScreenSize.height);
    const bool supportsMSAA = GetGlesSurfaceCapabilities().supportsMSAA;
    // The plan compares the surface's old values with the new ones, so it has to be made before
    // StoreSurfaceParams overwrites them. If the screen grows from 1920 to 2560 pixels wide,
    // storing first would leave 2560 against 2560 and hide the change.
    const SurfaceRebuildPlan plan = PlanSurfaceRebuild(surface, hasScreenBuffer, params, systemWidth, systemHeight, supportsMSAA);
    StoreSurfaceParams(surface, params, systemWidth, systemHeight, supportsMSAA);
    return plan;
}

void DisplayConnection::RecreateSurfaceGLES(QuorlDisplaySurfaceGLES& surface, const RenderingSurfaceParams& params)
{
    const SurfaceRebuildPlan plan = PlanRebuild(surface, surface.systemFramebuffer != 0, params);
    // PlanRebuild has just stored this size; the layer takes it before a screen buffer is made for
    // it.
    surface.layer->SetPixelSize(static_cast<int>(surface.systemWidth), static_cast<int>(surface.systemHeight));

    // GL calls act on the current context, so the surface's own has to be current for all the
    // steps below.
    ContextScope scope(surface);
    if (plan.screen)
        CreateScreenSurfaceGLES(surface);
    if (plan.target)
        CreateTargetSurfaceGLES(surface);
    if (plan.depth)
        CreateDepthSurfaceGLES(surface);
    // Comes last so that the engine's records are bound to the buffers just rebuilt, not to the
    // ones they replaced.
    if (plan.engineSurfaces)
        BindEngineSurfacesGLES(surface);
}

void DisplayConnection::RecreateSurfaceMTL(QuorlDisplaySurfaceMTL& surface, const RenderingSurfaceParams& params)
{
    // The drawable texture counts as the screen buffer here, not the layer as in HasScreenBuffer.
    const SurfaceRebuildPlan plan = PlanRebuild(surface, static_cast<bool>(surface.drawableTexture), params);
    surface.layer->setDrawableSize(surface.systemWidth, surface.systemHeight);
    if (plan.screen)
        CreateScreenSurfaceMTL(surface);
    if (plan.target)
        CreateTargetSurfaceMTL(surface);
    if (plan.depth)
        CreateDepthSurfaceMTL(surface);
    if (plan.engineSurfaces)
        BindEngineSurfacesMTL(surface);
}

void DisplayConnection::Present()
{
    QuorlDisplaySurfaceBase* surface = GetSurface();
    if (surface == nullptr)
        return;
    if (m_SurfaceMTL != nullptr)
    {
        PreparePresentMTL(*m_SurfaceMTL);
        PresentScreenMTL(*m_SurfaceMTL);
    }
    else
    {
        ContextScope scope(*surface);
        PreparePresentGLES(*m_Surface);
        PresentScreenGLES(*m_Surface);
    }
    // A size request waits until the frame drawn at the old size has been shown. After a request
    // for 1280x720, this call still presents the old size, then rebuilds with 1280x720 and
    // otherwise the surface's present settings.
    if (!m_NeedRecreateSurface)
        return;
    RenderingSurfaceParams params;
    params.msaaSampleCount = surface->msaaSampleCount;
    params.renderingWidth = static_cast<int32_t>(m_RequestedRenderingSize.width);
    params.renderingHeight = static_cast<int32_t>(m_RequestedRenderingSize.height);
    params.srgb = surface->srgb;
    params.disableDepthAndStencil = surface->disableDepthAndStencil;
    params.useVideoTextureCache = surface->videoTextureCache != nullptr;
    // The surface pointer read above stays valid: InitRendering returns at once when a surface
    // exists, so the same record is updated in place.
    RecreateSurface(params);
    m_NeedRecreateSurface = false;
    // The request now holds the size the surface really has, which may differ from the one asked
    // for.
    m_RequestedRenderingSize = CGSize{static_cast<float>(surface->targetWidth), static_cast<float>(surface->targetHeight)};
}

void DisplayConnection::RequestRenderingResolution(CGSize size)
{
    // Only noted until the next Present; a later request before that replaces this one.
    m_RequestedRenderingSize = size;
    m_NeedRecreateSurface = true;
}

void DisplayConnection::ReleaseEngineSurfaces()
{
    if (m_SurfaceMTL != nullptr)
        ReleaseEngineSurfacesMTL(*m_SurfaceMTL);
    if (m_Surface == nullptr)
        return;
    ContextScope scope(*m_Surface);
    ReleaseEngineSurfacesGLES(*m_Surface);
}

void DisplayConnection::DestroySurface()
{
    // The engine's records were bound over the buffers, so they go before the buffers do.
    ReleaseEngineSurfaces();
    if (QuorlDisplaySurfaceMTL* surface = m_SurfaceMTL.get())
    {
        DestroyScreenSurfaceMTL(*surface);
        DestroyTargetSurfaceMTL(*surface);
        DestroyDepthSurfaceMTL(*surface);
        m_SurfaceMTL.reset();
    }
    QuorlDisplaySurfaceGLES* surface = m_Surface.get();
    if (surface == nullptr)
        return;
    {
        // The block ends the scope before the surface, which holds the context, is freed.
        ContextScope scope(*surface);
        DestroyScreenSurfaceGLES(*surface);
        DestroyTargetSurfaceGLES(*surface);
        DestroyDepthSurfaceGLES(*surface);
    }
    surface->layer = nullptr;
    m_Surface.reset();
}

DisplayManager::DisplayManager()
{
    NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
    const auto screenOf = [](const NSNotification& notification) {
        return static_cast<UIScreen*>(const_cast<void*>(notification.object));
    };
    m_Observers.push_back(center.AddObserver(kScreenDidConnect, [this, screenOf](const NSNotification& n) { ScreenDidConnect(*screenOf(n)); }));
    m_Observers.push_back(
        center.AddObserver(kScreenDidDisconnect, [this, screenOf](const NSNotification& n) { ScreenDidDisconnect(*screenOf(n)); }));
    for (UIScreen* screen : UIScreen::Screens())
        RegisterScreen(*screen);
    // Looked up only after registration, and null if the platform does not list the main screen.
    // It points at a connection owned by m_Displays, so ScreenDidDisconnect clears it when that
    // entry goes.
    m_MainDisplay = Display(&UIScreen::MainScreen());
}

DisplayManager::~DisplayManager()
{
    // The handlers hold a bare this and must not outlive the manager.
    for (NSNotificationCenter::ObserverToken token : m_Observers)
        NSNotificationCenter::DefaultCenter().RemoveObserver(token);
}

void DisplayManager::Initialize()
{
    QUORL_SHELL_ASSERT(s_Instance == nullptr, "[DisplayManager Initialize] called after creating handler");
    if (s_Instance == nullptr)
        s_Instance = new DisplayManager();
}

DisplayManager& DisplayManager::Instance()
{
    // The pointer is set only after the constructor returns, so nothing the constructor calls may
    // come back here, or it would make another manager. A call after Destroy makes a new manager
    // with new connections.
    if (s_Instance == nullptr)
        s_Instance = new DisplayManager();
    return *s_Instance;
}

void DisplayManager::Destroy()
{
    delete s_Instance;
    s_Instance = nullptr;
}

void DisplayManager::RegisterScreen(UIScreen& screen)
{
    // A screen already known is skipped, so a repeated connect notice adds no second entry. The
    // connection sits behind a unique_ptr, so its address holds when the vector grows.
    if (Display(&screen) == nullptr)
        m_Displays.push_back(Entry{&screen, std::make_unique<DisplayConnection>(screen)});
}

DisplayConnection* DisplayManager::Display(const UIScreen* screen) const
{
    const auto found = std::find_if(m_Displays.begin(), m_Displays.end(), [screen](const Entry& entry) { return entry.screen == screen; });
    return found != m_Displays.end() ? found->connection.get() : nullptr;
}

void DisplayManager::UpdateDisplayListInQuorl()
{
    ShellUpdateDisplayList(*this);
}

void DisplayManager::StartFrameRendering()
{
    EnumerateDisplays([](DisplayConnection& display) { BeginFrame(display); });
}

void DisplayManager::EndFrameRendering()
{
    EnumerateDisplays([](DisplayConnection& display) {
        if (display.GetSurface()->api == apiMetal)
            EndFrameMTL(*display.GetSurfaceMTL());
        else
            EndFrameGLES(*display.GetSurfaceGLES());
    });
}

void DisplayManager::BeginFrame(DisplayConnection& display)
{
    // The display must have a surface: EnumerateDisplays passes only such displays, and
    // ShellGetDisplayRenderingResolution checks before calling.
    if (display.GetSurface()->api == apiMetal)
        BeginFrameMTL(*display.GetSurfaceMTL());
    else
        BeginFrameGLES(*display.GetSurfaceGLES());
}

void DisplayManager::Present()
{
    EnumerateDisplays([](DisplayConnection& display) { display.Present(); });
}

void DisplayManager::ScreenDidConnect(UIScreen& screen)
{
    // Registration comes first because the list sent to scripts holds only screens the manager
    // knows.
    RegisterScreen(screen);
    UpdateDisplayListInQuorl();
}

void DisplayManager::ScreenDidDisconnect(UIScreen& screen)
{
    const auto found = std::find_if(m_Displays.begin(), m_Displays.end(), [&screen](const Entry& entry) { return entry.screen == &screen; });
    if (found != m_Displays.end())
    {
        // The engine has to let go of these surfaces while they still exist; erasing the entry
        // below destroys the connection and releases them.
        if (const QuorlDisplaySurfaceBase* surface = found->connection->GetSurface())
            ShellDetachRenderSurfaces(surface->engineColorSurface, surface->engineDepthSurface);
        if (m_MainDisplay == found->connection.get())
            m_MainDisplay = nullptr;
        m_Displays.erase(found);
    }
    UpdateDisplayListInQuorl();
}

uint64_t ShellGetDisplayCount()
{
    return DisplayManager::Instance().GetDisplayCount();
}

bool ShellIsDisplayAvailable(const UIScreen* screen)
{
    return DisplayManager::Instance().IsDisplayAvailable(screen);
}

// Gives 0 by 0 when the screen is unknown or no surface could be made. The first call for an
// external screen builds its view and buffers; once those exist, a call only reads the size.
void ShellGetDisplayRenderingResolution(const UIScreen* screen, int* width, int* height)
{
    *width = *height = 0;
    DisplayManager& manager = DisplayManager::Instance();
    DisplayConnection* display = manager.Display(screen);
    if (display == nullptr)
        return;
    // The main screen must have been given its view by CreateWithWindow before this, or
    // CreateView's assertion fires.
    if (display->GetView() == nullptr)
        display->CreateView(true);
    if (!HasScreenBuffer(display->GetSurface()))
    {
        RenderingSurfaceParams params;
        params.renderingWidth = params.renderingHeight = -1;
        params.disableDepthAndStencil = ShellGetDisableDepthAndStencilBuffers();
        display->RecreateSurface(params);
        // Preparing another display must not leave the engine without the main one: its GL context
        // is made current again, a step Metal does not have, and its frame is begun anew.
        if (DisplayConnection* main = manager.GetMainDisplay(); main != nullptr && main->GetSurface() != nullptr)
        {
            if (main->GetSurface()->api != apiMetal)
                EAGLContext::SetCurrentContext(main->GetSurfaceGLES()->context.get());
            DisplayManager::BeginFrame(*main);
        }
    }
    // Read again, since RecreateSurface may only now have made the surface.
    const QuorlDisplaySurfaceBase* surface = display->GetSurface();
    if (surface == nullptr)
        return;
    *width = static_cast<int>(surface->targetWidth);
    *height = static_cast<int>(surface->targetHeight);
}

const int32_t* ShellGetDisplayInfo(int displayIndex)
{
    const std::vector<UIScreen*>& screens = UIScreen::Screens();
    // The index counts the platform's screens, not the manager's entries. With two screens, 0 and
    // 1 give records and 2 gives null; with nine, index 8 is still null because the table has 8
    // rows. A listed screen the manager does not know gets 0 by 0.
    if (displayIndex < 0 || displayIndex >= kDisplayInfoCount || displayIndex >= static_cast<int>(screens.size()))
        return nullptr;
    int32_t* record = s_DisplayInfo[displayIndex];
    ShellGetDisplayRenderingResolution(screens[displayIndex], &record[kDisplayInfoWidth], &record[kDisplayInfoHeight]);
    return record;
}

void ShellUpdateDisplayList(DisplayManager& manager)
{
    // Scripts hear of the change at the next frame, but their list is current at once.
    RaiseDisplaysChanged(&manager);
    std::vector<const void*> known;
    // Takes the platform's order but leaves out screens without a connection, so a screen just
    // removed from the manager is not reported even if the platform still lists it.
    for (const UIScreen* screen : UIScreen::Screens())
        if (manager.Display(screen) != nullptr)
            known.push_back(screen);
    ShellSetScriptDisplayList(known);
}

void ShellStartFrameRendering()
{
    DisplayManager::Instance().StartFrameRendering();
}
