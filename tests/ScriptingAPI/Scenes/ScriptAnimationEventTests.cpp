// Animation events reaching scripts: the legacy states' event walk and the one-event call with its
// parameter rules.
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/AddComponent.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/ComponentClasses.h"

namespace
{
constexpr const char* kEventScriptsImage = "AnimationEventScripts.dll";

// The handlers are called by the engine and cannot return anything to a test, so they leave their
// traces in this list. SetUp clears it, and tests that go through several rows clear it again for
// each one.
std::vector<std::string>& EventCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The values are 0 and 1. MakeEvent gives every event the integer 7, which neither of them has, so
// the enum row also shows that the number is passed on without a check against the named values.
enum class Foot : int32_t
{
    Left,
    Right,
};

// A script with one event method per parameter kind; each records what it received.
struct EventTarget : QuorlEngine::MonoBehaviour
{
    void OnStep() { EventCalls().push_back("OnStep"); }
    void TakesFloat(float value) { EventCalls().push_back("float " + std::to_string(value)); }
    void TakesInt(int32_t value) { EventCalls().push_back("int " + std::to_string(value)); }
    void TakesString(VString* value) { EventCalls().push_back("string " + Vaxo::StringToUtf8(value)); }
    void TakesFoot(Foot value) { EventCalls().push_back("enum " + std::to_string(int32_t(value))); }
    void TakesEvent(QuorlEngine::AnimationEvent* value)
    {
        // Records where the event says it came from and whether it carries a managed state,
        // besides its text. An event fired for a legacy state is expected to read as source 1 with
        // the state set.
        EventCalls().push_back("event source " + std::to_string(value->m_Source) + " state " + (value->m_StateSender != nullptr ? "set" : "null") +
                               " data " + Vaxo::StringToUtf8(value->m_StringParameter));
    }
    // The null case gets its own text, so a call with a null argument can be told from no call at
    // all.
    void TakesObject(QuorlEngine::Object* value) { EventCalls().push_back(value != nullptr ? "object " + Vaxo::StringToUtf8(value->get_name()) : "object null"); }
    void TakesTransform(QuorlEngine::Transform* value) { EventCalls().push_back(value != nullptr ? "transform" : "transform null"); }
    void TakesTwo(int32_t, int32_t) { EventCalls().push_back("two"); }
    // Stops the state that fired it in its tracks.
    void Pause(QuorlEngine::AnimationEvent* value)
    {
        EventCalls().push_back("Pause");
        // Goes through the managed state to the native one, so the speed changes while that state
        // is still walking its events. The event must come from a legacy state, as m_StateSender
        // is followed without a null check.
        static_cast<AnimationState*>(value->m_StateSender->m_Ptr)->SetSpeed(0.0f);
    }
    void DestroyOwnObject() { DestroyObjectImmediate(&static_cast<::Component*>(GetNativePointer())->GetGameObject()); }
};

ManagedClassPtr EventTargetClass()
{
    // The static initializer registers the image once per process, however many tests ask for the
    // class. The enum is declared ahead of the class whose method takes it, and FinishImage comes
    // after both. Later calls only look the class up.
    static const bool registered = [] {
        Vaxo::Enum<Foot>(kEventScriptsImage, "", "Foot").Value("Left", Foot::Left).Value("Right", Foot::Right);
        Vaxo::Class<EventTarget, QuorlEngine::MonoBehaviour>(kEventScriptsImage, "", "EventTarget")
            .Method<&EventTarget::OnStep>("OnStep")
            .Method<&EventTarget::TakesFloat>("TakesFloat")
            .Method<&EventTarget::TakesInt>("TakesInt")
            .Method<&EventTarget::TakesString>("TakesString")
            .Method<&EventTarget::TakesFoot>("TakesFoot")
            .Method<&EventTarget::TakesEvent>("TakesEvent")
            .Method<&EventTarget::TakesObject>("TakesObject")
            .Method<&EventTarget::TakesTransform>("TakesTransform")
            .Method<&EventTarget::TakesTwo>("TakesTwo")
            .Method<&EventTarget::Pause>("Pause")
            .Method<&EventTarget::DestroyOwnObject>("DestroyOwnObject");
        Vaxo::FinishImage(kEventScriptsImage);
        return true;
    }();
    (void)registered;
    return Vaxo::FindClass(Vaxo::FindImage(kEventScriptsImage), "", "EventTarget");
}

// Fills every kind of parameter at once with values that cannot be confused: text "left", float
// 2.5 and integer 7. The recorded call then shows which field the engine picked for the method's
// parameter.
AnimationEvent MakeEvent(float time, const char* function)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    event.data = "left";
    event.floatParameter = 2.5f;
    event.intParameter = 7;
    return event;
}

