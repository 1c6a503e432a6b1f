#pragma once
#include <cstdint>

// The kind of a log message, derived from its mode bits; indexes the per-type tables and is
// handed to the log-message callbacks.
enum LogType : int32_t
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
    kLogTypeReserved = 5, // has a slot in the per-type tables; no mode maps to it
    kLogTypeCount = 6,
};

LogType LogTypeFromMode(int32_t mode);
