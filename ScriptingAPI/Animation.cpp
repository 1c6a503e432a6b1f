/*
 * Lets native code use the engine's animation component as if it were a C++ class. Calls on
 * Animation and AnimationState go through a table of internal calls, each bound to a managed
 * signature, and the engine does the work on its own objects. The enumerator is the exception: it
 * is implemented here, and steps through the states with GetStateCount and GetStateAtIndex. The
 * registration function at the end describes both Animation and its enumerator to the runtime, so
 * that managed code can find them by name.
 */
#include "ScriptingAPI/Animation.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
// Each entry pairs a C++ function type with the full managed signature it is looked up by. The two
// must be changed together: the compiler checks calls against the function type but cannot check
// it against the string. Enum parameters such as WrapMode are passed as int32_t, and the object
// itself comes first.
Vaxo::InternalCall<Object* (*)(Animation*)> s_AnimationGetClip("QuorlEngine.Animation::get_clip()");
Vaxo::InternalCall<void (*)(Animation*, int32_t)> s_AnimationSetWrapMode("QuorlEngine.Animation::set_wrapMode(QuorlEngine.WrapMode)");
// Unlike its neighbours, this signature names the INTERNAL_CALL_ form, which lists the component
// as an explicit parameter.
Vaxo::InternalCall<void (*)(Animation*)> s_AnimationStop("QuorlEngine.Animation::INTERNAL_CALL_Stop(QuorlEngine.Animation)");
Vaxo::InternalCall<bool (*)(Animation*)> s_AnimationGetIsPlaying("QuorlEngine.Animation::get_isPlaying()");
Vaxo::InternalCall<bool (*)(Animation*, VString*)> s_AnimationIsPlaying("QuorlEngine.Animation::IsPlaying(System.String)");
// Only the fullest form of Play, CrossFade, Blend and CrossFadeQueued has an entry. The shorter
// overloads fill in their defaults in the header and end up here.
Vaxo::InternalCall<bool (*)(Animation*, VString*, int32_t)> s_AnimationPlay("QuorlEngine.Animation::Play(System.String,QuorlEngine.PlayMode)");
Vaxo::InternalCall<void (*)(Animation*, VString*, float, int32_t)> s_AnimationCrossFade(
    "QuorlEngine.Animation::CrossFade(System.String,System.Single,QuorlEngine.PlayMode)");
Vaxo::InternalCall<void (*)(Animation*, VString*, float, float)> s_AnimationBlend("QuorlEngine.Animation::Blend(System.String,System.Single,System.Single)");
Vaxo::InternalCall<AnimationState* (*)(Animation*, VString*, float, int32_t, int32_t)> s_AnimationCrossFadeQueued(
    "QuorlEngine.Animation::CrossFadeQueued(System.String,System.Single,QuorlEngine.QueueMode,QuorlEngine.PlayMode)");
Vaxo::InternalCall<AnimationState* (*)(Animation*, VString*)> s_AnimationGetState("QuorlEngine.Animation::GetState(System.String)");
Vaxo::InternalCall<AnimationState* (*)(Animation*, int32_t)> s_AnimationGetStateAtIndex("QuorlEngine.Animation::GetStateAtIndex(System.Int32)");
Vaxo::InternalCall<int32_t (*)(Animation*)> s_AnimationGetStateCount("QuorlEngine.Animation::GetStateCount()");
Vaxo::InternalCall<void (*)(Animation*, bool)> s_AnimationSetAnimatePhysics("QuorlEngine.Animation::set_animatePhysics(System.Boolean)");
Vaxo::InternalCall<void (*)(AnimationState*, int32_t)> s_StateSetWrapMode("QuorlEngine.AnimationState::set_wrapMode(QuorlEngine.WrapMode)");
Vaxo::InternalCall<float (*)(AnimationState*)> s_StateGetTime("QuorlEngine.AnimationState::get_time()");
Vaxo::InternalCall<void (*)(AnimationState*, float)> s_StateSetSpeed("QuorlEngine.AnimationState::set_speed(System.Single)");
Vaxo::InternalCall<float (*)(AnimationState*)> s_StateGetSpeed("QuorlEngine.AnimationState::get_speed()");
Vaxo::InternalCall<float (*)(AnimationState*)> s_StateGetLength("QuorlEngine.AnimationState::get_length()");
Vaxo::InternalCall<VString* (*)(AnimationState*)> s_StateGetName("QuorlEngine.AnimationState::get_name()");
Vaxo::InternalCall<void (*)(AnimationState*, int32_t)> s_StateSetBlendMode("QuorlEngine.AnimationState::set_blendMode(QuorlEngine.AnimationBlendMode)");
}