// A game object with an Animation of one legacy clip (range 0..length by a position curve, the
// events given) and an EventTarget script.
class AnimationEventScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EventCalls().clear();
        m_GameObject = CreateGameObject("Eventful", {"Transform", "Animation"});
        // The managed class is handed over at creation, so the behaviour is an EventTarget from
        // the start and its methods can be found by name when an event fires.
        m_Target = static_cast<MonoBehaviour*>(AddComponent(*m_GameObject, MonoBehaviour::kClassID, EventTargetClass(), nullptr));
        ASSERT_NE(m_Target, nullptr);
        m_Animation = static_cast<Animation*>(m_GameObject->FindComponentByExactClassID(Animation::kClassID));
        m_Animation->SetPlayAutomatically(false);
        // The clip is not listed in the Animation yet; Play does that. Tests that call the event
        // functions directly can therefore use the clip without any state having been built.
        m_Clip = static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Clip->SetName("Walk");
        m_Clip->SetLegacy(true);
    }
    void TearDown() override
    {
        // The game object goes before the clip its component lists. Some tests also call TearDown
        // and SetUp themselves to get a fresh scene, so the pair must work more than once within a
        // test.
        if (m_GameObject != nullptr)
            DestroyObjectImmediate(m_GameObject);
        Object::DestroyAndFree(m_Clip);
    }
    // Gives the clip its range and events and plays it with the wrap mode; answers its state.
    AnimationState& Play(float length, const std::vector<AnimationEvent>& events, int wrapMode)
    {
        // Curve and events are written straight into the clip's lists, so OnPostLoad has to follow
        // them. Each call appends, so a second Play in the same scene would double the events;
        // tests that need another clip rebuild the scene first.
        Vector3Curve position;
        position.curve.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f()));
        position.curve.AddKey(KeyframeTpl<Vector3f>(length, Vector3f(1.0f, 0.0f, 0.0f)));
        m_Clip->GetPositionCurves().push_back(position);
        for (const AnimationEvent& event : events)
            m_Clip->GetEvents().push_back(event);
        m_Clip->OnPostLoad(0);
        m_Animation->GetAnimations().push_back(PPtr<AnimationClip>(m_Clip->GetInstanceID()));
        m_Animation->SetWrapMode(wrapMode);
        // Taken right before the play, so the seconds given to UpdateAt count from the moment the
        // state started. Feeding the times by hand makes the passed intervals exact and
        // independent of the player loop.
        m_Start = GetAnimationGlobalTime();
        m_Animation->Play("Walk", kStopSameLayer);
        return *m_Animation->GetState("Walk");
    }
    // Runs the component's update at this many seconds after the play.
    void UpdateAt(double seconds) { m_Animation->UpdateAnimation(m_Start + seconds); }

    GameObject* m_GameObject = nullptr;
    MonoBehaviour* m_Target = nullptr;
    Animation* m_Animation = nullptr;
    AnimationClip* m_Clip = nullptr;
    double m_Start = 0.0;
};
}

