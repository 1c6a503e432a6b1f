/*
 * Follows log messages from the script API and from native code to the captured log, to the
 * stack-trace step and to script handlers, and checks how unhandled exceptions are printed. It
 * also calls Application functions through their registered internal-call names and watches the
 * shell callbacks they cause. Script handlers and shell callbacks write into the shared journal,
 * which a test clears before it acts. The last message's details land in one static record, so a
 * test reads them after the logging call has returned or its worker thread has been joined.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/Bindings/DebugBindings.h"
#include "Runtime/Mono/Bindings/LogCallbackBindings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Player/Loop/ScreenshotCapture.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Runtime/Objects/Shell/ShellSystemInfo.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/UnhandledExceptionHandler.h"
#include "TestSupport/StackTraceKindsGuard.h"

using namespace scenetests;

namespace
{
using QuorlEngine::Application;
using QuorlEngine::Debug;
using QuorlEngine::LogMessageCallback;
using ScriptLogType = QuorlEngine::LogType;

// What the log's stack-trace step saw of the last message: its mode bits, context, file and line.
struct SeenEntry
{
    // -1 says that no message has reached the recorder. That is a different answer from 0, which
    // is the instance ID recorded for a message without a context.
    int mode = -1;
    int instanceID = -1;
    std::string file;
    int line = 0;
};
// Overwritten by each message, possibly from a worker thread, and without a lock. Joining the
// worker before reading is what makes the read well ordered.
SeenEntry s_Seen;

void RecordEntry(const std::string& /*message*/, std::string& /*stripped*/, std::string& /*trace*/, int /*errorNumber*/, std::string& file,
                 int* line, int mode, int instanceID)
{
    s_Seen = { mode, instanceID, file, line != nullptr ? *line : 0 };
}

// Every log type takes the recording step for the test's length.
class EntryRecorder
{
public:
    // The member m_Restore is constructed before this body runs, so the guard already exists when
    // the kinds are changed. Clearing s_Seen keeps an earlier message from passing for a new one.
    EntryRecorder()
    {
        SetStackTraceKindForAllLogTypes(kStackTraceScriptOnly);
        SetStackTraceProvider(&RecordEntry);
        s_Seen = SeenEntry();
    }

private:
    StackTraceKindsGuard m_Restore;
};

// A handler that journals "<tag>:<message>".
template<char Tag>
LogMessageCallback* JournalingHandler()
{
    // The lambda captures nothing, so the tag reaches it as a template argument:
    // JournalingHandler<'m'> turns "hello" into "m:hello".
    return static_cast<LogMessageCallback*>(Vaxo::Closure<LogMessageCallback>(
        [](VString* message, VString*, ScriptLogType) { Journal().push_back(std::string(1, Tag) + ":" + Vaxo::StringToUtf8(message)); }));
}

// Covers all three ways of registering a handler, the deprecated one and the two events. Tests
// that add handlers call it first and last, so that none stays behind to journal messages.
void ClearLogEvents()
{
    Application::RegisterLogCallback(nullptr);
    Application::logMessageReceived = nullptr;
    Application::threadedLogMessageReceived = nullptr;
    ClearJournal();
}

VString* Text(const char* text) { return ManagedText(text); }

template<class Fn>
Fn RegisteredBody(const char* name)
{
    // Looks the body up under the name that scripts bind to. The cast is unchecked, so Fn has to
    // match the body's real signature.
    return reinterpret_cast<Fn>(const_cast<void*>(Vaxo::ResolveInternalCall(name)));
}
}

