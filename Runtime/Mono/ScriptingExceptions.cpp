#include "Runtime/Mono/ScriptingExceptions.h"

#include <cstdarg>
#include <cstdio>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Runtime/Mono/MonoManager.h"

namespace
{
// One stack buffer per raise; vsnprintf cuts longer messages.
struct ExceptionMessage
{
    char text[Vaxo::kMaxExceptionMessageLength + 1];

    void Format(const char* format, va_list arguments) { std::vsnprintf(text, sizeof(text), format, arguments); }
};

[[noreturn]] void RaiseFormatted(VImage* image, const char* nameSpace, const char* name, const char* format, va_list arguments)
{
    ExceptionMessage message;
    message.Format(format, arguments);
    Vaxo::Raise(Vaxo::NewException(image, nameSpace, name, message.text));
}

// The engine assembly is image 0 of the script domain manager.
VImage* EngineImage()
{
    MonoManager* manager = MonoManager::GetIfExists();
    return manager != nullptr && manager->GetAssemblyCount() > 0 ? manager->GetAssemblyImage(0) : nullptr;
}
}

#define QUORL_RAISE_WITH_ARGUMENTS(image, nameSpace, name)              \
    va_list arguments;                                                  \
    va_start(arguments, format);                                        \
    RaiseFormatted((image), (nameSpace), (name), format, arguments)

void ThrowManagedExceptionOfClass(const char* nameSpace, const char* name, const char* format, ...)
{
    QUORL_RAISE_WITH_ARGUMENTS(Vaxo::GetCoreLibraryImage(), nameSpace, name);
}

void ThrowManagedNullReference(const char* format, ...)
{
    QUORL_RAISE_WITH_ARGUMENTS(Vaxo::GetCoreLibraryImage(), "System", "NullReferenceException");
}

void ThrowManagedArgumentError(const char* format, ...)
{
    QUORL_RAISE_WITH_ARGUMENTS(Vaxo::GetCoreLibraryImage(), "System", "ArgumentException");
}

void ThrowManagedInvalidOperation(const char* format, ...)
{
    QUORL_RAISE_WITH_ARGUMENTS(Vaxo::GetCoreLibraryImage(), "System", "InvalidOperationException");
}

void ThrowManagedInvalidCast(const char* format, ...)
{
    QUORL_RAISE_WITH_ARGUMENTS(Vaxo::GetCoreLibraryImage(), "System", "InvalidCastException");
}

void ThrowManagedEngineException(const char* format, ...)
{
    QUORL_RAISE_WITH_ARGUMENTS(EngineImage(), "QuorlEngine", "QuorlException");
}

void ThrowManagedArgumentNull(const char* parameterName)
{
    Vaxo::RaiseArgumentNullException(parameterName);
}

void ThrowWrapperNullReference(ManagedObjectPtr /*wrapper*/)
{
    Vaxo::Raise(Vaxo::NewCoreException("NullReferenceException", ""));
}
