#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Logging/LogType.h"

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
    kLogModeScriptException = kLogModeScriptingException | kLogModeScriptingError | kLogModeLog, // 0x20104
};

// One message on its way to the log callbacks and the console. Built on the caller's stack,
// never stored.
struct LogEntry
{
    const char* message = "";
    const char* strippedStackTrace = nullptr;
    const char* stackTrace = nullptr;
    int errorNumber = 0;
    const char* file = "";
    int line = 0;
    int mode = 0;
    int instanceID = 0;
    int identifier = 0; // carried for the caller
    int64_t extra = 0;  // carried for the caller
};

// The single entry for engine messages: attaches the stack trace the message's type asks for,
// tells the log callbacks and prints one console line. A message posted while the same thread is
// already logging is dropped.
void PostLogMessage(const char* message, int errorNumber, const char* file, int line, int mode,
                    int instanceID = 0, int identifier = 0, int64_t extra = 0);

// Posts a message only the first time its {instance ID, mode, message} is seen (every time before
// the once-only set exists and after it is destroyed).
void PostLogMessageOnce(const char* message, int mode, int instanceID = 0);
// Lets every once-only message be posted again.
void ForgetOnceMessages();

// Attaches the stack traces, then writes the entry.
void ProcessLogEntry(const LogEntry& entry);
// The sink: log callbacks, then the console line. Entries that bring their own traces (script
// exceptions) come here directly.
void WriteLogEntry(const LogEntry& entry);

// How the console shows an entry. The full form is the pipeline's own: the message, its stack
// trace and a "(Filename: FILE Line: N)" line. The readable form, for a person at a terminal,
// prints the message once, and for warnings, asserts, errors and exceptions the script frame that
// raised it on the next line. The log callbacks see the same entry in either form.
enum LogConsoleForm : int
{
    kLogConsoleFormFull = 0,
    kLogConsoleFormReadable = 1,
};
void SetLogConsoleForm(LogConsoleForm form);
LogConsoleForm GetLogConsoleForm();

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
