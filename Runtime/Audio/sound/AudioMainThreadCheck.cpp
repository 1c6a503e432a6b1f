#include "Runtime/Audio/sound/AudioMainThreadCheck.h"

#include <cstdlib>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

void CheckMainThread(const char* signature)
{
    if (CurrentThread::IsMainThread())
        return;
    const std::string message = FormatString("Function %s may only be called from main thread!", signature);
    if (IsRunningNativeTests())
    {
        ErrorString(message);
        return;
    }
    // The sound lists are not guarded: going on from this thread would corrupt them.
    PostLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeFatalError);
    std::abort();
}
