#pragma once

// The runtime services every later stage needs: the main thread's identity and temporary memory,
// the virtual file system and the modules' init functions. A second call does nothing, as does
// a shutdown without a start.
void InitializeRuntime();
void ShutdownRuntime();
