// The screen entry functions: the rendering view's size and orientation, the render size, and the
// surface parameters the shell asks for when it builds the main display's surface.
#include <algorithm>

#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Player/Shell/ScreenManagerIPhone.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
constexpr int kMaxMSAASampleCount = 4;
constexpr int kLinearColorSpace = 1;
}

// The steps build on each other: the orientation is corrected by the view's shape, the requested
// resolution is fitted to the corrected orientation, and only then is the render size taken from
// it. A 1920x1080 view reported as portrait becomes landscape left; a square view keeps what was
// reported.
int ShellUpdateScreenSize(int width, int height, int orientation)
{
    ShellScreenState& state = GetShellScreenState();
    state.viewWidth = width;
    state.viewHeight = height;
    state.currentOrientation = orientation;
    // The view size is already stored, but the request and the render size stay as they were.
    if (orientation == kScreenOrientationUnknown)
        return kScreenOrientationUnknown;
    // The view's shape wins over what the interface reports.
    if (height < width && (orientation == kScreenOrientationPortrait || orientation == kScreenOrientationPortraitUpsideDown))
        state.currentOrientation = orientation == kScreenOrientationPortrait ? kScreenOrientationLandscapeLeft : kScreenOrientationLandscapeRight;
    else if (width < height && (orientation == kScreenOrientationLandscapeLeft || orientation == kScreenOrientationLandscapeRight))
        state.currentOrientation = orientation == kScreenOrientationLandscapeLeft ? kScreenOrientationPortraitUpsideDown : kScreenOrientationPortrait;
    FitRequestedResolution(state.currentOrientation);
    // An automatic rotation request must survive, or the first report would lock the screen to one
    // orientation.
    if (state.requestedOrientation != kScreenOrientationAutoRotation)
        state.requestedOrientation = state.currentOrientation;
    // Without a request (-1 or 0) a 750x1334 view renders at 750x1334.
    state.renderWidth = state.requestedWidth > 0 ? state.requestedWidth : width;
    state.renderHeight = state.requestedHeight > 0 ? state.requestedHeight : height;
    return state.currentOrientation;
}

void ShellSetRenderSize(int width, int height)
{
    ShellScreenState& state = GetShellScreenState();
    state.renderWidth = width;
    state.renderHeight = height;
    // Told only after both sizes are stored; a registry that does not exist yet is not created for
    // this.
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->OnScreenSizeChanged();
}

void ShellGetRenderingSize(int* width, int* height)
{
    const ShellScreenState& state = GetShellScreenState();
    // A request counts only with both sizes positive, so the answer never mixes a requested width
    // with a render height.
    const bool requested = state.requestedWidth > 0 && state.requestedHeight > 0;
    *width = requested ? state.requestedWidth : state.renderWidth;
    *height = requested ? state.requestedHeight : state.renderHeight;
}

int ShellGetRequestedOrientation()
{
    const ShellScreenState& state = GetShellScreenState();
    return state.requestedOrientation == kScreenOrientationAutoRotation ? state.currentOrientation : state.requestedOrientation;
}

bool ShellIsAutoRotation()
{
    return GetShellScreenState().requestedOrientation == kScreenOrientationAutoRotation;
}

bool ShellIsOrientationAllowed(int orientation)
{
    const ScreenManager* screen = ScreenManager::Get();
    // Orientation n is bit n - 1 of the mask: 3 tests the value 4, so a mask of 5 allows 1 and 3.
    // The range test precedes the shift, which would be undefined for orientation 0.
    return screen != nullptr && orientation >= 1 && orientation <= 4 && (screen->GetAllowedAutorotationMask() & (1 << (orientation - 1))) != 0;
}

void ShellSetAutorotationChangedCallback(void (*callback)())
{
    ScreenManager::SetAutorotationChangedCallback(callback);
}

int ShellGetDesiredMSAASampleCount(int defaultCount)
{
    // The caller's default counts only while no quality settings exist. The result is limited, not
    // rounded: 8 becomes 4, -1 becomes 0, and 3 stays 3.
    const int count = QualitySettings::GetIfExists() != nullptr ? GetQualityAntiAliasing() : defaultCount;
    return std::clamp(count, 0, kMaxMSAASampleCount);
}

bool ShellGetSRGBRequested()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}
