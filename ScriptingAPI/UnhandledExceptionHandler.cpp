/*
 * Brings exceptions that no script caught into the engine's log and then to its native handler.
 * The handler method is looked up by name in the registered class, so
 * RegisterUnhandledExceptionHandlerClass has to run before RegisterUECatcher.
 */
#include "ScriptingAPI/UnhandledExceptionHandler.h"

#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"

namespace QuorlEngine
{
namespace
{
// Empty because the managed class has only static methods; it serves as the type by which the
// class is registered and found again.
struct UnhandledExceptionHandlerStatics : VObject
{
};

Vaxo::InternalCall<void (*)()> s_NativeHandler("QuorlEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()");

VMethod* HandlerMethod()
{
    // Name and parameter count must match the method registered at the end of the file.
    return Vaxo::FindMethod(VClassOf<UnhandledExceptionHandlerStatics>::Get(), "HandleUnhandledException", 2);
}

constexpr const char* kUnhandledTitle = "Unhandled Exception: ";
constexpr const char* kInnerTitle = "Inner Exception: ";

void LogErrorThroughDebug(const std::string& title, const VException* exception)
{
    Debug::LogError(Vaxo::NewStringUtf8((title + Vaxo::DescribeException(exception)).c_str()));
}
}

void UnhandledExceptionHandler::PrintException(VString* title, VException* exception)
{
    LogErrorThroughDebug(Vaxo::StringToUtf8(title), exception);
    // Each cause gets its own log entry, outermost first: an exception with two nested causes
    // gives three errors. The exception itself must not be null, as its first cause is read
    // without a test.
    for (const VException* inner = exception->innerException; inner != nullptr; inner = inner->innerException)
        LogErrorThroughDebug(kInnerTitle, inner);
}

void UnhandledExceptionHandler::RegisterUECatcher()
{
    VClass* handlerType = Vaxo::FindClassInCoreLibrary("System", "UnhandledExceptionEventHandler");
    // The null target goes with a static handler method.
    VDelegate* handler = Vaxo::NewDelegate(handlerType, nullptr, HandlerMethod());
    // A reload of the managers registers again: the handler stays subscribed once.
    Vaxo::RemoveUnhandledExceptionHandler(handler);
    // Adding has to come after removing; the other way round, the removal would take out the
    // handler just added.
    Vaxo::AddUnhandledExceptionHandler(handler);
}

void UnhandledExceptionHandler::HandleUnhandledException(VObject* /*sender*/, VUnhandledExceptionEventArgs* args)
{
    VObject* exception = args != nullptr ? args->exception : nullptr;
    // The event carries a plain object, so its class is tested before the cast. Missing arguments
    // or another kind of object skip the logging, but the native handler still runs.
    if (exception != nullptr && Vaxo::IsSubclassOf(exception->klass, VClassOf<VException>::Get(), false))
        PrintException(Vaxo::NewStringUtf8(kUnhandledTitle), static_cast<VException*>(exception));
    NativeUnhandledExceptionHandler();
}

void UnhandledExceptionHandler::NativeUnhandledExceptionHandler()
{
    s_NativeHandler.Get()();
}

void RegisterUnhandledExceptionHandlerClass(const char* image)
{
    Vaxo::Class<UnhandledExceptionHandlerStatics>(image, "QuorlEngine", "UnhandledExceptionHandler")
        .Method<&UnhandledExceptionHandler::RegisterUECatcher>("RegisterUECatcher")
        .Method<&UnhandledExceptionHandler::HandleUnhandledException>("HandleUnhandledException")
        .Method<&UnhandledExceptionHandler::PrintException>("PrintException")
        .Method<&UnhandledExceptionHandler::NativeUnhandledExceptionHandler>("NativeUnhandledExceptionHandler");
}
}
