#include "Runtime/Audio/AudioKitResultCheck.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

bool CheckAudioKitResult(AudioKit::Result result, const char* file, int line, const char* callText)
{
    if (result == AudioKit::OK)
        return true;
    const std::string message = FormatString("%s(%d) : Error executing %s (%s)", file, line, callText, AudioKit::GetErrorString(result));
    PostLogMessage(message.c_str(), 0, file, line, kLogModeError);
    return false;
}