TEST_F(AnimationEventScene, OneEventCallsTheMethodWithTheValueItsParameterTakes)
{
    struct Row
    {
        const char* function;
        bool withObject;
        const char* expectedCall; // empty: refused with the error
    };
    // The expected text has three forms. A filled one is the call that must be recorded, an empty
    // one means the method exists but its signature or argument is refused with an error, and null
    // means no such method, which is passed over without a log line. A null object suits an Object
    // or a Transform parameter alike, while a GameObject suits only the first.
    const Row rows[] = {
        {"OnStep", false, "OnStep"},
        {"TakesFloat", false, "float 2.500000"},
        {"TakesInt", false, "int 7"},
        {"TakesString", false, "string left"},
        {"TakesFoot", false, "enum 7"},
        {"TakesEvent", false, "event source 1 state set data left"},
        {"TakesObject", true, "object Eventful"},
        {"TakesObject", false, "object null"},
        {"TakesTransform", false, "transform null"},
        {"TakesTransform", true, ""}, // a GameObject is no Transform
        {"TakesTwo", false, ""},
        {"Missing", false, nullptr},
    };
    AnimationState& state = Play(1.0f, {}, 1);
    for (const Row& row : rows)
    {
        EventCalls().clear();
        scenetests::HarnessLogCapture log;
        AnimationEvent event = MakeEvent(0.5f, row.function);
        if (row.withObject)
            event.objectReferenceParameter = PPtr<Object>(m_GameObject->GetInstanceID());
        AnimationEventSource source;
        source.legacyState = &state;
        // The answer is true for every row, including the refused and the missing method, so it
        // does not tell whether a method ran. It turns false for an inactive object, as a later
        // test shows.
        EXPECT_TRUE(FireAnimationEvent(event, *m_Animation, source));
        if (row.expectedCall == nullptr)
        {
            EXPECT_TRUE(EventCalls().empty()) << row.function;
            EXPECT_TRUE(log.Lines().empty()) << row.function;
        }
        else if (*row.expectedCall == 0)
        {
            EXPECT_TRUE(EventCalls().empty()) << row.function;
            EXPECT_EQ(log.CountContaining(std::string("Failed to call AnimationEvent ") + row.function +
                                          " of class EventTarget.\nThe function must have either 0 or 1 parameters and the parameter can only be: string, float, int, enum, Object and AnimationEvent."),
                      1)
                << row.function;
        }
        else
            EXPECT_EQ(EventCalls(), std::vector<std::string>{row.expectedCall}) << row.function;
    }
}

TEST_F(AnimationEventScene, AnIntervalFiresItsEventsInTimeOrderAndDirection)
{
    // The events are listed in ascending time order, and the clip is neither played nor listed in
    // the component. The interval walk gets all it needs from its arguments.
    m_Clip->GetEvents().push_back(MakeEvent(0.0f, "TakesInt"));
    m_Clip->GetEvents().push_back(MakeEvent(0.5f, "TakesFloat"));
    m_Clip->GetEvents().push_back(MakeEvent(1.0f, "OnStep"));
    struct Row
    {
        float from, to;
        bool reverse;
        std::vector<std::string> expected;
    };
    // The start is excluded and the end included. From 0 to 0.5 the event at 0 is skipped and the
    // one at 0.5 fires, while a start of -0.1 takes in both. From 0.6 down to 0.25 only 0.5 is
    // passed, even without the reverse flag; wrapping round through 1.0 and 0 would have fired the
    // other two instead. An interval that rises although it is marked reversed fires nothing, and
    // neither does an empty one lying exactly on an event.
    const Row rows[] = {
        {0.0f, 0.5f, false, {"float 2.500000"}},
        {-0.1f, 0.5f, false, {"int 7", "float 2.500000"}},
        {0.9f, 2.3f, false, {"OnStep"}}, // not looping: one pass
        {0.6f, 0.25f, false, {"float 2.500000"}},
        {1.0f, 0.0f, true, {"float 2.500000", "int 7"}}, // from is exclusive, to inclusive
        {0.0f, 0.5f, true, {}},
        {0.5f, 0.5f, false, {}},
    };
    AnimatorClipInfo clipInfo{m_Clip->GetInstanceID(), 1.0f};
    for (const Row& row : rows)
    {
        EventCalls().clear();
        FireAnimationEvents(*m_Clip, *m_Animation, nullptr, &clipInfo, row.reverse, row.from, row.to);
        EXPECT_EQ(EventCalls(), row.expected) << row.from << " to " << row.to << (row.reverse ? " reversed" : "");
    }
}

TEST_F(AnimationEventScene, DisabledBehavioursAreCalledAndInactiveObjectsAreNot)
{
    AnimationState& state = Play(1.0f, {}, 1);
    AnimationEvent event = MakeEvent(0.5f, "OnStep");
    AnimationEventSource source;
    source.legacyState = &state;
    // Disabling the behaviour does not silence it, so a handler has to expect calls while its
    // script is disabled. Only deactivating the game object stops them.
    m_Target->SetEnabled(false);
    FireAnimationEvent(event, *m_Animation, source);
    EXPECT_EQ(EventCalls().size(), 1u);
    m_GameObject->SetActive(false);
    EXPECT_FALSE(FireAnimationEvent(event, *m_Animation, source));
    // The list was not cleared in between, so a count still at one means that the second event
    // called nothing.
    EXPECT_EQ(EventCalls().size(), 1u);
}

