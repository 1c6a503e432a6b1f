#include "Classes/UI/QuorlView.h"

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/QuorlAppController.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Classes/Quorl/GlesHelper.h"
#include "Classes/RenderFrame.h"
#include "Classes/ShellFlags.h"
#include "Platform/App/UIScreen.h"
#include "Platform/GLES/CAEAGLLayer.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"

namespace
{
bool s_EAGLLayerClass = false;
bool s_MetalLayerClass = false;

// The surface of a screen without a setting of its own has no multisampling.
constexpr int kDefaultMSAASampleCount = 0;

bool IsOrientation(int32_t orientation)
{
    return orientation >= 1 && orientation <= 4;
}

RenderingSurfaceParams WantedSurfaceParams()
{
    RenderingSurfaceParams params;
    ShellGetRenderingSize(&params.renderingWidth, &params.renderingHeight);
    params.msaaSampleCount = ShellGetDesiredMSAASampleCount(kDefaultMSAASampleCount);
    params.srgb = ShellGetSRGBRequested() ? 1 : 0;
    params.disableDepthAndStencil = ShellGetDisableDepthAndStencilBuffers() ? 1 : 0;
    return params;
}

// Renders one frame outside the display link, which presents nothing a second time.
void RenderFrameSkippingPresent()
{
    ShellFlags& flags = GetShellFlags();
    flags.skipPresent = true;
    if (!ShellIsDeepPaused())
        RenderFrame();
    flags.skipPresent = false;
}
}

void QuorlRenderingView::InitializeForAPI(int api)
{
    // Set, not added to: a later launch in the same process may choose the other API.
    s_EAGLLayerClass = api == apiOpenGLES2 || api == apiOpenGLES3;
    s_MetalLayerClass = api == apiMetal;
}

bool QuorlRenderingView::HasEAGLLayerClass()
{
    return s_EAGLLayerClass;
}

QuorlRenderingView::QuorlRenderingView(CGRect frame) : UIView(frame)
{
    if (s_EAGLLayerClass)
        m_Layer = std::make_unique<CAEAGLLayer>();
    else if (s_MetalLayerClass)
        m_MetalLayer = MTLRef<CAMetalLayer>::Adopt(new CAMetalLayer);
}

QuorlRenderingView::~QuorlRenderingView() = default;

std::unique_ptr<QuorlView> QuorlView::InitFromMainScreen()
{
    const UIScreen& screen = UIScreen::MainScreen();
    return std::make_unique<QuorlView>(screen.GetBounds(), screen.GetScale());
}

QuorlView::QuorlView(CGRect frame, float scale) : QuorlRenderingView(frame)
{
    SetContentScaleFactor(scale);
    SetMultipleTouchEnabled(true);
    OnUpdateSurfaceSize(frame.size);
    ShellSetMainTouchView(this);
}

QuorlView::~QuorlView()
{
    ShellRemoveViewTouchProcessing(this);
}

void QuorlView::OnUpdateSurfaceSize(CGSize size)
{
    m_SurfaceSize = size;
    const float scale = GetContentScaleFactor();
    const auto width = static_cast<unsigned>(size.width * scale);
    const auto height = static_cast<unsigned>(size.height * scale);
    m_CurOrientation = ShellUpdateScreenSize(static_cast<int>(width), static_cast<int>(height), m_CurOrientation);
}

void QuorlView::LayoutSubviews()
{
    const CGSize bounds = GetBounds().size;
    if (m_SurfaceSize.width != bounds.width || m_SurfaceSize.height != bounds.height)
        m_RecreateView = true;
    OnUpdateSurfaceSize(bounds);
    for (UIView* subview : GetSubviews())
        subview->LayoutSubviews();
}

void QuorlView::WillRotateToOrientation(int32_t to, int32_t from)
{
    // Both sides are interface orientations; a turn from an unknown one takes the target as is,
    // and a turn from a known one carries the content along with the interface.
    if (!IsOrientation(to))
        return;
    if (!IsOrientation(from) || m_CurOrientation == from || !IsOrientation(m_CurOrientation))
        m_CurOrientation = to;
}

void QuorlView::DidRotate()
{
    if (!m_RecreateView)
        return;
    RecreateGLESSurface();
    if (GetShellFlags().engineReady && !ShellIsDeepPaused())
        RenderFrame();
}

void QuorlView::RecreateGLESSurfaceIfNeeded()
{
    const QuorlDisplaySurfaceBase* surface = DisplayManager::Instance().GetMainDisplaySurface();
    const RenderingSurfaceParams wanted = WantedSurfaceParams();
    if (!m_RecreateView && surface != nullptr && surface->targetWidth == static_cast<uint32_t>(wanted.renderingWidth) &&
        surface->targetHeight == static_cast<uint32_t>(wanted.renderingHeight) &&
        surface->disableDepthAndStencil == wanted.disableDepthAndStencil && surface->srgb == wanted.srgb &&
        (!GetGlesSurfaceCapabilities().supportsMSAA || surface->msaaSampleCount == wanted.msaaSampleCount))
        return;
    RecreateGLESSurface();
}

void QuorlView::RecreateGLESSurface()
{
    if (GetShellFlags().renderingInited)
    {
        DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
        RenderingSurfaceParams params = WantedSurfaceParams();
        if (RenderPluginDelegate* delegate = QuorlAppController::RenderDelegateAnswering(kRenderPluginBeforeMainDisplaySurfaceRecreate))
            delegate->OnBeforeMainDisplaySurfaceRecreate(&params);
        display->RecreateSurface(params);
        if (const QuorlDisplaySurfaceBase* surface = display->GetSurface())
            ShellSetBackBuffer(surface->engineColorSurface, surface->engineDepthSurface);
        if (RenderPluginDelegate* delegate = QuorlAppController::RenderDelegateAnswering(kRenderPluginAfterMainDisplaySurfaceRecreate))
            delegate->OnAfterMainDisplaySurfaceRecreate();
        if (GetShellFlags().engineReady)
            RenderFrameSkippingPresent();
    }
    m_RecreateView = false;
}

void QuorlView::TouchesBegan(const UITouchSet& touches, const UITouchSet& allTouches)
{
    ShellTouchesBegan(touches, allTouches);
}

void QuorlView::TouchesMoved(const UITouchSet& touches, const UITouchSet& allTouches)
{
    ShellTouchesMoved(touches, allTouches);
}

void QuorlView::TouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches)
{
    ShellTouchesEnded(touches, allTouches);
}

void QuorlView::TouchesCancelled(const UITouchSet& touches, const UITouchSet& allTouches)
{
    ShellTouchesCancelled(touches, allTouches);
}
