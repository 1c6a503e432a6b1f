#pragma once

// Native body of QuorlEngine.UnhandledExceptionHandler's internal call: on the main thread the
// process stops (through the injectable stop action); elsewhere nothing happens.
namespace UnhandledExceptionBindings
{
void NativeUnhandledExceptionHandler();
}
