#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

// Script code failing in the player, as a user meets it: the log names the script's method, its
// file and line, and then the unhandled report ends the run with exit code 1 (the player's stop
// action, not the harness's).
namespace
{
class ScriptFailurePlayerTest : public AlteredDemoBundleTest
{
protected:
    // A scene of one game object whose demo FaultProbe fails where `fault` says.
    ProcessResult RunWithFault(const std::string& fault)
    {
        Replace("level0", R"({"objects": [
            {"pathID": 1, "class": "MonoScript", "fields": {"m_Name": "FaultProbe", "m_ClassName": "FaultProbe", "m_Namespace": "Demo", "m_AssemblyName": "DemoScripts.dll"}},
            {"pathID": 2, "class": "GameObject", "fields": {"m_Name": "Faulty", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 3}}, {"first": 114, "second": {"m_FileID": 0, "m_PathID": 4}}]}},
            {"pathID": 3, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 2}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
            {"pathID": 4, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 2}, "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 1}, "fault": ")" +
                                    fault + R"("}}]})");
        return RunPlayer("--frames 3 --bundle '" + bundle.Path() + "'");
    }

    // The exception's log entry (its message, then the failing method's frame with the place it
    // failed at, as the console prints them) comes before the unhandled report, and the run ends
    // with 1.
    static void ExpectLoggedThenStopped(const ProcessResult& result, const std::string& message, const std::string& frame, const std::string& place)
    {
        EXPECT_EQ(result.exitCode, 1) << result.output;
        const size_t logged = result.output.find(message + "\n  from " + frame + " (at " + place);
        const size_t reported = result.output.find("Unhandled Exception: System." + message);
        const size_t stopped = result.output.find("Stopping after an unhandled managed exception on the main thread.");
        ASSERT_NE(logged, std::string::npos) << result.output;
        ASSERT_NE(reported, std::string::npos) << result.output;
        EXPECT_LT(logged, reported) << result.output;
        EXPECT_LT(reported, stopped) << result.output;
    }
};

TEST_F(ScriptFailurePlayerTest, AnExceptionInStartIsLoggedWithItsMethodBeforeTheRunEnds)
{
    ExpectLoggedThenStopped(RunWithFault("Start"), "InvalidOperationException: FaultProbe failed in Start", "Demo.FaultProbe:Start()",
                            "Tools/DemoBundle/FaultProbe.cpp:13)");
}

TEST_F(ScriptFailurePlayerTest, AnExceptionInASendMessageReceiverIsLoggedWithItsMethodBeforeTheRunEnds)
{
    ExpectLoggedThenStopped(RunWithFault("SendMessage"), "InvalidOperationException: FaultProbe failed in Explode",
                            "Demo.FaultProbe:Explode()", "Tools/DemoBundle/FaultProbe.cpp:22)");
}

// StartCoroutine by name calls the method at once, enumerator or not.
TEST_F(ScriptFailurePlayerTest, AnExceptionInAMethodStartedByNameAsACoroutineIsLoggedWithItsMethodBeforeTheRunEnds)
{
    ExpectLoggedThenStopped(RunWithFault("StartCoroutine"), "InvalidOperationException: FaultProbe failed in Explode",
                            "Demo.FaultProbe:Explode()", "Tools/DemoBundle/FaultProbe.cpp:22)");
}

// A fault has no raise point written in the script: the frame names where the method is declared.
TEST_F(ScriptFailurePlayerTest, ANullDereferenceIsANullReferenceExceptionNamingTheMethodNotACrash)
{
    ExpectLoggedThenStopped(RunWithFault("NullReference"), "NullReferenceException: Object reference not set to an instance of an object.",
                            "Demo.FaultProbe:Start()", "Tools/DemoBundle/DemoScripts.cpp:");
}

TEST_F(ScriptFailurePlayerTest, AProbeWithoutAFaultRunsToTheEnd)
{
    const ProcessResult result = RunWithFault("none");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("Exception"), std::string::npos) << result.output;
}
}
