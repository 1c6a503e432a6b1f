#include "ScriptingAPI/Debug.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(LogType, VString*, Object*)> s_InternalLog(
    "QuorlEngine.DebugLogHandler::Internal_Log(QuorlEngine.LogType,System.String,QuorlEngine.Object)");
Vaxo::InternalCall<void (*)()> s_Break("QuorlEngine.Debug::Break()");
Vaxo::InternalCall<bool (*)()> s_GetIsDebugBuild("QuorlEngine.Debug::get_isDebugBuild()");

using LogMessage = void (*)(VObject*);
using LogMessageWithContext = void (*)(VObject*, Object*);
using LoggerLog = void (IScriptLogger::*)(LogType, VObject*);
using LoggerLogWithContext = void (IScriptLogger::*)(LogType, VObject*, Object*);

void LogThroughLogger(LogType logType, VObject* message)
{
    Vaxo::Virtual<static_cast<LoggerLog>(&IScriptLogger::Log)>::Call(Debug::get_logger(), logType, message);
}

void LogThroughLogger(LogType logType, VObject* message, Object* context)
{
    Vaxo::Virtual<static_cast<LoggerLogWithContext>(&IScriptLogger::Log)>::Call(Debug::get_logger(), logType, message, context);
}
}

void DebugLogHandler::LogFormat(LogType logType, Object* context, VString* format, VArrayOf<VObject*>* args)
{
    Internal_Log(logType, Vaxo::FormatString(format, args), context);
}

void DebugLogHandler::Internal_Log(LogType logType, VString* message, Object* context) { s_InternalLog.Get()(logType, message, context); }

VObject* Debug::get_logger()
{
    Vaxo::EnsureClassConstructed(VClassOf<Debug>::Get());
    return s_Logger;
}

void Debug::Log(VObject* message) { LogThroughLogger(LogType::Log, message); }
void Debug::Log(VObject* message, Object* context) { LogThroughLogger(LogType::Log, message, context); }
void Debug::LogWarning(VObject* message) { LogThroughLogger(LogType::Warning, message); }
void Debug::LogWarning(VObject* message, Object* context) { LogThroughLogger(LogType::Warning, message, context); }
void Debug::LogError(VObject* message) { LogThroughLogger(LogType::Error, message); }
void Debug::LogError(VObject* message, Object* context) { LogThroughLogger(LogType::Error, message, context); }
void Debug::Break() { s_Break.Get()(); }
bool Debug::get_isDebugBuild() { return s_GetIsDebugBuild.Get()(); }

void RegisterDebugClasses(const char* image)
{
    Vaxo::Class<DebugLogHandler>(image, "QuorlEngine", "DebugLogHandler")
        .Implements<IScriptLogHandler>()
        .Method<&DebugLogHandler::LogFormat>("LogFormat")
        .Method<&DebugLogHandler::Internal_Log>("Internal_Log");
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
        .Method<&Debug::Break>("Break")
        .Method<&Debug::get_isDebugBuild>("get_isDebugBuild");
}
}
