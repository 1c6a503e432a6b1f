#pragma once
#include <string>
#include <vector>

struct VMethod;
struct VObject;
struct VString;

namespace QuorlEngine
{
// QuorlEngine.StackTraceUtility: the text form of script stack traces and exceptions that the
// engine's log shows, one "Namespace.Class:Method(Types) (at file:line)" line per frame.
struct StackTraceUtility
{
    // The managed frames of the caller, innermost first (empty when called from native code).
    static VString* ExtractStackTrace();
    // The frames' methods, innermost first, in the engine's form; the file and line come from the
    // method's declaration. A frame without a method or a declaring class gives no line.
    static std::string ExtractFormattedStackTrace(const std::vector<const VMethod*>& frames);
    // Turns a class-library trace into the engine's form, line by line; with stripEngineInternals
    // the engine's own frames above script code and the log's source-line note are dropped.
    static VString* PostprocessStacktrace(VString* text, bool stripEngineInternals);
    // True when the text is a frame line of the engine's or the class library's own code. A
    // non-string raises System.InvalidCastException, null System.NullReferenceException.
    static bool IsSystemStacktraceType(VObject* name);
    // The innermost exception's "Class: message" and the traces of the whole chain, outer levels
    // marked as causes, then the current stack. A null object or one that is no exception raises
    // System.ArgumentException.
    static void ExtractStringFromExceptionInternal(VObject* exception, VString*& message, VString*& stackTrace);
    static void SetProjectFolder(VString* folder);
};

void RegisterStackTraceUtilityClass(const char* image);
}
