/*
 * Posts the full-array message as a fatal error, outside the template's header.
 */
#include "Runtime/Core/Callbacks/CallbackArray.h"

#include "Runtime/Core/Logging/LogAssert.h"

void ReportCallbackArrayFull()
{
    PostLogMessage("Callback registration failed. Increase kMaxCallback.", 0, "", 0, kLogModeFatalError);
}
