#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// Where the game's usage analytics service would be: every call is accepted and does nothing,
// Request answers -1 (no answer) and the queries answer false.
struct ServiceStub : QuorlEngine::MonoBehaviour
{
    static void Initialize(VString* /*applicationKey*/) {}
    static void StartSession() {}
    static void EndSession() {}
    static void LogEvent(VString* /*eventName*/) {}
    static void LogTimedEvent(VString* /*eventName*/) {}
    static void EndTimedEvent(VString* /*eventName*/) {}
    static void SetUserId(VString* /*userId*/) {}
    static void SetUserAge(int32_t /*age*/) {}
    static void FlushEvents() {}
    static int32_t Request(int32_t /*playCount*/) { return -1; }
    static bool IsSessionActive() { return false; }
    static bool IsEnabled() { return false; }
    static bool HasPendingEvents() { return false; }
};

void RegisterServiceStubClass(const char* image);
}
