#include "ScriptingAPI/UnhandledExceptionHandler.h"

#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace QuorlEngine
{
namespace
{
struct UnhandledExceptionHandlerStatics : VObject
{
};

Vaxo::InternalCall<void (*)()> s_NativeHandler("QuorlEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()");

VMethod* HandlerMethod()
{
    return Vaxo::FindMethod(VClassOf<UnhandledExceptionHandlerStatics>::Get(), "HandleUnhandledException", 2);
}

// The exception and each inner cause, each under its own title.
void PrintException(const char* title, const VException* exception)
{
    ErrorString(std::string(title) + Vaxo::DescribeException(exception));
    for (const VException* inner = exception->innerException; inner != nullptr; inner = inner->innerException)
        ErrorString(std::string("Inner Exception: ") + Vaxo::DescribeException(inner));
}
}

void UnhandledExceptionHandler::RegisterUECatcher()
{
    VClass* handlerType = Vaxo::FindClassInCoreLibrary("System", "UnhandledExceptionEventHandler");
    VDelegate* handler = Vaxo::NewDelegate(handlerType, nullptr, HandlerMethod());
    // A reload of the managers registers again: the handler stays subscribed once.
    Vaxo::RemoveUnhandledExceptionHandler(handler);
    Vaxo::AddUnhandledExceptionHandler(handler);
}

void UnhandledExceptionHandler::HandleUnhandledException(VObject* /*sender*/, VUnhandledExceptionEventArgs* args)
{
    VObject* exception = args != nullptr ? args->exception : nullptr;
    if (exception != nullptr && Vaxo::IsSubclassOf(exception->klass, VClassOf<VException>::Get(), false))
        PrintException("Unhandled Exception: ", static_cast<VException*>(exception));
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
        .Method<&UnhandledExceptionHandler::NativeUnhandledExceptionHandler>("NativeUnhandledExceptionHandler");
}
}