TEST_F(AnimationEventScene, AStateFiresTheEventsItPassesOncePerPass)
{
    struct Case
    {
        int wrapMode;
        std::vector<double> frames;
        size_t expectedCalls;
    };
    // With mode 1 the clip is passed once: the frame at 0.5 lands exactly on the event, which must
    // fire neither twice nor not at all, and the frame at 2.0 adds nothing. With mode 2 the clip
    // repeats every second, so the event falls at 0.5, 1.5 and 2.5. The steps 0.3 to 1.2, 1.2 to
    // 1.7 and 1.7 to 2.6 each cross one of these, which makes three calls.
    const Case cases[] = {{1, {0.25, 0.5, 0.75, 2.0}, 1}, {2, {0.3, 1.2, 1.7, 2.6}, 3}};
    for (const Case& c : cases)
    {
        // The test framework has already run SetUp for the first case. Later cases need a new clip
        // and component, because Play would add its event to the old clip again.
        if (&c != &cases[0])
        {
            TearDown();
            SetUp();
        }
        Play(1.0f, {MakeEvent(0.5f, "TakesFloat")}, c.wrapMode);
        for (double at : c.frames)
            UpdateAt(at);
        EXPECT_EQ(EventCalls(), std::vector<std::string>(c.expectedCalls, "float 2.500000")) << c.wrapMode;
    }
}

TEST_F(AnimationEventScene, ALoopFiresToItsEndThenFromItsStartAndPingPongTurns)
{
    // The step from 1.9 to 2.2 runs over the end of the two-second clip and leaves the wrapped
    // time at 0.2. The event at 1.95 must come before the one at 0.1, although its time in the
    // clip is later. The call recorded on the way to 1.9 is cleared first.
    AnimationState& loop = Play(2.0f, {MakeEvent(0.1f, "TakesInt"), MakeEvent(1.95f, "TakesString")}, 2);
    UpdateAt(1.9);
    EventCalls().clear();
    UpdateAt(2.2);
    EXPECT_NEAR(loop.GetWrappedTime(), 0.2f, 1e-4f);
    EXPECT_EQ(EventCalls(), (std::vector<std::string>{"string left", "int 7"}));
    TearDown();

    SetUp();
    // In mode 4 the clip turns back at its end, so 1.1 seconds into a one-second clip reads as 1 -
    // 0.1 = 0.9. GetTime keeps the unwrapped 1.1.
    AnimationState& pingPong = Play(1.0f, {MakeEvent(0.95f, "OnStep")}, 4);
    UpdateAt(0.9);
    UpdateAt(1.1);
    EXPECT_NEAR(pingPong.GetWrappedTime(), 0.9f, 1e-4f);
    EXPECT_NEAR(pingPong.GetTime(), 1.1, 1e-4);
    EXPECT_EQ(EventCalls(), (std::vector<std::string>{"OnStep", "OnStep"})); // up through 0.95, and back down
}

TEST_F(AnimationEventScene, AHandlerThatStopsTheStatePausesOnItsEventUntilTheSpeedReturns)
{
    AnimationState& state = Play(1.0f, {MakeEvent(0.5f, "Pause"), MakeEvent(0.8f, "OnStep")}, 1);
    // The update would carry the state to 0.6, but the handler sets the speed to zero at 0.5. The
    // state must then stand at the event's own time, not at the end of the step, with its cursor
    // marked as paused.
    UpdateAt(0.6);
    EXPECT_EQ(EventCalls(), std::vector<std::string>{"Pause"});
    EXPECT_EQ(state.GetEventCursor(), AnimationState::kCursorPaused);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
    // An update during the pause must not fire the event again. Once the speed is back, the walk
    // goes on behind the event that caused the pause, so "Pause" stays at one call and the event
    // at 0.8 still comes.
    UpdateAt(0.7);
    state.SetSpeed(1.0f);
    UpdateAt(1.0);
    EXPECT_EQ(EventCalls(), (std::vector<std::string>{"Pause", "OnStep"}));
}

