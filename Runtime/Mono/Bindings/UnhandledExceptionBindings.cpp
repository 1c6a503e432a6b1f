/*
 * Passes the managed unhandled-exception call straight on to StopForUnhandledException.
 */
#include "Runtime/Mono/Bindings/UnhandledExceptionBindings.h"

#include "Runtime/Mono/UnhandledExceptionStop.h"

namespace UnhandledExceptionBindings
{
void NativeUnhandledExceptionHandler()
{
    StopForUnhandledException();
}
}
