/*
 * Turns managed exceptions into log entries and supplies script stack traces for ordinary log
 * messages, by calling managed helper methods. LogManagedException builds a record through
 * DescribeManagedException, which extracts the message and raw trace and has the trace
 * post-processed, then writes the entry made from it. ManagedStackTraceForLog takes the calling
 * thread's trace and ends in the same post-processing. Helpers that the class table lacks are
 * passed over, so logging goes on with less detail. Both paths share the project folder flag,
 * which the first post-processing sets.
 */
#include "Runtime/Mono/ManagedExceptionLog.h"

#include <atomic>

#include "Platform/Vaxo/VaxoException.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"

const char* const kManagedExceptionFileUnavailable = "currently not available on vaxo";

namespace
{
// Log mode bit: the caller's source line is not appended to the script stack trace.
constexpr int kExceptionLogModeNoSourceLine = 1 << 14;

std::atomic<bool> g_ProjectFolderSet { false };

const ScriptingClassTable* BuiltClassTable() { return ScriptingClassTable::GetIfBuilt(); }

void SetProjectFolderOnce()
{
    // The flag is raised before the managed call, not after: if that call throws,
    // LogManagedException comes back here through PostprocessManagedStackTrace and must find the
    // flag set, or it could recurse without end.
    if (g_ProjectFolderSet.exchange(true))
        return;
    const ScriptingClassTable* table = BuiltClassTable();
    if (table == nullptr || !table->stackTraceUtility_SetProjectFolder)
        return;
    void* arguments[] = { NewManagedStringUtf8("VAXOTOBEIMPLEMENTED") };
    ManagedObjectPtr exception = nullptr;
    InvokeManagedMethod(table->stackTraceUtility_SetProjectFolder.method, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogManagedException(exception, 0, nullptr);
}

// Without the engine assembly's helper the runtime's own one-line description stands in.
bool ExtractThroughStackTraceUtility(ManagedObjectPtr exception, ManagedExceptionInfo& info)
{
    const ScriptingClassTable* table = BuiltClassTable();
    if (table == nullptr || !table->stackTraceUtility_ExtractStringFromExceptionInternal)
    {
        // Returning true with an empty raw trace lets the caller go on to fill in the file and
        // line.
        info.message = Vaxo::DescribeException(exception);
        return true;
    }
    ManagedStringPtr message = nullptr;
    ManagedStringPtr stackTrace = nullptr;
    // The exception goes in as a reference, while the two strings are passed by address so that
    // the managed method can fill them in.
    void* arguments[] = { exception, &message, &stackTrace };
    ManagedObjectPtr failure = nullptr;
    InvokeManagedMethod(table->stackTraceUtility_ExtractStringFromExceptionInternal.method, nullptr, arguments, &failure);
    if (failure != nullptr)
    {
        ErrorString(std::string("Couldn't extract exception string from exception (another exception of class '")
                    + GetManagedClassName(GetManagedObjectClass(failure)) + "' was thrown while processing the stack trace)");
        return false;
    }
    if (message != nullptr)
        info.message = ManagedStringToUtf8(message);
    if (stackTrace != nullptr)
        info.rawStackTrace = ManagedStringToUtf8(stackTrace);
    return true;
}
}

ManagedExceptionLogEntry DescribeManagedException(ManagedObjectPtr exception, InstanceID context, const char* prefix)
{
    ManagedExceptionLogEntry described;
    ExtractManagedExceptionInfo(exception, described.info);
    // The prefix is added even when the extraction failed: a prefix of "Load: " then gives the
    // message "Load: " with nothing after it.
    if (prefix != nullptr)
        described.info.message = prefix + described.info.message;
    described.context = context;
    return described;
}

LogEntry ManagedExceptionLogEntry::AsLogEntry() const
{
    LogEntry entry;
    entry.message = info.message.c_str();
    entry.strippedStackTrace = info.processedStackTrace.c_str();
    entry.stackTrace = info.rawStackTrace.c_str();
    entry.errorNumber = 0;
    entry.file = kManagedExceptionFileUnavailable;
    entry.line = kManagedExceptionLineUnavailable;
    entry.mode = kLogModeScriptException;
    entry.instanceID = context;
    return entry;
}

void LogManagedException(ManagedObjectPtr exception, InstanceID context, const char* prefix)
{
    const ManagedExceptionLogEntry described = DescribeManagedException(exception, context, prefix);
    WriteLogEntry(described.AsLogEntry());
}

void ForgetManagedProjectFolder()
{
    g_ProjectFolderSet.store(false);
}

void ExtractManagedExceptionInfo(ManagedObjectPtr exception, ManagedExceptionInfo& info)
{
    if (!ExtractThroughStackTraceUtility(exception, info))
        return;
    PostprocessManagedStackTrace(info.rawStackTrace, info.processedStackTrace);
    info.errorNumber = 0;
    info.file = kManagedExceptionFileUnavailable;
    info.line = kManagedExceptionLineUnavailable;
}

void PostprocessManagedStackTrace(const std::string& rawTrace, std::string& result)
{
    SetProjectFolderOnce();
    const ScriptingClassTable* table = BuiltClassTable();
    if (table == nullptr || !table->stackTraceUtility_PostprocessStacktrace)
        return;
    bool stripEngineInternals = true;
    void* arguments[] = { NewManagedStringUtf8Len(rawTrace.data(), static_cast<int32_t>(rawTrace.size())), &stripEngineInternals };
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr processed = InvokeManagedMethod(table->stackTraceUtility_PostprocessStacktrace.method, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    result = ManagedStringToUtf8(reinterpret_cast<ManagedStringPtr>(processed));
}

void ManagedStackTraceForLog(const std::string& /*message*/, std::string& strippedStackTrace, std::string& stackTrace,
                             int /*errorNumber*/, std::string& file, int* line, int mode, int /*instanceID*/)
{
    // Without a managed thread there is no script stack to read, and both traces keep what the
    // caller put in them.
    if ((mode & kLogModeDontExtractStacktrace) != 0 || GetCurrentManagedThread() == nullptr)
        return;
    // Looked up by name and not through the class table, so a trace can be had before that table
    // is built. The post-processing at the end does need the table; without it strippedStackTrace
    // stays as it came in.
    ManagedClassPtr utility = FindManagedClassInLoadedImages("QuorlEngine", "StackTraceUtility");
    ScriptMethodRef extract = utility != nullptr ? FindManagedMethod(utility, "ExtractStackTrace", 0, kMethodFilterNone) : ScriptMethodRef {};
    if (!extract)
        return;
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr trace = InvokeManagedMethod(extract.method, nullptr, nullptr, &exception);
    if (exception != nullptr)
    {
        PrintConsole("Failed to extract vaxo stacktrace from Log message\n");
        return;
    }
    stackTrace = ManagedStringToUtf8(reinterpret_cast<ManagedStringPtr>(trace));
    if (stackTrace.empty())
        return;
    if ((mode & kExceptionLogModeNoSourceLine) == 0)
        stackTrace = FormatString("%s\n[%s line %d]", stackTrace.c_str(), file.c_str(), line != nullptr ? *line : 0);
    PostprocessManagedStackTrace(stackTrace, strippedStackTrace);
}
