/*
 * Creates, throws and describes managed exceptions. The raising helpers build an exception object
 * and end in Raise, which fills in the stack trace and throws a C++ wrapper that holds the object
 * through a GC handle. Native catch sites get the object back from the wrapper. DescribeException
 * turns it into text, which LogManagedException posts to the log.
 */
#include "Platform/Vaxo/VaxoException.h"

#include <cstdio>
#include <new>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoShadowStack.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Logging/LogAssert.h"

VaxoExceptionWrapper::VaxoExceptionWrapper(VObject* exception)
    : m_Handle(Vaxo::NewGCHandle(exception, kGCHandleNormal))
{
}

// A copy takes a handle of its own, because each destructor frees the handle it holds; sharing one
// would free it twice.
VaxoExceptionWrapper::VaxoExceptionWrapper(const VaxoExceptionWrapper& other)
    : m_Handle(Vaxo::NewGCHandle(other.GetException(), kGCHandleNormal))
{
}

VaxoExceptionWrapper::~VaxoExceptionWrapper() { Vaxo::FreeGCHandle(m_Handle); }

VObject* VaxoExceptionWrapper::GetException() const { return Vaxo::GetGCHandleTarget(m_Handle); }

namespace Vaxo
{
void Raise(VObject* exception, SourcePlace where)
{
    // Throwing null raises a NullReferenceException instead, so the wrapper is not built around
    // null from a caller.
    if (exception == nullptr)
        exception = NewCoreException("NullReferenceException", "Object reference not set to an instance of an object.");
    // The frames it is raised in, innermost first; a rethrown exception keeps its first trace.
    VException* managed = IsSubclassOf(exception->klass, VClassOf<VException>::Get(), false) ? static_cast<VException*>(exception) : nullptr;
    // Fills the trace just once, and only while managed frames are on the shadow stack. An object
    // that is no VException has no such field and is thrown as it is.
    if (managed != nullptr && managed->stackTrace == nullptr && t_InnermostManagedFrame != nullptr)
        managed->stackTrace = NewStringUtf8(DescribeShadowStack(0, &where).c_str());
    throw VaxoExceptionWrapper(exception);
}

VObject* NewException(VImage* image, const char* nameSpace, const char* name, const char* message)
{
    VClass* klass = FindClass(image, nameSpace, name);
    // A class outside System.Exception is answered with null, since the cast below relies on the
    // exception's fields being there.
    if (!IsSubclassOf(klass, FindClassInCoreLibrary("System", "Exception"), false))
        return nullptr;
    // Constructed as by `new`, so that a class's own constructor (its error code) runs.
    VException* exception = static_cast<VException*>(NewObject(klass));
    // The constructor runs before the message is stored, so the given message replaces one the
    // constructor may have set. A null message becomes an empty string.
    RunDefaultConstructor(exception);
    exception->message = NewStringUtf8(message != nullptr ? message : "");
    return exception;
}

VObject* NewCoreException(const char* name, const char* message)
{
    return NewException(GetCoreLibraryImage(), "System", name, message);
}

// The class name converts to RaisedName at the call, which is how the caller's source place gets
// captured ahead of the variable arguments.
void RaiseCoreException(RaisedName name, const char* format, ...)
{
    char message[kMaxExceptionMessageLength + 1];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to fit, with the last byte kept for the terminator. The argument list is
    // closed before Raise, which does not return.
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    Raise(NewCoreException(name.name, message), name.where);
}

void RaiseFromNativeException(const std::exception& exception)
{
    // The first raise does not return, so the general case below is reached just by the other
    // exception types.
    if (dynamic_cast<const std::bad_alloc*>(&exception) != nullptr)
        RaiseCoreException("OutOfMemoryException", "Out of memory.");
    // what() goes through "%s" so that a percent sign in it is not read as a format.
    RaiseCoreException("Exception", "%s", exception.what());
}

void RaiseNullReferenceException()
{
    RaiseCoreException("NullReferenceException", "Object reference not set to an instance of an object.");
}

void RaiseIndexOutOfRangeException()
{
    RaiseCoreException("IndexOutOfRangeException", "Index was outside the bounds of the array.");
}

void RaiseInvalidCastException(const VClass* from, const VClass* to)
{
    char* fromName = GetTypeName(&from->byValType);
    char* toName = GetTypeName(&to->byValType);
    char message[kMaxExceptionMessageLength + 1];
    std::snprintf(message, sizeof(message), "Unable to cast object of type '%s' to type '%s'.", fromName, toName);
    // Both names belong to this function and must be freed before Raise, since nothing after it
    // runs.
    FreeMemoryBlock(fromName);
    FreeMemoryBlock(toName);
    Raise(NewCoreException("InvalidCastException", message));
}

void RaiseArgumentNullException(const char* parameterName)
{
    // Built by hand instead of through RaiseCoreException, because the parameter name has to be
    // stored in its own field before the throw.
    VArgumentException* exception = static_cast<VArgumentException*>(NewCoreException("ArgumentNullException", "Value cannot be null."));
    exception->paramName = NewStringUtf8(parameterName);
    Raise(exception);
}

void RaiseMissingMethodException(const char* signature)
{
    RaiseCoreException("MissingMethodException", "%s", signature);
}

std::string DescribeException(const VObject* exception)
{
    if (exception == nullptr)
        return "(null exception)";
    // The name is copied into the string before its block is freed.
    char* name = GetTypeName(&exception->klass->byValType);
    std::string text = name;
    FreeMemoryBlock(name);
    if (!IsSubclassOf(exception->klass, FindClassInCoreLibrary("System", "Exception"), false))
        return text;
    const VException* managed = static_cast<const VException*>(exception);
    text += ": " + StringToUtf8(managed->message);
    // The parameter name follows on a second line. A null "path" gives
    // "System.ArgumentNullException: Value cannot be null." and then "Parameter name: path".
    if (IsSubclassOf(exception->klass, FindClassInCoreLibrary("System", "ArgumentException"), false)
        && static_cast<const VArgumentException*>(exception)->paramName != nullptr)
        text += "\nParameter name: " + StringToUtf8(static_cast<const VArgumentException*>(exception)->paramName);
    return text;
}

void LogManagedException(const VObject* exception)
{
    PostLogMessage(DescribeException(exception).c_str(), 0, "", 0, kLogModeError | kLogModeScriptingException);
}
}
