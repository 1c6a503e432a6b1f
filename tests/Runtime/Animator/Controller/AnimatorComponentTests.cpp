/*
 * An Animator on a bare game object plays a two-state controller, and the tests watch where the
 * transform ends up, what gets logged and whether the animator is bound. Frame runs one animator's
 * steps by hand: state machines, evaluation, then writing the values. Phases and the many-animator
 * test go through the static FirstPass and SecondPass with a list of entries, as a director would.
 * Binding happens during an update, so tests run a first frame before they rely on it.
 * AnimatorCulling adds a renderer whose visibility the tests switch.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformTree.h"
#include "TestSupport/TestRenderer.h"

namespace
{
// Idle (clip 0) -> Jump (clip 1) on the trigger "Jump" at once; a float "Speed". Clip 0 holds the
// root at the origin, clip 1 at (1, 2, 3).
std::string JumpControllerFields(const std::string& clips)
{
    // Template for one state; the capitalised words are placeholders that make fills in. A state's
    // blend tree has a single node that plays one clip.
    const std::string state = R"({"data": {"m_TransitionConstantArray": [TRANSITIONS], "m_BlendTreeConstantIndexArray": [0],
        "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [{"data": {"m_ClipID": CLIP, "m_Duration": 1}}]}}],
        "m_NameID": "#NAME", "m_PathID": "#Base Layer.NAME", "m_FullPathID": "#Base Layer.NAME", "m_Speed": 1, "m_Loop": true,
        "m_WriteDefaultValues": true}})";
    const auto make = [&](const std::string& name, const std::string& clip, const std::string& transitions) {
        std::string text = state;
        // Each key is replaced until none is left, so a value must not contain its own key or the
        // loop would not end. TRANSITIONS goes first, which means its text also passes through the
        // CLIP and NAME replacements; toJump contains neither.
        for (const auto& [key, value] : { std::pair<std::string, std::string>("TRANSITIONS", transitions), { "CLIP", clip }, { "NAME", name } })
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
                text.replace(at, key.size(), value);
        return text;
    };
    // With no exit time and zero duration, the move to state 1 completes in the same update that
    // sees the trigger.
    const std::string toJump = R"({"data": {"m_ConditionConstantArray": [{"data": {"m_ConditionMode": 1, "m_EventID": "#Jump"}}],
        "m_DestinationState": 1, "m_ID": 1, "m_TransitionDuration": 0, "m_HasExitTime": false}})";
    // Both parameters have m_Index 0 because each index counts within its own kind: Speed is entry
    // 0 of m_FloatValues and the trigger Jump entry 0 of m_BoolValues.
    return R"({"m_Name": "Jumper", "m_ControllerSize": 4096, "m_Controller": {
        "m_LayerArray": [{"data": {"m_StateMachineIndex": 0, "m_StateMachineMotionSetIndex": 0, "m_SkeletonMask": {"data": {"m_Data": []}},
                                   "m_Binding": "#Base Layer", "m_DefaultWeight": 1}}],
        "m_StateMachineArray": [{"data": {"m_StateConstantArray": [)" +
           make("Idle", "0", toJump) + ", " + make("Jump", "1", "") + R"(], "m_DefaultState": 0, "m_MotionSetCount": 1}}],
        "m_Values": {"data": {"m_ValueArray": [{"m_ID": "#Speed", "m_TypeID": 0, "m_Type": 1, "m_Index": 0},
                                               {"m_ID": "#Jump", "m_TypeID": 0, "m_Type": 9, "m_Index": 0}]}},
        "m_DefaultValues": {"data": {"m_BoolValues": [false], "m_FloatValues": [0]}}},
    "m_TOS": [], "m_AnimationClips": )" +
           clips + R"(, "m_StateMachineBehaviours": [], "m_MultiThreadedStateMachine": false})";
}

class AnimatorComponent : public controllertest::ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // The director must exist before the animator is made, and TearDown destroys it only after
        // the animator is gone. The game object gets both components before it is activated.
        DirectorManager::Create();
        gameObject = Produce<GameObject>();
        gameObject->SetName("Prop");
        transform = Produce<Transform>();
        gameObject->AddComponentInternal(transform);
        animator = Produce<Animator>();
        gameObject->AddComponentInternal(animator);
        gameObject->Activate();
    }
    void TearDown() override
    {
        // Components go first and the game object that holds them last; the clips and the
        // controller are left to the base fixture.
        for (Object* object : std::initializer_list<Object*> { animator, transform, gameObject })
            Object::DestroyAndFree(object);
        DirectorManager::Destroy();
        ControllerTest::TearDown();
    }

    template<class T>
    static T* Produce()
    {
        // The caller owns the object and has to destroy it, as the fixture's cleanup knows only
        // its own members.
        return static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    }
    // The jump controller over two clips that hold the root's position and, with a curve, the
    // "Speed" parameter.
    AnimatorController& JumpController(bool speedCurve = false)
    {
        const std::string position = controllertest::Binding(0, 1, 4);
        const std::string speed = ", " + controllertest::Binding(0, kinemo::NameHash("Speed"), Animator::kClassID);
        const std::string bindings = "[" + position + (speedCurve ? speed : "") + "]";
        // No animated curves: three constants hold the position, and a fourth, 0.75, the Speed
        // curve when asked for. The position differs between the clips, while Speed is 0.75 in
        // both, so its value doesn't depend on the state.
        AnimationClip& idle = LoadClip(controllertest::MuscleClipFields(bindings, 0, speedCurve ? "[0, 0, 0, 0.75]" : "[0, 0, 0]"));
        AnimationClip& jump = LoadClip(controllertest::MuscleClipFields(bindings, 0, speedCurve ? "[1, 2, 3, 0.75]" : "[1, 2, 3]"));
        return LoadController(JumpControllerFields(controllertest::ClipReferences({ &idle, &jump })));
    }
    // What the director's walk and the two phases do in one frame.
    void Frame(float deltaTime)
    {
        // Without a controller there is no playable, but the two steps below still run.
        if (AnimatorControllerPlayable* playable = animator->GetControllerPlayable())
            playable->UpdateStateMachines(deltaTime);
        // Evaluation comes after the state machines, so a trigger set before the frame already
        // shows in the values written at its end.
        animator->UpdateAndEvaluate(deltaTime);
        animator->WriteEvaluatedValues();
    }

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Animator* animator = nullptr;
};

TEST(AnimatorStringToHash, IsTheSignedCrcOfTheTextAndZeroForNothing)
{
    struct Case
    {
        const char* text;
        int32_t expected;
    };
    // The hash of "Turn", 2148711033, is above 2147483647 and so turns negative as a signed value,
    // -2146256263. Tests cast the result back to uint32_t before using it as a parameter ID.
    const Case cases[] = { { nullptr, 0 }, { "", 0 }, { "Jump", 125937960 }, { "Base Layer", 756556552 }, { "Turn", int32_t(2148711033u) } };
    for (const Case& test : cases)
        EXPECT_EQ(Animator::StringToHash(test.text), test.expected) << (test.text == nullptr ? "null" : test.text);
}

TEST_F(AnimatorComponent, ATriggerSetByNameMovesThePropOnTheNextFrame)
{
    animator->SetRuntimeAnimatorController(&JumpController());
    // The first frame binds the animator and plays Idle, whose clip holds the root at the origin.
    Frame(0.1f);
    ASSERT_TRUE(animator->IsBound());
    EXPECT_EQ(transform->GetLocalPosition().y, 0.0f);
    EXPECT_EQ(animator->SetTrigger(uint32_t(Animator::StringToHash("Jump"))), kParameterSucceeded);
    Frame(0.1f);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator->GetControllerPlayable()->GetAnimatorStateInfo(0, 0, info));
    EXPECT_EQ(info.nameHash, uint32_t(Animator::StringToHash("Jump")));
    // Starts as true so that a lookup that leaves it untouched fails the check; the transition has
    // used up the trigger, which makes it false.
    bool jump = true;
    animator->GetControllerPlayable()->GetBool(uint32_t(Animator::StringToHash("Jump")), jump);
    EXPECT_FALSE(jump);
    EXPECT_EQ(transform->GetLocalPosition().x, 1.0f);
    EXPECT_EQ(transform->GetLocalPosition().y, 2.0f);
    EXPECT_EQ(transform->GetLocalPosition().z, 3.0f);
}

TEST_F(AnimatorComponent, SettingATriggerByNameWarnsWhenItCannot)
{
    animator->SetRuntimeAnimatorController(&JumpController());
    struct Case
    {
        const char* name;
        const char* logged;
    };
    // Jump is a trigger and logs nothing. Speed exists but is a float, and Nope doesn't exist, so
    // those two give different warnings.
    const Case cases[] = {
        { "Jump", nullptr },
        { "Speed", "Parameter type 'Speed' does not match." },
        { "Nope", "Parameter 'Nope' does not exist." },
    };
    for (const Case& test : cases)
    {
        // Emptied per case so that the count of 1 can't come from an earlier name.
        controllertest::Logged().clear();
        animator->SetTriggerString(test.name);
        if (test.logged == nullptr)
        {
            EXPECT_TRUE(controllertest::Logged().empty()) << test.name;
        }
        else
        {
            EXPECT_EQ(controllertest::CountLoggedContaining(test.logged), 1) << test.name;
        }
    }
}

TEST_F(AnimatorComponent, WithoutAControllerSettingATriggerDoesNothingSilently)
{
    controllertest::Logged().clear();
    // The ID-based setter reports the missing controller through its result, while the name-based
    // one below has to stay quiet rather than warn.
    EXPECT_EQ(animator->SetTrigger(uint32_t(Animator::StringToHash("Jump"))), kParameterNotInitialized);
    animator->SetTriggerString("Jump");
    EXPECT_TRUE(controllertest::Logged().empty());
    Frame(0.1f);
    EXPECT_FALSE(animator->IsBound());
}

TEST_F(AnimatorComponent, ACurveDrivenParameterRefusesSettersAndTakesTheCurvesValue)
{
    animator->SetRuntimeAnimatorController(&JumpController(true));
    AnimatorControllerPlayable& playable = *animator->GetControllerPlayable();
    // Refused even before the first frame, so the curve's claim on the parameter doesn't wait for
    // the animator to be bound.
    EXPECT_EQ(playable.SetFloat(kinemo::NameHash("Speed"), 5.0f), kParameterDrivenByCurve);
    Frame(0.1f);
    float speed = 0.0f;
    EXPECT_EQ(playable.GetFloat(kinemo::NameHash("Speed"), speed), kParameterSucceeded);
    // The value is the 0.75 held by the clips, not the 5 that was refused.
    EXPECT_EQ(speed, 0.75f);
    controllertest::Logged().clear();
    // The curve is found before the kind is looked at.
    animator->SetTriggerString("Speed");
    EXPECT_EQ(controllertest::CountLoggedContaining("Parameter 'Speed' is controlled by a curve."), 1);
}

TEST_F(AnimatorComponent, TheUpdateModeChoosesThePhasesAndTheClock)
{
    struct Case
    {
        int32_t mode;
        uint32_t firstPhase, secondPhase;
        GraphTimeMode clock;
    };
    // Physics mode moves the work to the fixed-update phases but keeps game time; unscaled mode
    // keeps the normal phases and changes only the clock.
    const Case cases[] = {
        { Animator::kUpdateNormal, kDirectorPhasePreAnimation, kDirectorPhasePostAnimation, kGraphTimeGameTime },
        { Animator::kUpdateAnimatePhysics, kDirectorPhaseFixedUpdate, kDirectorPhaseFixedUpdatePost, kGraphTimeGameTime },
        { Animator::kUpdateUnscaledTime, kDirectorPhasePreAnimation, kDirectorPhasePostAnimation, kGraphTimeUnscaled },
    };
    for (const Case& test : cases)
    {
        animator->SetUpdateMode(test.mode);
        // The order matters: the first pass is request 0 and the second pass request 1, each with
        // its own phase.
        std::vector<DirectorProcessRequest> callbacks;
        animator->GetProcessCallbacks(callbacks);
        ASSERT_EQ(callbacks.size(), 2u) << test.mode;
        EXPECT_EQ(callbacks[0].function, &Animator::FirstPass);
        EXPECT_EQ(callbacks[0].phase, test.firstPhase) << test.mode;
        EXPECT_EQ(callbacks[1].function, &Animator::SecondPass);
        EXPECT_EQ(callbacks[1].phase, test.secondPhase) << test.mode;
        EXPECT_EQ(animator->GetTimeMode(), test.clock) << test.mode;
    }
}

TEST_F(AnimatorComponent, AChangedControllerTearsTheBindingsDownUntilTheNextUpdate)
{
    AnimatorController& controller = JumpController();
    animator->SetRuntimeAnimatorController(&controller);
    Frame(0.1f);
    ASSERT_TRUE(animator->IsBound());
    // Sent directly to the controller's users, so the animator is unbound as soon as the call
    // returns; the following frame binds it again.
    controller.GetUsers().SendMessageToAll(kOnDidModifyAnimatorController, nullptr);
    EXPECT_FALSE(animator->IsBound());
    Frame(0.1f);
    EXPECT_TRUE(animator->IsBound());
}

TEST_F(AnimatorComponent, RebuildingTheScriptClassesDropsTheBindingsUntilTheNextUpdate)
{
    animator->SetRuntimeAnimatorController(&JumpController());
    Frame(0.1f);
    ASSERT_TRUE(animator->IsBound());
    GlobalCallbacks::Get().scriptClassTablesRebuilding.Invoke();
    EXPECT_FALSE(animator->IsBound());
    // The avatar root belongs to the bindings and reads as null once they are dropped.
    EXPECT_EQ(animator->GetAvatarX(), nullptr);
    Frame(0.1f);
    EXPECT_TRUE(animator->IsBound());
}

TEST_F(AnimatorComponent, TheAvatarRootFollowsTheTransformWhileBound)
{
    // Starts away from the origin, so a zero avatar root after the frame shows that it followed
    // the clip's write rather than kept its starting place.
    transform->SetLocalPosition(Vector3f(4.0f, 5.0f, 6.0f));
    animator->SetRuntimeAnimatorController(&JumpController());
    Frame(0.1f);
    ASSERT_NE(animator->GetAvatarX(), nullptr);
    // The clip holds the root at the origin, and the avatar root saw it land there.
    EXPECT_EQ(animator->GetAvatarX()->t, kinemo::math::float3(0.0f, 0.0f, 0.0f));
    transform->SetWorldPositionAndRotation(Vector3f(7.0f, 8.0f, 9.0f), Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));
    // Transform changes reach the avatar root when the pending ones are dispatched, so the checks
    // have to come after this call.
    TransformTreeOps::DispatchPending(*transform);
    EXPECT_EQ(animator->GetAvatarX()->t, kinemo::math::float3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(animator->GetAvatarX()->q, kinemo::math::float4(0.0f, 1.0f, 0.0f, 0.0f));
    transform->SetLocalScaleAndNotify(Vector3f(2.0f, 2.0f, 2.0f));
    TransformTreeOps::DispatchPending(*transform);
    EXPECT_EQ(animator->GetAvatarX()->s, kinemo::math::float3(2.0f, 2.0f, 2.0f));
}

TEST_F(AnimatorComponent, WithoutMotionTheBuiltInRootMotionLeavesTheTransformAndTheRootCurvesAlone)
{
    animator->SetApplyRootMotion(true);
    animator->SetRuntimeAnimatorController(&JumpController());
    Frame(0.1f);
    ASSERT_TRUE(animator->IsBound());
    // The clips only hold constant positions, so there is no motion to turn into velocity.
    EXPECT_EQ(animator->GetRootMotion().velocity, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(animator->GetRootMotion().angularVelocity, Vector3f(0.0f, 0.0f, 0.0f));
    animator->SetTrigger(uint32_t(Animator::StringToHash("Jump")));
    Frame(0.1f);
    // Root motion owns the root's position: Jump's (1, 2, 3) is not written.
    EXPECT_EQ(transform->GetLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    // No second trigger is needed: the animator is still in Jump, and with root motion off the
    // next frame writes the held (1, 2, 3).
    animator->SetApplyRootMotion(false);
    Frame(0.1f);
    EXPECT_EQ(transform->GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
}

// The two director phases over this animator alone, its graph advanced by the frame.
class AnimatorCulling : public AnimatorComponent
{
protected:
    void SetUp() override
    {
        // The base goes first because it makes the game object that the renderer is added to.
        AnimatorComponent::SetUp();
        renderer = Produce<TestRenderer>();
        gameObject->AddComponentInternal(renderer);
    }
    void TearDown() override
    {
        // Destroyed before the animator, the reverse of the order in which they were made.
        if (renderer != nullptr)
            Object::DestroyAndFree(renderer);
        AnimatorComponent::TearDown();
    }
    void Phases(float deltaTime)
    {
        // The graph is advanced here because the passes are called directly, with no director to
        // move its time on.
        animator->GetGraph()->AdvanceTime(deltaTime, 1.0f);
        // A list with a single entry: the graph, its animator and the playable that is current at
        // the time of the call.
        const std::vector<DirectorProcessEntry> entries { { animator->GetGraph(), animator, 0, animator->GetControllerPlayable() } };
        Animator::FirstPass(entries);
        Animator::SecondPass(entries);
    }

    TestRenderer* renderer = nullptr;
};

TEST_F(AnimatorCulling, CompleteCullingSkipsInvisibleAnimatorsOnceAFrameWasShown)
{
    struct Case
    {
        int32_t mode;
        bool visibleFirst, visibleLater;
        bool updatedLater;   // the root's own curves are written by the first pass's root motion step
    };
    // The fourth row is the one that stops: shown for the first pass, then hidden, it leaves the
    // transform where the test put it. Complete culling alone isn't enough, as the third row
    // shows.
    const Case cases[] = {
        { Animator::kCullAlwaysAnimate, false, false, true },
        { Animator::kCullUpdateTransforms, false, false, true },
        // Never shown: the first evaluation is still pending, so the first pass keeps running.
        { Animator::kCullCompletely, false, false, true },
        { Animator::kCullCompletely, true, false, false },
        { Animator::kCullCompletely, true, true, true },
    };
    AnimatorController& controller = JumpController();
    const auto show = [&](bool visible) {
        if (visible)
            renderer->BecameVisible();
        else
            renderer->BecameInvisible();
    };
    for (const Case& test : cases)
    {
        animator->SetRuntimeAnimatorController(&controller);
        show(test.visibleFirst);
        animator->SetCullingMode(test.mode);
        EXPECT_EQ(animator->IsVisible(), test.visibleFirst || test.mode == Animator::kCullAlwaysAnimate) << test.mode;
        // Renderers are collected only when the mode depends on visibility; an animator that
        // always animates counts as visible with an empty list.
        EXPECT_EQ(animator->GetCullingRenderers().Get().size(), test.mode == Animator::kCullAlwaysAnimate ? 0u : 1u) << test.mode;
        animator->SetTrigger(uint32_t(Animator::StringToHash("Jump")));
        animator->GetControllerPlayable()->UpdateStateMachines(0.1f);
        // Neither clip holds x = -1 (Idle has 0, Jump 1), so a value still at -1 after the phases
        // means that nothing was written.
        transform->SetLocalPosition(Vector3f(-1.0f, 0.0f, 0.0f));
        Phases(0.1f);
        EXPECT_EQ(transform->GetLocalPosition().x, 1.0f) << test.mode << " " << test.visibleFirst;
        show(test.visibleLater);
        // Put back to -1 so that the 1 from the first round can't pass for a fresh write.
        transform->SetLocalPosition(Vector3f(-1.0f, 0.0f, 0.0f));
        Phases(0.1f);
        EXPECT_EQ(transform->GetLocalPosition().x, test.updatedLater ? 1.0f : -1.0f) << test.mode << " " << test.visibleFirst << test.visibleLater;
    }
}

TEST_F(AnimatorCulling, OnlyTheFirstRendererOfAGameObjectCountsAndAddingOneCollectsAgain)
{
    animator->SetRuntimeAnimatorController(&JumpController());
    animator->SetCullingMode(Animator::kCullCompletely);
    TestRenderer* second = Produce<TestRenderer>();
    gameObject->AddComponentInternal(second);
    // The test sends the added-component message itself, and that is what makes the animator
    // collect its renderers again.
    MessageData added = MessageData::ForObject(second, kClassIDComponent);
    gameObject->SendMessage(kOnDidAddComponent, &added);
    ASSERT_EQ(animator->GetCullingRenderers().Get().size(), 1u);
    EXPECT_EQ(animator->GetCullingRenderers().Get()[0], renderer);
    // The second renderer turning visible is not heard.
    second->BecameVisible();
    EXPECT_FALSE(animator->IsVisible());
    renderer->BecameVisible();
    EXPECT_TRUE(animator->IsVisible());
    // Made by this test, so it is destroyed here; the fixture only cleans up the first renderer.
    Object::DestroyAndFree(second);
}

TEST_F(AnimatorCulling, CompleteCullingPausesThePlayableWhileInvisibleAndADestroyedRendererLeavesTheList)
{
    animator->SetRuntimeAnimatorController(&JumpController());
    animator->SetCullingMode(Animator::kCullCompletely);
    // Gets the first evaluation done before visibility starts to change.
    Phases(0.1f);
    renderer->BecameVisible();
    EXPECT_EQ(animator->GetControllerPlayable()->GetPlayState(), kPlayStatePlaying);
    renderer->BecameInvisible();
    EXPECT_EQ(animator->GetControllerPlayable()->GetPlayState(), kPlayStatePaused);
    renderer->BecameVisible();
    EXPECT_EQ(animator->GetControllerPlayable()->GetPlayState(), kPlayStatePlaying);
    // Raises only the destroy event, so the renderer is still alive and TearDown destroys it as
    // usual. Although it was last visible, an empty list makes the animator invisible.
    renderer->InvokeEventCallbacks(kObjectEventWillDestroy);
    EXPECT_TRUE(animator->GetCullingRenderers().Get().empty());
    EXPECT_FALSE(animator->IsVisible());
}

TEST_F(AnimatorCulling, AnInactiveGameObjectStaysUnboundAndListensToNoRenderer)
{
    animator->SetRuntimeAnimatorController(&JumpController());
    animator->SetCullingMode(Animator::kCullCompletely);
    ASSERT_EQ(animator->GetCullingRenderers().Get().size(), 1u);
    gameObject->Deactivate(0);
    EXPECT_TRUE(animator->GetCullingRenderers().Get().empty());
    // Asking for a culling update while inactive must not collect the renderers again; only the
    // later Activate brings the one renderer back.
    animator->UpdateCulling();
    EXPECT_TRUE(animator->GetCullingRenderers().Get().empty());
    // A frame on an inactive object must leave the animator unbound even though its controller is
    // set.
    Frame(0.1f);
    EXPECT_FALSE(animator->IsBound());
    gameObject->Activate();
    Frame(0.1f);
    EXPECT_TRUE(animator->IsBound());
    EXPECT_EQ(animator->GetCullingRenderers().Get().size(), 1u);
}
}

TEST_F(AnimatorComponent, ManyAnimatorsInOnePassBehaveAsAFew)
{
    // Past 124 animators the pass keeps its job records on the heap.
    AnimatorController& controller = JumpController();
    // One count on each side of 124, so the same checks cover both ways of keeping the records.
    for (const size_t count : { size_t(3), size_t(130) })
    {
        std::vector<Object*> made;
        std::vector<Transform*> props;
        std::vector<DirectorProcessEntry> entries;
        for (size_t i = 0; i < count; ++i)
        {
            auto* prop = Produce<GameObject>();
            auto* propTransform = Produce<Transform>();
            auto* propAnimator = Produce<Animator>();
            prop->AddComponentInternal(propTransform);
            prop->AddComponentInternal(propAnimator);
            prop->Activate();
            propAnimator->SetRuntimeAnimatorController(&controller);
            // Kept in destruction order for each prop: animator, transform, then the game object
            // that holds them.
            made.insert(made.end(), { propAnimator, propTransform, prop });
            props.push_back(propTransform);
            // Entries are made after the controller is set because they store the playable, which
            // comes with it.
            entries.push_back({ propAnimator->GetGraph(), propAnimator, 0, propAnimator->GetControllerPlayable() });
        }
        const auto frame = [&] {
            // All state machines move before either pass starts, and each pass then takes the
            // whole list at once.
            for (const DirectorProcessEntry& entry : entries)
                static_cast<Animator*>(entry.player)->GetControllerPlayable()->UpdateStateMachines(0.1f);
            Animator::FirstPass(entries);
            Animator::SecondPass(entries);
        };
        // This frame binds every animator in Idle; the triggers set next are taken by the second
        // frame.
        frame();
        for (const DirectorProcessEntry& entry : entries)
            static_cast<Animator*>(entry.player)->SetTrigger(uint32_t(Animator::StringToHash("Jump")));
        frame();
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(props[i]->GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f)) << i << " of " << count;
        for (Object* object : made)
            Object::DestroyAndFree(object);
    }
}

TEST_F(AnimatorComponent, AConstantCurveTheSceneAlreadyHoldsIsLeftOut)
{
    // Both clips hold the child at (2, 0, 0): the set keeps that binding as a constant.
    auto* child = Produce<GameObject>();
    child->SetName("Child");
    auto* childTransform = Produce<Transform>();
    child->AddComponentInternal(childTransform);
    childTransform->SetParent(transform, false);
    child->Activate();
    const std::string bindings = "[" + controllertest::Binding(0, 1, 4) + ", " + controllertest::Binding(kinemo::NameHash("Child"), 1, 4) + "]";
    // The first three constants hold the root and the last three the child. Only the child's (2,
    // 0, 0) is the same in both clips.
    AnimationClip& idle = LoadClip(controllertest::MuscleClipFields(bindings, 0, "[0, 0, 0, 2, 0, 0]"));
    AnimationClip& jump = LoadClip(controllertest::MuscleClipFields(bindings, 0, "[1, 2, 3, 2, 0, 0]"));
    AnimatorController& controller = LoadController(JumpControllerFields(controllertest::ClipReferences({ &idle, &jump })));
    struct Case
    {
        float sceneX;
        float afterMoveX; // the child moved to 7 after binding, then a frame
    };
    // With the child at 2 when bound, the constant is left out and the later move to 7 stays. At 5
    // it differs from the clips, so the constant is written and brings the child back to 2.
    for (const Case& test : { Case { 2.0f, 7.0f }, Case { 5.0f, 2.0f } })
    {
        childTransform->SetLocalPosition(Vector3f(test.sceneX, 0.0f, 0.0f));
        // Clearing the controller drops the old binding, so the next frame binds anew and compares
        // the constant with the position just set.
        animator->SetRuntimeAnimatorController(nullptr);
        animator->SetRuntimeAnimatorController(&controller);
        Frame(0.1f);
        ASSERT_TRUE(animator->IsBound());
        childTransform->SetLocalPosition(Vector3f(7.0f, 0.0f, 0.0f));
        Frame(0.1f);
        EXPECT_EQ(childTransform->GetLocalPosition().x, test.afterMoveX) << test.sceneX;
    }
    // The child is this test's own and goes before the fixture destroys the parent transform.
    Object::DestroyAndFree(childTransform);
    Object::DestroyAndFree(child);
}