TEST(ScriptScenesLogging, ScriptLogTypesMapToLogModesAndTheGeneratedSourceLine)
{
    const struct
    {
        // The modes share bit 0x4000 and differ in the bits that mark the type. 7 and -1 lie
        // outside the script's log types and are treated as asserts.
        int32_t logType;
        int mode;
        ::LogType engineType;
    } rows[] = {
        { 0, 0x4100, kLogTypeError },   { 1, 0x204000, kLogTypeAssert }, { 2, 0x4200, kLogTypeWarning },
        { 3, 0x4400, kLogTypeLog },     { 4, 0x24000, kLogTypeException }, { 7, 0x204000, kLogTypeAssert },
        { -1, 0x204000, kLogTypeAssert },
    };
    for (const auto& row : rows)
    {
        // Made anew for each row, so the record is back at -1 and a row cannot pass on the values
        // of the row before.
        EntryRecorder recorder;
        HarnessLogCapture log;
        QuorlEngine::DebugLogHandler::Internal_Log(static_cast<ScriptLogType>(row.logType), Text("typed"), nullptr);
        EXPECT_EQ(s_Seen.mode, row.mode) << row.logType;
        EXPECT_EQ(s_Seen.file, "artifacts/generated/common/runtime/QuorlEngineDebugBindings.gen");
        EXPECT_EQ(s_Seen.line, 42);
        ASSERT_EQ(log.Lines().size(), 1u) << row.logType;
        EXPECT_EQ(log.Lines()[0].type, row.engineType) << row.logType;
    }
    // Null, text past the ASCII run, and text too long for the stack buffer arrive whole.
    const std::string longText(300, 'x');
    // The first entry is what a null message is expected to log. The last has 301 characters but
    // 302 bytes in UTF-8, with its only non-ASCII character at the very end.
    const std::vector<std::string> texts = { "", "na\u00efve \u2713 \U0001F600", longText + "\u00e9" };
    HarnessLogCapture log;
    QuorlEngine::DebugLogHandler::Internal_Log(ScriptLogType::Log, nullptr, nullptr);
    // Starts at 1 because the null message above already produced the line for texts[0].
    for (size_t i = 1; i < texts.size(); ++i)
        QuorlEngine::DebugLogHandler::Internal_Log(ScriptLogType::Log, Text(texts[i].c_str()), nullptr);
    ASSERT_EQ(log.Lines().size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(log.Lines()[i].text, texts[i]);
}

TEST(ScriptScenesLogging, TheContextGoesWithMainThreadMessagesOnly)
{
    EntryRecorder recorder;
    QuorlEngine::Object* context = static_cast<QuorlEngine::Object*>(ManagedInstanceOf("Plain"));
    Debug::LogWarning(Text("with context"), context);
    EXPECT_EQ(s_Seen.mode, 0x4200);
    // The context is passed as a managed object, but the log receives the instance ID of the
    // native object behind it.
    EXPECT_EQ(s_Seen.instanceID, ScriptOf("Plain").GetInstanceID());

    s_Seen = SeenEntry();
    VString* message = Text("from a worker");
    // Calls the binding directly from the worker, with 3 for the Log type and the same context as
    // before.
    std::thread worker([&] { DebugBindings::InternalLog(3, ManagedStringArg { message }, context); });
    worker.join();
    EXPECT_EQ(s_Seen.mode, 0x4400);
    // 0 and not -1: the message did reach the recorder, but its context was dropped because it
    // came from another thread.
    EXPECT_EQ(s_Seen.instanceID, 0);
}

TEST(ScriptScenesLogging, TheForwarderIsListedOnceAndRemovedOnlyWhenListed)
{
    LogCallbackList& callbacks = GlobalCallbacks::Get().logMessage;
    // Brings the list to a known state first. The count taken next may include other callbacks, so
    // the checks compare against it and not against fixed numbers.
    LogCallbackBindings::SetLogCallbackDefined(false);
    const uint32_t without = callbacks.GetCount();
    LogCallbackBindings::SetLogCallbackDefined(false);
    EXPECT_EQ(callbacks.GetCount(), without);
    LogCallbackBindings::SetLogCallbackDefined(true);
    // Defining it twice must add a single entry; otherwise scripts would hear each message twice.
    LogCallbackBindings::SetLogCallbackDefined(true);
    EXPECT_EQ(callbacks.GetCount(), without + 1);
    EXPECT_TRUE(callbacks.IsRegistered(&LogCallbackBindings::ForwardLogMessageToScripts));
    LogCallbackBindings::SetLogCallbackDefined(false);
    EXPECT_EQ(callbacks.GetCount(), without);
}

TEST(ScriptScenesLogging, MainThreadHandlersHearMainThreadMessagesBeforeTheThreadedOnes)
{
    ClearLogEvents();
    // The threaded handler is added first and yet journals second, so the order comes from the
    // forwarder and not from the order of registration.
    Application::add_threadedLogMessageReceived(JournalingHandler<'t'>());
    Application::add_logMessageReceived(JournalingHandler<'m'>());
    Debug::Log(Text("hello"));
    EXPECT_EQ(Journal(), (std::vector<std::string> { "m:hello", "t:hello" }));

    ClearJournal();
    std::thread worker([] { PostLogMessage("from a worker", 0, "", 0, kLogModeLog); });
    // The handler runs on the worker and writes to the journal, so the thread has to end before
    // the journal is read.
    worker.join();
    EXPECT_EQ(Journal(), (std::vector<std::string> { "t:from a worker" }));
    ClearLogEvents();
}

TEST(ScriptScenesLogging, PrintLogsAsDebugLogDoes)
{
    EntryRecorder recorder;
    HarnessLogCapture log;
    const int32_t twelve = 12;
    QuorlEngine::MonoBehaviour::print(Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &twelve));
    QuorlEngine::MonoBehaviour::print(nullptr);
    // The record holds the last message, here the one for null, so this shows that null is logged
    // with the mode of an ordinary message too.
    EXPECT_EQ(s_Seen.mode, 0x4400);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].type, kLogTypeLog);
    EXPECT_EQ(log.Lines()[0].text, "12");
    EXPECT_EQ(log.Lines()[1].text, "Null");
}

