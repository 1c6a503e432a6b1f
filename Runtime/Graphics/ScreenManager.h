#pragma once
#include <cstdint>
#include <vector>

class LowerResBlitTexture;

// A screen resolution: width, height and refresh rate (0 when the platform reports none).
struct ScreenResolution
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
    bool operator==(const ScreenResolution&) const = default;
};

// Screen orientations: 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right,
// 5 automatic rotation; 0 none.
enum ScreenOrientation : int32_t
{
    kScreenOrientationUnknown = 0,
    kScreenOrientationPortrait = 1,
    kScreenOrientationPortraitUpsideDown = 2,
    kScreenOrientationLandscapeLeft = 3,
    kScreenOrientationLandscapeRight = 4,
    kScreenOrientationAutoRotation = 5,
};

// The engine's one owner of screen state: the resolution and the pending request to change it,
// full screen, the orientation and the orientations automatic rotation may take, the cursor, the
// sleep time-out and the texture that stands for the lower-resolution back buffer. The platform's
// subclass answers the screen's size and what the platform decides. Main thread only.
class ScreenManager
{
public:
    // The platform's screen manager, made once by engine initialisation (with QUORL_NEW on
    // kMemManager).
    using Factory = ScreenManager* (*)();
    static void Create(Factory factory);
    static void Destroy();
    // Null before Create and after Destroy.
    static ScreenManager* Get();

    ScreenManager() = default;
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Stored without checks; applied at the end of the frame. -1 leaves a value as it is.
    virtual void RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate);
    // Applies a pending request (missing values from the current state); whether there was one.
    virtual bool ApplyPendingResolution();
    virtual bool SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate);
    virtual void SetCurrentDisplay(int32_t) {}
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual int32_t GetCursorLockMode() const { return 0; }
    virtual void SetCursorLockMode(int32_t) {}
    virtual int32_t GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int32_t) {}
    bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    virtual void SetCursorInsideWindow(bool inside);
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // Requests the current resolution again, so the end of the frame rebuilds the back buffer.
    void RequestCurrentResolution();
    virtual float GetDPI() const { return 0.0f; }
    bool IsFullscreen() const { return m_FullScreen; }
    virtual bool IsStereoscopic3D() const { return false; }
    virtual void RequestOrientation(int32_t orientation) { m_RequestedOrientation = orientation; }
    virtual int32_t GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int32_t orientation) { m_ScreenOrientation = orientation; }
    // Sets or clears a bit of the allowed-autorotation mask (1 portrait, 2 upside down, 4 landscape
    // left, 8 landscape right), then lets the platform look at the device orientation again.
    void SetAllowedAutorotation(int32_t orientationBit, bool allowed);
    int32_t GetAllowedAutorotationMask() const { return m_AllowedAutorotationMask; }
    int32_t GetRequestedOrientation() const { return m_RequestedOrientation; }

    // False also takes the cursor lock away.
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    // From the player settings' flags for portrait, upside down, landscape right and left.
    void InitAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRight, bool landscapeLeft);
    // The player settings' default-orientation index 0-3 as a request (4, automatic rotation, is
    // the caller's); other indices request nothing.
    void SetOrientationFromPlayerSettings(int32_t index);
    // Made on first use and kept (the texture object keeps itself: it outlives no object pass).
    LowerResBlitTexture& GetLowerResBlitTexture();
    // The pending request, -1 where none.
    ScreenResolution GetRequestedResolution() const { return {m_RequestedWidth, m_RequestedHeight, m_RequestedRefreshRate}; }

    // Called after the allowed-autorotation mask changed; the shell installs the platform's.
    using AutorotationChanged = void (*)();
    static void SetAutorotationChangedCallback(AutorotationChanged callback);

private:
    int32_t m_RequestedWidth = -1;
    int32_t m_RequestedHeight = -1;
    int32_t m_RequestedFullScreen = -1;
    int32_t m_RequestedRefreshRate = -1;
    uint8_t m_CursorState = 1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    int32_t m_AllowedAutorotationMask = 0;
    int32_t m_ScreenOrientation = kScreenOrientationPortrait;
    int32_t m_RequestedOrientation = kScreenOrientationUnknown;
};
