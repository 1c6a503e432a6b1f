#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/Object.h"

// An exception raised in script code that native code called by name (Start, a SendMessage
// receiver, a coroutine started by name) is logged, naming the script's method, file and line,
// before the unhandled report stops the run: the stop sees the entry already written.
namespace scenetests
{
namespace
{
using scenescripts::FailingMessagesScript;
using scenescripts::FailingStartScript;

class ScriptScenesFailureReport : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (QuorlEngine::GameObject* gameObject : m_Made)
            QuorlEngine::Object::DestroyImmediate(gameObject);
    }

    template<class Script>
    Script* Add(const char* name)
    {
        QuorlEngine::GameObject* owner = QuorlEngine::GameObject::New(ManagedText(name));
        m_Made.push_back(owner);
        return static_cast<Script*>(owner->AddComponent(QuorlEngine::TypeOf<Script>()));
    }

    // The run stopped once, and before it the exception was logged as one exception entry: its
    // text, and its trace starting at "Class:Method() (at file:line)".
    static void ExpectLoggedBeforeTheStop(const std::string& text, const std::string& frame)
    {
        ASSERT_EQ(StopCount(), 1);
        const CapturedLine* logged = nullptr;
        for (const CapturedLine& line : LinesLoggedBeforeLastStop())
            if (line.type == kLogTypeException)
            {
                EXPECT_EQ(logged, nullptr) << "logged twice: " << line.text;
                logged = &line;
            }
        ASSERT_NE(logged, nullptr) << "the run stopped before the exception was logged";
        EXPECT_NE(logged->text.find(text), std::string::npos) << logged->text;
        EXPECT_EQ(logged->stackTrace.rfind(frame + " (at tests/ScriptingAPI/Scenes/SceneTestScripts.cpp:", 0), 0u) << logged->stackTrace;
    }

    std::vector<QuorlEngine::GameObject*> m_Made;
};

TEST_F(ScriptScenesFailureReport, AnExceptionInStartIsLoggedBeforeTheRunStops)
{
    HarnessLogCapture log;
    ResetStopCount();
    Add<FailingStartScript>("StartFailer");
    StepFrame();
    ExpectLoggedBeforeTheStop("InvalidOperationException: start failed", "FailingStartScript:Start()");
}

TEST_F(ScriptScenesFailureReport, AnExceptionInASendMessageReceiverIsLoggedBeforeTheRunStops)
{
    FailingMessagesScript* script = Add<FailingMessagesScript>("ReceiverFailer");
    HarnessLogCapture log;
    ResetStopCount();
    script->SendMessage(ManagedText("Explode"));
    ExpectLoggedBeforeTheStop("InvalidOperationException: receiver failed", "FailingMessagesScript:Explode()");
}

TEST_F(ScriptScenesFailureReport, AnExceptionInACoroutineStartedByNameIsLoggedBeforeTheRunStops)
{
    FailingMessagesScript* script = Add<FailingMessagesScript>("CoroutineFailer");
    HarnessLogCapture log;
    ResetStopCount();
    script->StartCoroutineByName(ManagedText("FailInStep"), nullptr);
    ExpectLoggedBeforeTheStop("InvalidOperationException: coroutine failed", "FailingMessagesScript:FailInStep()");
}

// The call by name itself fails, before any enumerator exists.
TEST_F(ScriptScenesFailureReport, AnExceptionInAMethodStartedByNameAsACoroutineIsLoggedBeforeTheRunStops)
{
    FailingMessagesScript* script = Add<FailingMessagesScript>("CallFailer");
    HarnessLogCapture log;
    ResetStopCount();
    script->StartCoroutineByName(ManagedText("Explode"), nullptr);
    ExpectLoggedBeforeTheStop("InvalidOperationException: receiver failed", "FailingMessagesScript:Explode()");
}

// A null reference dereferenced in script code is a managed exception, not a crash of the process.
TEST_F(ScriptScenesFailureReport, ANullDereferenceInScriptCodeIsANullReferenceExceptionNamingTheMethod)
{
    FailingMessagesScript* script = Add<FailingMessagesScript>("NullReader");
    HarnessLogCapture log;
    ResetStopCount();
    ClearJournal();
    script->SendMessage(ManagedText("ReadThroughNull"));
    ExpectLoggedBeforeTheStop("NullReferenceException: Object reference not set to an instance of an object.", "FailingMessagesScript:ReadThroughNull()");
    EXPECT_TRUE(Journal().empty());
}
}
}