TEST(ScriptScenesLogging, TheDeprecatedRegistrationKeepsOnlyTheLastHandler)
{
    ClearLogEvents();
    Application::RegisterLogCallback(JournalingHandler<'a'>());
    Application::RegisterLogCallback(JournalingHandler<'b'>());
    Debug::Log(Text("one"));
    EXPECT_EQ(Journal(), (std::vector<std::string> { "b:one" }));

    ClearJournal();
    Application::RegisterLogCallback(nullptr);
    Debug::Log(Text("two"));
    EXPECT_TRUE(Journal().empty());

    LogMessageCallback* both = JournalingHandler<'d'>();
    Application::add_logMessageReceived(both);
    Application::RegisterLogCallback(both, true);
    Debug::Log(Text("three"));
    // The deprecated registration and the event are kept apart, so the same delegate in both hears
    // the message twice.
    EXPECT_EQ(Journal(), (std::vector<std::string> { "d:three", "d:three" }));
    ClearLogEvents();
}

TEST(ScriptScenesLogging, AFormatThatDoesNotFitRaisesBeforeAnythingIsLogged)
{
    HarnessLogCapture log;
    auto* handler = static_cast<QuorlEngine::DebugLogHandler*>(Vaxo::NewObject(VClassOf<QuorlEngine::DebugLogHandler>::Get()));
    // With one argument, {0} is the highest index a format may use, so {1} cannot be filled.
    // Formatting has to fail before the log is touched.
    VArrayOf<VObject*>* args = Vaxo::NewArrayOf<VObject*>(1);
    EXPECT_EQ(RaisedBy([&] { handler->LogFormat(ScriptLogType::Log, nullptr, Text("{1}"), args); }).rfind("System.FormatException", 0), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ScriptScenesLogging, TheLoggerFiltersByTypeAndWritesNullAsText)
{
    HarnessLogCapture log;
    auto* logger = static_cast<QuorlEngine::ScriptLogger*>(Debug::get_logger());
    // Error lets errors and exceptions through and stops warnings. Of the four messages below two
    // arrive: "always", and the null error written as "Null".
    logger->set_filterLogType(ScriptLogType::Error);
    Debug::LogWarning(Text("filtered"));
    logger->Log(ScriptLogType::Exception, Text("always"));
    Debug::LogError(nullptr);
    // Switching the logger off stops even an exception, which passed the filter a moment ago.
    logger->set_logEnabled(false);
    logger->Log(ScriptLogType::Exception, Text("disabled"));
    // The logger is the one that Debug itself uses, so both settings are put back.
    logger->set_logEnabled(true);
    logger->set_filterLogType(ScriptLogType::Log);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "always");
    EXPECT_EQ(log.Lines()[1].text, "Null");
}

