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

// Calls by name on a FailingMessagesScript, each failing in the method it names.
TEST_F(ScriptScenesFailureReport, AnExceptionInAMethodCalledByNameIsLoggedBeforeTheRunStops)
{
    using Call = void (*)(FailingMessagesScript*, VString*);
    struct Case
    {
        const char* path;
        Call call;
        const char* method;
        const char* text;
    };
    const Call sendMessage = [](FailingMessagesScript* script, VString* name) { script->SendMessage(name); };
    const Call startCoroutine = [](FailingMessagesScript* script, VString* name) { script->StartCoroutineByName(name, nullptr); };
    const Case cases[] = {
        {"a SendMessage receiver", sendMessage, "Explode", "InvalidOperationException: receiver failed"},
        {"a coroutine's first step", startCoroutine, "FailInStep", "InvalidOperationException: coroutine failed"},
        // The call by name itself fails, before any enumerator exists.
        {"a method started as a coroutine", startCoroutine, "Explode", "InvalidOperationException: receiver failed"},
        // A null reference dereferenced in script code is a managed exception, not a crash.
        {"a null dereference", sendMessage, "ReadThroughNull", "NullReferenceException: Object reference not set to an instance of an object."},
    };
    for (const Case& failure : cases)
    {
        SCOPED_TRACE(failure.path);
        FailingMessagesScript* script = Add<FailingMessagesScript>(failure.method);
        HarnessLogCapture log;
        ResetStopCount();
        ClearJournal();
        failure.call(script, ManagedText(failure.method));
        ExpectLoggedBeforeTheStop(failure.text, std::string("FailingMessagesScript:") + failure.method + "()");
        EXPECT_TRUE(Journal().empty());   // nothing ran past the failure
    }
}
}
}
