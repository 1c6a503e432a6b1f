#pragma once

// The window system under the application stand-in: SDL's video and event subsystems, on its
// "offscreen" driver when headless.
bool StartVideoBackend(bool headless);
void StopVideoBackend();
// Work that needs SDL and may begin once the window system runs (an audio device started ahead):
// called on the main thread right after the next start of the video backend, once.
void CallWhenVideoBackendStarts(void (*call)());
bool IsVideoBackendRunning();
bool IsVideoBackendHeadless();

// Headless when asked for ("--headless" among the arguments), in a run without graphics
// (-nographics, read from the engine's command line) or when no display is reachable.
bool ShouldRunHeadless(int argc, const char* const* argv);