TEST(ScriptScenesApplication, BodiesAnswerThroughTheirRegisteredNames)
{
    EXPECT_TRUE(RegisteredBody<bool (*)()>("QuorlEngine.Application::get_isPlaying")());
    EXPECT_FALSE(RegisteredBody<bool (*)()>("QuorlEngine.Application::get_isEditor")());
    EXPECT_EQ(RegisteredBody<int32_t (*)()>("QuorlEngine.Application::get_platform")(), 8);
    EXPECT_EQ(Vaxo::StringToUtf8(RegisteredBody<VString* (*)()>("QuorlEngine.Application::get_quorlVersion")()), "5.4.0b21");
    const std::string dataPath = Vaxo::StringToUtf8(RegisteredBody<VString* (*)()>("QuorlEngine.Application::get_persistentDataPath")());
    // QUORL_HOME has to be set for the test process: getenv returns null for a missing variable,
    // and rfind needs a real string.
    EXPECT_EQ(dataPath.rfind(getenv("QUORL_HOME"), 0), 0u) << dataPath;
    EXPECT_GT(RegisteredBody<int32_t (*)()>("QuorlEngine.SystemInfo::get_systemMemorySize")(), 0);
    EXPECT_EQ(RegisteredBody<bool (*)()>("QuorlEngine.Debug::get_isDebugBuild")(), BuildSettings::Get()->GetIsDebugBuild());

    // The value is kept even when the display cannot honour it, and the shell hears of it.
    ShellCallbacks shell;
    shell.framerateChanged = [](int framesPerSecond) { Journal().push_back("framerate:" + std::to_string(framesPerSecond)); };
    InstallShellCallbacks(shell);
    ClearJournal();
    const int32_t before = Application::get_targetFrameRate();
    RegisteredBody<void (*)(int32_t)>("QuorlEngine.Application::set_targetFrameRate")(997);
    EXPECT_EQ(RegisteredBody<int32_t (*)()>("QuorlEngine.Application::get_targetFrameRate")(), 997);
    EXPECT_EQ(Journal(), std::vector<std::string> { "framerate:997" });
    // This reaches the callback again and journals another line, which is why the journal is
    // compared before the old rate is restored.
    Application::set_targetFrameRate(before);
    InstallShellCallbacks(ShellCallbacks());
}

// Ends the engine of this test's process: the harness runs every test in a process of its own.
TEST(ScriptScenesApplication, QuitEndsThePlayerAfterTheCurrentFrame)
{
    ShellCallbacks shell;
    shell.quitApplication = [] { Journal().push_back("quit"); };
    InstallShellCallbacks(shell);
    ClearJournal();
    RegisteredBody<void (*)()>("QuorlEngine.Application::Quit")();
    // Quit itself does no more than note the request; the shell is told at the end of the next
    // frame.
    EXPECT_TRUE(Journal().empty());
    StepFrame();
    // The scene's scripts journal during the frame too, so the check looks at the last entry and
    // not at the whole journal.
    EXPECT_EQ(Journal().back(), "quit");
}

TEST(ScriptScenesApplication, CaptureScreenshotStoresTheRequestWithItsFactorClamped)
{
    struct Case
    {
        int32_t superSize;
        const char* name;
    };
    // A new request replaces the pending one. After the loop the "mid.png" request is left, and
    // its factor 2 lies within the range and is kept.
    for (const Case c : {Case{-3, "low.png"}, Case{20, "high.png"}, Case{2, "mid.png"}})
    {
        Application::CaptureScreenshot(Text(c.name), c.superSize);
        ASSERT_TRUE(IsScreenshotPending());
        EXPECT_EQ(GetPendingScreenshotPath(), JoinPath(ShellGetDocumentsPath(), c.name));
    }
    EXPECT_EQ(GetPendingScreenshotSuperSize(), 2);
    // No name names the documents folder itself, where no picture can be written: refused, and
    // the pending request stays.
    Application::CaptureScreenshot(nullptr, 4);
    EXPECT_EQ(GetPendingScreenshotPath(), JoinPath(ShellGetDocumentsPath(), "mid.png"));
    EXPECT_EQ(GetPendingScreenshotSuperSize(), 2);
    Application::CaptureScreenshot(Text("high.png"), 20);
    // 20 is cut to the upper limit of 16, and the -3 below is raised to the lower limit of 0.
    EXPECT_EQ(GetPendingScreenshotSuperSize(), 16);
    Application::CaptureScreenshot(Text("low.png"), -3);
    EXPECT_EQ(GetPendingScreenshotSuperSize(), 0);
}

