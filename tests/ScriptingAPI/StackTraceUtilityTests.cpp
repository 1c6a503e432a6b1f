/*
 * Builds stack frames, trace texts and exception chains by hand and compares the text
 * StackTraceUtility makes of them. Frames come from one small class, declared once in an image of
 * its own, while finished traces are plain strings fed in as managed strings. The project folder
 * is state shared through StackTraceUtility, so tests that print shortened paths hold a guard
 * object for as long as they run. The last test turns to engine exceptions and checks that those
 * made directly and those raised by native code carry the same error code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "RaisedException.h"
#include "ScriptingAPI/QuorlException.h"
#include "ScriptingAPI/StackTraceUtility.h"

namespace scriptingtests
{
namespace
{
using QuorlEngine::StackTraceUtility;

constexpr const char* kTraceImage = "TraceFrames.dll";

// Frames of a known stack: one declared with its source file, one without.
struct TracedPlayer : VObject
{
    // The body is unused. The test needs the signature, because the formatter prints its parameter
    // types as (Int32, String).
    void Hit(int32_t damage, VString* /*source*/) { (void)damage; }
    void Idle() {}
};

// Declares the image on the first call and looks the method up by name on each one, so a test may
// ask for frames in whatever order it likes.
const VMethod* TracedMethod(const char* name)
{
    // The static makes the declaration run once per process. Later calls reuse the stored result
    // instead of declaring the class a second time.
    static const bool declared = [] {
        Vaxo::Class<TracedPlayer>(kTraceImage, "Game.Actors", "Player")
            .Method<&TracedPlayer::Hit>("Hit")
            .At("/project/Assets/Player.cpp", 17)
            .Method<&TracedPlayer::Idle>("Idle");
        // Finishing comes after the last Method call, and its result is kept so that a failed
        // declaration is reported by each caller.
        return Vaxo::FinishImage(kTraceImage);
    }();
    EXPECT_TRUE(declared);
    // The same -1 finds Hit, which has two parameters, and Idle, which has none.
    return Vaxo::FindMethod(VClassOf<TracedPlayer>::Get(), name, -1);
}

// A null text is passed on as a null managed string, so the table can cover that input as well;
// the expected result is empty text.
std::string Postprocessed(const char* text, bool strip)
{
    return Vaxo::StringToUtf8(StackTraceUtility::PostprocessStacktrace(text != nullptr ? Vaxo::NewStringUtf8(text) : nullptr, strip));
}

// Sets the stack trace by hand, since an exception that was never thrown has no real one to read.
VException* NewTracedException(const char* name, const char* message, const char* trace)
{
    auto* exception = static_cast<VException*>(Vaxo::NewCoreException(name, message));
    exception->stackTrace = Vaxo::NewStringUtf8(trace);
    return exception;
}

// Sets the project folder for one test and clears it after.
class ProjectFolder
{
public:
    // The folder is what gets cut from paths: with "/project/" set, "/project/Assets/Player.cpp"
    // prints as "Assets/Player.cpp".
    explicit ProjectFolder(const char* folder) { StackTraceUtility::SetProjectFolder(Vaxo::NewStringUtf8(folder)); }
    ~ProjectFolder() { StackTraceUtility::SetProjectFolder(nullptr); }
};
}

TEST(StackTraceUtilityFormat, FramesReadNamespaceClassMethodTypesAndLocation)
{
    ProjectFolder folder("/project/");
    // A method whose class pointer is left null by the empty initializer.
    VMethod withoutClass {};
    withoutClass.name = "Lost";
    // Four frames go in and two lines are expected: the method without a class and the null entry
    // add nothing, not even a blank line.
    const std::vector<const VMethod*> frames = { TracedMethod("Hit"), &withoutClass, nullptr, TracedMethod("Idle") };
    // Idle was declared without At, so its location is expected to be this source file. Its line
    // is read back from the method, which keeps the test valid when code above the declaration
    // moves.
    EXPECT_EQ(StackTraceUtility::ExtractFormattedStackTrace(frames),
              "Game.Actors.Player:Hit(Int32, String) (at Assets/Player.cpp:17)\n"
              "Game.Actors.Player:Idle() (at tests/ScriptingAPI/StackTraceUtilityTests.cpp:" + std::to_string(TracedMethod("Idle")->sourceLine) + ")\n");
}

