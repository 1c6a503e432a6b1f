/*
 * Connects scripts to the application services of the engine and delivers its log messages to
 * script handlers. Handlers join one of two static events through AddHandler, which also switches
 * on the engine's forwarding; from then on messages come back in through CallLogCallback.
 * RegisterLogCallback sits on top of the same events and remembers one handler, so that its next
 * call can replace it. The remaining methods pass straight through to an internal call and keep no
 * state.
 */
#include "ScriptingAPI/Application.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "ScriptingAPI/CheckedCast.h"

namespace QuorlEngine
{
namespace
{
// The two events are registered as static fields of the class further down; this handler is not,
// so its address is given to a static root instead. Another static that holds a managed object
// needs one or the other.
const Vaxo::StaticRoot kRegisteredLogCallbackRoot { &Application::s_RegisteredLogCallbackHandler };
// In this code only AddHandler calls it, and only with true.
Vaxo::InternalCall<void (*)(bool)> s_SetLogCallbackDefined("QuorlEngine.Application::SetLogCallbackDefined(System.Boolean)");
Vaxo::InternalCall<void (*)()> s_Quit("QuorlEngine.Application::Quit()");
Vaxo::InternalCall<bool (*)()> s_GetIsPlaying("QuorlEngine.Application::get_isPlaying()");
Vaxo::InternalCall<bool (*)()> s_GetIsEditor("QuorlEngine.Application::get_isEditor()");
Vaxo::InternalCall<int32_t (*)()> s_GetPlatform("QuorlEngine.Application::get_platform()");
Vaxo::InternalCall<void (*)(VString*, int32_t)> s_CaptureScreenshot("QuorlEngine.Application::CaptureScreenshot(System.String,System.Int32)");
Vaxo::InternalCall<VString* (*)()> s_GetDataPath("QuorlEngine.Application::get_dataPath()");
Vaxo::InternalCall<VString* (*)()> s_GetPersistentDataPath("QuorlEngine.Application::get_persistentDataPath()");
Vaxo::InternalCall<VString* (*)()> s_GetQuorlVersion("QuorlEngine.Application::get_quorlVersion()");
Vaxo::InternalCall<VString* (*)()> s_GetIdentifier("QuorlEngine.Application::get_identifier()");
Vaxo::InternalCall<VString* (*)()> s_GetVersion("QuorlEngine.Application::get_version()");
Vaxo::InternalCall<void (*)(VString*)> s_OpenURL("QuorlEngine.Application::OpenURL(System.String)");
Vaxo::InternalCall<int32_t (*)()> s_GetTargetFrameRate("QuorlEngine.Application::get_targetFrameRate()");
Vaxo::InternalCall<void (*)(int32_t)> s_SetTargetFrameRate("QuorlEngine.Application::set_targetFrameRate(System.Int32)");
Vaxo::InternalCall<int32_t (*)()> s_GetInternetReachability("QuorlEngine.Application::get_internetReachability()");
Vaxo::InternalCall<int32_t (*)()> s_GetSystemMemorySize("QuorlEngine.SystemInfo::get_systemMemorySize()");

using Register = void (*)(LogMessageCallback*);
using RegisterThreaded = void (*)(LogMessageCallback*, bool);

// Takes the event by reference, so one body serves both events and the assignment lands in the
// event itself. On the first add the event is still null, and the combine is given null and the
// handler. The combined delegate must be cast back to the event's own type before it is stored.
void AddHandler(LogMessageCallback*& event, LogMessageCallback* handler)
{
    event = CheckedCast<LogMessageCallback>(Vaxo::CombineDelegates(event, handler));
    // Comes after the assignment, so the handler is already in the event when the engine is told
    // to forward. It runs on each add, not just the first.
    s_SetLogCallbackDefined.Get()(true);
}

// Changes the event alone and leaves the engine's forwarding as it is, so CallLogCallback can
// still be called with both events empty and tests each for null.
void RemoveHandler(LogMessageCallback*& event, LogMessageCallback* handler)
{
    event = CheckedCast<LogMessageCallback>(Vaxo::RemoveDelegate(event, handler));
}
}

void Application::add_logMessageReceived(LogMessageCallback* handler) { AddHandler(logMessageReceived, handler); }
void Application::remove_logMessageReceived(LogMessageCallback* handler) { RemoveHandler(logMessageReceived, handler); }
void Application::add_threadedLogMessageReceived(LogMessageCallback* handler) { AddHandler(threadedLogMessageReceived, handler); }
void Application::remove_threadedLogMessageReceived(LogMessageCallback* handler) { RemoveHandler(threadedLogMessageReceived, handler); }

// The handler joins logMessageReceived, so it does not hear messages logged off the main thread.
void Application::RegisterLogCallback(LogMessageCallback* handler) { RegisterLogCallback(handler, false); }

// Keeps at most one handler registered by this route. For example, after (A, true) a call with (B,
// false) takes A out of both events, records B and adds it to logMessageReceived; a following
// (null, false) takes B out and adds nothing.
void Application::RegisterLogCallback(LogMessageCallback* handler, bool threaded)
{
    if (LogMessageCallback* previous = s_RegisteredLogCallbackHandler.load())
    {
        // The threaded flag of the previous call is not kept, so which event holds the handler is
        // unknown here and it is removed from both.
        remove_logMessageReceived(previous);
        remove_threadedLogMessageReceived(previous);
    }
    // Stored before the null test, so that a null handler clears the record too and the next call
    // finds nothing to remove.
    s_RegisteredLogCallbackHandler.store(handler);
    if (handler == nullptr)
        return;
    if (threaded)
        add_threadedLogMessageReceived(handler);
    else
        add_logMessageReceived(handler);
}

// With one handler in each event, a message from the main thread makes two calls and one from
// another thread makes a single call, to the threaded handler.
void Application::CallLogCallback(VString* logString, VString* stackTrace, LogType type, bool invokedOnMainThread)
{
    // The event is read once into a local, so the null test and the call use the same delegate
    // even if a handler changes the event meanwhile.
    if (invokedOnMainThread)
        if (LogMessageCallback* handlers = logMessageReceived)
            Vaxo::InvokeDelegate<void>(handlers, logString, stackTrace, type);
    // Read only after the main-thread handlers have run: a threaded handler that one of them adds
    // already receives this message.
    if (LogMessageCallback* handlers = threadedLogMessageReceived)
        Vaxo::InvokeDelegate<void>(handlers, logString, stackTrace, type);
}

void Application::Quit() { s_Quit.Get()(); }
bool Application::get_isPlaying() { return s_GetIsPlaying.Get()(); }
bool Application::get_isEditor() { return s_GetIsEditor.Get()(); }
int32_t Application::get_platform() { return s_GetPlatform.Get()(); }
void Application::CaptureScreenshot(VString* filename, int32_t superSize) { s_CaptureScreenshot.Get()(filename, superSize); }
VString* Application::get_dataPath() { return s_GetDataPath.Get()(); }
VString* Application::get_persistentDataPath() { return s_GetPersistentDataPath.Get()(); }
VString* Application::get_quorlVersion() { return s_GetQuorlVersion.Get()(); }
VString* Application::get_identifier() { return s_GetIdentifier.Get()(); }
VString* Application::get_version() { return s_GetVersion.Get()(); }
void Application::OpenURL(VString* url) { s_OpenURL.Get()(url); }
int32_t Application::get_targetFrameRate() { return s_GetTargetFrameRate.Get()(); }
void Application::set_targetFrameRate(int32_t framesPerSecond) { s_SetTargetFrameRate.Get()(framesPerSecond); }
int32_t Application::get_internetReachability() { return s_GetInternetReachability.Get()(); }

int32_t SystemInfo::get_systemMemorySize() { return s_GetSystemMemorySize.Get()(); }

void RegisterApplicationClasses(const char* image)
{
    // The delegate type is registered ahead of the class whose event fields and handler parameters
    // use it.
    Vaxo::Delegate<LogMessageCallback>(image, "QuorlEngine", "LogMessageCallback");
    // RegisterLogCallback is registered twice under one name, told apart by its parameters. The
    // casts pick the overload; without them the address of the overloaded name is ambiguous and
    // does not compile. The event fields are marked private, so scripts are meant to go through
    // the add and remove methods.
    Vaxo::Class<Application>(image, "QuorlEngine", "Application")
        .StaticField<&Application::logMessageReceived>("logMessageReceived", kVFieldAttrPrivate)
        .StaticField<&Application::threadedLogMessageReceived>("threadedLogMessageReceived", kVFieldAttrPrivate)
        .Method<&Application::add_logMessageReceived>("add_logMessageReceived")
        .Method<&Application::remove_logMessageReceived>("remove_logMessageReceived")
        .Method<&Application::add_threadedLogMessageReceived>("add_threadedLogMessageReceived")
        .Method<&Application::remove_threadedLogMessageReceived>("remove_threadedLogMessageReceived")
        .Method<static_cast<Register>(&Application::RegisterLogCallback)>("RegisterLogCallback")
        .Method<static_cast<RegisterThreaded>(&Application::RegisterLogCallback)>("RegisterLogCallback")
        .Method<&Application::CallLogCallback>("CallLogCallback")
        .Method<&Application::Quit>("Quit")
        .Method<&Application::get_isPlaying>("get_isPlaying")
        .Method<&Application::get_isEditor>("get_isEditor")
        .Method<&Application::get_platform>("get_platform")
        .Method<&Application::CaptureScreenshot>("CaptureScreenshot")
        .Method<&Application::get_dataPath>("get_dataPath")
        .Method<&Application::get_persistentDataPath>("get_persistentDataPath")
        .Method<&Application::get_quorlVersion>("get_quorlVersion")
        .Method<&Application::get_identifier>("get_identifier").Method<&Application::get_version>("get_version")
        .Method<&Application::OpenURL>("OpenURL")
        .Method<&Application::get_targetFrameRate>("get_targetFrameRate")
        .Method<&Application::set_targetFrameRate>("set_targetFrameRate")
        .Method<&Application::get_internetReachability>("get_internetReachability");
    Vaxo::Class<SystemInfo>(image, "QuorlEngine", "SystemInfo").Method<&SystemInfo::get_systemMemorySize>("get_systemMemorySize");
}
}
