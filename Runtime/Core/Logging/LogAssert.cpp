#include "Runtime/Core/Logging/LogAssert.h"

#include <cstdio>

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

// Set while this thread writes a log entry, so that logging from a callback or printer is dropped.
thread_local bool t_IsWritingLogEntry = false;

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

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

void PrintConsoleLine(const LogEntry& entry, LogType type)
{
    const ConsoleLevel level = ConsoleLevelForMode(entry.mode);
    const bool fileLineForm = GetStackTraceKindForLogType(type) != kStackTraceNone || (entry.mode & kFileLineFormModeBits) != 0;
    if (!fileLineForm)
    {
        PrintConsoleAtLevelF(level, "%s\n", OrEmpty(entry.message));
        return;
    }

    std::string text = OrEmpty(entry.message);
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
    withTraces.strippedStackTrace = strippedStackTrace.c_str();
    withTraces.stackTrace = stackTrace.c_str();
    WriteLogEntry(withTraces);
}

void WriteLogEntry(const LogEntry& entry)
{
    const LogType type = LogTypeFromMode(entry.mode);
    if (t_IsWritingLogEntry)
        return;
    t_IsWritingLogEntry = true;
    GlobalCallbacks::Get().logMessage.Invoke(OrEmpty(entry.message), OrEmpty(entry.strippedStackTrace), type,
                                             CurrentThread::IsMainThread());
    PrintConsoleLine(entry, type);
    t_IsWritingLogEntry = false;
}