TEST(StackTraceUtilityFormat, PostprocessingTable)
{
    ProjectFolder folder("/project/");
    // Each row gives a raw trace, whether to strip it, and the result. The second row shows the
    // cleaning: outer spaces, the leading "at " and the blank line go, and the backslash becomes a
    // slash.
    const struct
    {
        const char* text;
        bool strip;
        const char* processed;
    } rows[] = {
        { nullptr, true, "" },
        { "  at Game\\Player.cs:3  \n\n\tat Main\n", true, "Game/Player.cs:3\nMain\n" },
        // The class library's form becomes the engine's: prefix, offset, unknown file and marker.
        { "  at Game.Player:Hit(Int32) [0x0001c] in /project/Assets/Player.cpp:17\n", false, "Game.Player:Hit(Int32) (at Assets/Player.cpp:17)\n" },
        { "  at Game.Player:Idle()  in <unknown file>:0\n", false, "Game.Player:Idle()\n" },
        // Stripped: the engine's logging frames above script code collapse to the last one, which
        // loses its location; the log's source-line note and everything below the driver go.
        { "QuorlEngine.DebugLogHandler:LogFormat() (at a.cpp:1)\nQuorlEngine.Debug:Log(Object) (at b.cpp:2)\nGame.Player:Hit(Int32) (at c.cpp:3)\n"
          "[c.cpp line 3]\nQuorlEngine.SetupCoroutine:InvokeMoveNext(IEnumerator)\nGame.Player:Later()\n",
          true, "QuorlEngine.Debug:Log(Object)\nGame.Player:Hit(Int32) (at c.cpp:3)\n" },
        { "QuorlEngine.Debug:Log(Object) (at b.cpp:2)\n[c.cpp line 3]\n", false,
          "QuorlEngine.Debug:Log(Object) (at b.cpp:2)\n[c.cpp line 3]\n" },
        { "(native) Game.Player:Hit()\n(wrapper delegate-invoke) X\nat <unknown method>\nGame.Player:Idle()\n", true, "Game.Player:Idle()\n" },
    };
    // The input is printed on failure to tell the rows apart. The null row needs its own text,
    // because streaming a null char pointer is undefined.
    for (const auto& row : rows)
        EXPECT_EQ(Postprocessed(row.text, row.strip), row.processed) << (row.text != nullptr ? row.text : "(null)");
}

TEST(StackTraceUtilityFormat, SystemLinesAreStringsThatStartWithAnEngineOrLibraryNamespace)
{
    EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(Vaxo::NewStringUtf8("System.Collections.Generic.List:Sort()")));
    EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(Vaxo::NewStringUtf8("QuorlEngine.Debug:Log(Object)")));
    EXPECT_FALSE(StackTraceUtility::IsSystemStacktraceType(Vaxo::NewStringUtf8("Game.Player:Hit()")));
    // The parameter takes an arbitrary object, so null and a non-string raise different exceptions
    // instead of returning false.
    EXPECT_EQ(Raised([] { StackTraceUtility::IsSystemStacktraceType(nullptr); }).first, "NullReferenceException");
    EXPECT_EQ(Raised([] { StackTraceUtility::IsSystemStacktraceType(Vaxo::NewCoreException("Exception", "")); }).first, "InvalidCastException");
}

TEST(StackTraceUtilityFormat, ExceptionChainsNameTheInnermostAndPrefixEachOuterLevel)
{
    // The spaces around this message are there to be trimmed: the expected text is
    // "FormatException: bad digit".
    VException* innermost = NewTracedException("FormatException", " bad digit ", "Parse");
    // An empty message leaves out the colon too, so this level reads "Rethrow as
    // InvalidOperationException".
    VException* middle = NewTracedException("InvalidOperationException", "", "Load");
    VException* outer = NewTracedException("NotSupportedException", "no level", "Start");
    middle->innerException = innermost;
    outer->innerException = middle;
    VString* message = nullptr;
    VString* trace = nullptr;
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, message, trace);
    EXPECT_EQ(Vaxo::StringToUtf8(message), "FormatException: bad digit");
    // The trace runs from the innermost exception outwards, each outer level introduced by its
    // Rethrow line and followed by its own frames.
    EXPECT_EQ(Vaxo::StringToUtf8(trace), "Parse\nRethrow as InvalidOperationException\nLoad\nRethrow as NotSupportedException: no level\nStart\n");

    const auto raisedForNull = Raised([&] { StackTraceUtility::ExtractStringFromExceptionInternal(nullptr, message, trace); });
    const auto raisedForText = Raised([&] { StackTraceUtility::ExtractStringFromExceptionInternal(Vaxo::NewStringUtf8("boom"), message, trace); });
    EXPECT_EQ(raisedForNull.first, "ArgumentException");
    EXPECT_EQ(raisedForText.first, "ArgumentException");
    // Both inputs raise the same type, so the messages have to differ for a caller to tell null
    // from a wrong object.
    EXPECT_NE(raisedForNull.second, raisedForText.second);
    EXPECT_NE(raisedForText.second.find("not an exception"), std::string::npos);
}

TEST(StackTraceUtilityFormat, EngineExceptionsCarryTheInvalidPointerCode)
{
    QuorlEngine::QuorlException* plain = QuorlEngine::QuorlException::New(nullptr, nullptr);
    // Compared as unsigned, since 0x80004003 has its top bit set and would be negative as a signed
    // 32-bit value.
    EXPECT_EQ(static_cast<uint32_t>(plain->get_HResult()), 0x80004003u);
    EXPECT_EQ(Vaxo::StringToUtf8(plain->message), QuorlEngine::QuorlException::kDefaultMessage);
    QuorlEngine::QuorlException* wrapping = QuorlEngine::QuorlException::New(Vaxo::NewStringUtf8("lost"), plain);
    EXPECT_EQ(static_cast<uint32_t>(wrapping->get_HResult()), 0x80004003u);
    EXPECT_EQ(wrapping->innerException, plain);
    EXPECT_EQ(Vaxo::StringToUtf8(wrapping->message), "lost");

    // What native code raises for engine errors carries it too.
    try
    {
        ThrowManagedEngineException("engine %s", "failure");
        // Reached only if nothing was raised; without it the test would pass silently.
        ADD_FAILURE() << "nothing raised";
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        auto* exception = static_cast<VException*>(raised.GetException());
        EXPECT_EQ(Vaxo::StringToUtf8(exception->message), "engine failure");
        EXPECT_EQ(static_cast<uint32_t>(exception->get_HResult()), 0x80004003u);
    }
}
}
