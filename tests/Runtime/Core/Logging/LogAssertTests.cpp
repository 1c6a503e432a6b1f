/*
 * Follows log messages from PostLogMessage to the console and to the registered logMessage
 * callbacks. The mode bits pick the console level and log type, while the stack trace kind decides
 * whether a trace is attached and where it comes from. The console shows the full trace and the
 * callbacks receive the stripped one. Callbacks, provider and console form are set globally, so
 * tests unregister their listeners before checking results.
 */
#include "Runtime/Core/Logging/LogAssert.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/StackTraceKindsGuard.h"

namespace
{
// The console line of a message "msg" from f.cpp line 7 whose stack traces are empty.
const std::string kFileLineForm = "msg\n \n(Filename: f.cpp Line: 7)\n\n";

// One mode value with the console level and the exact text it must produce.
struct ModeCase
{
    int mode;
    int level;
    std::string text;
};

class LogAssertTests : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the guard outlives the console
    // capture.
    StackTraceKindsGuard m_KindsGuard;
    ConsoleCapture m_Console;
};

TEST_F(LogAssertTests, EachEngineModePrintsItsLineAtItsLevel)
{
    // Mode 4 alone prints just the message, but adding 0x100 brings the file line at the same log
    // level. Extra high bits leave the level alone: 17 is 16 + 1 and still prints as an error,
    // like 1.
    const std::vector<ModeCase> cases = {
        {1, kConsoleLevelError, kFileLineForm},
        {2, kConsoleLevelAssert, kFileLineForm},
        {4, kConsoleLevelLog, "msg\n"},
        {0x104, kConsoleLevelLog, kFileLineForm},
        {17, kConsoleLevelError, kFileLineForm},
        {512, kConsoleLevelWarning, kFileLineForm},
        {2052, kConsoleLevelLog, kFileLineForm},
        {32785, kConsoleLevelError, kFileLineForm},
        {0x40001, kConsoleLevelError, kFileLineForm},
        {0x20104, kConsoleLevelLog, kFileLineForm},
    };
    for (const ModeCase& c : cases)
        PostLogMessage("msg", 0, "f.cpp", 7, c.mode);

    const std::vector<ConsoleCapture::Print> prints = m_Console.Prints();
    // This must stop the test on a mismatch, because the loop below indexes prints by the size of
    // cases.
    ASSERT_EQ(prints.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(prints[i], (ConsoleCapture::Print{cases[i].level, cases[i].text})) << "mode " << cases[i].mode;
}

TEST_F(LogAssertTests, LogTypeFollowsModeBitPrecedence)
{
    // Several bits may be set at once. 0x20001 contains the error bit 1 yet is an exception, and
    // 0x2003 contains bits 1 and 2 yet is an error, not an assert. No bits at all means a plain
    // log.
    EXPECT_EQ(LogTypeFromMode(0x20001), kLogTypeException);
    EXPECT_EQ(LogTypeFromMode(0x2003), kLogTypeError);
    EXPECT_EQ(LogTypeFromMode(0x200000), kLogTypeAssert);
    EXPECT_EQ(LogTypeFromMode(0x1000), kLogTypeWarning);
    EXPECT_EQ(LogTypeFromMode(0), kLogTypeLog);
}

TEST_F(LogAssertTests, WarningBitForcesFileLineFormEvenWithoutStackTraces)
{
    // With traces off, an error shrinks to the bare message while a warning keeps its file line.
    SetStackTraceKindForAllLogTypes(kStackTraceNone);
    PostLogMessage("msg", 0, "f.cpp", 7, kLogModeWarning);
    PostLogMessage("msg", 0, "f.cpp", 7, kLogModeError);
    EXPECT_EQ(m_Console.Texts(), (std::vector<std::string>{kFileLineForm, "msg\n"}));
}

TEST_F(LogAssertTests, FullKindAttachesFixedTraceToConsoleAndCallbacks)
{
    // The listener captures nothing, so it can reach this string only because it is static.
    static std::string s_StrippedTrace;
    auto listener = [](const char*, const char* stripped, LogType, bool) { s_StrippedTrace = stripped; };
    GlobalCallbacks::Get().logMessage.Register(listener);
    SetStackTraceKindForAllLogTypes(kStackTraceFull);

    PostLogMessage("msg", 0, "f.cpp", 7, kLogModeLog);

    // Unregistering comes before the checks, so the listener does not stay behind for later tests.
    GlobalCallbacks::Get().logMessage.Unregister(listener);
    EXPECT_EQ(s_StrippedTrace, kStackTraceNotSupported);
    EXPECT_EQ(m_Console.Texts(), (std::vector<std::string>{
        std::string("msg\n") + kStackTraceNotSupported + " \n(Filename: f.cpp Line: 7)\n\n"}));
}

TEST_F(LogAssertTests, ErrorNumberBecomesPrefixBeforeFilename)
{
    // A nonzero error number adds "Error: 5 " inside the parentheses; the tests that pass 0 show
    // no such part.
    PostLogMessage("msg", 5, "f.cpp", 7, kLogModeError);
    EXPECT_EQ(m_Console.Texts(), (std::vector<std::string>{"msg\n \n(Error: 5 Filename: f.cpp Line: 7)\n\n"}));
}

TEST_F(LogAssertTests, EntryWithoutTraceFieldsPrintsOnOneLine)
{
    // The trace fields keep their defaults here. That differs from a posted message with empty
    // traces, which puts the file part on a line of its own as in kFileLineForm.
    LogEntry entry;
    entry.message = "msg";
    entry.file = "f.cpp";
    entry.line = 7;
    entry.mode = kLogModeError;
    WriteLogEntry(entry);
    EXPECT_EQ(m_Console.Texts(), (std::vector<std::string>{"msg (Filename: f.cpp Line: 7)\n"}));
}

// Echoes its arguments into the traces, so a test can see what the provider was given, then
// replaces the file and line through the in-out parameters.
void RewritingProvider(const std::string& message, std::string& stripped, std::string& full, int errorNumber,
                       std::string& file, int* line, int mode, int instanceID)
{
    stripped = "stripped of " + message;
    // Must run before file is overwritten, so that the trace names the original "f.cpp" while the
    // console's last line names "Script.cs".
    full = "full " + std::to_string(errorNumber) + " " + std::to_string(mode) + " " + std::to_string(instanceID) + " " + file;
    file = "Script.cs";
    *line = 99;
}

TEST_F(LogAssertTests, ScriptOnlyKindAsksTheProviderWhichMayRewriteFileAndLine)
{
    static std::vector<std::string> s_StrippedTraces;
    auto listener = [](const char*, const char* stripped, LogType, bool) { s_StrippedTraces.push_back(stripped); };
    GlobalCallbacks::Get().logMessage.Register(listener);
    SetStackTraceProvider(&RewritingProvider);

    // Error number 3, mode 1 and instance 42 come back in the full trace as "full 3 1 42 f.cpp".
    // The callback gets the stripped text instead.
    PostLogMessage("msg", 3, "f.cpp", 7, kLogModeError, 42);
    PostLogMessage("plain", 0, "f.cpp", 7, kLogModeLog); // kind None: the provider is not asked

    GlobalCallbacks::Get().logMessage.Unregister(listener);
    EXPECT_EQ(s_StrippedTraces, (std::vector<std::string>{"stripped of msg", ""}));
    EXPECT_EQ(m_Console.Texts(), (std::vector<std::string>{
        "msg\nfull 3 1 42 f.cpp \n(Error: 3 Filename: Script.cs Line: 99)\n\n", "plain\n"}));
}

struct ReceivedLog
{
    std::string message;
    LogType type;
    bool isMainThread;
};

// Global because the callbacks are plain functions with no place for state. Two tests share it,
// and each clears it before registering.
std::vector<ReceivedLog> g_ReceivedLogs;

void RecordLog(const char* message, const char*, LogType type, bool isMainThread)
{
    g_ReceivedLogs.push_back({message, type, isMainThread});
}

TEST_F(LogAssertTests, CallbacksHearTypeAndWhetherTheMainThreadPosted)
{
    g_ReceivedLogs.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordLog);
    PostLogMessage("from main", 0, "", 0, kLogModeWarning);
    // Joining at once finishes the worker's push_back before the main thread reads the vector,
    // which has no lock of its own.
    std::thread([] { PostLogMessage("from worker", 0, "", 0, kLogModeScriptException); }).join();
    // A failed ASSERT below returns from the test, so the callback has to be removed first.
    GlobalCallbacks::Get().logMessage.Unregister(&RecordLog);

    ASSERT_EQ(g_ReceivedLogs.size(), 2u);
    EXPECT_EQ(g_ReceivedLogs[0].message, "from main");
    EXPECT_EQ(g_ReceivedLogs[0].type, kLogTypeWarning);
    EXPECT_TRUE(g_ReceivedLogs[0].isMainThread);
    EXPECT_EQ(g_ReceivedLogs[1].type, kLogTypeException);
    EXPECT_FALSE(g_ReceivedLogs[1].isMainThread);
}

