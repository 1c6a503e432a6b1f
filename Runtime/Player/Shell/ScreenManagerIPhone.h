#pragma once
#include <cstdint>

#include "Runtime/Graphics/ScreenManager.h"

// The process-wide screen state the shell keeps up to date as the rendering view changes size or
// turns, and that the phone's screen manager answers from.
struct ShellScreenState
{
    int32_t viewWidth = 0;  // last reported pixel size of the rendering view
    int32_t viewHeight = 0;
    int32_t renderWidth = 0;  // the size the engine renders at
    int32_t renderHeight = 0;
    int32_t requestedWidth = -1;  // the scripts' resolution request; -1 or 0 for none
    int32_t requestedHeight = -1;
    int32_t currentOrientation = kScreenOrientationUnknown;
    int32_t requestedOrientation = kScreenOrientationUnknown;  // 5: automatic rotation
};

ShellScreenState& GetShellScreenState();
// Back to the start values (tests, and a player started again in one process).
void ResetShellScreenState();
// Swaps the requested sizes when their shape does not match the orientation's.
void FitRequestedResolution(int32_t orientation);

// The phone's screen manager: sizes and orientation from the shell's screen state; resolution
// requests take effect when the main display's surface is rebuilt.
class ScreenManagerIPhone : public ScreenManager
{
public:
    static ScreenManager* Create();

    void RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate) override;
    bool SetResolutionImmediate(int32_t, int32_t, bool, int32_t) override { return true; }
    ScreenResolution GetCurrentResolution() const override;
    int32_t GetSleepTimeout() const override;
    void SetSleepTimeout(int32_t value) override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    float GetDPI() const override;
    void RequestOrientation(int32_t orientation) override;
    int32_t GetScreenOrientation() const override;
    void SetScreenOrientation(int32_t orientation) override;
    // The window system's cursor.
    bool GetShowCursor() const override;
    void SetShowCursor(bool show) override;
};
