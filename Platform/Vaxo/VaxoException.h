#pragma once
#include <cstdarg>
#include <exception>
#include <string>

#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoSourcePlace.h"

// A managed exception on its way through native frames. The wrapper keeps the exception object
// alive with a strong handle, since the C++ exception storage is not scanned by the collector.
class VaxoExceptionWrapper
{
public:
    explicit VaxoExceptionWrapper(VObject* exception);
    VaxoExceptionWrapper(const VaxoExceptionWrapper& other);
    VaxoExceptionWrapper& operator=(const VaxoExceptionWrapper&) = delete;
    ~VaxoExceptionWrapper();

    VObject* GetException() const;

private:
    GCHandleId m_Handle;
};

namespace Vaxo
{
// Longest message a formatted raise keeps, in bytes.
constexpr int kMaxExceptionMessageLength = 5119;

// The class name of an exception to raise and where the raise is written, taken at the call.
struct RaisedName
{
    const char* name;
    SourcePlace where;

    RaisedName(const char* className, SourcePlace place = SourcePlace::Current()) : name(className), where(place) {}
};

// `where` is the raise point a new exception's trace names for its innermost frame, when it lies
// in script code: a raise inside the engine keeps the frame's declaration.
[[noreturn]] void Raise(VObject* exception, SourcePlace where = SourcePlace::Current());
// A new exception of the named class with the message; null when the class is unknown.
VObject* NewException(VImage* image, const char* nameSpace, const char* name, const char* message);
VObject* NewCoreException(const char* name, const char* message);
// Raises System.<name> with a printf-style message cut at kMaxExceptionMessageLength.
[[noreturn]] void RaiseCoreException(RaisedName name, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void RaiseNullReferenceException();
[[noreturn]] void RaiseIndexOutOfRangeException();
[[noreturn]] void RaiseInvalidCastException(const VClass* from, const VClass* to);
[[noreturn]] void RaiseArgumentNullException(const char* parameterName);
[[noreturn]] void RaiseMissingMethodException(const char* signature);
// A C++ exception leaving script code: std::bad_alloc becomes System.OutOfMemoryException, any
// other System.Exception with what() as its message.
[[noreturn]] void RaiseFromNativeException(const std::exception& exception);

// The exception's class name and message as one line: "System.Exception: text".
std::string DescribeException(const VObject* exception);
// Logs the exception as an error entry.
void LogManagedException(const VObject* exception);
}
