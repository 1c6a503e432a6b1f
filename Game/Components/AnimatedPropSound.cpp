/*
 * Plays a prop's looping clip and shapes the volume of one shared audio channel while the prop
 * lives. Start claims the static current, which Update reads to decide whether this instance may
 * still drive the channel. Stop gives the claim up, silences the channel and destroys the prop,
 * whether the end time or the Start of the next prop calls it.
 */
#include "Game/Components/AnimatedPropSound.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
void AnimatedPropSound::Start()
{
    // The older prop must stop before the claim below: its Stop silences the same channel and
    // clears current, which would undo this start.
    if (QuorlEngine::Object::op_Implicit(current))
        current->Stop();
    current = this;
    QuorlEngine::Animation* animation = get_gameObject()->GetComponent<QuorlEngine::Animation>();
    Vaxo::CheckNotNull(animation);
    VString* clip = Vaxo::NewStringUtf8(Content::Prefabs::kAnimatedPropClip);
    animation->get_Item(clip)->set_wrapMode(kLoopWrapMode);
    animation->Play(clip);
    volume = kStartVolume;
    GameAudio::PlayOnChannel(GameText<PropChannelName>(), Vaxo::Static<&GameState::layerCommonClip>(), false, kStartVolume);
    fadeState = kFadingIn;
    endTime = Vaxo::Static<&GameState::elapsedTime>() + kLifeSeconds;
}

void AnimatedPropSound::Update()
{
    // A replaced or stopped instance must not change the channel, which may belong to a newer
    // prop.
    if (current != this)
        return;
    StepFade();
    if (Vaxo::Static<&GameState::elapsedTime>() >= endTime)
        Stop();
}

void AnimatedPropSound::StepFade()
{
    if (fadeState == kFadingOut)
        volume -= kFadeOutStep;
    else if (fadeState == kFadingIn)
        volume += kFadeInStep;
    // From 0.1 at 0.03 a frame the volume passes 1 after about 31 frames, is clamped and turns to
    // fading out; at 0.018 a frame it falls below 0 some 56 frames later and stays silent.
    if (volume > 1.0f)
    {
        volume = 1.0f;
        fadeState = kFadingOut;
    }
    else if (volume < 0.0f)
    {
        volume = 0.0f;
        fadeState = kSilent;
    }
    GameAudio::SetChannelVolume(GameText<PropChannelName>(), volume);
}

void AnimatedPropSound::Stop()
{
    volume = 0.0f;
    GameAudio::StopChannel(GameText<PropChannelName>());
    QuorlEngine::Transform* parent = get_transform()->get_parent();
    Vaxo::CheckNotNull(parent);
    QuorlEngine::Object::Destroy(parent->get_gameObject());
    current = nullptr;
}

void RegisterAnimatedPropSoundClass(const char* image)
{
    using S = AnimatedPropSound;
    Vaxo::Class<S, QuorlEngine::MonoBehaviour>(image, "Game", "AnimatedPropSound")
        .Field<&S::volume>("volume", kVFieldAttrPrivate)
        .Field<&S::endTime>("endTime", kVFieldAttrPrivate)
        .Field<&S::fadeState>("fadeState", kVFieldAttrPrivate)
        .StaticField<&S::current>("current", kVFieldAttrPrivate)
        VAXO_METHODS(S, Start, Update, StepFade, Stop);
}
}