// The wrappers fetch the function through Get() and pass this as the first argument. They do no
// null check of their own on the object or on name arguments.
void AnimationState::set_wrapMode(int32_t wrapMode) { s_StateSetWrapMode.Get()(this, wrapMode); }
float AnimationState::get_time() { return s_StateGetTime.Get()(this); }
void AnimationState::set_speed(float speed) { s_StateSetSpeed.Get()(this, speed); }
float AnimationState::get_speed() { return s_StateGetSpeed.Get()(this); }
float AnimationState::get_length() { return s_StateGetLength.Get()(this); }
VString* AnimationState::get_name() { return s_StateGetName.Get()(this); }
void AnimationState::set_blendMode(int32_t blendMode) { s_StateSetBlendMode.Get()(this, blendMode); }

Object* Animation::get_clip() { return s_AnimationGetClip.Get()(this); }
void Animation::set_wrapMode(int32_t wrapMode) { s_AnimationSetWrapMode.Get()(this, wrapMode); }
void Animation::Stop() { s_AnimationStop.Get()(this); }
bool Animation::get_isPlaying() { return s_AnimationGetIsPlaying.Get()(this); }
bool Animation::IsPlaying(VString* name) { return s_AnimationIsPlaying.Get()(this, name); }
bool Animation::Play(VString* name, int32_t playMode) { return s_AnimationPlay.Get()(this, name, playMode); }
void Animation::CrossFade(VString* name, float fadeLength, int32_t playMode) { s_AnimationCrossFade.Get()(this, name, fadeLength, playMode); }
void Animation::Blend(VString* name, float targetWeight, float fadeLength) { s_AnimationBlend.Get()(this, name, targetWeight, fadeLength); }
// The queue mode comes before the play mode, in the order of the signature; both are int32_t, so
// the compiler would accept them swapped.
AnimationState* Animation::CrossFadeQueued(VString* name, float fadeLength, int32_t queueMode, int32_t playMode)
{
    return s_AnimationCrossFadeQueued.Get()(this, name, fadeLength, queueMode, playMode);
}
// Also serves the indexer, as get_Item forwards to it.
AnimationState* Animation::GetState(VString* name) { return s_AnimationGetState.Get()(this, name); }
AnimationState* Animation::GetStateAtIndex(int32_t index) { return s_AnimationGetStateAtIndex.Get()(this, index); }
int32_t Animation::GetStateCount() { return s_AnimationGetStateCount.Get()(this); }
void Animation::set_animatePhysics(bool animatePhysics) { s_AnimationSetAnimatePhysics.Get()(this, animatePhysics); }

// Creates a new enumerator on each call, so several walks over one component keep separate
// positions.
VIEnumerator* Animation::GetEnumerator()
{
    auto* enumerator = static_cast<AnimationStateEnumerator*>(Vaxo::NewObject(VClassOf<AnimationStateEnumerator>::Get()));
    enumerator->m_Outer = this;
    // Starts before the first state, so MoveNext has to be called once before get_Current has a
    // state to ask for.
    enumerator->m_CurrentIndex = -1;
    // The interface is not a C++ base of the enumerator, so the pointer goes through VObject and
    // is then reinterpreted. This relies on the class being registered below as implementing
    // VIEnumerator.
    return reinterpret_cast<VIEnumerator*>(static_cast<VObject*>(enumerator));
}

