#pragma once

// The window system under the application stand-in: SDL's video and event subsystems, on its
// "offscreen" driver when headless.
bool StartVideoBackend(bool headless);
void StopVideoBackend();
bool IsVideoBackendRunning();
bool IsVideoBackendHeadless();

// Headless when asked for ("--headless" among the arguments), in a run without graphics
// (-nographics, read from the engine's command line) or when no display is reachable.
bool ShouldRunHeadless(int argc, const char* const* argv);
