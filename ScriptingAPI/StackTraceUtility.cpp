/*
 * Produces and tidies the stack traces scripts and the log show. ExtractFormattedStackTrace turns
 * methods from the shadow stack into text lines, and ExtractStringFromExceptionInternal joins the
 * traces of an exception chain with the current frames. PostprocessStacktrace works on finished
 * text: it splits it into lines, drops or shortens engine frames on request and passes the rest
 * through RewriteLine, which gives class library lines the same shape. The project folder is
 * shared state: set through SetProjectFolder, it is taken off file paths in both routes.
 */
#include "ScriptingAPI/StackTraceUtility.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoShadowStack.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/CheckedCast.h"

namespace QuorlEngine
{
namespace
{
// Every fixed text of the trace formats, chosen so that a frame reads
// "Namespace.Class:Method(Types) (at file:line)" whether it was formatted here or came from the
// class library's "  at Namespace.Class:Method(Types)  in file:line".
struct StackTraceTexts
{
    // The texts double as search patterns and output, so changing one can affect both the lines
    // that are recognised and the lines that are written.
    const char* namespaceSeparator = ".";
    const char* methodSeparator = ":";            // also between file name and line
    const char* parametersOpen = "(";
    const char* parameterSeparator = ", ";
    const char* close = ")";                      // ends the parameter list and the location
    const char* locationOpen = " (at ";
    const char* lineEnd = "\n";
    const char* typeMessageSeparator = ": ";
    const char* causePrefix = "Rethrow as ";
    // Frame lines of the engine's and the class library's own code.
    const char* systemPrefixes[6] = { "QuorlEngine.", "QuorlEditor.", "System.", "Vaxo.", "Mono.", "Microsoft." };
    const char* nativeFrame = "(native)";
    // With engine internals stripped, the trace ends at the coroutine driver: what lies below it
    // is the engine's frame loop.
    const char* traceEnd = "QuorlEngine.SetupCoroutine:InvokeMoveNext";
    const char* systemLocationCut = " (at ";
    const char* nativeToManaged = "(wrapper native-to-managed)";
    const char* delegateInvoke = "(wrapper delegate-invoke)";
    const char* unknownMethod = "<unknown method>";
    const char* noteOpen = "[";                   // the log's "[file line N]" source-line note
    // Also ends the "[0x...]" offset that RewriteLine cuts out.
    const char* noteClose = "]";
    const char* framePrefix = "at ";              // exactly 3 characters: removed whole
    const char* offsetOpen = "[0x";
    const char* unknownFile = "  in <unknown file>:0";
    const char* fileMarker = "  in ";             // exactly 5 characters: replaced by locationOpen
    // Classes whose frames never show a location: the logging path itself.
    const char* loggingClasses[3] = { "Debug", "DebugLogHandler", "ScriptLogger" };
    const char* loggingNamespace = "QuorlEngine";
    const char* traceClass = "StackTrace";
    const char* traceNamespace = "System.Diagnostics";
    const char* nullExceptionMessage = "ExtractStringFromExceptionInternal called with null exception";
    const char* notExceptionMessage = "ExtractStringFromExceptionInternal called with an object that is not an exception";
};
// A constexpr object without an initializer requires a default for each member, so a text added to
// the struct needs its value there.
constexpr StackTraceTexts kTexts;
// These lengths have to match framePrefix and fileMarker; RewriteLine erases by them.
constexpr size_t kFramePrefixLength = 3;
constexpr size_t kFileMarkerLength = 5;

// Carries no data. It is the type under which the script class StackTraceUtility is registered,
// with its static field and methods.
struct StackTraceUtilityStatics : VObject
{
};

// Null reads as the empty folder.
VString* s_ProjectFolder = nullptr;
// Holds the address of the variable, not the string it has at start-up, so a folder assigned later
// by SetProjectFolder is covered too.
const Vaxo::StaticRoot kProjectFolderRoot { &s_ProjectFolder };

std::string ProjectFolder() { return Vaxo::StringToUtf8(s_ProjectFolder); }

// Searching backwards from position 0 can match at the very start alone, so the rest of a long
// line isn't scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::char_traits<char>::length(suffix);
    // The length test comes first because the subtraction is unsigned and would wrap around for a
    // text shorter than the suffix.
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Cuts blanks at both ends and keeps those inside: for "  ab " the first kept index is 2 and the
// last 3, so two characters are copied. A text of blanks gives an empty string.
std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void RemoveAll(std::string& text, const std::string& part)
{
    // An empty part is found at every position and erasing it changes nothing, so the loop below
    // would not end. This is the case when no project folder is set.
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// Gives one piece more than there are line breaks: "a\nb\n" becomes "a", "b" and "". Trimming also
// removes the '\r' of Windows line ends and any indentation, so the prefix tests later can look at
// the first character.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        pieces.push_back(Trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    pieces.push_back(Trimmed(text.substr(start)));
    return pieces;
}

// The prefixes end in a dot, so "System.String:Concat" counts as a system line while a game class
// in "Systems.Ai" does not.
bool IsSystemLine(const std::string& line)
{
    return std::any_of(std::begin(kTexts.systemPrefixes), std::end(kTexts.systemPrefixes), [&](const char* prefix) { return StartsWith(line, prefix); });
}

// Compares whole names: in the QuorlEngine namespace the logging classes match, elsewhere just
// System.Diagnostics.StackTrace.
bool HidesLocation(const VClass* klass)
{
    const std::string nameSpace = klass->nameSpace;
    const std::string name = klass->name;
    if (nameSpace == kTexts.loggingNamespace)
        return std::any_of(std::begin(kTexts.loggingClasses), std::end(kTexts.loggingClasses), [&](const char* hidden) { return name == hidden; });
    return nameSpace == kTexts.traceNamespace && name == kTexts.traceClass;
}

// Builds a line such as "Game.Player:Hit(Int32) (at Assets/Player.cs:42)". The line number is
// stored with the method, so two frames of the same method show the same location.
std::string FrameLine(const VMethod* method, const std::string& projectFolder)
{
    const VClass* klass = method->klass;
    std::string line;
    if (klass->nameSpace != nullptr && klass->nameSpace[0] != '\0')
        line.append(klass->nameSpace).append(kTexts.namespaceSeparator);
    line.append(klass->name).append(kTexts.methodSeparator).append(method->name).append(kTexts.parametersOpen);
    line.append(Vaxo::ParameterTypeList(method, kTexts.parameterSeparator)).append(kTexts.close);
    if (method->sourceFile != nullptr && !HidesLocation(klass))
    {
        std::string file = method->sourceFile;
        // Shortens the path when the folder is its beginning. No separator is removed in addition:
        // with the folder "/game/" the path "/game/Assets/A.cs" becomes "Assets/A.cs", without the
        // final slash it would keep a leading one.
        if (!projectFolder.empty() && StartsWith(file, projectFolder.c_str()))
            file.erase(0, projectFolder.size());
        line.append(kTexts.locationOpen).append(file).append(kTexts.methodSeparator).append(std::to_string(method->sourceLine)).append(kTexts.close);
    }
    return line.append(kTexts.lineEnd);
}

// One line of a trace after the per-line rewriting steps; false when the line is dropped.
bool RewriteLine(std::string& line, bool strip)
{
    // Wrapper frames and unknown methods say nothing about the script's code, so they are dropped
    // whether or not stripping was requested.
    if (Contains(line, kTexts.nativeToManaged) || Contains(line, kTexts.delegateInvoke) || Contains(line, kTexts.unknownMethod))
        return false;
    if (strip && StartsWith(line, kTexts.noteOpen) && EndsWith(line, kTexts.noteClose))
        return false;
    if (StartsWith(line, kTexts.framePrefix))
        line.erase(0, kFramePrefixLength);
    // Cuts the offset with its brackets: "Foo:Bar () [0x00012] in A.cs:5" becomes "Foo:Bar ()  in
    // A.cs:5". The two blanks that remain next to each other are what fileMarker looks for, so
    // this step has to come before that search.
    const size_t offset = line.find(kTexts.offsetOpen);
    const size_t offsetEnd = offset != std::string::npos ? line.find(kTexts.noteClose, offset) : std::string::npos;
    if (offsetEnd != std::string::npos && offsetEnd > offset)
        line.erase(offset, offsetEnd - offset + 1);
    // Removed before the marker search; otherwise the unknown file would be turned into a
    // location.
    RemoveAll(line, kTexts.unknownFile);
    // Done before the backslashes are replaced, so the folder has to use the same separators as
    // the incoming trace.
    RemoveAll(line, ProjectFolder());
    std::replace(line.begin(), line.end(), '\\', '/');
    // Takes the last marker and turns the rest of the line into the location: "Foo:Bar ()  in
    // A.cs:5" becomes "Foo:Bar () (at A.cs:5)". Lines without the marker stay as they are,
    // including those already formatted by FrameLine.
    const size_t marker = line.rfind(kTexts.fileMarker);
    if (marker != std::string::npos)
    {
        line.erase(marker, kFileMarkerLength);
        line.insert(marker, kTexts.locationOpen);
        line.append(kTexts.close);
    }
    return true;
}

// Gives "ArgumentException: bad id", or the bare class name when the message is empty or blank.
// The class name comes without its namespace.
std::string ExceptionTitle(const VException* exception)
{
    std::string title = exception->klass->name;
    const std::string message = Trimmed(Vaxo::StringToUtf8(exception->message));
    return message.empty() ? title : title + kTexts.typeMessageSeparator + message;
}

// The frames below the caller's own one when it was entered through its thunk.
std::vector<const VMethod*> FramesBelow(const VMethod* self)
{
    // The innermost frame is skipped just when it belongs to the calling function itself. A call
    // straight from native code has no such frame, and skipping one then would lose a real caller.
    const bool ownFrame = Vaxo::t_InnermostManagedFrame != nullptr && Vaxo::t_InnermostManagedFrame->GetMethod() == self;
    return Vaxo::CaptureShadowStack(ownFrame ? 1 : 0);
}

// Finds the runtime's record of a registered method. The static belongs to one Member each, and
// what the first lookup returns is kept for the process, so that call belongs after the class is
// registered.
template<auto Member>
const VMethod* DeclaredMethod()
{
    static const VMethod* const method = Vaxo::Detail::FindMethodByKey(&Vaxo::Detail::kMethodKey<Member>);
    return method;
}
}

VString* StackTraceUtility::ExtractStackTrace()
{
    const std::string text = ExtractFormattedStackTrace(FramesBelow(DeclaredMethod<&StackTraceUtility::ExtractStackTrace>()));
    return Vaxo::NewStringUtf8(text.c_str(), text.size());
}

// Writes one line per frame, innermost first as captured, and leaves engine frames in; filtering
// is the separate job of PostprocessStacktrace. Entries without a method or class are skipped, and
// no frames give an empty text.
std::string StackTraceUtility::ExtractFormattedStackTrace(const std::vector<const VMethod*>& frames)
{
    const std::string projectFolder = ProjectFolder();
    std::string text;
    // A starting capacity, not a limit; longer traces grow the string.
    text.reserve(255);
    for (const VMethod* method : frames)
        if (method != nullptr && method->klass != nullptr)
            text += FrameLine(method, projectFolder);
    return text;
}

// Null gives an empty string, not null, and each kept line ends in a line break. With stripping, a
// run of system lines shrinks to its last one: "System.A:X()", "QuorlEngine.B:Y() (at b:1)",
// "Game.C:Z()" becomes "QuorlEngine.B:Y()", "Game.C:Z()". That keeps the engine call the game's
// code made.
VString* StackTraceUtility::PostprocessStacktrace(VString* text, bool stripEngineInternals)
{
    if (text == nullptr)
        return Vaxo::NewStringUtf8("");
    const std::vector<std::string> pieces = SplitLines(Vaxo::StringToUtf8(text));
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        std::string line = pieces[i];
        if (line.empty() || line[0] == '\n' || StartsWith(line, kTexts.nativeFrame))
            continue;
        // Ends the whole trace, not just this line. The comparison sees the line as it came in,
        // before RewriteLine takes off "at ".
        if (stripEngineInternals && StartsWith(line, kTexts.traceEnd))
            break;
        // The last piece has no successor to compare with and skips this block. A text that ends
        // in a line break has an empty last piece, so its final frame is still handled here.
        if (stripEngineInternals && i + 1 < pieces.size() && IsSystemLine(line))
        {
            if (IsSystemLine(pieces[i + 1]))
                continue;
            const size_t cut = line.find(kTexts.systemLocationCut);
            if (cut != std::string::npos)
                line.erase(cut);
        }
        if (RewriteLine(line, stripEngineInternals))
            result.append(line).append(kTexts.lineEnd);
    }
    return Vaxo::NewStringUtf8(result.c_str(), result.size());
}

