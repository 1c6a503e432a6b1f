#pragma once
#include <string_view>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "ScriptingAPI/ScriptLogger.h"

struct VString;

namespace QuorlEngine
{
struct Object;

// QuorlEngine.DebugLogHandler: the engine log as a script log handler.
struct DebugLogHandler : VObject
{
    // Formats the text first (a format that does not fit its arguments raises
    // System.FormatException and nothing is logged), then writes it to the engine log.
    void LogFormat(LogType logType, Object* context, VString* format, VArrayOf<VObject*>* args);
    static void Internal_Log(LogType logType, VString* message, Object* context);
};

// QuorlEngine.Debug (a static class): script logging through one logger that writes to the engine
// log. The context object's instance ID goes with the message when logged on the main thread.
struct Debug : VObject
{
    // An IScriptLogger; made by the class initialiser, replaceable by scripts.
    static inline VObject* s_Logger = nullptr;

    static VObject* get_logger();
    static void Log(VObject* message);
    static void Log(VObject* message, Object* context);
    static void LogWarning(VObject* message);
    static void LogWarning(VObject* message, Object* context);
    static void LogError(VObject* message);
    static void LogError(VObject* message, Object* context);
    // Script code logs text as it is: the same calls with a new string of the UTF-8 text.
    static void Log(std::string_view text, Object* context = nullptr);
    static void LogWarning(std::string_view text, Object* context = nullptr);
    static void LogError(std::string_view text, Object* context = nullptr);
    // Composite formatting ("{0}") of the arguments, logged as a message through the logger; a
    // format that does not fit its arguments raises System.FormatException before anything is logged.
    static void LogFormat(VString* format, VArrayOf<VObject*>* args);
    static void LogFormat(Object* context, VString* format, VArrayOf<VObject*>* args);
    // The exception as "Class: message", logged as an exception (which no filter holds back); a
    // null exception raises System.ArgumentNullException.
    static void LogException(VException* exception);
    static void LogException(VException* exception, Object* context);
    static void Break();
    static bool get_isDebugBuild();
};

void RegisterDebugClasses(const char* image);
}