TEST_F(AnimationEventScene, ImmediateDestructionIsRefusedInsideAnEvent)
{
    Play(1.0f, {MakeEvent(0.5f, "DestroyOwnObject")}, 1);
    scenetests::HarnessLogCapture log;
    UpdateAt(0.75);
    EXPECT_EQ(log.CountContaining("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks or OnValidate. You must use Destroy instead."),
              1);
    // The component can still be found, so the refused call left the object whole. TearDown
    // destroys it later, when no event is running.
    EXPECT_NE(m_GameObject->FindComponentByExactClassID(Animation::kClassID), nullptr);
}

// The scene's "Walker" was loaded with the scene and plays "Walk" automatically; activating it
// again plays the clip from its start, and the player loop's frames move its arm.
TEST(ScriptScenesLegacyAnimation, ALoadedWalkerFollowsItsClipFrameByFrame)
{
    GameObject& walker = scenetests::FindGameObject("Walker");
    auto& arm = *static_cast<Transform*>(scenetests::FindGameObject("Arm").FindTransformComponent());
    auto& animation = *static_cast<Animation*>(walker.FindComponentByExactClassID(Animation::kClassID));
    walker.SetActive(false);
    EXPECT_FALSE(animation.IsPlaying());
    walker.SetActive(true);
    // The arm moves 2.5 for each quarter second, which is 10 per second. The fourth frame lands
    // exactly on the end at 1.0 second and still counts as playing; only the fifth goes past it,
    // where playback stops and the arm stays at 10.
    const float expectedX[] = {2.5f, 5.0f, 7.5f, 10.0f, 10.0f};
    const bool expectedPlaying[] = {true, true, true, true, false};
    for (int frame = 0; frame < 5; ++frame)
    {
        scenetests::StepFrame(0.25);
        EXPECT_NEAR(arm.GetLocalPosition().x, expectedX[frame], 1e-4f) << frame;
        EXPECT_EQ(animation.IsPlaying(), expectedPlaying[frame]) << frame;
    }
}

// Animating physics moves the walker to the fixed-step list: the fixed steps of each frame advance
// it, with the fixed-step time.
TEST(ScriptScenesLegacyAnimation, AnAnimatePhysicsWalkerMovesInTheFixedSteps)
{
    GameObject& walker = scenetests::FindGameObject("Walker");
    auto& arm = *static_cast<Transform*>(scenetests::FindGameObject("Arm").FindTransformComponent());
    auto& animation = *static_cast<Animation*>(walker.FindComponentByExactClassID(Animation::kClassID));
    animation.SetAnimatePhysics(true);
    // Switching the object off and on restarts the automatic play, now with the physics setting in
    // force.
    walker.SetActive(false);
    walker.SetActive(true);
    LegacyAnimationManager& manager = *GetLegacyAnimationManager();
    ASSERT_EQ(manager.GetList(true).First(), &animation.GetManagerNode());
    EXPECT_TRUE(manager.GetList(false).IsEmpty());
    // Three frames of 0.1 seconds cover 0.3 seconds, so at 10 per second the arm can reach 3.0 at
    // most. How far the fixed steps get within that time depends on the step length, so the test
    // checks a range and not an exact position.
    scenetests::StepFrames(3, 0.1);
    EXPECT_GT(arm.GetLocalPosition().x, 0.0f);
    EXPECT_LE(arm.GetLocalPosition().x, 3.0f + 1e-4f);
    EXPECT_TRUE(animation.IsPlaying());
}

namespace
{
// Walks from wherever the enumerator stands to its end and leaves it there. A second walk over the
// same enumerator finds nothing unless Reset is called first.
std::vector<std::string> StateNamesWalked(VIEnumerator* states)
{
    auto* walker = reinterpret_cast<QuorlEngine::AnimationStateEnumerator*>(states);
    std::vector<std::string> names;
    while (walker->MoveNext())
        names.push_back(Vaxo::StringToUtf8(static_cast<QuorlEngine::AnimationState*>(walker->get_Current())->get_name()));
    return names;
}
}

