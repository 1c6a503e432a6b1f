#include "ScriptingAPI/StackTraceUtility.h"

#include <algorithm>
#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoShadowStack.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
namespace
{
constexpr const char* kCausePrefix = "Rethrow as ";
constexpr const char* kTypeMessageSeparator = ": ";

struct StackTraceUtilityStatics : VObject
{
};

// A native static: the collector scans the program's data.
VString* s_ProjectFolder = nullptr;

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void RemoveAll(std::string& text, const std::string& part)
{
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

std::string ExceptionTitle(const VException* exception)
{
    std::string title = exception->klass->name;
    const std::string message = Trimmed(Vaxo::StringToUtf8(exception->message));
    return message.empty() ? title : title + kTypeMessageSeparator + message;
}
}

VString* StackTraceUtility::ExtractStackTrace()
{
    // The caller's frames: called through its thunk, this method's own frame is the innermost.
    static const VMethod* const self = Vaxo::Detail::FindMethodByKey(&Vaxo::Detail::kMethodKey<&StackTraceUtility::ExtractStackTrace>);
    const bool ownFrame = Vaxo::t_InnermostManagedFrame != nullptr && Vaxo::t_InnermostManagedFrame->GetMethod() == self;
    return Vaxo::NewStringUtf8(Vaxo::DescribeShadowStack(ownFrame ? 1 : 0).c_str());
}

VString* StackTraceUtility::PostprocessStacktrace(VString* text, bool /*stripEngineInternals*/)
{
    if (text == nullptr)
        return Vaxo::NewStringUtf8("");
    const std::string raw = Vaxo::StringToUtf8(text);
    const std::string projectFolder = Vaxo::StringToUtf8(s_ProjectFolder);
    std::string result;
    size_t start = 0;
    while (start <= raw.size())
    {
        size_t end = raw.find('\n', start);
        if (end == std::string::npos)
            end = raw.size();
        std::string line = Trimmed(raw.substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        RemoveAll(line, projectFolder);
        std::replace(line.begin(), line.end(), '\\', '/');
        result += line + "\n";
    }
    return Vaxo::NewStringUtf8(result.c_str(), result.size());
}

void StackTraceUtility::ExtractStringFromExceptionInternal(VObject* exception, VString*& message, VString*& stackTrace)
{
    if (exception == nullptr)
        Vaxo::RaiseCoreException("ArgumentException", "ExtractStringFromExceptionInternal called with null exception");
    if (!Vaxo::IsSubclassOf(exception->klass, VClassOf<VException>::Get(), false))
        Vaxo::RaiseCoreException("ArgumentException", "ExtractStringFromExceptionInternal called with an object that is not an exception");
    std::string trace;
    std::string title;
    for (const VException* level = static_cast<const VException*>(exception); level != nullptr; level = level->innerException)
    {
        const std::string levelTrace = Vaxo::StringToUtf8(level->stackTrace);
        trace = trace.empty() ? levelTrace : levelTrace + "\n" + trace;
        title = ExceptionTitle(level);
        if (level->innerException != nullptr)
            trace = kCausePrefix + title + "\n" + trace;
    }
    const std::string text = trace + "\n";
    message = Vaxo::NewStringUtf8(title.c_str(), title.size());
    stackTrace = Vaxo::NewStringUtf8(text.c_str(), text.size());
}

void StackTraceUtility::SetProjectFolder(VString* folder)
{
    s_ProjectFolder = folder;
}

void RegisterStackTraceUtilityClass(const char* image)
{
    Vaxo::Class<StackTraceUtilityStatics>(image, "QuorlEngine", "StackTraceUtility")
        .Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace")
        .Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace")
        .Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal")
        .Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
}
}
