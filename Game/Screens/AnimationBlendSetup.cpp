/*
 * Prepares the idle and dash clips on the object's Animation and then starts both fading towards
 * equal weight. Start does all the work once, and no state is kept in the component.
 */
#include "Game/Screens/AnimationBlendSetup.h"

#include "Game/Content/ContentNames.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/GameObject.h"

namespace Game
{
namespace
{
// The character model's idle base and its dash, which the control states play too.
constexpr const char* kClips[] = {Content::Character::kIdleClip, Content::Character::kDashClip};
}

void AnimationBlendSetup::Start()
{
    auto* animation = get_gameObject()->GetComponent<QuorlEngine::Animation>();
    Vaxo::CheckNotNull(animation);
    // A separate pass before any blending: if either state is missing, the failure comes before
    // one clip has started without the other.
    for (const char* clip : kClips)
    {
        QuorlEngine::AnimationState* state = animation->GetState(Vaxo::NewStringUtf8(clip));
        Vaxo::CheckNotNull(state);
        state->set_blendMode(kBlendMode);
    }
    for (const char* clip : kClips)
        animation->Blend(Vaxo::NewStringUtf8(clip), kWeight, kFadeSeconds);
}

void RegisterAnimationBlendSetupClass(const char* image)
{
    Vaxo::Class<AnimationBlendSetup, QuorlEngine::MonoBehaviour>(image, "Game", "AnimationBlendSetup").Method<&AnimationBlendSetup::Start>("Start");
}
}
