#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "ScriptingAPI/ScriptLogger.h"

struct VString;

namespace QuorlEngine
{
// QuorlEngine.LogMessageCallback: one log message as the engine hands it to scripts (message,
// stack trace, type).
struct LogMessageCallback : VDelegate
{
    using Signature = void(VString*, VString*, LogType);
};

// QuorlEngine.Application (a static class): the application-wide services and the two log events
// through which scripts hear every engine log message.
struct Application : VObject
{
    // Handlers of messages logged on the main thread.
    static inline LogMessageCallback* logMessageReceived = nullptr;
    // Handlers of every message, called on the thread that logged.
    static inline LogMessageCallback* threadedLogMessageReceived = nullptr;
    // The handler of the last RegisterLogCallback; read and written from any thread.
    static inline std::atomic<LogMessageCallback*> s_RegisteredLogCallbackHandler { nullptr };

    // The first add to either event makes the engine forward its log messages; removes only empty
    // the events.
    static void add_logMessageReceived(LogMessageCallback* handler);
    static void remove_logMessageReceived(LogMessageCallback* handler);
    static void add_threadedLogMessageReceived(LogMessageCallback* handler);
    static void remove_threadedLogMessageReceived(LogMessageCallback* handler);
    // Deprecated: replaces the handler of the previous call (null only removes it).
    static void RegisterLogCallback(LogMessageCallback* handler);
    static void RegisterLogCallback(LogMessageCallback* handler, bool threaded);
    // Called by the engine for each message: the main-thread handlers (for main-thread messages),
    // then the threaded ones. An exception of a handler ends the call.
    static void CallLogCallback(VString* logString, VString* stackTrace, LogType type, bool invokedOnMainThread);

    static void Quit();
    static bool get_isPlaying();
    static bool get_isEditor();
    static int32_t get_platform();
    static void CaptureScreenshot(VString* filename, int32_t superSize);
    // The player's "Data" folder.
    static VString* get_dataPath();
    static VString* get_persistentDataPath();
    static VString* get_quorlVersion();
    // The bundle's identifier and version ("" when it names none).
    static VString* get_identifier();
    static VString* get_version();
    static void OpenURL(VString* url);
    static int32_t get_targetFrameRate();
    static void set_targetFrameRate(int32_t framesPerSecond);
    static int32_t get_internetReachability();
};

// QuorlEngine.SystemInfo (a static class).
struct SystemInfo : VObject
{
    static int32_t get_systemMemorySize();
};

void RegisterApplicationClasses(const char* image);
}