VObject* AnimationStateEnumerator::get_Current()
{
    Vaxo::CheckNotNull(m_Outer);
    // The state is fetched anew on each read, so the result follows the index and nothing is
    // cached in the enumerator.
    return m_Outer->GetStateAtIndex(m_CurrentIndex);
}

bool AnimationStateEnumerator::MoveNext()
{
    Vaxo::CheckNotNull(m_Outer);
    const int32_t count = m_Outer->GetStateCount();
    // Steps first and compares after: with two states, the index goes from -1 to 0 and 1,
    // returning true, then to 2, returning false. With no states the first call already returns
    // false. Further calls keep raising the index until Reset.
    return ++m_CurrentIndex < count;
}

void RegisterAnimationComponentClass(const char* image)
{
    using PlayWithMode = bool (Animation::*)(VString*, int32_t);
    using PlayInLayer = bool (Animation::*)(VString*);
    using CrossFadeWithMode = void (Animation::*)(VString*, float, int32_t);
    using CrossFadeInLayer = void (Animation::*)(VString*, float);
    using BlendOver = void (Animation::*)(VString*, float, float);
    using BlendOverDefault = void (Animation::*)(VString*, float);
    using QueueWithMode = AnimationState* (Animation::*)(VString*, float, int32_t, int32_t);
    using QueueInLayer = AnimationState* (Animation::*)(VString*, float, int32_t);
    // The casts to the aliases above pick one overload each, since the bare name of an overloaded
    // method is ambiguous as a template argument. Both overloads are entered under the same
    // managed name and differ only in their parameters.
    Vaxo::Class<Animation, Behaviour>(image, "QuorlEngine", "Animation")
        .Method<&Animation::get_clip>("get_clip")
        .Method<&Animation::set_wrapMode>("set_wrapMode")
        .Method<&Animation::Stop>("Stop")
        .Method<&Animation::get_isPlaying>("get_isPlaying")
        .Method<&Animation::IsPlaying>("IsPlaying")
        .Method<static_cast<PlayWithMode>(&Animation::Play)>("Play")
        .Method<static_cast<PlayInLayer>(&Animation::Play)>("Play")
        .Method<static_cast<CrossFadeWithMode>(&Animation::CrossFade)>("CrossFade")
        .Method<static_cast<CrossFadeInLayer>(&Animation::CrossFade)>("CrossFade")
        .Method<static_cast<BlendOver>(&Animation::Blend)>("Blend")
        .Method<static_cast<BlendOverDefault>(&Animation::Blend)>("Blend")
        .Method<static_cast<QueueWithMode>(&Animation::CrossFadeQueued)>("CrossFadeQueued")
        .Method<static_cast<QueueInLayer>(&Animation::CrossFadeQueued)>("CrossFadeQueued")
        .Method<&Animation::GetState>("GetState")
        .Method<&Animation::get_Item>("get_Item")
        .Method<&Animation::GetStateAtIndex>("GetStateAtIndex")
        .Method<&Animation::GetStateCount>("GetStateCount")
        .Method<&Animation::set_animatePhysics>("set_animatePhysics")
        .Method<&Animation::GetEnumerator>("GetEnumerator");
    // The two fields hold the whole state of a walk. Reset is defined in the header and puts the
    // index back to -1.
    Vaxo::Class<AnimationStateEnumerator>(image, "QuorlEngine", "AnimationStateEnumerator")
        .Implements<VIEnumerator>()
        .Field<&AnimationStateEnumerator::m_Outer>("m_Outer", kVFieldAttrPrivate)
        .Field<&AnimationStateEnumerator::m_CurrentIndex>("m_CurrentIndex", kVFieldAttrPrivate)
        .Method<&AnimationStateEnumerator::get_Current>("get_Current")
        .Method<&AnimationStateEnumerator::MoveNext>("MoveNext")
        .Method<&AnimationStateEnumerator::Reset>("Reset");
}
}
