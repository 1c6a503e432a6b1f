/*
 * Turns script log calls into entries of the engine log. Message calls fetch the current logger
 * and first try LoggedDirectly, which writes straight to Internal_Log when both the logger and its
 * handler are the engine's own; otherwise they call the logger through its interface. LogFormat
 * goes to the interface without trying the short way. An exception is turned into text and then
 * follows the message path. The logger is shared static state, created by the class constructor
 * that RegisterDebugClasses sets up.
 */
#include "ScriptingAPI/Debug.h"

#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
namespace
{
// The text names the method with its parameter types, and the C++ function type has to list the
// same ones in the same order. The method is static, so no object comes first.
Vaxo::InternalCall<void (*)(LogType, VString*, Object*)> s_InternalLog(
    "QuorlEngine.DebugLogHandler::Internal_Log(QuorlEngine.LogType,System.String,QuorlEngine.Object)");
Vaxo::InternalCall<void (*)()> s_Break("QuorlEngine.Debug::Break()");
Vaxo::InternalCall<bool (*)()> s_GetIsDebugBuild("QuorlEngine.Debug::get_isDebugBuild()");

using LogMessage = void (*)(VObject*);
using LogMessageWithContext = void (*)(VObject*, Object*);
using LogFormatted = void (*)(VString*, VArrayOf<VObject*>*);
using LogFormattedWithContext = void (*)(Object*, VString*, VArrayOf<VObject*>*);
using LogRaised = void (*)(VException*);
using LogRaisedWithContext = void (*)(VException*, Object*);
using LoggerLog = void (IScriptLogger::*)(LogType, VObject*);
using LoggerLogWithContext = void (IScriptLogger::*)(LogType, VObject*, Object*);

// The engine's own logger and handler, which scripts seldom replace: the message goes to the log as
// they would send it, without their argument array and calls. True when it went that way.
bool LoggedDirectly(VObject* logger, LogType logType, VObject* message, Object* context)
{
    // The class is compared exactly, so a logger of a derived class goes through the interface and
    // keeps its own behaviour. A null logger is also left to the interface call.
    if (logger == nullptr || logger->klass != VClassOf<ScriptLogger>::Get())
        return false;
    auto* own = static_cast<ScriptLogger*>(logger);
    // The handler must match as well: with a script's handler behind the engine's logger, the
    // short way would pass that handler by.
    if (own->logHandler == nullptr || own->logHandler->klass != VClassOf<DebugLogHandler>::Get())
        return false;
    // The message is turned into a string only once the filter lets it through, so a message held
    // back costs no conversion.
    if (ScriptLogger::Allows(own->logEnabled, own->filterLogType, logType))
        DebugLogHandler::Internal_Log(logType, ScriptLogger::GetString(message), context);
    // True also covers a message the filter held back. It has been dealt with, and false would
    // make the caller send it to the logger a second time.
    return true;
}

void LogThroughLogger(LogType logType, VObject* message)
{
    VObject* logger = Debug::get_logger();
    if (!LoggedDirectly(logger, logType, message, nullptr))
        Vaxo::Virtual<static_cast<LoggerLog>(&IScriptLogger::Log)>::Call(logger, logType, message);
}

void LogThroughLogger(LogType logType, VObject* message, Object* context)
{
    // The form with a context stays separate down to the interface, so a script's logger receives
    // the three-argument Log even when the context is null.
    VObject* logger = Debug::get_logger();
    if (!LoggedDirectly(logger, logType, message, context))
        Vaxo::Virtual<static_cast<LoggerLogWithContext>(&IScriptLogger::Log)>::Call(logger, logType, message, context);
}

// The logger's own format with a string argument is that string: composite formatting is skipped.
VString* FormattedText(VString* format, VArrayOf<VObject*>* args)
{
    // The format is compared by reference, so another string object with the same characters takes
    // the full formatting. With the logger's own format and the single argument "a{0}b", that very
    // string is returned and its braces are not read as a placeholder. A null or non-string
    // argument is left to FormatString.
    if (format == ScriptLogger::MessageFormat() && args != nullptr && args->length == 1)
        if (VObject* text = VArrayElements<VObject*>(args)[0]; text != nullptr && text->klass == VClassOf<VString>::Get())
            return static_cast<VString*>(text);
    return Vaxo::FormatString(format, args);
}
}

void DebugLogHandler::LogFormat(LogType logType, Object* context, VString* format, VArrayOf<VObject*>* args)
{
    Internal_Log(logType, FormattedText(format, args), context);
}

void DebugLogHandler::Internal_Log(LogType logType, VString* message, Object* context) { s_InternalLog.Get()(logType, message, context); }

VObject* Debug::get_logger()
{
    // The initialiser runs once; only a logger a script cleared sends the call there again.
    if (s_Logger == nullptr)
        Vaxo::EnsureClassConstructed(VClassOf<Debug>::Get());
    // May still be null after a script cleared the logger, and the callers pass it on as it is.
    return s_Logger;
}