// Scripts pass a plain object, so it is checked for null and cast to a string before the prefix
// test that PostprocessStacktrace also uses.
bool StackTraceUtility::IsSystemStacktraceType(VObject* name)
{
    Vaxo::CheckNotNull(name);
    return IsSystemLine(Vaxo::StringToUtf8(CheckedCast<VString>(name)));
}

void StackTraceUtility::ExtractStringFromExceptionInternal(VObject* exception, VString*& message, VString*& stackTrace)
{
    // The next test reads the class of the object, so null has to be ruled out first. The cast to
    // VException in the loop relies on both tests.
    if (exception == nullptr)
        Vaxo::RaiseCoreException("ArgumentException", "%s", kTexts.nullExceptionMessage);
    if (!Vaxo::IsSubclassOf(exception->klass, VClassOf<VException>::Get(), false))
        Vaxo::RaiseCoreException("ArgumentException", "%s", kTexts.notExceptionMessage);
    std::string trace;
    std::string title;
    // Walks from the outer exception to the innermost and puts each level's trace in front, so the
    // original cause comes first. If B wraps A, the text is A's trace, "Rethrow as B: ...", then
    // B's trace. The title is overwritten at each level, so the message ends up as that of A.
    for (const VException* level = static_cast<const VException*>(exception); level != nullptr; level = level->innerException)
    {
        const std::string levelTrace = Vaxo::StringToUtf8(level->stackTrace);
        trace = trace.empty() ? levelTrace : levelTrace + kTexts.lineEnd + trace;
        title = ExceptionTitle(level);
        if (level->innerException != nullptr)
            trace = kTexts.causePrefix + title + kTexts.lineEnd + trace;
    }
    // The stack of the current call follows the exception's own trace, without this function's own
    // frame.
    const std::string text = trace + kTexts.lineEnd
                           + ExtractFormattedStackTrace(FramesBelow(DeclaredMethod<&StackTraceUtility::ExtractStringFromExceptionInternal>()));
    message = Vaxo::NewStringUtf8(title.c_str(), title.size());
    stackTrace = Vaxo::NewStringUtf8(text.c_str(), text.size());
}

// Keeps the managed string; the folder is converted again at each use, so a change applies to the
// next trace. Null or an empty string turns path shortening off.
void StackTraceUtility::SetProjectFolder(VString* folder)
{
    s_ProjectFolder = folder;
}

// DeclaredMethod looks up ExtractStackTrace and ExtractStringFromExceptionInternal among the
// methods registered here, so their entries are also needed for leaving out their own frames.
void RegisterStackTraceUtilityClass(const char* image)
{
    Vaxo::Class<StackTraceUtilityStatics>(image, "QuorlEngine", "StackTraceUtility")
        .StaticField<&s_ProjectFolder>("projectFolder", kVFieldAttrPrivate)
        .Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace")
        .Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace")
        .Method<&StackTraceUtility::IsSystemStacktraceType>("IsSystemStacktraceType")
        .Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal")
        .Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
}
}
