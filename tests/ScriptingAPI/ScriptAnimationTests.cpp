#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Runtime/Animator/AnimationComponentBindings.h"
#include "Runtime/Animator/AnimationModuleClasses.h"
#include "Runtime/Animator/AnimatorBindings.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Animator.h"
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
        static const bool registered = [] {
            AddInternalCallModule(AnimatorBindings::GetInternalCalls());
            AddInternalCallModule(AnimationComponentBindings::GetInternalCalls());
            return true;
        }();
        (void)registered;
    }
};
}

TEST_F(ScriptAnimation, AnimatorHashesNamesAsCrcAndNothingAsZero)
{
    EXPECT_EQ(QuorlEngine::Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(QuorlEngine::Animator::StringToHash(Vaxo::NewStringUtf8("")), 0);
    EXPECT_EQ(QuorlEngine::Animator::StringToHash(Vaxo::NewStringUtf8("Jump")), 125937960);
}

TEST_F(ScriptAnimation, AStateWhoseNativeStateIsGoneRaisesGetRefOnEveryCall)
{
    auto* state = static_cast<QuorlEngine::AnimationState*>(Vaxo::NewObject(VClassOf<QuorlEngine::AnimationState>::Get()));
    state->m_Ptr = nullptr;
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
    auto* animation = static_cast<QuorlEngine::Animation*>(Vaxo::NewObject(VClassOf<QuorlEngine::Animation>::Get()));
    EXPECT_EQ(Raised([&] { animation->GetStateCount(); }).first, "NullReferenceException");
    EXPECT_EQ(Raised([&] { animation->Stop(); }).first, "NullReferenceException");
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
    BuildAnimationModuleClasses();
    const AnimationModuleClasses& classes = GetAnimationModuleClasses();
    EXPECT_EQ(classes.animationState, VClassOf<QuorlEngine::AnimationState>::Get());
    EXPECT_EQ(classes.animationEvent, VClassOf<QuorlEngine::AnimationEvent>::Get());
    EXPECT_EQ(classes.animatorStateInfo, VClassOf<QuorlEngine::AnimatorStateInfo>::Get());
    EXPECT_EQ(classes.animator, VClassOf<QuorlEngine::Animator>::Get());
    if (classes.skeletonBone == nullptr)
        Vaxo::ValueType<SkeletonBoneStandIn>(Vaxo::kCoreLibraryImageName, "QuorlEngine", "SkeletonBone").HoldsNoReferences();
    RebuildScriptClassCaches();
    EXPECT_NE(GetAnimationModuleClasses().skeletonBone, nullptr);
    EXPECT_EQ(GetAnimationModuleClasses().animationState, VClassOf<QuorlEngine::AnimationState>::Get());
}
}
