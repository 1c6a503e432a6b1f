#pragma once
#include <cstdint>

// Identity of an engine object. 0 is no object; run-time objects get negative even ids, objects
// of serialized files positive even ids.
using InstanceID = int32_t;
inline constexpr InstanceID kInstanceIDNone = 0;

// Identity of an engine class, as stored in serialized files' type tables.
using ClassID = int32_t;
inline constexpr ClassID kClassIDUnknown = -1;

// How an object being produced enters the InstanceIDMap.
enum ObjectCreationMode : int32_t
{
    // Main thread: registered at once, taking the registry lock.
    kCreateObjectDefault = 0,
    // Loading thread or another worker: id and ClassID are set, registration waits for the main
    // thread (a loaded object's integration; a new run-time one once Object::HandOverToMainThread).
    kCreateObjectFromNonMainThread = 1,
    // The caller already holds the registry lock (cloning): registered without locking.
    kCreateObjectDefaultNoLock = 2,
};
