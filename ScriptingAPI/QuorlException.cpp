/*
 * Builds the managed exception for engine errors: New allocates the object, runs the parameterless
 * constructor for the default message and error code, then lays the caller's values over them.
 */
#include "ScriptingAPI/QuorlException.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
void QuorlException::Construct()
{
    message = Vaxo::NewStringUtf8(kDefaultMessage);
    hresult = kHResult;
}

QuorlException* QuorlException::New(VString* text, VException* innerException)
{
    auto* exception = static_cast<QuorlException*>(Vaxo::NewObject(VClassOf<QuorlException>::Get()));
    Vaxo::RunDefaultConstructor(exception);
    // Null leaves the default text from the constructor in place; an empty string still replaces
    // it.
    if (text != nullptr)
        exception->message = text;
    exception->innerException = innerException;
    return exception;
}

void RegisterQuorlExceptionClass(const char* image)
{
    Vaxo::Class<QuorlException, VException>(image, "QuorlEngine", "QuorlException").Constructor<&QuorlException::Construct>();
}
}
