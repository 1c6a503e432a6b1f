#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

// Raising managed exceptions from native code called by scripts. None of these returns: the
// exception travels through the native frames as a VaxoExceptionWrapper, releasing their
// temporaries, to the nearest managed handler. Messages are printf-style, cut at 5,119 characters.

#define QUORL_THROW_FORMAT(index) __attribute__((format(printf, index, index + 1)))

// The worker: a core-library exception class by namespace and name.
[[noreturn]] void ThrowManagedExceptionOfClass(const char* nameSpace, const char* name, const char* format, ...) QUORL_THROW_FORMAT(3);
[[noreturn]] void ThrowManagedNullReference(const char* format, ...) QUORL_THROW_FORMAT(1);
[[noreturn]] void ThrowManagedArgumentError(const char* format, ...) QUORL_THROW_FORMAT(1);
[[noreturn]] void ThrowManagedInvalidOperation(const char* format, ...) QUORL_THROW_FORMAT(1);
[[noreturn]] void ThrowManagedInvalidCast(const char* format, ...) QUORL_THROW_FORMAT(1);
// QuorlEngine.QuorlException from the engine assembly (image 0 of the script domain manager).
[[noreturn]] void ThrowManagedEngineException(const char* format, ...) QUORL_THROW_FORMAT(1);
[[noreturn]] void ThrowManagedArgumentNull(const char* parameterName);
// System.NullReferenceException with an empty message; the wrapper is not looked at.
[[noreturn]] void ThrowWrapperNullReference(ManagedObjectPtr wrapper);

// The argument when it is not null; otherwise System.NullReferenceException "(null)".
template<class T>
T* RequireManagedArgument(T* argument)
{
    if (argument == nullptr)
        ThrowManagedNullReference("(null)");
    return argument;
}
