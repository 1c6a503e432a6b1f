#include "Runtime/Mono/Bindings/DebugBindings.h"

#include <iterator>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/BuildSettings.h"

namespace
{
// Script messages never get the caller's source line appended to their trace.
constexpr int kLogModeNoSourceLine = 1 << 14;
constexpr int kLogModeScriptingAssert = 1 << 21;
constexpr size_t kStackMessageBytes = 1024;
// By script log type: error, assert, warning, log, exception.
constexpr int kScriptLogModes[] = {
    kLogModeNoSourceLine | kLogModeScriptingError,   kLogModeNoSourceLine | kLogModeScriptingAssert,
    kLogModeNoSourceLine | kLogModeScriptingWarning, kLogModeNoSourceLine | kLogModeScriptingLog,
    kLogModeNoSourceLine | kLogModeScriptingException,
};
}

namespace DebugBindings
{
const char* const kScriptLogSourceFile = "artifacts/generated/common/runtime/QuorlEngineDebugBindings.gen";

int LogModeForScriptLogType(int32_t logType)
{
    // Compared unsigned: negative types are unknown too.
    const uint32_t index = static_cast<uint32_t>(logType);
    return index < std::size(kScriptLogModes) ? kScriptLogModes[index] : kLogModeNoSourceLine | kLogModeScriptingAssert;
}

void InternalLog(int32_t logType, ManagedStringArg message, ManagedObjectPtr context)
{
    InstanceID contextID = 0;
    if (context != nullptr && CurrentThread::IsMainThread() && GetWrapperNativePtr(context) != nullptr)
        contextID = GetNativeObjectOrThrow(context)->GetInstanceID();
    const int mode = LogModeForScriptLogType(logType);
    // Most messages are short: converted on the stack, they cost the log no allocation.
    char text[kStackMessageBytes];
    if (ManagedStringToUtf8Buffer(message.string, text, sizeof(text)))
        PostLogMessage(text, 0, kScriptLogSourceFile, kScriptLogSourceLine, mode, contextID);
    else
        PostLogMessage(message.ToUtf8().c_str(), 0, kScriptLogSourceFile, kScriptLogSourceLine, mode, contextID);
}

void Break() {}

bool GetIsDebugBuild()
{
    const BuildSettings* settings = BuildSettings::Get();
    return settings != nullptr && settings->GetIsDebugBuild();
}
}
