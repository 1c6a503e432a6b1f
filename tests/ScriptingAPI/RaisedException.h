#pragma once
#include <string>
#include <utility>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace scriptingtests
{
// The class name and message of what the call raised; empty when it raised nothing.
template<class F>
std::pair<std::string, std::string> Raised(F call)
{
    try
    {
        call();
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        const VException* exception = static_cast<const VException*>(raised.GetException());
        return { GetManagedClassName(exception->klass), ManagedStringToUtf8(exception->message) };
    }
    return {};
}
}
