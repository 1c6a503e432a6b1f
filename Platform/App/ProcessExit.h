#pragma once

// The end of a process whose shutdown has run: what must reach a file is flushed, the rest of the
// memory is the system's to take back.

// Runs the handler when the process ends, by either way below (once).
void RunAtProcessExit(void (*handler)());

// Ends the process with the code once the engine has shut down. A build that checks for leaks (the
// sanitizers) exits normally, so that every static object is destroyed and its memory accounted
// for; any other build runs the handlers given to RunAtProcessExit (latest first), flushes the C
// streams and ends without the static destructors, whose frees would only hand back memory the
// system takes back anyway.
[[noreturn]] void ExitAfterShutdown(int code);

// The code a run that went wrong without stopping ends with, in place of a success's 0 (a run
// whose scene could not be read ends as failed once it has shut down in order).
void SetFailureExitCode(int code);
