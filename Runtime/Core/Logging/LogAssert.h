#pragma once
#include <cstdint>
#include <string>

// The engine's one log entry point and its call-site macros. The mode bits select the log type
// (error, assert, warning, log, exception), the console printer and whether the file/line form
// is printed.
enum LogMode : int32_t
{
    kLogModeError = 1 << 0,
    kLogModeAssert = 1 << 1,
    kLogModeLog = 1 << 2,
    kLogModeFatal = 1 << 4,
    kLogModeScriptingError = 1 << 8,
    kLogModeScriptingWarning = 1 << 9,
    kLogModeScriptingLog = 1 << 10,
    kLogModeScriptCompileError = 1 << 11,
    kLogModeStickyError = 1 << 15,
    kLogModeScriptingException = 1 << 17,
    kLogModeDontExtractStacktrace = 1 << 18,

    // The combinations the engine's call sites use.
    kLogModePlainError = kLogModeError,
    kLogModeFatalError = kLogModeError | kLogModeFatal,                          // 17
    kLogModeWarning = kLogModeScriptingWarning,                                  // 512
    kLogModeCorruptedData = kLogModeError | kLogModeFatal | kLogModeStickyError, // 32785
};

void PostLogMessage(const char* message, int errorNumber, const char* file, int line, int mode,
                    int instanceID = 0, int identifier = 0, int64_t extra = 0);

// Lets the macros take C strings and any string type with c_str().
inline const char* LogText(const char* text) { return text; }
template<class S>
inline auto LogText(const S& text) -> decltype(text.c_str()) { return text.c_str(); }

#define QUORL_LOG_AT(message, mode, instanceID) PostLogMessage(LogText(message), 0, __FILE__, __LINE__, (mode), (instanceID))
#define ErrorString(message) QUORL_LOG_AT(message, kLogModeError, 0)
#define ErrorStringObject(message, instanceID) QUORL_LOG_AT(message, kLogModeError, instanceID)
#define WarningString(message) QUORL_LOG_AT(message, kLogModeWarning, 0)
#define WarningStringObject(message, instanceID) QUORL_LOG_AT(message, kLogModeWarning, instanceID)
#define LogString(message) QUORL_LOG_AT(message, kLogModeLog, 0)
#define AssertString(message) QUORL_LOG_AT(message, kLogModeAssert, 0)
