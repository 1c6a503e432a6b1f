#pragma once

struct VObject;
struct VString;

namespace QuorlEngine
{
// QuorlEngine.StackTraceUtility: the text form of script stack traces and exceptions that the
// engine's log shows.
struct StackTraceUtility
{
    // The managed frames of the caller, innermost first (empty when called from native code).
    static VString* ExtractStackTrace();
    // Lines trimmed, empty lines dropped, backslashes turned into slashes, the project folder cut.
    static VString* PostprocessStacktrace(VString* text, bool stripEngineInternals);
    // The innermost exception's "Class: message" and the traces of the whole chain, outer levels
    // marked as causes. A null object or one that is no exception raises System.ArgumentException.
    static void ExtractStringFromExceptionInternal(VObject* exception, VString*& message, VString*& stackTrace);
    static void SetProjectFolder(VString* folder);
};

void RegisterStackTraceUtilityClass(const char* image);
}
