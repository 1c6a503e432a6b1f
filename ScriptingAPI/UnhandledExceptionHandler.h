#pragma once

struct VObject;
struct VUnhandledExceptionEventArgs;

namespace QuorlEngine
{
// QuorlEngine.UnhandledExceptionHandler: subscribed to the domain's unhandled-exception event at
// start-up; logs the exception and its causes, then hands over to the engine's native handler.
struct UnhandledExceptionHandler
{
    static void RegisterUECatcher();
    static void HandleUnhandledException(VObject* sender, VUnhandledExceptionEventArgs* args);
    static void NativeUnhandledExceptionHandler();
};

void RegisterUnhandledExceptionHandlerClass(const char* image);
}
