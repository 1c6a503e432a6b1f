/*
 * Adds the blend component to a character model, lets it run, and reads the resulting weights from
 * the engine's own animation states instead of the script handles.
 */
#include <gtest/gtest.h>

#include "Game/Content/ContentNames.h"
#include "Game/Screens/AnimationBlendSetup.h"
#include "InGameWorld.h"
#include "Runtime/Animation/AnimationState.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Object.h"

namespace ingametests
{
namespace
{
// The engine's state behind a script's handle.
const AnimationState& NativeState(QuorlEngine::Animation* animation, const char* clip)
{
    // GetState's result is used without a null check, so the clip must exist on this animation.
    return *static_cast<const AnimationState*>(animation->GetState(Text(clip))->m_Ptr);
}

// On the game's character model: its idle base and its dash end up mixed half and half.
TEST(GameComponentsBlendSetup, StartingBlendsTheTwoClipsToHalfWeightEach)
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Text("Blend Holder"));
    QuorlEngine::GameObject* model = PlaceUnderHolder(Content::Prefabs::kCharacterModel, holder);
    auto* animation = model->GetComponent<QuorlEngine::Animation>();
    ASSERT_NE(animation, nullptr);
    model->AddComponent<Game::AnimationBlendSetup>();
    // 40 frames are two thirds of a second, time for the component to start and the weights to
    // settle.
    StepFrames(40);
    for (const char* clip : {Content::Character::kIdleClip, Content::Character::kDashClip})
    {
        EXPECT_NEAR(NativeState(animation, clip).GetWeight(), 0.5f, 1e-4f) << clip;
        EXPECT_EQ(NativeState(animation, clip).GetBlendMode(), 0) << clip;
    }
    // The model hangs under the holder and goes with it.
    QuorlEngine::Object::Destroy(holder);
    StepFrame();
}
}
}