// The first frame's Update goes through the invocation, later ones straight through the update
// pass's entry: both must log and stop alike.
TEST(ScriptScenesUnhandledExceptions, AnUpdateFailingThreeCallsDeepLogsOneEntryWithItsTracePerFrame)
{
    // Drops any stops counted earlier, so that the final count covers the two failing frames
    // alone.
    ResetStopCount();
    HarnessLogCapture log;
    MonoBehaviour& thrower = ScriptOf("DeepThrower");
    thrower.SetEnabled(true);
    StepFrame();
    StepFrame();
    // Disabling the script ends the throwing, which leaves one exception entry for each of the two
    // frames.
    thrower.SetEnabled(false);

    std::vector<CapturedLine> exceptions;
    for (const CapturedLine& line : log.Lines())
        if (line.type == kLogTypeException)
            exceptions.push_back(line);
    ASSERT_EQ(exceptions.size(), 2u);
    // Update gave no .At: the line of its declaration stands for it.
    const VMethod* update = Vaxo::FindMethod(VClassOf<scenescripts::DeepThrowingScript>::Get(), "Update", 0);
    // Update's line is taken from the method's metadata, so it follows the script when it moves.
    // The line of Inner's raise is written out in the expected trace and has to be changed by hand
    // when that raise moves.
    ASSERT_NE(update, nullptr);
    for (const CapturedLine& exception : exceptions)
    {
        // The log entry gives the exception's short class name, while the "Unhandled Exception:"
        // line checked below gives it with its namespace.
        EXPECT_EQ(exception.text, "InvalidOperationException: three calls deep");
        // Inner's frame names the line its raise is written on, which says more than its .At.
        EXPECT_EQ(exception.stackTrace, "DeepThrowingScript:Inner() (at tests/ScriptingAPI/Scenes/SceneTestScripts.cpp:221)\n"
                                        "DeepThrowingScript:Middle() (at Tests/DeepThrowingScript.cpp:20)\n"
                                        "DeepThrowingScript:Outer() (at Tests/DeepThrowingScript.cpp:10)\n"
                                        "DeepThrowingScript:Update() (at tests/ScriptingAPI/Scenes/SceneTestScripts.cpp:"
                                            + std::to_string(update->sourceLine) + ")\n");
    }
    EXPECT_TRUE(log.Contains("Unhandled Exception: System.InvalidOperationException: three calls deep"));
    EXPECT_EQ(StopCount(), 2);
}

TEST(ScriptScenesUnhandledExceptions, PrintingNamesEachInnerExceptionUnderTheSecondTitle)
{
    auto* inner = static_cast<VException*>(Vaxo::NewCoreException("FormatException", "bad digit"));
    auto* outer = static_cast<VException*>(Vaxo::NewCoreException("InvalidOperationException", "load failed"));
    // Links the two into a chain. The outer exception is printed first under the title passed in;
    // the inner one follows as a line of its own under a fixed title.
    outer->innerException = inner;
    HarnessLogCapture log;
    QuorlEngine::UnhandledExceptionHandler::PrintException(Text("Title: "), outer);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].type, kLogTypeError);
    EXPECT_EQ(log.Lines()[0].text, "Title: System.InvalidOperationException: load failed");
    EXPECT_EQ(log.Lines()[1].text, "Inner Exception: System.FormatException: bad digit");
}
