/*
 * Opens a shared library with dlopen, looks up its functions and logs what is missing. The two
 * strings are kept as pointers and must outlive the object.
 */
#include "Platform/OptionalSharedObject.h"

#include <dlfcn.h>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

// RTLD_NOW makes unresolved functions fail here instead of at a later call.
OptionalSharedObject::OptionalSharedObject(const char* soname, const char* consequence)
    : m_Soname(soname), m_Consequence(consequence), m_Handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    if (m_Handle == nullptr)
        LogUnavailable("could not be loaded: ", dlerror());
}

void* OptionalSharedObject::FindSymbol(const char* name) const
{
    // Needs an open handle; LoadFunctionTableOnce tests IsOpen before it looks anything up.
    void* symbol = dlsym(m_Handle, name);
    if (symbol == nullptr)
        LogUnavailable("lacks the function ", name);
    return symbol;
}

void OptionalSharedObject::LogUnavailable(const char* reason, const char* detail) const
{
    std::string message = m_Soname;
    message += ' ';
    message += reason;
    message += detail;
    message += "; ";
    message += m_Consequence;
    ErrorString(message);
}
