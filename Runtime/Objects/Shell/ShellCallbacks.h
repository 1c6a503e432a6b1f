#pragma once
#include <string>
#include <vector>

#include "Runtime/Objects/Shell/ShellViewOverlay.h"

// A text-entry request of the game: the initial text, the keyboard's kind (0 default, 1 ASCII
// capable, 2 numbers and punctuation, 3 URL, 4 number pad, 5 phone pad, 6 name phone pad, 7 e-mail
// address), and how the input behaves.
struct ShellKeyboardRequest
{
    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
};

// What the game polls of the text entry: the text so far, its state, and the screen area (in
// points, from the top left) the keyboard and its input cover.
struct ShellKeyboardState
{
    std::string text;
    bool active = false;
    bool done = false;
    bool canceled = false;
    float area[4] = {}; // x, y, width, height
};

// The few ways the engine calls back into the application shell. The shell installs its
// functions at launch; until then each call does nothing (ShellQuitApplication ends the process).
struct ShellCallbacks
{
    void (*gfxInited)() = nullptr;
    void (*framerateChanged)(int framesPerSecond) = nullptr;
    void (*quitApplication)() = nullptr;
    // The shell's device sensors and game controllers.
    void (*startMotionSensors)() = nullptr;
    void (*updateMotionSensors)() = nullptr;
    void (*startGameControllers)() = nullptr;
    void (*updateGameControllers)() = nullptr;
    bool (*isGyroAvailable)() = nullptr;
    // The on-screen keyboard's input: put on screen, or taken away as finished.
    void (*showKeyboard)() = nullptr;
    void (*hideKeyboard)() = nullptr;
    // A new text-entry request, shown at once; the entry's state; the text replaced.
    void (*openKeyboard)(const ShellKeyboardRequest& request) = nullptr;
    void (*readKeyboard)(ShellKeyboardState& state) = nullptr;
    void (*setKeyboardText)(const std::string& text) = nullptr;
    // A full-screen movie over the paused engine: URL, background colour (RGBA), control mode and
    // scaling mode; false when it could not be started.
    bool (*playFullScreenMovie)(const char* url, const float* backgroundRGBA, int controlMode, int scalingMode) = nullptr;
    // The engine is about to end its graphics device: the displays give back the device's records
    // behind their surfaces (their own buffers and textures stay until the displays go).
    void (*releaseDisplaySurfaces)() = nullptr;
    // The pictures the shell's views show over the game's view, back to front.
    void (*collectViewOverlays)(std::vector<ShellViewOverlay>& overlays) = nullptr;
};

void InstallShellCallbacks(const ShellCallbacks& callbacks);

void ShellNotifyGfxInited();
void ShellNotifyFramerateChange(int framesPerSecond);
// The engine's quit: the shell ends the application.
void ShellQuitApplication();
// Starts the accelerometer (and, when enabled, the gyroscope) at engine start with graphics.
void ShellStartMotionSensors();
// Once per running frame, before the touch snapshot: the latest gyroscope and motion readings.
void ShellUpdateMotionSensors();
// Loads the game-controller service before the first frame needs it.
void ShellStartGameControllers();
// At the end of each touch frame: every attached controller's sticks and buttons.
void ShellUpdateGameControllers();
void ShellShowKeyboard();
void ShellHideKeyboard();
void ShellOpenKeyboard(const ShellKeyboardRequest& request);
// Nothing active, done or covered without a shell keyboard.
ShellKeyboardState ShellReadKeyboard();
void ShellSetKeyboardText(const std::string& text);
// False without a shell that plays movies.
bool ShellPlayFullScreenMovie(const char* url, const float* backgroundRGBA, int controlMode, int scalingMode);
void ShellReleaseDisplaySurfaces();
// None without a shell that shows views over the game's.
std::vector<ShellViewOverlay> ShellCollectViewOverlays();
// A scene load begins: text entry in progress ends.
void HideKeyboardForSceneLoad();
