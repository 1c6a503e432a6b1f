/*
 * Carries a message from the engine to the log callbacks and the console, all on the calling
 * thread before the post returns. PostLogMessage fills an entry, ProcessLogEntry adds stack traces
 * to a copy of it, and WriteLogEntry invokes the callbacks and then prints in the chosen console
 * form. Entries only borrow their strings, so whoever builds one must keep its texts alive until
 * the write returns.
 */
#include "Runtime/Core/Logging/LogAssert.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Core/Threads/CurrentThread.h"

namespace
{
// Mode bits that print the file/line form whatever the type's stack-trace kind.
constexpr int kFileLineFormModeBits = 0x300;
// Mode bits that choose the console printer, tested in this order.
constexpr int kLogPrinterModeBits = 0x404;
constexpr int kWarningPrinterModeBits = 0x280;
constexpr int kAssertPrinterModeBits = 0x200002;

LogConsoleForm g_LogConsoleForm = kLogConsoleFormFull;

// Set while this thread writes a log entry, so that logging from a callback or printer is dropped.
thread_local bool t_IsWritingLogEntry = false;

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The console level is chosen apart from the log type and can disagree with it. A script exception
// has mode 0x20104, whose bit 0x4 matches the log printer first, so it prints at log level
// although its type is exception. Mode 17 matches none of the masks and falls through to error.
ConsoleLevel ConsoleLevelForMode(int mode)
{
    if (mode & kLogPrinterModeBits)
        return kConsoleLevelLog;
    if (mode & kWarningPrinterModeBits)
        return kConsoleLevelWarning;
    if (mode & kAssertPrinterModeBits)
        return kConsoleLevelAssert;
    return kConsoleLevelError;
}

// The first frame line of a trace, without its indent and "at ": empty when it has none.
std::string_view FirstFrame(const char* trace)
{
    std::string_view frames = OrEmpty(trace);
    // A blank trace makes the search return npos; the clamp to the size then leaves an empty view,
    // where removing npos characters would be undefined.
    frames.remove_prefix(std::min(frames.find_first_not_of(" \t\r\n"), frames.size()));
    frames = frames.substr(0, frames.find_first_of("\r\n"));
    // "  at Foo:Bar ()\n  at Baz ()" gives "Foo:Bar ()".
    if (frames.substr(0, 3) == "at ")
        frames.remove_prefix(3);
    return frames;
}

// The script frame that posted the message (or threw the exception): the stripped trace's first
// frame, else the full trace's; empty without a trace.
std::string_view RaisingFrame(const LogEntry& entry)
{
    const std::string_view stripped = FirstFrame(entry.strippedStackTrace);
    return !stripped.empty() ? stripped : FirstFrame(entry.stackTrace);
}

void PrintReadableConsoleLine(const LogEntry& entry, ConsoleLevel level, LogType type)
{
    std::string_view message = OrEmpty(entry.message);
    // For "Boom\n" the last kept index is 3, so 4 characters stay. With nothing but line breaks,
    // npos + 1 wraps to 0 and the message becomes empty.
    message = message.substr(0, message.find_last_not_of("\r\n") + 1);
    const std::string_view frame = type != kLogTypeLog ? RaisingFrame(entry) : std::string_view();
    if (frame.empty())
        PrintConsoleAtLevelF(level, "%.*s\n", static_cast<int>(message.size()), message.data());
    else
        PrintConsoleAtLevelF(level, "%.*s\n  from %.*s\n", static_cast<int>(message.size()), message.data(), static_cast<int>(frame.size()),
                             frame.data());
}

void PrintConsoleLine(const LogEntry& entry, LogType type)
{
    const ConsoleLevel level = ConsoleLevelForMode(entry.mode);
    if (g_LogConsoleForm == kLogConsoleFormReadable)
    {
        PrintReadableConsoleLine(entry, level, type);
        return;
    }
    // A warning of mode 0x200 gets the file/line form even when its type has no stack traces; a
    // log of mode 0x4 then prints its bare message.
    const bool fileLineForm = GetStackTraceKindForLogType(type) != kStackTraceNone || (entry.mode & kFileLineFormModeBits) != 0;
    if (!fileLineForm)
    {
        PrintConsoleAtLevelF(level, "%s\n", OrEmpty(entry.message));
        return;
    }

    std::string text = OrEmpty(entry.message);
    // An empty trace still adds a line break and so selects the multi-line layout below; only a
    // null one lets a one-line message share its line with the file name.
    if (entry.stackTrace != nullptr)
        text.append("\n").append(entry.stackTrace);
    char errorPrefix[32] = "";
    if (entry.errorNumber != 0)
        std::snprintf(errorPrefix, sizeof(errorPrefix), "Error: %i ", entry.errorNumber);
    const bool multiLine = text.find('\n') != std::string::npos;
    PrintConsoleAtLevelF(level, "%s %s(%sFilename: %s Line: %i)%s", text.c_str(), multiLine ? "\n" : "", errorPrefix,
                         OrEmpty(entry.file), entry.line, multiLine ? "\n\n" : "\n");
}
}

void SetLogConsoleForm(LogConsoleForm form) { g_LogConsoleForm = form; }
LogConsoleForm GetLogConsoleForm() { return g_LogConsoleForm; }

void PostLogMessage(const char* message, int errorNumber, const char* file, int line, int mode, int instanceID,
                    int identifier, int64_t extra)
{
    LogEntry entry;
    entry.message = OrEmpty(message);
    entry.errorNumber = errorNumber;
    entry.file = OrEmpty(file);
    entry.line = line;
    entry.mode = mode;
    entry.instanceID = instanceID;
    entry.identifier = identifier;
    entry.extra = extra;
    ProcessLogEntry(entry);
}

void ProcessLogEntry(const LogEntry& entry)
{
    LogEntry withTraces = entry;
    std::string strippedStackTrace;
    std::string stackTrace;
    std::string file;
    switch (GetStackTraceKindForLogType(LogTypeFromMode(entry.mode)))
    {
    case kStackTraceScriptOnly:
        if (StackTraceProvider provider = GetStackTraceProvider())
        {
            file = OrEmpty(entry.file);
            provider(OrEmpty(entry.message), strippedStackTrace, stackTrace, entry.errorNumber, file, &withTraces.line,
                     entry.mode, entry.instanceID);
            // Taken after the provider ran, since a change to the string can move its buffer. The
            // strings are declared outside the switch so that they outlive WriteLogEntry.
            withTraces.file = file.c_str();
        }
        break;
    case kStackTraceFull:
        strippedStackTrace = kStackTraceNotSupported;
        stackTrace = kStackTraceNotSupported;
        break;
    default:
        break;
    }
    // Replaces any traces the entry came with, by empty texts when none were gathered.
    withTraces.strippedStackTrace = strippedStackTrace.c_str();
    withTraces.stackTrace = stackTrace.c_str();
    WriteLogEntry(withTraces);
}

void WriteLogEntry(const LogEntry& entry)
{
    const LogType type = LogTypeFromMode(entry.mode);
    // The flag is per thread, so messages from other threads still pass while this one writes.
    if (t_IsWritingLogEntry)
        return;
    t_IsWritingLogEntry = true;
    GlobalCallbacks::Get().logMessage.Invoke(OrEmpty(entry.message), OrEmpty(entry.strippedStackTrace), type,
                                             CurrentThread::IsMainThread());
    PrintConsoleLine(entry, type);
    // Cleared only after printing, so that a console hook that logs is held off as well as a
    // callback.
    t_IsWritingLogEntry = false;
}
