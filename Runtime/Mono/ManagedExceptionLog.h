#pragma once
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

// A managed exception caught by native code, as the log shows it.
struct ManagedExceptionInfo
{
    std::string message;
    std::string processedStackTrace;
    std::string rawStackTrace;
    int errorNumber = 0;
    std::string file;
    int line = 0;
};

// The file and line an exception entry carries: the runtime gives no source positions.
extern const char* const kManagedExceptionFileUnavailable;
constexpr int kManagedExceptionLineUnavailable = -1;

// The exception entry of the log: the message with the prefix in front, both stack traces, and
// the context object it is attached to.
struct ManagedExceptionLogEntry
{
    ManagedExceptionInfo info;
    InstanceID context = 0;

    // Points into this record: keep the record alive while the entry is used.
    LogEntry AsLogEntry() const;
};
ManagedExceptionLogEntry DescribeManagedException(ManagedObjectPtr exception, InstanceID context, const char* prefix);

// Writes the exception entry; the log's own stack-trace step is not run for it.
void LogManagedException(ManagedObjectPtr exception, InstanceID context, const char* prefix);
// The message and traces through the engine assembly's StackTraceUtility; a failure there logs an
// error and leaves the record empty.
void ExtractManagedExceptionInfo(ManagedObjectPtr exception, ManagedExceptionInfo& info);
// The engine assembly's post-processing of a raw trace; `result` is kept when it fails.
void PostprocessManagedStackTrace(const std::string& rawTrace, std::string& result);
// The engine assembly's project folder is given once per runtime: a runtime started again has
// lost it with its static fields.
void ForgetManagedProjectFolder();
// The log's stack-trace provider: the calling thread's managed stack for script-only traces.
void ManagedStackTraceForLog(const std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                             int errorNumber, std::string& file, int* line, int mode, int instanceID);