// Posts again from inside the callback. If that nested message were delivered, this function would
// call itself without end. The recorded type and thread flag are fixed values; its test looks only
// at the message.
void LogAgainFromCallback(const char* message, const char*, LogType, bool)
{
    g_ReceivedLogs.push_back({message, kLogTypeLog, true});
    PostLogMessage("nested", 0, "", 0, kLogModeLog);
}

TEST_F(LogAssertTests, MessagePostedWhileLoggingOnTheSameThreadIsDropped)
{
    g_ReceivedLogs.clear();
    GlobalCallbacks::Get().logMessage.Register(&LogAgainFromCallback);
    PostLogMessage("outer", 0, "", 0, kLogModeLog);
    PostLogMessage("next", 0, "", 0, kLogModeLog); // the guard is cleared again afterwards
    GlobalCallbacks::Get().logMessage.Unregister(&LogAgainFromCallback);

    // "nested" reaches neither the callback nor the console, and "next" proves that the drop ends
    // with the outer post.
    ASSERT_EQ(g_ReceivedLogs.size(), 2u);
    EXPECT_EQ(g_ReceivedLogs[0].message, "outer");
    EXPECT_EQ(g_ReceivedLogs[1].message, "next");
    EXPECT_EQ(m_Console.Texts(), (std::vector<std::string>{"outer\n", "next\n"}));
}

