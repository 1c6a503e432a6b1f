/*
 * Filters script log messages and hands those that pass to a handler object. Both Log overloads go
 * through WriteMessage, which turns the message into text and sends it with a fixed format, while
 * LogFormat forwards the caller's own format and arguments. The logger reads its settings through
 * virtual calls even on itself, so a derived script class that overrides a getter or the filter
 * takes effect everywhere. RegisterScriptLoggerClasses describes the log types, the two interfaces
 * and the logger to the runtime.
 */
#include "ScriptingAPI/ScriptLogger.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
namespace
{
// The text logged for a null message, so the handler is given a string in that case too.
constexpr const char* kNullMessage = "Null";

using ScriptLoggerLog = void (ScriptLogger::*)(LogType, VObject*);
using ScriptLoggerLogWithContext = void (ScriptLogger::*)(LogType, VObject*, Object*);
using InterfaceLog = void (IScriptLogger::*)(LogType, VObject*);
using InterfaceLogWithContext = void (IScriptLogger::*)(LogType, VObject*, Object*);

// The handler's LogFormat with the message's text as the one argument of the fixed format.
void WriteMessage(ScriptLogger* logger, LogType logType, VObject* message, Object* context)
{
    // Tested before anything is built, so a rejected message costs no array and its ToString is
    // not run.
    if (!Vaxo::Virtual<&ScriptLogger::IsLogTypeAllowed>::Call(logger, logType))
        return;
    VObject* handler = Vaxo::Virtual<&ScriptLogger::get_logHandler>::Call(logger);
    VArrayOf<VObject*>* args = Vaxo::NewArrayOf<VObject*>(1);
    // The text travels as an argument and not as the format itself. A message containing {1} is
    // therefore logged literally instead of being read as a placeholder.
    VArrayElements<VObject*>(args)[0] = ScriptLogger::GetString(message);
    // The call goes through the interface, so the handler may be an object of any class that
    // implements IScriptLogHandler.
    Vaxo::Virtual<&IScriptLogHandler::LogFormat>::Call(handler, logType, context, ScriptLogger::MessageFormat(), args);
}
}

ScriptLogger* ScriptLogger::New(VObject* handler)
{
    auto* logger = static_cast<ScriptLogger*>(Vaxo::NewObject(VClassOf<ScriptLogger>::Get()));
    // No constructor is run here, so these three calls give the logger its whole starting state.
    // Being virtual, they reach the setters through the class table, as a call from a script
    // would.
    Vaxo::Virtual<&ScriptLogger::set_logHandler>::Call(logger, handler);
    Vaxo::Virtual<&ScriptLogger::set_logEnabled>::Call(logger, true);
    Vaxo::Virtual<&ScriptLogger::set_filterLogType>::Call(logger, LogType::Log);
    return logger;
}

void ScriptLogger::Log(LogType logType, VObject* message) { WriteMessage(this, logType, message, nullptr); }

void ScriptLogger::Log(LogType logType, VObject* message, Object* context) { WriteMessage(this, logType, message, context); }

void ScriptLogger::LogFormat(LogType logType, Object* context, VString* format, VArrayOf<VObject*>* args)
{
    // Format and arguments pass through unchanged; unlike in Log, null entries are not replaced
    // with text here.
    if (Vaxo::Virtual<&ScriptLogger::IsLogTypeAllowed>::Call(this, logType))
        Vaxo::Virtual<&IScriptLogHandler::LogFormat>::Call(Vaxo::Virtual<&ScriptLogger::get_logHandler>::Call(this), logType, context, format, args);
}

bool ScriptLogger::IsLogTypeAllowed(LogType logType)
{
    // Only the two settings are read virtually; the decision itself is in the static Allows, which
    // needs no logger object.
    return Allows(Vaxo::Virtual<&ScriptLogger::get_logEnabled>::Call(this), Vaxo::Virtual<&ScriptLogger::get_filterLogType>::Call(this), logType);
}

bool ScriptLogger::Allows(bool enabled, LogType filter, LogType logType)
{
    // The filter is the highest value let through. Exception passes whatever the filter is, so a
    // filter of Error still lets exceptions out, but with enabled false nothing passes, exceptions
    // included.
    return enabled && (logType <= filter || logType == LogType::Exception);
}

VString* ScriptLogger::GetString(VObject* message)
{
    // Must come first, because the next step reads the message's class.
    if (message == nullptr)
        return Vaxo::NewStringUtf8(kNullMessage);
    // A string is its own text: most messages are, and they skip the virtual lookup.
    return message->klass == VClassOf<VString>::Get() ? static_cast<VString*>(message) : Vaxo::ObjectToString(message);
}

// The string is created on the first call and not at program start, when the runtime might not yet
// be able to allocate. C++ runs the initialisation of a local static once, even if several threads
// arrive together.
VString* ScriptLogger::MessageFormat()
{
    // Strings never change: one is made and kept.
    static VString* const format = Vaxo::KeptForever(Vaxo::NewStringUtf8("{0}"));
    return format;
}

void RegisterScriptLoggerClasses(const char* image)
{
    Vaxo::Enum<LogType>(image, "QuorlEngine", "LogType")
        .Value("Error", LogType::Error).Value("Assert", LogType::Assert).Value("Warning", LogType::Warning)
        .Value("Log", LogType::Log).Value("Exception", LogType::Exception);
    Vaxo::Interface<IScriptLogHandler>(image, "QuorlEngine", "IScriptLogHandler").Abstract<&IScriptLogHandler::LogFormat>("LogFormat");
    Vaxo::Interface<IScriptLogger>(image, "QuorlEngine", "IScriptLogger")
        .Implements<IScriptLogHandler>()
        .Abstract<static_cast<InterfaceLog>(&IScriptLogger::Log)>("Log")
        .Abstract<static_cast<InterfaceLogWithContext>(&IScriptLogger::Log)>("Log");
    // The field names given to the runtime differ from the C++ members: logHandler is known as
    // m_LogHandler. Allows, MessageFormat and New are not listed, so they are for C++ callers
    // only.
    Vaxo::Class<ScriptLogger>(image, "QuorlEngine", "ScriptLogger")
        .Implements<IScriptLogger>()
        .Implements<IScriptLogHandler>()
        .Field<&ScriptLogger::logHandler>("m_LogHandler", kVFieldAttrPrivate)
        .Field<&ScriptLogger::logEnabled>("m_LogEnabled", kVFieldAttrPrivate)
        .Field<&ScriptLogger::filterLogType>("m_FilterLogType", kVFieldAttrPrivate)
        .Virtual<static_cast<ScriptLoggerLog>(&ScriptLogger::Log)>("Log")
        .Virtual<static_cast<ScriptLoggerLogWithContext>(&ScriptLogger::Log)>("Log")
        .Virtual<&ScriptLogger::LogFormat>("LogFormat")
        .Virtual<&ScriptLogger::get_logHandler>("get_logHandler")
        .Virtual<&ScriptLogger::set_logHandler>("set_logHandler")
        .Virtual<&ScriptLogger::get_logEnabled>("get_logEnabled")
        .Virtual<&ScriptLogger::set_logEnabled>("set_logEnabled")
        .Virtual<&ScriptLogger::get_filterLogType>("get_filterLogType")
        .Virtual<&ScriptLogger::set_filterLogType>("set_filterLogType")
        .Virtual<&ScriptLogger::IsLogTypeAllowed>("IsLogTypeAllowed")
        .Method<&ScriptLogger::GetString>("GetString");
}
}