TEST_F(AnimationEventScene, ScriptsWalkTheStatesAndTheShortFormsPassTheirDefaults)
{
    auto* animation = reinterpret_cast<QuorlEngine::Animation*>(GetOrCreateManagedWrapper(m_Animation));
    ASSERT_NE(animation, nullptr);
    // No clip is listed yet, so the walk must end at once without raising.
    EXPECT_TRUE(StateNamesWalked(animation->GetEnumerator()).empty());

    std::vector<AnimationClip*> more;
    for (const char* name : { "Run", "Jump" })
    {
        more.push_back(static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        more.back()->SetName(name);
        more.back()->SetLegacy(true);
    }
    m_Animation->GetAnimations().push_back(PPtr<AnimationClip>(m_Clip->GetInstanceID()));
    for (AnimationClip* clip : more)
        m_Animation->GetAnimations().push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
    VIEnumerator* states = animation->GetEnumerator();
    // The states come in the order in which the clips were listed, the same order that
    // GetStateAtIndex counts in, so "Jump" is at index 2.
    EXPECT_EQ(StateNamesWalked(states), (std::vector<std::string> { "Walk", "Run", "Jump" }));
    reinterpret_cast<QuorlEngine::AnimationStateEnumerator*>(states)->Reset();
    EXPECT_EQ(StateNamesWalked(states).front(), "Walk");
    EXPECT_EQ(animation->get_Item(Vaxo::NewStringUtf8("Jump")), animation->GetStateAtIndex(2));

    EXPECT_TRUE(animation->Play(Vaxo::NewStringUtf8("Run")));
    EXPECT_TRUE(m_Animation->IsPlaying("Run"));
    EXPECT_FALSE(m_Animation->IsPlaying("Walk")); // the same layer stopped

    animation->Blend(Vaxo::NewStringUtf8("Jump"), 0.6f);
    const ::AnimationState& jump = *m_Animation->GetState("Jump");
    EXPECT_FLOAT_EQ(jump.GetFadeTarget(), 0.6f);
    // The call leaves out the fade length. Going from weight 0 to 0.6 over the default 0.3 seconds
    // gives a speed of 2 per second, so this value fixes the default.
    EXPECT_FLOAT_EQ(jump.GetFadeSpeed(), 0.6f / 0.3f);

    // Playback is stopped before the extra clips are freed. They belong to this test, as TearDown
    // frees only "Walk".
    m_Animation->Stop();
    for (AnimationClip* clip : more)
        Object::DestroyAndFree(clip);
}

TEST_F(AnimationEventScene, AnEventReadForTheOtherPlayerLogsOnceAndAnswersWhatItHolds)
{
    auto* event = static_cast<QuorlEngine::AnimationEvent*>(Vaxo::NewObject(VClassOf<QuorlEngine::AnimationEvent>::Get()));
    // NewObject only allocates, so the constructor is called by hand. It must leave the texts
    // empty but not null, since scripts may use them without a check.
    event->Construct();
    EXPECT_EQ(Vaxo::StringToUtf8(event->get_functionName()), "");
    EXPECT_NE(event->get_functionName(), nullptr);
    EXPECT_NE(event->get_stringParameter(), nullptr);
    // The data and the string parameter are two names for one text, so setting the first shows in
    // the second.
    event->set_data(Vaxo::NewStringUtf8("left"));
    EXPECT_EQ(Vaxo::StringToUtf8(event->get_stringParameter()), "left");

    event->m_Source = QuorlEngine::AnimationEvent::kSourceLegacy;
    event->m_AnimatorStateInfo.m_Name = 5;
    {
        scenetests::HarnessLogCapture log;
        const QuorlEngine::AnimatorStateInfo info = event->get_animatorStateInfo();
        // The warning does not withhold the value: the getter still answers the 5 stored in the
        // event.
        EXPECT_EQ(info.m_Name, 5);
        EXPECT_EQ(log.CountContaining("animatorStateInfo is not set"), 1);
        event->get_animationState();
        // Reading the state is right for a legacy event, so the count stays at the one line logged
        // before.
        EXPECT_EQ(log.CountContaining("is not set"), 1);
    }
    event->m_Source = QuorlEngine::AnimationEvent::kSourceAnimator;
    // A fresh capture starts the count at zero for the opposite case, where the two animator
    // values are read quietly and the legacy state is the one that logs.
    scenetests::HarnessLogCapture log;
    event->get_animatorClipInfo();
    event->get_animatorStateInfo();
    EXPECT_EQ(log.CountContaining("is not set"), 0);
    event->get_animationState();
    EXPECT_EQ(log.CountContaining("animationState is not set"), 1);
}

