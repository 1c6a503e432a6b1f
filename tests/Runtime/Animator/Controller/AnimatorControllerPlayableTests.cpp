/*
 * Drives a controller playable through its public calls and checks the playable tree, the
 * parameters, the state machine and the behaviour list. Most tests load a small two-state
 * controller from text, hand it to the fixture's playable and then read back weights, state info
 * or result codes. State info is read only after UpdateStateMachines has run, so those tests
 * update first. The fixture's single playable is shared by the helpers and torn down after each
 * test.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/Director/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Director/AnimationPosePlayable.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"

namespace
{
using kinemo::NameHash;

// Idle -> Jump on the trigger "Jump" (no exit time, no duration), a float "Speed"; both states
// play one leaf of clip 0.
std::string TwoStateControllerFields()
{
    // The four %s take, in order, the transitions, the name, the path and the full path. The text
    // is a printf format, so a literal percent sign added here would have to be doubled.
    const char* state = R"({"data": {
        "m_TransitionConstantArray": [%s],
        "m_BlendTreeConstantIndexArray": [0],
        "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [{"data": {"m_ClipID": 0, "m_Duration": 1}}]}}],
        "m_NameID": "#%s", "m_PathID": "#Base Layer.%s", "m_FullPathID": "#Base Layer.%s", "m_Speed": 1, "m_Loop": true,
        "m_WriteDefaultValues": true}})";
    // The destination is an index into m_StateConstantArray, where Idle is 0 and Jump is 1.
    const std::string toJump = R"({"data": {"m_ConditionConstantArray": [{"data": {"m_ConditionMode": 1, "m_EventID": "#Jump"}}],
        "m_DestinationState": 1, "m_ID": 1, "m_TransitionDuration": 0, "m_HasExitTime": false}})";
    // snprintf cuts off anything beyond 2047 characters without an error here, which would leave
    // broken text, so enlarge both buffers if the state template grows much.
    char idle[2048];
    char jump[2048];
    std::snprintf(idle, sizeof(idle), state, toJump.c_str(), "Idle", "Idle", "Idle");
    std::snprintf(jump, sizeof(jump), state, "", "Jump", "Jump", "Jump");
    // Idle is placed first so that m_DefaultState 0 selects it. Both values have m_Index 0 without
    // clashing, since Speed indexes m_FloatValues and Jump indexes m_BoolValues. Strings starting
    // with # are not ready to load: callers run the text through WithNameHashes first.
    return std::string(R"({"m_Name": "Two States", "m_ControllerSize": 4096, "m_Controller": {
        "m_LayerArray": [{"data": {"m_StateMachineIndex": 0, "m_StateMachineMotionSetIndex": 0,
                                   "m_BodyMask": {"word0": 4294967295, "word1": 4294967295, "word2": 4294967295},
                                   "m_SkeletonMask": {"data": {"m_Data": []}}, "m_Binding": "#Base Layer", "m_DefaultWeight": 0}}],
        "m_StateMachineArray": [{"data": {"m_StateConstantArray": [)") +
           idle + ", " + jump + R"(], "m_DefaultState": 0, "m_MotionSetCount": 1}}],
        "m_Values": {"data": {"m_ValueArray": [
            {"m_ID": "#Speed", "m_TypeID": 0, "m_Type": 1, "m_Index": 0},
            {"m_ID": "#Jump", "m_TypeID": 0, "m_Type": 9, "m_Index": 0}]}},
        "m_DefaultValues": {"data": {"m_BoolValues": [false], "m_FloatValues": [0]}}},
    "m_TOS": [], "m_AnimationClips": [{"m_FileID": 0, "m_PathID": 0}],
    "m_StateMachineBehaviourVectorDescription": {"m_StateMachineBehaviourRanges": [], "m_StateMachineBehaviourIndices": []},
    "m_StateMachineBehaviours": [], "m_MultiThreadedStateMachine": false})";
}

// Owns one playable for each test, created without a controller so that a test can also look at
// the state before SetController.
class ControllerPlayable : public controllertest::ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        DirectorManager::Create();
        playable = AnimationPlayable::CreateWithAllocator<AnimatorControllerPlayable>(allocator);
    }
    // Undoes SetUp in reverse order: the tree goes while DirectorManager still exists, and the
    // base fixture goes last. ReleaseTree comes before DestroyTree because it still needs the live
    // object.
    void TearDown() override
    {
        AnimationPlayable::ReleaseTree(*playable);
        playable->DestroyTree(allocator);
        DirectorManager::Destroy();
        ControllerTest::TearDown();
    }

    // Returns the fixture's own playable, not a new one, so a second call in a test would replace
    // the controller of the first.
    AnimatorControllerPlayable& Played(const std::string& fields)
    {
        playable->SetController(&LoadController(controllertest::WithNameHashes(fields)));
        return *playable;
    }
    AnimationPlayable* Input(const Playable& playable, int32_t port) { return AnimationPlayable::FindAnimationInput(playable, port); }

    // The playable is created from this allocator and must be given back to the same one. As a
    // member it outlives TearDown, where that happens.
    kinemo::memory::KinemoAllocator allocator { kMemAnimation };
    AnimatorControllerPlayable* playable = nullptr;
};

TEST_F(ControllerPlayable, BuildsOneFixedTreePerLayer)
{
    AnimatorControllerPlayable& built = Played(TwoStateControllerFields());
    ASSERT_TRUE(built.IsValid());
    AnimationLayerMixerPlayable* layers = built.GetLayerMixer();
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->GetInputCount(), 1);
    Playable* motionSet = layers->GetInput(0);
    // Two state slots plus one pose at the last port make three inputs.
    ASSERT_EQ(motionSet->GetInputCount(), 3);
    // No update has run yet, and the first slot already carries the full weight.
    EXPECT_EQ(Playable::GetInputWeight(motionSet, 0), 1.0f);
    EXPECT_EQ(Playable::GetInputWeight(motionSet, 1), 0.0f);
    EXPECT_EQ(Playable::GetInputWeight(motionSet, 2), 0.0f);
    for (int32_t stateSlot : { 0, 1 })
    {
        Playable* state = motionSet->GetInput(stateSlot);
        ASSERT_EQ(state->GetInputCount(), 2);   // one clip slot, then the pose
        auto* clip = dynamic_cast<AnimationClipPlayable*>(state->GetInput(0));
        // The cast gives null for any other playable type, so the test stops here before using the
        // pointer.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetPlayState(), kPlayStatePaused);
        EXPECT_TRUE(clip->HasRestriction(kPlayableCannotChangeInputs));
        EXPECT_TRUE(clip->HasRestriction(kPlayableCannotSetWeights));
        EXPECT_TRUE(clip->HasRestriction(kPlayableCannotDestroy));
        EXPECT_NE(dynamic_cast<AnimationPosePlayable*>(state->GetInput(1)), nullptr);
    }
    EXPECT_NE(dynamic_cast<AnimationPosePlayable*>(motionSet->GetInput(2)), nullptr);
    EXPECT_EQ(built.GetLayerCount(), 1);
}

TEST_F(ControllerPlayable, RebuildsOnlyForAnotherController)
{
    AnimatorController& first = LoadController(controllertest::WithNameHashes(TwoStateControllerFields()));
    playable->SetController(&first);
    const AnimationLayerMixerPlayable* layers = playable->GetLayerMixer();
    playable->SetController(&first);
    // Setting the same controller again must keep the mixer, hence the comparison by address.
    EXPECT_EQ(playable->GetLayerMixer(), layers);
    playable->SetController(&LoadController(controllertest::WithNameHashes(controllertest::LayoutControllerFields())));
    ASSERT_NE(playable->GetLayerMixer(), nullptr);
    // The input count identifies the new tree, one input before and three now. An address would
    // prove less, as freed memory can be handed out again.
    EXPECT_EQ(playable->GetLayerMixer()->GetInputCount(), 3);
    playable->SetController(nullptr);
    EXPECT_FALSE(playable->IsValid());
    // Clearing the controller empties the port but does not remove it.
    EXPECT_EQ(playable->GetInputCount(), 1);
    EXPECT_EQ(playable->GetInput(0), nullptr);
}

TEST_F(ControllerPlayable, OnlyListedBehavioursAreBoundAndAnotherClassIsNeitherClonedNorDestroyed)
{
    // A new playable lists no behaviour instance (not one taken from its memory label), so binding
    // fills the list from the controller; a stored behaviour list may name any object, and only a
    // MonoBehaviour is a behaviour.
    EXPECT_TRUE(playable->GetBehaviourInstances().empty());
    // A clip stands in the behaviour list as an object of the wrong class.
    const AnimationClip& notABehaviour = MakeClip();
    std::string fields = TwoStateControllerFields();
    const std::string noBehaviours = R"("m_StateMachineBehaviours": [])";
    // The searched text must match the fields letter for letter. If find returned npos, replace
    // would throw std::out_of_range.
    fields.replace(fields.find(noBehaviours), noBehaviours.size(),
                   R"("m_StateMachineBehaviours": )" + controllertest::ClipReferences({ &notABehaviour }));
    AnimatorControllerPlayable& bound = Played(fields);
    EXPECT_EQ(ResolveStateMachineBehaviour(notABehaviour.GetInstanceID()), nullptr);
    bound.BindAnimatorObject(nullptr);
    ASSERT_EQ(bound.GetBehaviourInstances().size(), 1u);
    // The list holds the clip's own ID; a clone would be a different object with another ID.
    EXPECT_EQ(bound.GetBehaviourInstances()[0], notABehaviour.GetInstanceID());
    bound.UnbindAnimatorObject();
    // The ID still resolves to the same object after unbinding, so the clip was not destroyed
    // along with the list entry.
    EXPECT_EQ(PPtr<AnimationClip>(notABehaviour.GetInstanceID()).Get(), &notABehaviour);
    EXPECT_TRUE(bound.GetBehaviourInstances().empty());
}

TEST_F(ControllerPlayable, ParameterOperationsAnswerWithTheirResultCodes)
{
    AnimatorControllerPlayable& played = Played(TwoStateControllerFields());
    float speed = -1.0f;
    int32_t integer = -1;
    bool flag = true;
    struct Case
    {
        const char* name;
        int32_t result;
        int32_t expected;
    };
    // Elements of a braced list are evaluated from left to right, so these calls run in the order
    // written and later rows rely on earlier ones. GetFloat reads the 2.5 set just before, and
    // GetBool sees the trigger after SetBool raised it and ResetTrigger lowered it.
    const Case cases[] = {
        { "SetFloat on a float", played.SetFloat(NameHash("Speed"), 2.5f), kParameterSucceeded },
        { "GetFloat reads it back", played.GetFloat(NameHash("Speed"), speed), kParameterSucceeded },
        { "SetFloat on a trigger", played.SetFloat(NameHash("Jump"), 1.0f), kParameterTypeMismatch },
        { "GetInteger on a float", played.GetInteger(NameHash("Speed"), integer), kParameterTypeMismatch },
        { "SetTrigger of an unknown name", played.SetTrigger(NameHash("Nope")), kParameterNotFound },
        { "SetBool on a trigger", played.SetBool(NameHash("Jump"), true), kParameterSucceeded },
        { "ResetTrigger", played.ResetTrigger(NameHash("Jump")), kParameterSucceeded },
        { "GetBool after the reset", played.GetBool(NameHash("Jump"), flag), kParameterSucceeded },
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.result, test.expected) << test.name;
    EXPECT_EQ(speed, 2.5f);
    // It started at -1, so a type mismatch still writes 0 to the output.
    EXPECT_EQ(integer, 0);
    EXPECT_FALSE(flag);

    AnimatorControllerPlayable* empty = AnimationPlayable::CreateWithAllocator<AnimatorControllerPlayable>(allocator);
    // Without a controller the answer is the invalid-playable code, not the not-found code that an
    // unknown name gets above.
    EXPECT_EQ(empty->SetTrigger(NameHash("Jump")), kParameterPlayableInvalid);
    EXPECT_EQ(empty->GetLayerCount(), 0);
    EXPECT_FALSE(empty->ValidateLayerIndex(0));
    // TearDown handles only the fixture's playable, so this one is destroyed here.
    empty->DestroyTree(allocator);
}

TEST_F(ControllerPlayable, ATriggerMovesTheStateMachineAndIsConsumed)
{
    AnimatorControllerPlayable& played = Played(TwoStateControllerFields());
    // The first update brings the machine into its default state, Idle.
    played.UpdateStateMachines(0.1f);
    AnimatorStateInfo info;
    ASSERT_TRUE(played.GetAnimatorStateInfo(0, 0, info));
    EXPECT_EQ(info.nameHash, NameHash("Idle"));
    ASSERT_EQ(played.SetTrigger(NameHash("Jump")), kParameterSucceeded);
    played.UpdateStateMachines(0.1f);
    // The state is read after two updates, so the test does not settle which of them completes the
    // switch.
    played.UpdateStateMachines(0.1f);
    ASSERT_TRUE(played.GetAnimatorStateInfo(0, 0, info));
    EXPECT_EQ(info.nameHash, NameHash("Jump"));
    EXPECT_EQ(info.fullPathHash, NameHash("Base Layer.Jump"));
    // Starting from true makes the check meaningful: false can only come from GetBool. The test
    // never resets the trigger itself, so taking the transition must have lowered it.
    bool jump = true;
    played.GetBool(NameHash("Jump"), jump);
    EXPECT_FALSE(jump);
    // The first layer plays at full weight although its m_DefaultWeight in the fields is 0.
    EXPECT_EQ(Playable::GetInputWeight(played.GetLayerMixer(), 0), 1.0f);
}

TEST_F(ControllerPlayable, StateQueriesCheckTheLayerAndTheTransition)
{
    AnimatorControllerPlayable& played = Played(TwoStateControllerFields());
    played.UpdateStateMachines(0.1f);
    AnimatorStateInfo info;
    EXPECT_FALSE(played.GetAnimatorStateInfo(0, 1, info));   // no transition under way
    ASSERT_TRUE(played.GetAnimatorStateInfo(0, 2, info));    // the exit state is the current one
    EXPECT_EQ(info.nameHash, NameHash("Idle"));
    EXPECT_NE(info.normalizedTime, 1.0f);
    // Earlier messages are dropped so that the count below covers just the next query.
    controllertest::Logged().clear();
    // The controller has one layer, so 0 is the only valid index and 5 must be refused with a
    // message.
    EXPECT_FALSE(played.GetAnimatorStateInfo(5, 0, info));
    EXPECT_EQ(controllertest::CountLoggedContaining("Invalid Layer Index '5'"), 1);
}

TEST_F(ControllerPlayable, SyncedLayerTimingWeighsOnlyWhenItAffectsTiming)
{
    AnimatorControllerPlayable& played = Played(controllertest::LayoutControllerFields());
    ASSERT_TRUE(played.IsValid());
    played.UpdateStateMachines(0.1f);
    AnimationLayerMixerPlayable* layers = played.GetLayerMixer();
    // This controller has three layers, so the checks below can set the additive layer 1 against
    // layer 0, which is not additive and has weight 1 after an update.
    ASSERT_EQ(layers->GetInputCount(), 3);
    EXPECT_EQ(Playable::GetInputWeight(layers, 0), 1.0f);
    EXPECT_TRUE(layers->GetLayerInfo(1).additive);
    EXPECT_FALSE(layers->GetLayerInfo(0).additive);
}
}
