/*
 * Drives script-side playable handles and the native playables behind them, then compares return
 * values, raised exceptions and log lines. A handle is a node pointer with a version, so the tests
 * mostly build small graphs of mixers, change or destroy a node, and check what the remaining
 * handles report. The fixture creates a director before a test and destroys it afterwards, while
 * the internal-call bindings stay registered. Later tests go below the handles: they look up
 * callback entries for script classes, send frame notifications to a managed object, and cast
 * native animation playables to managed types.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Runtime/Animator/Director/AnimationClipPlayable.h"
#include "Runtime/Animator/Director/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/Director/AnimationMixerPlayable.h"
#include "Runtime/Animator/Director/AnimationPosePlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Animator/Director/PlayableBindings.h"
#include "ScriptingAPI/Experimental/Director/AnimationPlayable.h"
#include "ScriptingAPI/Experimental/Director/Playable.h"
#include "ScriptingAPI/ValueTypeIdentity.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
using ScriptPlayableHandle = QuorlEngine::Experimental::Director::Playable;
using QuorlEngine::Experimental::Director::AnimationPlayable;
using QuorlEngine::Experimental::Director::CustomAnimationPlayable;
using QuorlEngine::Experimental::Director::GenericMixerPlayable;
using QuorlEngine::Experimental::Director::Playables;

// Exception class name first, then message, the order in which Raised returns them. It applies to
// a handle that still holds its node pointer after the node was destroyed; a handle with version 0
// gets a different text.
const std::pair<std::string, std::string> kDeletedRaised { "InvalidOperationException", "This playable is invalid. It may have been deleted." };

// The director's bindings registered once for the program, and a director for each test.
class ScriptPlayables : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // gtest may run the suite setup again when tests are repeated in one process. The
        // initialiser of a function-local static runs only the first time, so the module is not
        // added twice.
        static const bool registered = [] {
            AddInternalCallModule(PlayableBindings::GetInternalCalls());
            return true;
        }();
        (void)registered;
    }
    // The callback table is reached through this director, so a test looks its indices up afresh
    // instead of keeping them from an earlier test.
    void SetUp() override { DirectorManager::Create(); }
    void TearDown() override { DirectorManager::Destroy(); }

    // Create returns the typed mixer; the conversion gives the plain handle that Connect, GetInput
    // and the other calls here work on.
    static ScriptPlayableHandle NewMixer() { return GenericMixerPlayable::op_Implicit(GenericMixerPlayable::Create()); }
    // Copies the pointer and version without going through CastToInternal, so no type check
    // happens and the result names the same node.
    static AnimationPlayable AsAnimation(ScriptPlayableHandle playable) { return { playable.m_Handle, playable.m_Version }; }
    // Builds a mixer whose ports 0 to count - 1 are filled by fresh mixers. With count 2 the ports
    // are 0 and 1, and the next AddInput returns 2.
    static AnimationPlayable MixerWithInputs(int count)
    {
        ScriptPlayableHandle mixer = NewMixer();
        // The port arguments of -1 leave the choice to Connect, which adds a port per call. EXPECT
        // is used because the ASSERT macros need a function that returns void.
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(Playables::Connect(NewMixer(), mixer, -1, -1));
        return AsAnimation(mixer);
    }
};
}

// Calls handles in several bad states, first as the target of a call and then as an argument,
// since the two uses raise different texts.
TEST_F(ScriptPlayables, HandleChecksRaiseTheirExactTexts)
{
    ScriptPlayableHandle destroyed = NewMixer();
    destroyed.Destroy();
    // A valid target for the argument cases, so that the source handle is the only thing wrong
    // with those connections.
    ScriptPlayableHandle live = NewMixer();
    // The two handle fields decide the text: a null node with version 0 was never created, a null
    // node with version 10 is the null playable, and a set node whose playable is gone counts as
    // deleted.
    const struct
    {
        const char* name;
        std::function<void()> call;
        // Class name and full message, compared exactly; a change of wording in the bindings fails
        // the row.
        std::pair<std::string, std::string> raised;
    } cases[] = {
        { "destroyed", [&] { destroyed.get_time(); }, kDeletedRaised },
        { "never created", [] { ScriptPlayableHandle never { nullptr, 0 }; never.get_inputCount(); },
          { "InvalidOperationException", "This playable is invalid. To create a valid playable, please use the Create method for your playable type" } },
        { "null handle", [] { ScriptPlayableHandle null { nullptr, 10 }; null.get_duration(); },
          { "NullReferenceException",
            "This playable is null. Call IsValid() on playables to verify that they are valid before calling methods on them." } },
        { "argument never created", [&] { Playables::Connect({ nullptr, 0 }, live, -1, -1); },
          { "ArgumentException",
            "The playable passed as an argument is invalid. To create a valid playable, please use the appropriate Create method" } },
        { "argument destroyed", [&] { Playables::Connect(destroyed, live, -1, -1); },
          { "InvalidOperationException", "The playable passed as an argument is invalid. It may have been deleted." } },
        { "cast of a null node", [] { Playables::CastToInternal(nullptr, nullptr, 10); }, { "NullReferenceException", "(null)" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Raised(c.call), c.raised) << c.name;
    // IsValid answers for a deleted playable without raising, unlike the getters above. The live
    // mixer was the target of two refused connections and must come through unharmed.
    EXPECT_FALSE(destroyed.IsValid());
    EXPECT_TRUE(live.IsValid());
}

TEST_F(ScriptPlayables, InputsOutOfRangeOrEmptyGiveTheNullPlayable)
{
    ScriptPlayableHandle mixer = NewMixer();
    // The connection creates port 0 but leaves it empty, which gives the loop below an existing
    // port without a playable.
    ASSERT_TRUE(Playables::Connect({ nullptr, 10 }, mixer, -1, -1));   // a null source is accepted
    // Index 0 is the empty port; -1, 1 and 5 lie outside the single port. Both situations give the
    // same answer, a null node with version 10, and neither raises.
    for (int index : { -1, 0, 1, 5 })
    {
        const ScriptPlayableHandle input = mixer.GetInput(index);
        EXPECT_EQ(input.m_Handle, nullptr) << index;
        EXPECT_EQ(input.m_Version, 10) << index;
    }
    // Reading a weight outside the ports gives 0 on either side of the range, again without an
    // exception.
    EXPECT_EQ(mixer.GetInputWeight(-1), 0.0f);
    EXPECT_EQ(mixer.GetInputWeight(1), 0.0f);
    // The negative value is not stored: the port reads 1 afterwards, not -0.5 and not 0.
    mixer.SetInputWeight(0, -0.5f);
    EXPECT_EQ(mixer.GetInputWeight(0), 1.0f);
    // The mixer feeds nothing, yet it reports one output.
    EXPECT_EQ(mixer.get_outputCount(), 1);
}

// A call refused by a restriction bit raises nothing. It logs its text and leaves the graph as it
// was, which the second half of the test checks through the handle.
TEST_F(ScriptPlayables, PermissionBitsOnlyLog)
{
    ScriptPlayableHandle mixer = NewMixer();
    // Connected before the bits are set, because afterwards the mixer takes no more inputs and
    // there would be nothing to disconnect or weigh.
    ASSERT_TRUE(Playables::Connect(NewMixer(), mixer, -1, -1));
    // The restrictions are set on the native playable, which is reached through the node the
    // handle points at.
    auto* playable = static_cast<PlayableHandleNode*>(mixer.m_Handle)->playable;
    playable->SetRestrictions(kPlayableCannotChangeInputs | kPlayableCannotSetWeights | kPlayableCannotDestroy);
    LogCapture log;
    // Connect and Disconnect both fall under the input bit and share one log text, so four refused
    // calls produce three different messages.
    EXPECT_FALSE(Playables::Connect(NewMixer(), mixer, -1, -1));
    Playables::Disconnect(mixer, 0);
    mixer.SetInputWeight(0, 0.5f);
    mixer.Destroy();
    EXPECT_TRUE(log.Contains("Cannot change inputs on playables where canChangeInputs is false."));
    EXPECT_TRUE(log.Contains("Cannot change weights on playables where canSetWeights is false."));
    EXPECT_TRUE(log.Contains("Cannot destroy playables where canDestroy is false."));
    // One input, still connected and still at weight 1, shows that the second Connect, the
    // Disconnect and the new weight of 0.5 had no effect.
    EXPECT_EQ(mixer.get_inputCount(), 1);
    EXPECT_NE(mixer.GetInput(0).m_Handle, nullptr);
    EXPECT_EQ(mixer.GetInputWeight(0), 1.0f);
    EXPECT_TRUE(mixer.IsValid());
    // Lifts the restrictions again before the fixture tears the director down.
    playable->SetRestrictions(0);
}

TEST_F(ScriptPlayables, DestroyingAnInputStalesItsHandlesAndEmptiesThePortItFed)
{
    ScriptPlayableHandle mixer = NewMixer();
    ScriptPlayableHandle input = NewMixer();
    ASSERT_TRUE(Playables::Connect(input, mixer, -1, -1));
    // A second handle value holding the same node and version as input, obtained from the graph
    // instead of from Create.
    ScriptPlayableHandle copy = mixer.GetInput(0);
    EXPECT_TRUE(copy == input);
    // Destroying through one handle makes the copy stale too, since validity is judged from the
    // node both share and not from the handle that was used.
    input.Destroy();
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(Raised([&] { copy.get_playState(); }), kDeletedRaised);
    // The port is already empty before the deletion queue is drained, so a mixer never hands out
    // the dead input in between.
    EXPECT_EQ(mixer.GetInput(0).m_Handle, nullptr);
    // Draining must not shrink the mixer: the port that was fed stays in the count, merely empty.
    DirectorManager::Get().DrainDeletionQueue();
    EXPECT_EQ(mixer.get_inputCount(), 1);
}

// Connect takes the source first and the target second. Connecting a to itself is the shortest
// cycle; once a feeds b, connecting b to a would close a cycle of two.
TEST_F(ScriptPlayables, CyclesAreRefused)
{
    ScriptPlayableHandle a = NewMixer();
    ScriptPlayableHandle b = NewMixer();
    LogCapture log;
    EXPECT_FALSE(Playables::Connect(a, a, -1, -1));
    ASSERT_TRUE(Playables::Connect(a, b, -1, -1));
    EXPECT_FALSE(Playables::Connect(b, a, -1, -1));
    // One error for each of the two refusals, and none for the connection that succeeded.
    EXPECT_EQ(log.Count(kLogTypeError), 2);
    // Both refused calls had a as their target, so a zero count shows that neither left an unused
    // port behind.
    EXPECT_EQ(a.get_inputCount(), 0);
}

// CastToInternal has three outcomes here: a boxed handle for a matching type, null for a version
// that does not match, and an exception for an unrelated type.
TEST_F(ScriptPlayables, CastsFillTheHandleOrRefuse)
{
    ScriptPlayableHandle mixer = NewMixer();
    // The result is a boxed value on the managed side, so it has to be unboxed before its node and
    // version can be compared with the mixer's.
    VObject* cast = Playables::CastToInternal(Vaxo::GetSystemType(VClassOf<ScriptPlayableHandle>::Get()), mixer.m_Handle, mixer.m_Version);
    ASSERT_NE(cast, nullptr);
    EXPECT_TRUE(QuorlEngine::UnboxedAs<ScriptPlayableHandle>(cast) == mixer);
    // The node is alive and only the version is off by one. That gives null, not the exception a
    // getter raises on a stale handle.
    EXPECT_EQ(Playables::CastToInternal(Vaxo::GetSystemType(VClassOf<ScriptPlayableHandle>::Get()), mixer.m_Handle, mixer.m_Version + 1), nullptr);
    // The node came from GenericMixerPlayable::Create, but a cast back to that type is refused all
    // the same; only the conversion between the handle structs connects the two.
    EXPECT_EQ(Raised([&] { Playables::CastToInternal(Vaxo::GetSystemType(VClassOf<GenericMixerPlayable>::Get()), mixer.m_Handle, mixer.m_Version); }),
              (std::pair<std::string, std::string> { "InvalidCastException", "Invalid cast between unrelated Playable types" }));
}

TEST_F(ScriptPlayables, HandlesAreEqualByNodeAndVersionNotByHash)
{
    ScriptPlayableHandle mixer = NewMixer();
    const ScriptPlayableHandle same { mixer.m_Handle, mixer.m_Version };
    // Same hash (version XOR the pointer's low bits), different handle.
    const ScriptPlayableHandle collision { reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(mixer.m_Handle) ^ 1), mixer.m_Version ^ 1 };
    // Flipping bit 0 on both sides of the XOR cancels out: low bits 0x40 with version 3 hash to
    // 0x43, and so do 0x41 with version 2. The altered pointer names no node, so this handle may
    // be compared but not used for calls.
    ASSERT_EQ(collision.GetHashCode(), mixer.GetHashCode());
    EXPECT_TRUE(mixer.Equals(Vaxo::Box(VClassOf<ScriptPlayableHandle>::Get(), &same)));
    EXPECT_FALSE(mixer.Equals(Vaxo::Box(VClassOf<ScriptPlayableHandle>::Get(), &collision)));
    // Comparing with null is an ordinary false, not an exception.
    EXPECT_FALSE(mixer.Equals(nullptr));
    EXPECT_FALSE(mixer == collision);
}

TEST_F(ScriptPlayables, AnimationPlayablesManageTheirInputs)
{
    // Covers the input methods of AnimationPlayable in sequence. The mixers and source arrays are
    // reused further down, so the order of the steps matters.
    AnimationPlayable two = MixerWithInputs(2);
    // AddInput returns the index of the new port, which equals the old count.
    EXPECT_EQ(two.AddInput(NewMixer()), 2);

    AnimationPlayable five = MixerWithInputs(5);
    // Three sources for five ports, so that two ports are left over.
    VArrayOf<ScriptPlayableHandle>* sources = Vaxo::NewArrayOf<ScriptPlayableHandle>(3);
    for (int i = 0; i < 3; ++i)
        Vaxo::ArrayAt<ScriptPlayableHandle>(sources, i) = NewMixer();
    EXPECT_TRUE(five.SetInputs(sources));
    // Ports 0 to 2 get the sources at weight 1. Ports 3 and 4 lose their earlier mixers and drop
    // to weight 0, but they still exist.
    const float weights[] = { 1, 1, 1, 0, 0 };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(five.AsPlayable().GetInputWeight(i), weights[i]) << i;
        EXPECT_EQ(five.GetInput(i).IsValid(), i < 3) << i;
    }

    // The opposite proportion: one port and three sources. The first source takes port 0 and the
    // other two become ports 1 and 2, which makes the count 3.
    AnimationPlayable one = MixerWithInputs(1);
    VArrayOf<ScriptPlayableHandle>* more = Vaxo::NewArrayOf<ScriptPlayableHandle>(3);
    for (int i = 0; i < 3; ++i)
        Vaxo::ArrayAt<ScriptPlayableHandle>(more, i) = NewMixer();
    EXPECT_TRUE(one.SetInputs(more));   // the sources past the count are appended
    EXPECT_EQ(one.get_inputCount(), 3);
    EXPECT_EQ(one.AsPlayable().GetInputWeight(2), 1.0f);
    // Sources that already feed another playable are refused: no connection held.
    EXPECT_FALSE(one.SetInputs(sources));
    // The refused call is not without effect: port 0, filled by the previous SetInputs, is empty
    // now. A caller cannot rely on its old inputs after a false result.
    EXPECT_FALSE(one.GetInput(0).IsValid());

    // The indices just outside ports 0 to 4. Removal raises for them, whereas GetInput and
    // GetInputWeight answer quietly.
    for (int index : { -1, 5 })
        EXPECT_EQ(Raised([&] { five.RemoveInput(index); }).first, "IndexOutOfRangeException") << index;
    EXPECT_TRUE(five.RemoveAllInputs());
    EXPECT_FALSE(five.GetInput(0).IsValid());
}

TEST_F(ScriptPlayables, ACustomPlayableRefusesConstructionWithoutAHandle)
{
    // NewObject allocates without running the constructor, which lets the test run it separately
    // while the object has no handle yet.
    auto* custom = static_cast<CustomAnimationPlayable*>(Vaxo::NewObject(VClassOf<CustomAnimationPlayable>::Get()));
    const auto raised = Raised([&] { Vaxo::RunDefaultConstructor(custom); });
    EXPECT_EQ(raised.first, "InvalidOperationException");
    // Looks only for the class name in the message, so the rest of the wording is free to change.
    EXPECT_NE(raised.second.find("CustomAnimationPlayable"), std::string::npos);
    EXPECT_EQ(Raised([] { CustomAnimationPlayable::op_Implicit(nullptr); }).first, "NullReferenceException");
}
}

namespace scriptingtests
{
TEST_F(ScriptPlayables, CallbacksAreLookedUpOncePerClassAndOnlyClassesWithoutThemAreJobSafe)
{
    PlayableCallbackTable& table = DirectorManager::Get().GetCallbackTable();
    // The class has callback methods, so it gets an index of 1 or more instead of
    // kPlayableHasNoCallbacks. Asking again must find the same entry and not add another.
    const int16_t custom = table.Lookup(VClassOf<CustomAnimationPlayable>::Get());
    ASSERT_GE(custom, 1);
    EXPECT_EQ(table.Lookup(VClassOf<CustomAnimationPlayable>::Get()), custom);
    // One flag per callback slot, true where the class supplies a method. The last slot belongs to
    // OnDestroy.
    const bool expected[kPlayableCallbackCount] = { false, false, true, true, true };
    for (int callback = 0; callback < kPlayableCallbackCount; ++callback)
        EXPECT_EQ(!table.GetEntry(custom).methods[callback].IsNull(), expected[callback]) << callback;
    EXPECT_EQ(table.Lookup(VClassOf<QuorlEngine::Experimental::Director::ScriptPlayable>::Get()), kPlayableHasNoCallbacks);

    // Two native playables that differ only in their script class. The one without callbacks may
    // run in jobs; the other has script methods to call, so it may not.
    Playable* withoutCallbacks = QUORL_NEW(Playable, kMemDirector, 0u, VClassOf<QuorlEngine::Experimental::Director::ScriptPlayable>::Get());
    Playable* withCallbacks = QUORL_NEW(Playable, kMemDirector, 0u, VClassOf<CustomAnimationPlayable>::Get());
    EXPECT_TRUE(withoutCallbacks->IsJobSafe());
    EXPECT_FALSE(withCallbacks->IsJobSafe());
    EXPECT_EQ(withCallbacks->GetManagedClass(), VClassOf<CustomAnimationPlayable>::Get());

    // A cast to the playable's own class hands the new object its handle before its constructor,
    // which accepts it.
    const PlayableHandle handle = Playable::GetHandle(withCallbacks);
    auto* cast = static_cast<CustomAnimationPlayable*>(
        Playables::CastToInternal(Vaxo::GetSystemType(VClassOf<CustomAnimationPlayable>::Get()), handle.node, handle.version));
    ASSERT_NE(cast, nullptr);
    // The constructor that raises for an object without a handle ran through here, because node
    // and version were filled in first.
    EXPECT_EQ(cast->handle.m_Handle, handle.node);
    EXPECT_EQ(cast->handle.m_Version, handle.version);

    // The notifications go to the script object, and the state still reaches every input.
    ASSERT_TRUE(Playable::Connect(withoutCallbacks, withCallbacks, -1, -1));
    // Capturing starts before the notifications and lasts past the drain, so a message logged by
    // the callbacks or by the destruction would reach the final check.
    LogCapture log;
    withCallbacks->SetTime(1.5);
    withCallbacks->SetPlayState(kPlayStatePaused);
    // The state was set on the target of the connection only, and its input must follow.
    EXPECT_EQ(withoutCallbacks->GetPlayState(), kPlayStatePaused);
    // Destruction is completed by the drain on the next line, which therefore has to come before
    // the log is examined.
    DirectorManager::Get().DestroyPlayable(withCallbacks);
    DirectorManager::Get().DrainDeletionQueue();
    EXPECT_TRUE(log.Lines().empty());
}
}

namespace scriptingtests
{
namespace
{
using QuorlEngine::Experimental::Director::FrameData;
using QuorlEngine::Experimental::Director::ScriptPlayable;

constexpr const char* kPlayableTestImage = "PlayableTests.dll";

// A script playable that keeps the clocks its two frame notifications received (plain fields:
// the engine makes the object without running a constructor).
struct FrameRecordingPlayable : ScriptPlayable
{
    // Keeps a copy of the frame, so the test can inspect it after the call has returned.
    void PrepareFrame(FrameData frame)
    {
        prepared = frame;
        ++preparedCount;
    }
    void ProcessFrame(FrameData frame, VObject* userData)
    {
        processed = frame;
        ++processedCount;
        processUserData = userData;
    }

    FrameData prepared;
    FrameData processed;
    // The counts have no initialisers. The test expects exactly 1 after one call, so it depends on
    // the new object's memory starting out zeroed.
    int32_t preparedCount;
    int32_t processedCount;
    VObject* processUserData;
};

// Registers the class on the first call and returns the same pointer from then on. The image is
// finished after its last member is added and before the class is handed out.
ManagedClassPtr FrameRecordingClass()
{
    static ManagedClassPtr klass = [] {
        ManagedClassPtr registered = Vaxo::Class<FrameRecordingPlayable, ScriptPlayable>(kPlayableTestImage, "", "FrameRecordingPlayable")
                                         .Field<&FrameRecordingPlayable::prepared>("prepared")
                                         .Field<&FrameRecordingPlayable::processed>("processed")
                                         .Field<&FrameRecordingPlayable::preparedCount>("preparedCount")
                                         .Field<&FrameRecordingPlayable::processedCount>("processedCount")
                                         .Field<&FrameRecordingPlayable::processUserData>("processUserData")
                                         .Method<&FrameRecordingPlayable::PrepareFrame>("PrepareFrame")
                                         .Method<&FrameRecordingPlayable::ProcessFrame>("ProcessFrame")
                                         .Get();
        Vaxo::FinishImage(kPlayableTestImage);
        return registered;
    }();
    return klass;
}
}

TEST_F(ScriptPlayables, FrameNotificationsReachTheScriptObjectWithTheGraphsClock)
{
    Playable* playable = QUORL_NEW(Playable, kMemDirector, 0u, FrameRecordingClass());
    // The playable makes its own script object from the class it is given, and the test reads the
    // recorded frames straight from that object.
    auto* script = static_cast<FrameRecordingPlayable*>(playable->GetManagedObject());
    EXPECT_FALSE(playable->IsJobSafe());

    ::FrameData native;
    // The clock values all differ, so two swapped fields would show. They are also exact in
    // binary, which allows comparison with plain equality.
    native.updateId = 3;
    native.time = 1.25;
    native.lastTime = 1.0;
    native.timeScale = 0.5f;
    // The script object doubles as user data, simply as a managed object that can be recognised on
    // arrival.
    native.userData = script;
    playable->PrepareFrame(native);
    // The last argument is null, yet the script must receive its user data, so that has to come
    // from the frame.
    playable->ProcessFrame(0, native, nullptr);
    EXPECT_EQ(script->preparedCount, 1);
    EXPECT_EQ(script->processedCount, 1);
    for (const FrameData& received : { script->prepared, script->processed })
    {
        EXPECT_EQ(received.m_UpdateId, 3);
        EXPECT_EQ(received.m_Time, 1.25);
        EXPECT_EQ(received.m_LastTime, 1.0);
        EXPECT_EQ(received.m_TimeScale, 0.5f);
    }
    EXPECT_EQ(script->processUserData, script);
    DirectorManager::Get().DestroyPlayable(playable);
}
}

namespace scriptingtests
{
// The engine's animation playables cast to their own managed type and to AnimationPlayable, and
// to nothing unrelated; the pose playable has no type of its own.
TEST_F(ScriptPlayables, EngineAnimationPlayablesCastToTheirOwnTypesAndToAnimationPlayable)
{
    namespace managed = QuorlEngine::Experimental::Director;
    // The playables are created from this allocator, and DestroyTree at the end needs the same
    // one.
    kinemo::memory::KinemoAllocator allocator { kMemAnimation };
    struct Case
    {
        const char* name;
        ::AnimationPlayable* native;
        VClass* own;
    };
    const Case cases[] = {
        { "clip", ::AnimationPlayable::CreateWithAllocator<::AnimationClipPlayable>(allocator), VClassOf<managed::AnimationClipPlayable>::Get() },
        { "mixer", ::AnimationPlayable::CreateWithAllocator<::AnimationMixerPlayable>(allocator), VClassOf<managed::AnimationMixerPlayable>::Get() },
        { "layer mixer", ::AnimationPlayable::CreateWithAllocator<::AnimationLayerMixerPlayable>(allocator),
          VClassOf<managed::AnimationLayerMixerPlayable>::Get() },
        { "pose", ::AnimationPlayable::CreateWithAllocator<::AnimationPosePlayable>(allocator), VClassOf<AnimationPlayable>::Get() },
    };
    // Neither type may be given to the engine playables, although both are managed playable types
    // too.
    const VClass* unrelated[] = { VClassOf<GenericMixerPlayable>::Get(), VClassOf<managed::AnimatorControllerPlayable>::Get() };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ASSERT_NE(test.own, nullptr);
        EXPECT_EQ(test.native->GetManagedClass(), test.own);
        const PlayableHandle handle = Playable::GetHandle(test.native);
        // For the pose row both entries are the same class, so that cast simply runs twice.
        for (VClass* klass : { test.own, VClassOf<AnimationPlayable>::Get() })
        {
            VObject* cast = Playables::CastToInternal(Vaxo::GetSystemType(klass), handle.node, handle.version);
            ASSERT_NE(cast, nullptr);
            // The box carries the class that was asked for, even where the playable's own class is
            // more specific.
            EXPECT_EQ(cast->klass, klass);
            // Reads the box as AnimationPlayable whichever class it was made for, so the managed
            // types must share that handle layout.
            EXPECT_TRUE(QuorlEngine::UnboxedAs<AnimationPlayable>(cast).AsPlayable() == (ScriptPlayableHandle { handle.node, handle.version }));
        }
        for (const VClass* klass : unrelated)
            EXPECT_EQ(Raised([&] { Playables::CastToInternal(Vaxo::GetSystemType(const_cast<VClass*>(klass)), handle.node, handle.version); }).first,
                      "InvalidCastException");
    }
    managed::AnimationClipPlayable clip = QuorlEngine::UnboxedAs<managed::AnimationClipPlayable>(Playables::CastToInternal(
        Vaxo::GetSystemType(VClassOf<managed::AnimationClipPlayable>::Get()), Playable::GetHandle(cases[0].native).node, Playable::GetHandle(cases[0].native).version));
    EXPECT_TRUE(managed::AnimationClipPlayable::ToPlayable(clip) == managed::AnimationClipPlayable::ToAnimationPlayable(clip).AsPlayable());
    EXPECT_TRUE(clip.IsValid());
    // Comes last because the clip handle above still refers to the first playable.
    for (const Case& test : cases)
        test.native->DestroyTree(allocator);
}
}

namespace scriptingtests
{
namespace
{
constexpr const char* kPlayableScriptsImage = "PlayableCallbackTests.dll";

// A playable script base that only cleans up, and a generic class deriving from it that would
// also prepare frames.
struct CleanupOnlyPlayable : VObject
{
    // Empty on purpose: only the presence of the method in the class matters, since the test looks
    // up entries and runs no callback.
    void OnDestroy() {}
};

struct GenericPreparingPlayable : CleanupOnlyPlayable
{
    void PrepareFrame() {}
};

// Registers both classes on the first call, base before derived, and finishes the image before
// looking a class up by name.
ManagedClassPtr PlayableScriptClass(const char* name)
{
    static const bool registered = [] {
        Vaxo::Class<CleanupOnlyPlayable>(kPlayableScriptsImage, "Scripts", "CleanupOnlyPlayable").Method<&CleanupOnlyPlayable::OnDestroy>("OnDestroy");
        // The suffix `1 is the .NET spelling for one generic parameter and has to agree with the
        // GenericParameters call.
        Vaxo::Class<GenericPreparingPlayable, CleanupOnlyPlayable>(kPlayableScriptsImage, "Scripts", "GenericPreparingPlayable`1")
            .GenericParameters(1)
            .Method<&GenericPreparingPlayable::PrepareFrame>("PrepareFrame");
        Vaxo::FinishImage(kPlayableScriptsImage);
        return true;
    }();
    (void)registered;
    return Vaxo::FindClass(Vaxo::FindImage(kPlayableScriptsImage), "Scripts", name);
}
}

// A class with only "OnDestroy" gets an entry of its own; a generic class shares the entry of its
// first non-generic base, whose methods alone count.
TEST_F(ScriptPlayables, OnlyOnDestroyMakesAnEntryAndGenericClassesKeyByTheirNonGenericBase)
{
    PlayableCallbackTable& table = DirectorManager::Get().GetCallbackTable();
    ManagedClassPtr cleanupOnly = PlayableScriptClass("CleanupOnlyPlayable");
    ManagedClassPtr generic = PlayableScriptClass("GenericPreparingPlayable`1");
    ASSERT_NE(cleanupOnly, nullptr);
    ASSERT_NE(generic, nullptr);
    // The generic class is looked up first, so the entry is created on its behalf. If it were
    // keyed by the generic class itself, the base would get another index on the following lookup.
    const int16_t index = table.Lookup(generic);
    ASSERT_GE(index, 1);
    EXPECT_EQ(table.Lookup(cleanupOnly), index);
    // Only the OnDestroy slot is filled; the PrepareFrame declared by the generic class leaves no
    // trace in the entry.
    const bool expected[kPlayableCallbackCount] = { false, false, false, false, true };
    for (int callback = 0; callback < kPlayableCallbackCount; ++callback)
        EXPECT_EQ(!table.GetEntry(index).methods[callback].IsNull(), expected[callback]) << callback;
}
}
