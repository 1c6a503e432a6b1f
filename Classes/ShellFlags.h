#pragma once

// The shell's flags for one launch, all false when it begins.
struct ShellFlags
{
    bool renderingInited = false;    // the graphics device told the shell it exists
    bool engineReady = false;        // the first scene runs
    bool deepPausedOnResign = false; // the player was already deeply paused when the application resigned
    bool skipPresent = false;        // around frames rendered outside the display link
    bool didResignActive = false;    // inactive: the display link renders nothing
    bool startRequested = false;     // startQuorl has been scheduled
};

ShellFlags& GetShellFlags();
