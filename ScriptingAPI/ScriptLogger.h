#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

struct VString;

namespace QuorlEngine
{
struct Object;

// QuorlEngine.LogType: the kinds of script log messages.
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

// QuorlEngine.IScriptLogHandler: writes one formatted message somewhere.
struct IScriptLogHandler
{
    void LogFormat(LogType logType, Object* context, VString* format, VArrayOf<VObject*>* args);
};

// QuorlEngine.IScriptLogger: what QuorlEngine.Debug hands its messages to.
struct IScriptLogger
{
    void Log(LogType logType, VObject* message);
    void Log(LogType logType, VObject* message, Object* context);
};

// QuorlEngine.ScriptLogger: filters messages by type, turns the message object into text and
// passes it to its log handler. Its properties and IsLogTypeAllowed are virtual, and the logger
// calls them through its method table so that a derived logger can change them.
struct ScriptLogger : VObject
{
    VObject* logHandler;   // an IScriptLogHandler
    bool logEnabled;
    LogType filterLogType;   // the highest type written; exceptions are always written

    // A logger writing every type to the handler.
    static ScriptLogger* New(VObject* handler);

    void Log(LogType logType, VObject* message);
    void Log(LogType logType, VObject* message, Object* context);
    void LogFormat(LogType logType, Object* context, VString* format, VArrayOf<VObject*>* args);

    VObject* get_logHandler() { return logHandler; }
    void set_logHandler(VObject* handler) { logHandler = handler; }
    bool get_logEnabled() { return logEnabled; }
    void set_logEnabled(bool enabled) { logEnabled = enabled; }
    LogType get_filterLogType() { return filterLogType; }
    void set_filterLogType(LogType type) { filterLogType = type; }
    bool IsLogTypeAllowed(LogType logType);
    // The filter itself: nothing when disabled; exceptions always; other types up to the level.
    static bool Allows(bool enabled, LogType filter, LogType logType);

    // The fixed text for null, else the object's ToString.
    static VString* GetString(VObject* message);
    // The format of the Log operations: the message text as the one argument.
    static VString* MessageFormat();
};

void RegisterScriptLoggerClasses(const char* image);
}
