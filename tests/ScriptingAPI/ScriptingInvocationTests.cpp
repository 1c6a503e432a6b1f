/*
 * Drives managed methods from native code and checks what comes back: boxed results, exceptions,
 * log entries and stack traces. A call is set up by choosing the target and method, adding
 * arguments in order, then invoking; an exception ends up in lastException, in the optional out
 * parameter and, unless switched off, in the log. LogCapture objects are created before the call
 * whose messages they count. The later tests cover how exception chains and raw traces become
 * text, and how references treat engine objects without a native side. The stop count is shared by
 * these tests, so the fixture resets it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Objects/Fixtures/ObjectFixtures.h"
#include "Runtime/Objects/Fixtures/TestClassTree.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// Supplies a method of the Player script by name and a fresh Player per call, so no script state
// passes from one invocation to the next. Native objects come from the base fixture's Make.
class ScriptingInvocationTest : public testtree::ObjectTest
{
protected:
    // A count left behind by an earlier throwing test would upset the exact comparisons with 0 and
    // 1.
    void SetUp() override { ResetStopCount(); }

    static ScriptMethodRef PlayerMethod(const char* name) { return FindManagedMethodOfClass(GameClass("", "Player"), name); }
    static ManagedObjectPtr NewPlayer() { return NewManagedObject(GameClass("", "Player")); }
};
}

TEST_F(ScriptingInvocationTest, ArgumentsReachTheMethodAndValueResultsComeBackBoxed)
{
    ScriptingInvocation add(NewPlayer(), PlayerMethod("Add"));
    add.arguments.AddInt(40);
    add.arguments.AddInt(2);
    EXPECT_TRUE(add.AreArgumentsValid());
    EXPECT_EQ(add.InvokeInt(), 42);

    // This form finds the method by assembly, namespace, class and method name, and is given no
    // target object.
    ScriptingInvocation echo("Game.dll", "", "Player", "Echo");
    // The two escaped bytes are one non-ASCII character in UTF-8. Getting them back unchanged
    // proves that the text is converted as UTF-8 in both directions and not byte by byte.
    echo.arguments.AddString("h\xC3\xA9llo");
    EXPECT_EQ(ManagedStringToUtf8(reinterpret_cast<ManagedStringPtr>(echo.Invoke())), "h\xC3\xA9llo");

    ScriptingInvocation ready(NewPlayer(), PlayerMethod("IsReady"));
    EXPECT_TRUE(ready.InvokeBool());
    EXPECT_EQ(StopCount(), 0);
}

TEST_F(ScriptingInvocationTest, AThrowingMethodIsLoggedOnceAgainstItsObjectAndStopsTheMainThread)
{
    ::Transform* context = Make<::Transform>();
    LogCapture log;
    ScriptingInvocation boom(PlayerMethod("Boom"));
    // Set before the call, so that the logged exception is attributed to this object.
    boom.logContext = context->GetInstanceID();
    ManagedObjectPtr exception = nullptr;
    // Null alone would not prove a failure, as a method may also return null. The out parameter
    // tells the two apart.
    EXPECT_EQ(boom.Invoke(&exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(boom.lastException, exception);
    EXPECT_EQ(log.Count(kLogTypeException), 1);
    EXPECT_TRUE(log.Contains("InvalidOperationException: boom"));
    // One exception counts as one stop, just as it yields one log entry.
    EXPECT_EQ(StopCount(), 1);

    // The prefix is placed directly before the class name and message, so it must bring its own
    // separator, here a colon and a blank.
    const ManagedExceptionLogEntry described = DescribeManagedException(exception, context->GetInstanceID(), "Prefix: ");
    const LogEntry entry = described.AsLogEntry();
    EXPECT_EQ(entry.instanceID, context->GetInstanceID());
    EXPECT_EQ(entry.mode, 0x20104);
    EXPECT_STREQ(entry.message, "Prefix: InvalidOperationException: boom");
    EXPECT_STREQ(entry.file, "currently not available on vaxo");
    // With no source position available, the line is -1 and the file holds a fixed text.
    EXPECT_EQ(entry.line, -1);
}

TEST_F(ScriptingInvocationTest, WithLoggingOffTheExceptionIsStillKeptAndReported)
{
    LogCapture log;
    ScriptingInvocation failReady(NewPlayer(), PlayerMethod("FailReady"));
    // Mutes the log and nothing else: the exception is still stored and the stop still counted.
    failReady.logExceptions = false;
    // False is also what a method may legitimately return, so lastException is what shows that the
    // call failed.
    EXPECT_FALSE(failReady.InvokeBool());
    EXPECT_NE(failReady.lastException, nullptr);
    EXPECT_EQ(log.Count(kLogTypeException), 0);
    EXPECT_EQ(StopCount(), 1);
}

TEST_F(ScriptingInvocationTest, SurplusArgumentsAreDroppedToTheMethodsShape)
{
    ScriptingInvocation add(NewPlayer(), PlayerMethod("Add"));
    // Add takes two arguments. The third makes the list invalid, and InvokeIfArgumentsValid then
    // returns null without a result.
    for (int32_t value : { 1, 2, 3 })
        add.arguments.AddInt(value);
    EXPECT_FALSE(add.AreArgumentsValid());
    EXPECT_EQ(InvokeIfArgumentsValid(add), nullptr);
    // Trimming drops from the end: 1 and 2 remain and sum to 3. Dropping the first value would
    // have given 5.
    add.arguments.AdjustToMethod(add.method.method);
    EXPECT_EQ(add.arguments.GetCount(), 2);
    EXPECT_EQ(add.InvokeInt(), 3);
}

TEST_F(ScriptingInvocationTest, CallsShortOfArgumentsAndAnEleventhArgumentAreRefused)
{
    LogCapture log;
    ScriptingInvocation add(NewPlayer(), PlayerMethod("Add"));
    add.arguments.AddInt(1);
    // Invoke itself refuses a call with too few arguments, returning null with a single error in
    // the log and no exception entry.
    EXPECT_EQ(add.Invoke(), nullptr);
    EXPECT_EQ(log.Count(kLogTypeError), 1);

    InvocationArguments arguments;
    for (int32_t i = 0; i < InvocationArguments::kMaxArguments; ++i)
        EXPECT_TRUE(arguments.AddInt(i));
    // A full list reports the refusal through its return value and keeps its count, so a caller
    // that ignores the result loses the argument.
    EXPECT_FALSE(arguments.AddFloat(1.0f));
    EXPECT_EQ(arguments.GetCount(), InvocationArguments::kMaxArguments);
    arguments.Clear();
    EXPECT_EQ(arguments.GetCount(), 0);
}

TEST_F(ScriptingInvocationTest, ExceptionsOfAFailingExtractionLeaveAnEmptyEntry)
{
    LogCapture log;
    ManagedExceptionInfo info;
    // A string is passed where an exception is expected. The extraction then throws in turn; that
    // second exception is named in the log, and the caller gets an empty message.
    ExtractManagedExceptionInfo(NewManagedStringUtf8("not an exception"), info);
    EXPECT_EQ(info.message, "");
    EXPECT_TRUE(log.Contains("Couldn't extract exception string from exception (another exception of class 'ArgumentException'"));
}
}

namespace scriptingtests
{
TEST(StackTraceUtility, ExceptionChainsNameTheInnermostAndMarkEachCause)
{
    VException* inner = static_cast<VException*>(Vaxo::NewCoreException("FormatException", "bad digit"));
    // The message is two blanks, and accordingly the rethrow line below shows the class name
    // without any message after it.
    VException* outer = static_cast<VException*>(Vaxo::NewCoreException("InvalidOperationException", "  "));
    outer->innerException = inner;
    inner->stackTrace = Vaxo::NewStringUtf8("at Parse");
    outer->stackTrace = Vaxo::NewStringUtf8("at Load");
    ManagedExceptionInfo info;
    ExtractManagedExceptionInfo(outer, info);
    EXPECT_EQ(info.message, "FormatException: bad digit");
    // The innermost trace comes first, then a line naming the exception that wrapped it, then that
    // exception's own trace. The headline message is likewise the innermost one, as that is the
    // original cause.
    EXPECT_EQ(info.rawStackTrace, "at Parse\nRethrow as InvalidOperationException\nat Load\n");
    // The class library's frame prefix goes.
    EXPECT_EQ(info.processedStackTrace, "Parse\nRethrow as InvalidOperationException\nLoad\n");
}

TEST(StackTraceUtility, PostprocessingTrimsLinesAndTurnsBackslashes)
{
    // Filled beforehand to show that the output is replaced and not appended to.
    std::string result = "unchanged";
    // Two real lines survive: blanks and tabs are trimmed, the leading "at " goes, the empty line
    // vanishes, and each remaining line ends in one newline.
    PostprocessManagedStackTrace("  at Game\\Player.cs:3  \n\n\tat Main\n", result);
    EXPECT_EQ(result, "Game/Player.cs:3\nMain\n");
}
}

namespace scriptingtests
{
TEST_F(ScriptingInvocationTest, NativeFailuresAndNullReferencesAreLoggedOnceAsManagedExceptions)
{
    // One row is a failure raised on the native side, the other a null reference. Both must reach
    // the caller as managed exceptions with the text given.
    const struct
    {
        const char* method;
        const char* logged;
    } rows[] = {
        { "NativeFailure", "Exception: native failure" },
        { "FollowMissing", "NullReferenceException: Object reference not set to an instance of an object." },
    };
    ::Transform* context = Make<::Transform>();
    for (const auto& row : rows)
    {
        // SetUp runs once per test and not per row, so the count is cleared here. A new LogCapture
        // per row likewise keeps the expected count at one.
        ResetStopCount();
        LogCapture log;
        ScriptingInvocation call(NewPlayer(), PlayerMethod(row.method));
        call.logContext = context->GetInstanceID();
        ManagedObjectPtr exception = nullptr;
        call.Invoke(&exception);
        EXPECT_NE(exception, nullptr) << row.method;
        EXPECT_EQ(log.Count(kLogTypeException), 1) << row.method;
        EXPECT_TRUE(log.Contains(row.logged)) << row.method;
    }
}

TEST_F(ScriptingInvocationTest, ARefToAnEngineObjectEqualsNullOnceItsNativeSideIsGone)
{
    using ObjectRef = Vaxo::Ref<QuorlEngine::Object>;
    // The managed object exists, so the pointer is not null, but no native object was ever
    // attached. The reference compares equal to null and converts to false all the same.
    ObjectRef unbound = static_cast<QuorlEngine::Object*>(NewManagedObject(EngineClass("Object")));
    EXPECT_TRUE(unbound == nullptr);
    EXPECT_FALSE(unbound);
    // A wrapper made for a live native Transform counts as present. Two different Transforms give
    // unequal references.
    ObjectRef bound = static_cast<QuorlEngine::Object*>(GetOrCreateManagedWrapper(Make<::Transform>()));
    ObjectRef other = static_cast<QuorlEngine::Object*>(GetOrCreateManagedWrapper(Make<::Transform>()));
    EXPECT_TRUE(bound);
    EXPECT_FALSE(bound == other);
    EXPECT_TRUE(bound == bound);
    // Being equal to null must not make an unbound reference equal to a bound one.
    EXPECT_FALSE(bound == unbound);
}
}

namespace scriptingtests
{
TEST_F(ScriptingInvocationTest, TheScriptStackTraceListsTheCallersManagedFrames)
{
    // The expected line number is read from the method's own record, so edits that move Trace
    // within its script file do not break the test.
    ScriptingInvocation trace(NewPlayer(), PlayerMethod("Trace"));
    // The frame names the line that declared Trace.
    EXPECT_EQ(ManagedStringToUtf8(reinterpret_cast<ManagedStringPtr>(trace.Invoke())),
              "Player:Trace() (at tests/ScriptingAPI/ScriptingTestScripts.cpp:" + std::to_string(PlayerMethod("Trace").method->sourceLine) + ")\n");
    // Called straight from native code, there is no managed caller to list, and the trace is an
    // empty string.
    ScriptingInvocation direct("QuorlEngine.dll", "QuorlEngine", "StackTraceUtility", "ExtractStackTrace");
    EXPECT_EQ(ManagedStringToUtf8(reinterpret_cast<ManagedStringPtr>(direct.Invoke())), "");
}
}
