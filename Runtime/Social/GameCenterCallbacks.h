#pragma once
#include <cstdint>
#include <functional>

#include "Runtime/Mono/InvocationArguments.h"

#include "Runtime/Objects/ScriptingTypes.h"

// How Game Center results reach the managed GameCenterPlatform: data at once, by invoking one of
// its static methods by name on the calling thread, and the final notifications that run the
// scripts' callbacks through a queue that the player loop drains, one entry per frame.
constexpr int32_t kNoCallbackArgument = -1000;

// A static method of GameCenterPlatform called now. A foreign thread is attached for the call
// (waiting for a free attachment when all are taken); a managed exception is logged and dropped.
void InvokeGameCenterCallback(const char* method);
void InvokeGameCenterCallback(const char* method, int32_t value);
void InvokeGameCenterCallback(const char* method, ManagedArrayPtr array);
void InvokeGameCenterCallback(const char* method, ManagedObjectPtr reference, int32_t index);
// A record laid out as its managed record type, passed by reference.
void InvokeGameCenterCallback(const char* method, void* record, int32_t index);

// A method of the object (a leaderboard request) called by name now, in the same way, when it takes
// the arguments added.
void InvokeGameCenterMethodOn(ManagedObjectPtr target, const char* method, const std::function<void(InvocationArguments&)>& addArguments);

// Appends an entry from any thread. The method name must be a static text.
void QueueGameCenterCallback(const char* method, int32_t value);
void QueueGameCenterCallback(const char* method);

// Delivers the oldest queued entry, if any: without an argument for kNoCallbackArgument, else with
// the value. Entries queued while it runs wait for a later call. Main thread, once per frame.
void ProcessQueuedGameCenterCallback();
// Entries still waiting; for tests.
int32_t GetQueuedGameCenterCallbackCount();