void Debug::Log(VObject* message) { LogThroughLogger(LogType::Log, message); }
void Debug::Log(VObject* message, Object* context) { LogThroughLogger(LogType::Log, message, context); }
void Debug::LogWarning(VObject* message) { LogThroughLogger(LogType::Warning, message); }
void Debug::LogWarning(VObject* message, Object* context) { LogThroughLogger(LogType::Warning, message, context); }
void Debug::LogError(VObject* message) { LogThroughLogger(LogType::Error, message); }
void Debug::LogError(VObject* message, Object* context) { LogThroughLogger(LogType::Error, message, context); }
namespace
{
// Without a context the call is the one-argument form, as the managed overloads are.
void LogText(LogType logType, std::string_view text, Object* context)
{
    // The length is passed along, so the text need not end in a zero byte.
    VString* message = Vaxo::NewStringUtf8(text.data(), text.size());
    if (context == nullptr)
        LogThroughLogger(logType, message);
    else
        LogThroughLogger(logType, message, context);
}
}

void Debug::Log(std::string_view text, Object* context) { LogText(LogType::Log, text, context); }
void Debug::LogWarning(std::string_view text, Object* context) { LogText(LogType::Warning, text, context); }
void Debug::LogError(std::string_view text, Object* context) { LogText(LogType::Error, text, context); }
// Without a context, the call continues as the three-argument form with a null one.
void Debug::LogFormat(VString* format, VArrayOf<VObject*>* args) { LogFormat(nullptr, format, args); }

void Debug::LogFormat(Object* context, VString* format, VArrayOf<VObject*>* args)
{
    // The logger is called here as an IScriptLogHandler, so one set by a script must implement
    // that interface too. The type is LogType::Log whatever the format says.
    Vaxo::Virtual<&IScriptLogHandler::LogFormat>::Call(get_logger(), LogType::Log, context, format, args);
}

void Debug::LogException(VException* exception) { LogException(exception, nullptr); }

void Debug::LogException(VException* exception, Object* context)
{
    // Tested first, because the description below needs an exception to read, and so that nothing
    // is logged for a null one.
    if (exception == nullptr)
        Vaxo::RaiseArgumentNullException("exception");
    const std::string text = Vaxo::DescribeException(exception);
    // Only the description reaches the logger, not the exception object. The form with a context
    // is used even when the context is null, unlike in LogText.
    LogThroughLogger(LogType::Exception, Vaxo::NewStringUtf8(text.data(), text.size()), context);
}

void Debug::Break() { s_Break.Get()(); }
bool Debug::get_isDebugBuild() { return s_GetIsDebugBuild.Get()(); }

void RegisterDebugClasses(const char* image)
{
    // Implementing IScriptLogHandler is what lets a logger reach this LogFormat through the
    // interface.
    Vaxo::Class<DebugLogHandler>(image, "QuorlEngine", "DebugLogHandler")
        .Implements<IScriptLogHandler>()
        .Method<&DebugLogHandler::LogFormat>("LogFormat")
        .Method<&DebugLogHandler::Internal_Log>("Internal_Log");
    // The casts pick one overload each, since a bare &Debug::Log would be ambiguous. The
    // string_view overloads are not registered, so they serve native callers only. The class
    // constructor joins a new ScriptLogger to a new DebugLogHandler, the very pair LoggedDirectly
    // looks for.
    Vaxo::Class<Debug>(image, "QuorlEngine", "Debug")
        .StaticField<&Debug::s_Logger>("s_Logger", kVFieldAttrPrivate)
        .ClassConstructor([] { Debug::s_Logger = ScriptLogger::New(Vaxo::NewObject(VClassOf<DebugLogHandler>::Get())); })
        .Method<&Debug::get_logger>("get_logger")
        .Method<static_cast<LogMessage>(&Debug::Log)>("Log")
        .Method<static_cast<LogMessageWithContext>(&Debug::Log)>("Log")
        .Method<static_cast<LogMessage>(&Debug::LogWarning)>("LogWarning")
        .Method<static_cast<LogMessageWithContext>(&Debug::LogWarning)>("LogWarning")
        .Method<static_cast<LogMessage>(&Debug::LogError)>("LogError")
        .Method<static_cast<LogMessageWithContext>(&Debug::LogError)>("LogError")
        .Method<static_cast<LogFormatted>(&Debug::LogFormat)>("LogFormat")
        .Method<static_cast<LogFormattedWithContext>(&Debug::LogFormat)>("LogFormat")
        .Method<static_cast<LogRaised>(&Debug::LogException)>("LogException")
        .Method<static_cast<LogRaisedWithContext>(&Debug::LogException)>("LogException")
        .Method<&Debug::Break>("Break")
        .Method<&Debug::get_isDebugBuild>("get_isDebugBuild");
}
}
