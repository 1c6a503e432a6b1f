/*
 * Sends state and state machine messages to a scripted behaviour and checks which handlers run and
 * with what arguments. The fixture builds a native behaviour around a registered script class and
 * a description that maps a state and a state machine to it. The tests then call the send
 * functions directly, with a stub in place of an animator. Handlers append a line to one shared
 * list, which is compared afterwards and cleared on teardown. RegisterStateHandlerScripts has to
 * have declared the script classes before a test can look them up.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "ScriptingAPI/StateMachineBehaviour.h"
#include "ScriptingTestScripts.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// What the handlers of the scripts below were given, in call order.
std::vector<std::string>& HandlerCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Takes the playable on entering and the plain form on leaving; the rest stay the base's.
struct EnterExitRecorder : QuorlEngine::StateMachineBehaviour
{
    // These handlers are not C++ virtuals. They are reached through the Override entries made in
    // RegisterStateHandlerScripts, so a handler missing there would not be called.
    void OnStateEnter(QuorlEngine::Animator*, QuorlEngine::AnimatorStateInfo info, int32_t layer, ControllerPlayable playable)
    {
        // The playable is reported as "none" or "set" because a pointer value could not be
        // compared with fixed text.
        HandlerCalls().push_back("enter " + std::to_string(info.m_FullPath) + " layer " + std::to_string(layer) + " playable " +
                                 (playable.m_Handle == nullptr ? "none" : "set") + " version " + std::to_string(playable.m_Version));
    }
    void OnStateExit(QuorlEngine::Animator*, QuorlEngine::AnimatorStateInfo info, int32_t layer)
    {
        HandlerCalls().push_back("exit " + std::to_string(info.m_FullPath) + " layer " + std::to_string(layer));
    }
    void OnStateMachineEnter(QuorlEngine::Animator*, int32_t pathID) { HandlerCalls().push_back("machine " + std::to_string(pathID)); }
};
struct SilentStateBehaviour : QuorlEngine::StateMachineBehaviour {};

// Registers the base class's native methods once, before the first script class is fetched. The
// comma expression lets a static initializer make that call.
ManagedClassPtr HandlerClass(const char* name)
{
    static const bool registered = (RegisterStateMachineBehaviourMethods(), true);
    (void)registered;
    return GameClass("StateHandlers", name);
}

// Answers yes to both questions and ignores messages sent to itself; the tests look at the
// handlers, not at the sender.
class AlwaysValidSender final : public kinemo::IStateMachineBehaviourSender
{
public:
    bool IsValid() const override { return true; }
    bool HasBehaviours() const override { return true; }
    void SendStateMachineMessage(int32_t, uint32_t, int32_t) override {}
};

// One behaviour of a script class, listed for state 5 and state machine 9 on layer 1.
class StateBehaviourHandlers : public ::testing::Test
{
protected:
    // The behaviour goes before the script it refers to. The list is cleared because it is static
    // and would carry its lines into the next test of the same process.
    void TearDown() override
    {
        if (behaviour != nullptr)
            Object::DestroyAndFree(behaviour);
        if (script != nullptr)
            Object::DestroyAndFree(script);
        HandlerCalls().clear();
    }
    // Call it once per test: the members hold a single script and behaviour, and TearDown frees
    // just those.
    void MakeBehaviour(const char* className)
    {
        script = MonoScript::CreateForClass(HandlerClass(className));
        Object* made = ProduceObjectOfClass<::MonoBehaviour>(kMemBaseObject, kCreateObjectDefault);
        behaviour = static_cast<::MonoBehaviour*>(Object::AssignNewInstanceID(made));
        // The script is referred to by instance ID, not by pointer, so it has to exist with its ID
        // before this step.
        behaviour->SetScript(PPtr<MonoScript>(script->GetInstanceID()));
        behaviours.push_back(behaviour->GetInstanceID());
        // Both keys, state 5 and machine 9 on layer 1, point at the same single index entry. That
        // entry is 0, the position of the behaviour in the behaviours list.
        const std::pair<StateKey, StateRange> ranges[] = { { StateKey { 5, 1 }, StateRange { 0, 1 } }, { StateKey { 9, 1 }, StateRange { 0, 1 } } };
        description.m_StateMachineBehaviourRanges.assign(std::begin(ranges), std::end(ranges));
        description.m_StateMachineBehaviourIndices.push_back(0);
    }
    bool SendState(int32_t message)
    {
        AnimatorStateInfo info;
        // The hash is half of the lookup key, and layer 1 in the call below is the other half.
        // Together they match the StateKey { 5, 1 } set up in MakeBehaviour.
        info.fullPathHash = 5;
        return SendStateMessage({ description, behaviours, sender, nullptr, nullptr }, info, 1, message);
    }

    MonoScript* script = nullptr;
    ::MonoBehaviour* behaviour = nullptr;
    dynamic_array<InstanceID> behaviours = dynamic_array<InstanceID>(kMemTempAlloc);
    StateMachineBehaviourVectorDescription description;
    AlwaysValidSender sender;
};
}

TEST_F(StateBehaviourHandlers, EachMessageReachesTheFormTheScriptOverrides)
{
    MakeBehaviour("EnterExitRecorder");
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    // 1 reaches OnStateEnter and 2 reaches OnStateExit, while 32 below reaches OnStateMachineEnter
    // by the other send function. True means that a handler ran.
    EXPECT_TRUE(SendState(1));
    EXPECT_TRUE(SendState(2));
    EXPECT_TRUE(SendStateMachineMessage({ description, behaviours, sender, nullptr, nullptr }, 9, 1, 32));
    // Without a sending playable the last argument is the handle of no playable.
    EXPECT_EQ(HandlerCalls(), (std::vector<std::string> { "enter 5 layer 1 playable none version 10", "exit 5 layer 1", "machine 9" }));
}

TEST_F(StateBehaviourHandlers, AScriptThatOverridesNothingHearsNoMessage)
{
    // Nothing runs, so the animator keeps its own root motion and IK.
    MakeBehaviour("SilentStateBehaviour");
    // Without this check a behaviour that failed to get its managed instance would also hear
    // nothing, and the test would pass for the wrong reason.
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    for (const int32_t message : { 1, 2, 4, 8, 16 })
        EXPECT_FALSE(SendState(message)) << message;
    for (const int32_t message : { 32, 64 })
        EXPECT_FALSE(SendStateMachineMessage({ description, behaviours, sender, nullptr, nullptr }, 9, 1, message)) << message;
    EXPECT_TRUE(HandlerCalls().empty());
}

// Kept outside the unnamed namespace so that the code which builds the test image can call it. The
// namespace and class names must match those given to HandlerClass.
void RegisterStateHandlerScripts(const char* image)
{
    Vaxo::Class<EnterExitRecorder, QuorlEngine::StateMachineBehaviour>(image, "StateHandlers", "EnterExitRecorder")
        .Override<&EnterExitRecorder::OnStateEnter>("OnStateEnter")
        .Override<&EnterExitRecorder::OnStateExit>("OnStateExit")
        .Override<&EnterExitRecorder::OnStateMachineEnter>("OnStateMachineEnter");
    // Declared with no Override entries, which is what makes every send to it return false.
    Vaxo::Class<SilentStateBehaviour, QuorlEngine::StateMachineBehaviour>(image, "StateHandlers", "SilentStateBehaviour");
}
}
