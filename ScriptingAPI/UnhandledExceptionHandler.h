#pragma once

struct VException;
struct VObject;
struct VString;
struct VUnhandledExceptionEventArgs;

namespace QuorlEngine
{
// QuorlEngine.UnhandledExceptionHandler: subscribed to the domain's unhandled-exception event at
// start-up; logs the exception and its causes, then hands over to the engine's native handler.
struct UnhandledExceptionHandler
{
    static void RegisterUECatcher();
    static void HandleUnhandledException(VObject* sender, VUnhandledExceptionEventArgs* args);
    // Logs the exception as an error through QuorlEngine.Debug under the title, then each inner
    // exception under its own title.
    static void PrintException(VString* title, VException* exception);
    static void NativeUnhandledExceptionHandler();
};

void RegisterUnhandledExceptionHandlerClass(const char* image);
}
