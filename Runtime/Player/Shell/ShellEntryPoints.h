#pragma once
#include <cstdint>
#include <vector>

#include "Platform/App/UITouch.h"
#include "Runtime/Core/Logging/ConsolePrint.h"

// The flat functions through which the application shell drives the engine; the shell never
// touches engine classes. Main thread only. A start-up stage that fails prints its text and ends
// the process with status 1.

// Start-up and shutdown, in this order.
void ShellInitRuntime(int argc, const char* const* argv);
void ShellInitEngineNoGraphics(const char* bundlePath);
void ShellInitEngineGraphics();
void ShellStartFirstScene();
// Before start-up: the first scene is the build settings' scene of that name, not their first.
void ShellSetStartupScene(const char* name);
void ShellShutdown();

// Per frame.
void ShellBeginFrame();
void ShellRunFrame();
// One player loop; when a script asked to quit during it, shuts down and quits the application.
void ShellPlayerLoop(bool skipRendering);
// Makes the quit request after that many frames, as a script's quit would; 0 for no limit.
void ShellSetFrameLimit(int frameCount);

// Touches from the rendering view's handlers: the changed touches and all touches of the event.
void ShellTouchesBegan(const UITouchSet& touches, const UITouchSet& allTouches);
void ShellTouchesMoved(const UITouchSet& touches, const UITouchSet& allTouches);
void ShellTouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches);
void ShellTouchesCancelled(const UITouchSet& touches, const UITouchSet& allTouches);
// The view touch coordinates are taken in when a view asks for the main view's (null: none).
void ShellSetMainTouchView(UIView* view);
// Mode 0 drops the view's touches, 1 locates them in the main view, others in the view itself.
void ShellSetViewTouchProcessing(UIView* view, int mode);
void ShellRemoveViewTouchProcessing(UIView* view);

// The device's motion readings and game controllers (see MotionInputFeeds.h). An acceleration may
// be reported from any thread; the rest on the main thread.
void ShellReportAcceleration(float x, float y, float z, double timestamp);
void ShellSetRawRotationRate(float x, float y, float z);
void ShellSetRotationRate(float x, float y, float z);
void ShellSetGravity(float x, float y, float z);
void ShellSetUserAcceleration(float x, float y, float z);
void ShellSetAttitude(float x, float y, float z, float w);
// Joystick row (0 combines all, 1-11 one controller each) and axis column (0-27).
void ShellSetJoystickAxis(int joystickRow, int axisColumn, float value);
void ShellSetJoystickButton(int keyCode, bool pressed);
// The latest location fix and compass sample (timestamps in seconds since 1970).
void ShellSetLocationSample(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                            float verticalAccuracy);
void ShellSetHeadingSample(float magneticHeading, float trueHeading, float x, float y, float z, double timestamp);

// Pause and focus.
void ShellSetFocus(bool focused);
void ShellSetPause(bool paused);
// Pauses the player (audio paused, frames still run) or sets it running again, with the pause
// state's announcement; no OnApplicationPause and no preferences write, unlike ShellSetPause.
void ShellSetPlayerPaused(bool paused);
bool ShellIsDeepPaused();
// Leave the next ShellSetPause silent and deliver OnApplicationPause(true), respectively (false),
// in the next frame that runs.
void ShellDeferPauseMessage();
void ShellDeferResumeMessage();

// The player settings the shell reads. Background behaviour: 0 and 1 pause the player when the
// application resigns active; other values keep it running.
int ShellGetAppInBackgroundBehavior();
bool ShellGetDisableDepthAndStencilBuffers();
bool ShellGetUseOSAutorotation();
int ShellGetAccelerometerFrequency();

// The frame rate the display link paces the frames at: the scripts' target frame rate within
// 1..60, and 30 when they asked for none (below 1).
int ShellGetTargetFrameRate();

// Rendering API values shared with the shell.
enum ShellRenderingAPI : int
{
    kShellRenderingAPINone = 0,
    kShellRenderingAPIGLES2 = 2,
    kShellRenderingAPIGLES3 = 3,
    kShellRenderingAPIMetal = 4,
};

// The build's graphics APIs as rendering API values, at most `max` of them, in order; unknown
// renderers are skipped; when none remains, the single value OpenGL ES 2. Answers the count.
int SelectRenderingAPIs(const std::vector<int32_t>& graphicsAPIs, int max, int out[]);
// The build's list; the "-force-metal" switch puts Metal first without changing the build, and
// "-nographics" leaves no candidate (the run starts on rendering API 0).
int ShellSelectRenderingAPIs(int max, int out[]);
// The rendering API the shell chose at start-up; kShellRenderingAPINone before it chose.
void ShellSetSelectedRenderingAPI(int api);
int ShellGetSelectedRenderingAPI();
// Lets the graphics device finish its work before the interface rotates.
void ShellWillChangeOrientation();
void ShellSetConsolePrintHook(ConsolePrintHook hook);

// Screenshots: whether a script asked for one, and taking it from the frame about to be presented.
bool ShellIsScreenshotPending();
void ShellCaptureScreenshot();

// The displays the shell knows, in the system's screen order: the scripts' display list is rebuilt
// from these handles at once (the first is the main display).
void ShellSetScriptDisplayList(const std::vector<const void*>& displays);

// The advertising views' events; each only raises its flag, and the next frame tells the scripts.
void ShellBannerActionFinished();
void ShellBannerLoaded();
void ShellBannerFailed();
void ShellInterstitialLoaded();
void ShellInterstitialActionBegins();

// The input's key code for a UTF-8 key name such as "joystick 1 button 3"; 0 for a null or unknown
// name.
int ShellGetKeyCodeForName(const char* name);
// A hardware key going down or up, by the input's key code (0 and unknown codes are ignored):
// scripts see it from the next frame's input on.
void ShellSetKeyState(int keyCode, bool down);

// The screen. The rendering view reports its pixel size and interface orientation; answers the
// orientation the view's shape gives (0 for orientation 0).
int ShellUpdateScreenSize(int width, int height, int orientation);
// The size of the colour surface the engine now renders into.
void ShellSetRenderSize(int width, int height);
// The size to build the main display's surface at: the scripts' requested resolution when there
// is one, else the screen's.
void ShellGetRenderingSize(int* width, int* height);
// The requested orientation, or the current one under automatic rotation.
int ShellGetRequestedOrientation();
bool ShellIsAutoRotation();
// Whether automatic rotation may take the orientation (1-4).
bool ShellIsOrientationAllowed(int orientation);
// The shell's function that looks at the device orientation again; called whenever the scripts
// change the allowed orientations.
void ShellSetAutorotationChangedCallback(void (*callback)());
// The surfaces' multisampling (the quality level's anti-aliasing, else the default; 0..4) and
// whether they are sRGB (the project renders in linear colour space).
int ShellGetDesiredMSAASampleCount(int defaultCount);
bool ShellGetSRGBRequested();
// Whether the graphics context has the extension (never under the "no-extensions" switch).
bool ShellHasGLExtension(const char* name);
