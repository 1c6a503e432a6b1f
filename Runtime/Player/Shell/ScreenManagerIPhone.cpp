/*
 * Implements the screen manager on top of one shared ShellScreenState. Requests for a resolution
 * or an orientation are recorded there and fitted to each other, while size and orientation
 * queries read the state's render size and current orientation. Sleep time-out and cursor go
 * straight to the application object, with no copy kept here.
 */
#include "Runtime/Player/Shell/ScreenManagerIPhone.h"

#include <utility>

#include "Platform/App/UIApplication.h"
#include "Platform/Device/DeviceInfo.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"

namespace
{
// Reported with the current resolution as a fixed value; the rate passed to RequestResolution does
// not change it.
constexpr int32_t kScreenRefreshRate = 60;
// What the sleep time-out reads while the screen may sleep.
constexpr int32_t kIdleSleepTimeout = 15;

ShellScreenState s_ScreenState;

// Automatic rotation matches neither this nor IsLandscape, so it has to be replaced by a real
// orientation before fitting.
bool IsPortrait(int32_t orientation)
{
    return orientation == kScreenOrientationPortrait || orientation == kScreenOrientationPortraitUpsideDown;
}

bool IsLandscape(int32_t orientation)
{
    return orientation == kScreenOrientationLandscapeLeft || orientation == kScreenOrientationLandscapeRight;
}

// Automatic rotation fits the request to the orientation the interface has now.
void FitRequestedResolutionToRequest()
{
    const ShellScreenState& state = s_ScreenState;
    FitRequestedResolution(state.requestedOrientation == kScreenOrientationAutoRotation ? state.currentOrientation
                                                                                         : state.requestedOrientation);
}
}

// Returns the live state, so a change made through the reference shows at once in the manager's
// getters.
ShellScreenState& GetShellScreenState()
{
    return s_ScreenState;
}

void ResetShellScreenState()
{
    s_ScreenState = ShellScreenState{};
}

void FitRequestedResolution(int32_t orientation)
{
    ShellScreenState& state = s_ScreenState;
    // A width or height of 0 or less counts as no request and is left as it is.
    if (state.requestedWidth <= 0 || state.requestedHeight <= 0)
        return;
    // Only the order of the two sides changes: 1136 × 640 becomes 640 × 1136 for portrait and
    // stays as it is for landscape. Square sizes are never swapped.
    if ((IsPortrait(orientation) && state.requestedHeight < state.requestedWidth) ||
        (IsLandscape(orientation) && state.requestedWidth < state.requestedHeight))
        std::swap(state.requestedWidth, state.requestedHeight);
}

ScreenManager* ScreenManagerIPhone::Create()
{
    return QUORL_NEW(ScreenManagerIPhone, kMemManager);
}

void ScreenManagerIPhone::RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate)
{
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    s_ScreenState.requestedWidth = width;
    s_ScreenState.requestedHeight = height;
    // Fitted here and again in RequestOrientation, so the two requests may come in either order.
    FitRequestedResolutionToRequest();
}

ScreenResolution ScreenManagerIPhone::GetCurrentResolution() const
{
    return {s_ScreenState.renderWidth, s_ScreenState.renderHeight, kScreenRefreshRate};
}

// Only two answers are possible: -1 while the idle timer is disabled, else 15.
int32_t ScreenManagerIPhone::GetSleepTimeout() const
{
    return UIApplication::IsIdleTimerDisabled() ? -1 : kIdleSleepTimeout;
}

// Any value but -1 just lets the screen sleep again; after setting 30 the getter returns 15.
void ScreenManagerIPhone::SetSleepTimeout(int32_t value)
{
    UIApplication::SetIdleTimerDisabled(value == -1);
}

int32_t ScreenManagerIPhone::GetWidth() const
{
    return s_ScreenState.renderWidth;
}

int32_t ScreenManagerIPhone::GetHeight() const
{
    return s_ScreenState.renderHeight;
}

bool ScreenManagerIPhone::GetShowCursor() const
{
    return UIApplication::IsCursorVisible();
}

void ScreenManagerIPhone::SetShowCursor(bool show)
{
    UIApplication::SetCursorVisible(show);
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetDeviceDPI();
}

void ScreenManagerIPhone::RequestOrientation(int32_t orientation)
{
    ScreenManager::RequestOrientation(orientation);
    s_ScreenState.requestedOrientation = orientation;
    FitRequestedResolutionToRequest();
}

int32_t ScreenManagerIPhone::GetScreenOrientation() const
{
    return s_ScreenState.currentOrientation;
}

// Changes nothing and only prints a message; GetScreenOrientation keeps returning the shared
// state's current orientation.
void ScreenManagerIPhone::SetScreenOrientation(int32_t)
{
    PrintConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}
