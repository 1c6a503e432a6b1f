#pragma once

// Sound channels, sound handles and the sound manager run on the main thread only. A call from
// another thread logs "Function %s may only be called from main thread!" with the caller's
// signature and stops the process, unless the engine runs its native tests, where the call goes on.
void CheckMainThread(const char* signature);

#define AUDIO_MAIN_THREAD_CHECK() CheckMainThread(__PRETTY_FUNCTION__)
