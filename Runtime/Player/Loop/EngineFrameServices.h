#pragma once

// The frame services on the engine's own managers: the time manager, the behaviour update managers
// and delayed calls, the input manager and the build settings. Engine set-up installs them, engine
// cleanup puts the defaults back. A manager not loaded yet is skipped.
void InstallEngineFrameServices();
void RemoveEngineFrameServices();
