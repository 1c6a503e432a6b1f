#pragma once

// The few ways the engine calls back into the application shell. The shell installs its
// functions at launch; until then each call does nothing (ShellQuitApplication ends the process).
struct ShellCallbacks
{
    void (*gfxInited)() = nullptr;
    void (*framerateChanged)(int framesPerSecond) = nullptr;
    void (*quitApplication)() = nullptr;
};

void InstallShellCallbacks(const ShellCallbacks& callbacks);

void ShellNotifyGfxInited();
void ShellNotifyFramerateChange(int framesPerSecond);
// The engine's quit: the shell ends the application.
void ShellQuitApplication();
