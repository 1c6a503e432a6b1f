/*
 * Keeps the one screen manager instance and the behaviour that platforms share. A resolution
 * change takes two steps: RequestResolution only stores four values, and ApplyPendingResolution
 * later fills the missing ones from the current state, passes them to the virtual
 * SetResolutionImmediate and clears the request. The allowed orientations live in a bit mask, and
 * setting a bit ends in one static callback. That callback is separate from the instance, so it
 * stays installed when the manager is destroyed or replaced.
 */
#include "Runtime/Graphics/ScreenManager.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Texture/LowerResBlitTexture.h"

namespace
{
ScreenManager* s_Instance = nullptr;
ScreenManager::AutorotationChanged s_AutorotationChanged = nullptr;
}

void ScreenManager::Create(Factory factory)
{
    // A second Create replaces the manager. The old one goes before the factory runs, so Get
    // returns null while the new one is being constructed.
    Destroy();
    s_Instance = factory();
}

void ScreenManager::Destroy()
{
    if (s_Instance != nullptr)
        QUORL_DELETE(s_Instance, kMemManager);
    s_Instance = nullptr;
}

ScreenManager* ScreenManager::Get()
{
    return s_Instance;
}

ScreenManager::~ScreenManager() = default;

void ScreenManager::SetAutorotationChangedCallback(AutorotationChanged callback)
{
    s_AutorotationChanged = callback;
}

void ScreenManager::RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

bool ScreenManager::ApplyPendingResolution()
{
    // A single value other than -1 is enough to go on. For example, a request of 1280, 720, -1, -1
    // on a windowed screen becomes 1280 x 720, windowed, at the current refresh rate.
    if (m_RequestedWidth == -1 && m_RequestedHeight == -1 && m_RequestedFullScreen == -1 && m_RequestedRefreshRate == -1)
        return false;
    const int32_t width = m_RequestedWidth != -1 ? m_RequestedWidth : GetWidth();
    const int32_t height = m_RequestedHeight != -1 ? m_RequestedHeight : GetHeight();
    // Only 1 asks for full screen; 0 and other values apart from -1 ask for a window.
    const bool fullScreen = m_RequestedFullScreen != -1 ? m_RequestedFullScreen == 1 : IsFullscreen();
    const int32_t refreshRate = m_RequestedRefreshRate != -1 ? m_RequestedRefreshRate : GetCurrentResolution().refreshRate;
    SetResolutionImmediate(width, height, fullScreen, refreshRate);
    // Cleared whatever SetResolutionImmediate answered, so a refused change is not tried again.
    // The true below means that a request existed, not that it succeeded.
    m_RequestedWidth = m_RequestedHeight = m_RequestedFullScreen = m_RequestedRefreshRate = -1;
    return true;
}

bool ScreenManager::SetResolutionImmediate(int32_t, int32_t, bool, int32_t)
{
    return false;
}

ScreenResolution ScreenManager::GetCurrentResolution() const
{
    return {GetWidth(), GetHeight(), 0};
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    // A subclass may keep the user's choice in the cursor state: showing the cursor must not
    // change it.
    const uint8_t cursorState = m_CursorState;
    SetShowCursor(GetShowCursor() && GetCursorLockMode() != 1);
    m_CursorState = cursorState;
}

void ScreenManager::RequestCurrentResolution()
{
    // All four values are filled in, so ApplyPendingResolution sees a request even though nothing
    // differs from the current state.
    RequestResolution(GetWidth(), GetHeight(), IsFullscreen() ? 1 : 0, GetCurrentResolution().refreshRate);
}

void ScreenManager::SetAllowedAutorotation(int32_t orientationBit, bool allowed)
{
    if (allowed)
        m_AllowedAutorotationMask |= orientationBit;
    else
        m_AllowedAutorotationMask &= ~orientationBit;
    // Runs after the mask is updated, and also when the bit already had this value;
    // InitAutorotation therefore triggers it four times.
    if (s_AutorotationChanged != nullptr)
        s_AutorotationChanged();
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    if (!allow)
        SetCursorLockMode(0);
}

void ScreenManager::InitAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRight, bool landscapeLeft)
{
    SetAllowedAutorotation(1, portrait);
    SetAllowedAutorotation(2, portraitUpsideDown);
    SetAllowedAutorotation(8, landscapeRight);
    SetAllowedAutorotation(4, landscapeLeft);
}

void ScreenManager::SetOrientationFromPlayerSettings(int32_t index)
{
    // The index puts landscape right before landscape left, the reverse of the enumeration: index
    // 2 requests orientation 4 and index 3 requests 3. Using index + 1 would swap them.
    static constexpr int32_t kOrientationOfIndex[] = {kScreenOrientationPortrait, kScreenOrientationPortraitUpsideDown,
                                                      kScreenOrientationLandscapeRight, kScreenOrientationLandscapeLeft};
    if (index >= 0 && index < 4)
        RequestOrientation(kOrientationOfIndex[index]);
}

LowerResBlitTexture& ScreenManager::GetLowerResBlitTexture()
{
    return LowerResBlitTexture::Get();
}
