#pragma once

// What happens when a managed exception reaches the engine's unhandled-exception handler on the
// main thread: the process stops (the exception has been logged before). Tests install their
// own action to observe the stop without exiting; null puts the default back.
using UnhandledExceptionStopAction = void (*)();

void SetUnhandledExceptionStopAction(UnhandledExceptionStopAction action);
// Runs the stop action on the main thread; does nothing on other threads.
void StopForUnhandledException();