// Supplies two script frames, the raising one first, and leaves file and line as they came. The
// readable form may show only the first frame.
void ScriptFramesProvider(const std::string&, std::string& stripped, std::string& full, int, std::string&, int*, int, int)
{
    stripped = "Game.Clock:Update() (at Clock.cpp:12)\nGame.Loop:Tick() (at Loop.cpp:3)\n";
    full = stripped + "[f.cpp line 7]";
}

struct ReadableCase
{
    const char* message;
    int mode;
    std::string text;
};

// The form a person reads: the message once, warnings and errors with the script frame that raised
// them; never the trace's other frames, the file line or blank lines.
TEST_F(LogAssertTests, ReadableFormPrintsTheMessageOnceAndProblemsWithTheirRaisingFrame)
{
    SetStackTraceProvider(&ScriptFramesProvider);
    SetStackTraceKindForAllLogTypes(kStackTraceScriptOnly);
    SetLogConsoleForm(kLogConsoleFormReadable);
    // Trailing newlines collapse to one, but a newline inside the message stays. Log modes show no
    // frame although the provider supplies one; the other modes add the first frame after "  from
    // ".
    const std::vector<ReadableCase> cases = {
        {"msg", kLogModeLog, "msg\n"},
        {"msg", kLogModeScriptingLog, "msg\n"},
        {"msg\n\n", kLogModeLog, "msg\n"},
        {"two\nlines", kLogModeLog, "two\nlines\n"},
        {"msg", kLogModeWarning, "msg\n  from Game.Clock:Update() (at Clock.cpp:12)\n"},
        {"msg", kLogModeError, "msg\n  from Game.Clock:Update() (at Clock.cpp:12)\n"},
        {"msg", kLogModeScriptException, "msg\n  from Game.Clock:Update() (at Clock.cpp:12)\n"},
        {"msg", kLogModeAssert, "msg\n  from Game.Clock:Update() (at Clock.cpp:12)\n"},
    };
    // Error number 3 is passed each time, yet appears in no expected text.
    for (const ReadableCase& c : cases)
        PostLogMessage(c.message, 3, "f.cpp", 7, c.mode);
    // With no trace there is no frame to name, so even a warning is just its message. In the full
    // form the same warning would keep its file line.
    SetStackTraceKindForAllLogTypes(kStackTraceNone);
    PostLogMessage("untraced", 0, "f.cpp", 7, kLogModeWarning);
    // The form is not tied to the fixture's members, so it is set back by hand for the tests that
    // follow.
    SetLogConsoleForm(kLogConsoleFormFull);

    std::vector<std::string> expected;
    for (const ReadableCase& c : cases)
        expected.push_back(c.text);
    expected.push_back("untraced\n");
    EXPECT_EQ(m_Console.Texts(), expected);
}
}
