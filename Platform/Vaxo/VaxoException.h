#pragma once
#include <cstdarg>
#include <exception>
#include <string>

#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoMetadata.h"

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

[[noreturn]] void Raise(VObject* exception);
// A new exception of the named class with the message; null when the class is unknown.
VObject* NewException(VImage* image, const char* nameSpace, const char* name, const char* message);
VObject* NewCoreException(const char* name, const char* message);
// Raises System.<name> with a printf-style message cut at kMaxExceptionMessageLength.
[[noreturn]] void RaiseCoreException(const char* name, const char* format, ...) __attribute__((format(printf, 2, 3)));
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
