/*
 * Tests the script side of the animation module without a running scene: the table of internal
 * calls, name hashing, the errors of wrappers with no native object behind them, and the records
 * that cross between managed and native form. The fixture registers the module's bindings once,
 * and the tests share that registration. Objects and records are built by hand and given just the
 * fields a test needs. The last test rebuilds the class caches, after adding a class if the engine
 * image has none of that name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Runtime/Animator/AnimationComponentBindings.h"
#include "Runtime/Animation/AnimationModuleClasses.h"
#include "Runtime/Animator/AnimatorBindings.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/HumanoidRecords.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// The animation module's bindings registered once for the program.
class ScriptAnimation : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A function-local static runs its initializer once per process, so the modules are not
        // added again if the suite is set up more than once, as with repeated runs.
        static const bool registered = [] {
            AddInternalCallModule(AnimatorBindings::GetInternalCalls());
            AddInternalCallModule(AnimationComponentBindings::GetInternalCalls());
            return true;
        }();
        (void)registered;
    }
};
}

TEST_F(ScriptAnimation, TheModulesCallsAreRegisteredInOrderAndResolveWithTheirArgumentLists)
{
    // The rows follow the order of the binding tables, component calls first and Animator calls
    // after them. A call added or moved in the bindings needs the same change here, since rows are
    // matched by position.
    const std::pair<const char*, const char*> calls[] = {
        { "QuorlEngine.Animation::get_clip", "()" },
        { "QuorlEngine.Animation::set_wrapMode", "(QuorlEngine.WrapMode)" },
        { "QuorlEngine.Animation::INTERNAL_CALL_Stop", "(QuorlEngine.Animation)" },
        { "QuorlEngine.Animation::get_isPlaying", "()" },
        { "QuorlEngine.Animation::IsPlaying", "(System.String)" },
        { "QuorlEngine.Animation::Play", "(System.String,QuorlEngine.PlayMode)" },
        { "QuorlEngine.Animation::CrossFade", "(System.String,System.Single,QuorlEngine.PlayMode)" },
        { "QuorlEngine.Animation::Blend", "(System.String,System.Single,System.Single)" },
        { "QuorlEngine.Animation::CrossFadeQueued", "(System.String,System.Single,QuorlEngine.QueueMode,QuorlEngine.PlayMode)" },
        { "QuorlEngine.Animation::GetState", "(System.String)" },
        { "QuorlEngine.Animation::GetStateAtIndex", "(System.Int32)" },
        { "QuorlEngine.Animation::GetStateCount", "()" },
        { "QuorlEngine.Animation::set_animatePhysics", "(System.Boolean)" },
        { "QuorlEngine.AnimationState::set_wrapMode", "(QuorlEngine.WrapMode)" },
        { "QuorlEngine.AnimationState::get_time", "()" },
        { "QuorlEngine.AnimationState::set_speed", "(System.Single)" },
        { "QuorlEngine.AnimationState::get_speed", "()" },
        { "QuorlEngine.AnimationState::get_length", "()" },
        { "QuorlEngine.AnimationState::get_name", "()" },
        { "QuorlEngine.AnimationState::set_blendMode", "(QuorlEngine.AnimationBlendMode)" },
        { "QuorlEngine.Animator::StringToHash", "(System.String)" },
        { "QuorlEngine.Animator::SetTriggerString", "(System.String)" },
    };
    // Has to come before the lookups below, which go through the registered names.
    RegisterAllInternalCalls();
    // Counts on across both modules, so the first Animator entry is compared with the row right
    // after the last component one.
    size_t k = 0;
    for (const InternalCallModule& module : { AnimationComponentBindings::GetInternalCalls(), AnimatorBindings::GetInternalCalls() })
        for (size_t i = 0; i < module.count && k < std::size(calls); ++i, ++k)
        {
            EXPECT_STREQ(module.calls[i].name, calls[k].first);
            // The lookup key is the name with its argument list, such as
            // "QuorlEngine.Animation::IsPlaying(System.String)", and must lead to the very
            // function in the table.
            EXPECT_EQ(Vaxo::ResolveInternalCall((std::string(calls[k].first) + calls[k].second).c_str()), module.calls[i].body.function)
                << calls[k].first;
        }
    // The loop also ends when the modules run out of entries; this catches tables shorter than the
    // list. Entries past the last row are not compared.
    EXPECT_EQ(k, std::size(calls));
}

TEST_F(ScriptAnimation, AnimatorHashesNamesAsCrcAndNothingAsZero)
{
    EXPECT_EQ(QuorlEngine::Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(QuorlEngine::Animator::StringToHash(Vaxo::NewStringUtf8("")), 0);
    // A fixed number pins the hash itself, so a change of algorithm shows up even if it still
    // gives equal results for equal names.
    EXPECT_EQ(QuorlEngine::Animator::StringToHash(Vaxo::NewStringUtf8("Jump")), 125937960);
}

TEST_F(ScriptAnimation, AStateWhoseNativeStateIsGoneRaisesGetRefOnEveryCall)
{
    auto* state = static_cast<QuorlEngine::AnimationState*>(Vaxo::NewObject(VClassOf<QuorlEngine::AnimationState>::Get()));
    state->m_Ptr = nullptr;
    // Raised gives the class name and the message as a pair, so both are compared at once.
    const std::pair<std::string, std::string> expected { "NullReferenceException", "GetRef" };
    const std::function<void()> calls[] = {
        [&] { state->set_wrapMode(2); }, [&] { state->get_time(); }, [&] { state->set_speed(2.0f); },
        [&] { state->get_length(); },   [&] { state->get_name(); },  [&] { state->set_blendMode(1); },
    };
    for (const std::function<void()>& call : calls)
        EXPECT_EQ(Raised(call), expected);
}

TEST_F(ScriptAnimation, AComponentCallOnAWrapperWithoutItsComponentRaisesNullReference)
{
    // Created straight from its class, so no native component was ever attached to this wrapper.
    auto* animation = static_cast<QuorlEngine::Animation*>(Vaxo::NewObject(VClassOf<QuorlEngine::Animation>::Get()));
    EXPECT_EQ(Raised([&] { animation->GetStateCount(); }).first, "NullReferenceException");
    EXPECT_EQ(Raised([&] { animation->Stop(); }).first, "NullReferenceException");
}

TEST_F(ScriptAnimation, AStateInfoAnswersToItsShortNamePathAndFullPathAndATransitionToItsBits)
{
    auto hash = [](const char* name) { return QuorlEngine::Animator::StringToHash(Vaxo::NewStringUtf8(name)); };
    QuorlEngine::AnimatorStateInfo state {};
    // The three forms of the name have hashes of their own, and IsName accepts a match with any of
    // them. The tag is kept apart: "Run" is a name here but not a tag.
    state.m_FullPath = hash("Base Layer.Locomotion.Run");
    state.m_Name = hash("Run");
    state.m_Path = hash("Locomotion.Run");
    state.m_Tag = hash("Moving");
    // The loop field is a number, and 2 has to count as looping just as 1 would.
    state.m_Loop = 2;
    for (const char* name : { "Run", "Locomotion.Run", "Base Layer.Locomotion.Run" })
        EXPECT_TRUE(state.IsName(Vaxo::NewStringUtf8(name))) << name;
    EXPECT_FALSE(state.IsName(Vaxo::NewStringUtf8("Walk")));
    EXPECT_TRUE(state.IsTag(Vaxo::NewStringUtf8("Moving")));
    EXPECT_FALSE(state.IsTag(Vaxo::NewStringUtf8("Run")));
    EXPECT_TRUE(state.get_loop());

    QuorlEngine::AnimatorTransitionInfo transition {};
    transition.m_Name = hash("Run -> Jump");
    // The user name answers to IsUserName alone; "Leap" must not match as a name, nor is it part
    // of the full path.
    transition.m_UserName = hash("Leap");
    transition.m_FullPath = hash("Base Layer.Run -> Jump");
    EXPECT_TRUE(transition.IsName(Vaxo::NewStringUtf8("Run -> Jump")));
    EXPECT_TRUE(transition.IsName(Vaxo::NewStringUtf8("Base Layer.Run -> Jump")));
    EXPECT_FALSE(transition.IsName(Vaxo::NewStringUtf8("Leap")));
    EXPECT_TRUE(transition.IsUserName(Vaxo::NewStringUtf8("Leap")));
    struct Row
    {
        int32_t type;
        bool entry, exit;
    };
    // Entry is the bit of value 2 and exit the bit of value 4, so 6 sets both, while 0 and 1 set
    // neither.
    for (const Row& row : { Row { 0, false, false }, Row { 1, false, false }, Row { 2, true, false }, Row { 4, false, true }, Row { 6, true, true } })
    {
        transition.m_TransitionType = row.type;
        EXPECT_EQ(transition.get_entry(), row.entry) << row.type;
        EXPECT_EQ(transition.get_exit(), row.exit) << row.type;
    }
}

TEST_F(ScriptAnimation, BoneRecordsCarryTheirNamesAcrossAsHeapTextsAndNullStaysNull)
{
    QuorlEngine::SkeletonBone bone {};
    bone.position = { 1.0f, 2.0f, 3.0f };
    bone.rotation = { 0.0f, 0.0f, 0.0f, 1.0f };
    bone.scale = { 1.0f, 1.0f, 1.0f };
    bone.transformModified = 1;
    QuorlEngine::SkeletonBoneNative native {};
    // The name was left null by the zero initialization, and null must cross as null and not as an
    // empty text.
    QuorlEngine::MarshalToNative(bone, native);
    EXPECT_EQ(native.name, nullptr);
    QuorlEngine::SkeletonBone back {};
    // A name is put in first, so the check below proves that a null name overwrites the old one
    // and is not skipped.
    back.name = Vaxo::NewStringUtf8("stale");
    QuorlEngine::MarshalFromNative(native, back);
    EXPECT_EQ(back.name, nullptr);
    EXPECT_EQ(back.position.y, 2.0f);
    EXPECT_EQ(back.rotation.w, 1.0f);
    EXPECT_EQ(back.transformModified, 1);
    QuorlEngine::CleanupNative(native);

    bone.name = Vaxo::NewStringUtf8("Hips");
    // The native record is used again, which is fine once CleanupNative has run; without that call
    // the text of an earlier round could be lost.
    QuorlEngine::MarshalToNative(bone, native);
    ASSERT_NE(native.name, nullptr);
    EXPECT_STREQ(native.name, "Hips");
    QuorlEngine::MarshalFromNative(native, back);
    EXPECT_EQ(Vaxo::StringToUtf8(back.name), "Hips");
    QuorlEngine::CleanupNative(native);
    // The pointer is cleared along with the text, so the record holds no dangling name afterwards.
    EXPECT_EQ(native.name, nullptr);

    QuorlEngine::HumanBone human {};
    // Only one of the two names is set, which shows that they cross independently: the other stays
    // null both ways.
    human.set_boneName(Vaxo::NewStringUtf8("mixamorig:Hips"));
    // The limit is a nested record, so these values check that its fields are carried over along
    // with the names.
    human.limit.m_Max = { 40.0f, 30.0f, 20.0f };
    human.limit.m_AxisLength = 0.25f;
    QuorlEngine::HumanBoneNative humanNative {};
    QuorlEngine::MarshalToNative(human, humanNative);
    EXPECT_STREQ(humanNative.boneName, "mixamorig:Hips");
    EXPECT_EQ(humanNative.humanName, nullptr);
    QuorlEngine::HumanBone humanBack {};
    QuorlEngine::MarshalFromNative(humanNative, humanBack);
    EXPECT_EQ(Vaxo::StringToUtf8(humanBack.get_boneName()), "mixamorig:Hips");
    EXPECT_EQ(humanBack.get_humanName(), nullptr);
    EXPECT_EQ(humanBack.limit.m_Max.z, 20.0f);
    EXPECT_EQ(humanBack.limit.m_AxisLength, 0.25f);
    QuorlEngine::CleanupNative(humanNative);
    EXPECT_EQ(humanNative.boneName, nullptr);
}

namespace
{
// Stands for the managed SkeletonBone in a world whose engine image does not declare it.
struct SkeletonBoneStandIn
{
    int32_t flag;
};
}

TEST_F(ScriptAnimation, TheModuleClassTableHoldsTheEngineClassesAndFindsNewOnesAfterARebuild)
{
    // Fills the table from the classes known at this moment; a class declared later stays null in
    // it until the caches are rebuilt.
    BuildAnimationModuleClasses();
    const AnimationModuleClasses& classes = GetAnimationModuleClasses();
    EXPECT_EQ(classes.animationState, VClassOf<QuorlEngine::AnimationState>::Get());
    EXPECT_EQ(classes.animationEvent, VClassOf<QuorlEngine::AnimationEvent>::Get());
    EXPECT_EQ(classes.animatorStateInfo, VClassOf<QuorlEngine::AnimatorStateInfo>::Get());
    EXPECT_EQ(classes.animator, VClassOf<QuorlEngine::Animator>::Get());
    // Declares the class only where the engine image lacks it, so that the rebuild has something
    // new to find and an existing class is not declared twice.
    if (classes.skeletonBone == nullptr)
        Vaxo::ValueType<SkeletonBoneStandIn>(Vaxo::kCoreLibraryImageName, "QuorlEngine", "SkeletonBone").HoldsNoReferences();
    RebuildScriptClassCaches();
    EXPECT_NE(GetAnimationModuleClasses().skeletonBone, nullptr);
    // The rebuild must look up the known classes again too, and not leave the rest of the table
    // empty.
    EXPECT_EQ(GetAnimationModuleClasses().animationState, VClassOf<QuorlEngine::AnimationState>::Get());
}
}
