/*
 * Controls sound playback for scripts by forwarding every operation to the engine through internal
 * calls. No playback state is kept on this side, so each read asks the engine and each write goes
 * straight to it. The short overloads in the header fill in default arguments and end up in the
 * full versions here. Registration has to tell these overloads apart, since they share a managed
 * name.
 */
#include "ScriptingAPI/AudioSource.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
using AudioSourceSelf = AudioSource*;
using FloatGet = Vaxo::InternalCall<float (*)(AudioSourceSelf)>;
using FloatSet = Vaxo::InternalCall<void (*)(AudioSourceSelf, float)>;
using FlagSet = Vaxo::InternalCall<void (*)(AudioSourceSelf, bool)>;
// The aliases fix the shape of the C++ call, and the string has to match it: a FloatGet names a
// getter without parameters, a FloatSet a setter taking System.Single. Swapping two strings of the
// same shape would still compile and would silently drive the wrong property.
FloatGet s_GetVolume("QuorlEngine.AudioSource::get_volume()");
FloatSet s_SetVolume("QuorlEngine.AudioSource::set_volume(System.Single)");
FloatGet s_GetPitch("QuorlEngine.AudioSource::get_pitch()");
FloatSet s_SetPitch("QuorlEngine.AudioSource::set_pitch(System.Single)");
FloatGet s_GetTime("QuorlEngine.AudioSource::get_time()");
FloatSet s_SetTime("QuorlEngine.AudioSource::set_time(System.Single)");
Vaxo::InternalCall<AudioClip* (*)(AudioSourceSelf)> s_GetClip("QuorlEngine.AudioSource::get_clip()");
Vaxo::InternalCall<void (*)(AudioSourceSelf, AudioClip*)> s_SetClip("QuorlEngine.AudioSource::set_clip(QuorlEngine.AudioClip)");
// Just the overload with a delay has an internal call; Play() reaches it with a delay of 0.
Vaxo::InternalCall<void (*)(AudioSourceSelf, uint64_t)> s_Play("QuorlEngine.AudioSource::Play(System.UInt64)");
Vaxo::InternalCall<void (*)(AudioSourceSelf)> s_Stop("QuorlEngine.AudioSource::Stop()");
// The managed method is static, so its signature lists the source as a parameter, unlike Stop
// above. The C++ pointer types are the same, because an instance call passes the object first as
// well.
Vaxo::InternalCall<void (*)(AudioSourceSelf)> s_Pause("QuorlEngine.AudioSource::INTERNAL_CALL_Pause(QuorlEngine.AudioSource)");
Vaxo::InternalCall<bool (*)(AudioSourceSelf)> s_GetSourceIsPlaying("QuorlEngine.AudioSource::get_isPlaying()");
// The overload without a scale has no entry of its own and comes through here with 1.0, so it
// plays at the unscaled volume.
Vaxo::InternalCall<void (*)(AudioSourceSelf, AudioClip*, float)> s_PlayOneShot("QuorlEngine.AudioSource::PlayOneShot(QuorlEngine.AudioClip,System.Single)");
FlagSet s_SetLoop("QuorlEngine.AudioSource::set_loop(System.Boolean)");
FlagSet s_SetPlayOnAwake("QuorlEngine.AudioSource::set_playOnAwake(System.Boolean)");
}

float AudioSource::get_volume() { return s_GetVolume.Get()(this); }
void AudioSource::set_volume(float value) { s_SetVolume.Get()(this, value); }
float AudioSource::get_pitch() { return s_GetPitch.Get()(this); }
void AudioSource::set_pitch(float value) { s_SetPitch.Get()(this, value); }
float AudioSource::get_time() { return s_GetTime.Get()(this); }
void AudioSource::set_time(float value) { s_SetTime.Get()(this, value); }
AudioClip* AudioSource::get_clip() { return s_GetClip.Get()(this); }
void AudioSource::set_clip(AudioClip* value) { s_SetClip.Get()(this, value); }
void AudioSource::Play(uint64_t delay) { s_Play.Get()(this, delay); }
void AudioSource::Stop() { s_Stop.Get()(this); }
// Being static, this has no this pointer and passes on the source it was given; Pause supplies
// itself.
void AudioSource::INTERNAL_CALL_Pause(AudioSource* self) { s_Pause.Get()(self); }
bool AudioSource::get_isPlaying() { return s_GetSourceIsPlaying.Get()(this); }
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) { s_PlayOneShot.Get()(this, clip, volumeScale); }
void AudioSource::set_loop(bool value) { s_SetLoop.Get()(this, value); }
void AudioSource::set_playOnAwake(bool value) { s_SetPlayOnAwake.Get()(this, value); }

void RegisterAudioSourceClasses(const char* image)
{
    using PlayDelayed = void (AudioSource::*)(uint64_t);
    using PlayNow = void (AudioSource::*)();
    using OneShotScaled = void (AudioSource::*)(AudioClip*, float);
    using OneShot = void (AudioSource::*)(AudioClip*);
    // AudioBehaviour adds no members, but it must exist as a class because AudioSource names it as
    // its parent.
    Vaxo::Class<AudioBehaviour, Behaviour>(image, "QuorlEngine", "AudioBehaviour");
    // &AudioSource::Play and &AudioSource::PlayOneShot each name two functions, so a cast to the
    // exact member type picks the one meant. Both versions are registered under one name and
    // differ in their parameters, so a new overload needs its own alias and cast.
    Vaxo::Class<AudioSource, AudioBehaviour>(image, "QuorlEngine", "AudioSource")
        .Method<&AudioSource::get_volume>("get_volume")
        .Method<&AudioSource::set_volume>("set_volume")
        .Method<&AudioSource::get_pitch>("get_pitch")
        .Method<&AudioSource::set_pitch>("set_pitch")
        .Method<&AudioSource::get_time>("get_time")
        .Method<&AudioSource::set_time>("set_time")
        .Method<&AudioSource::get_clip>("get_clip")
        .Method<&AudioSource::set_clip>("set_clip")
        .Method<static_cast<PlayDelayed>(&AudioSource::Play)>("Play")
        .Method<static_cast<PlayNow>(&AudioSource::Play)>("Play")
        .Method<&AudioSource::Stop>("Stop")
        .Method<&AudioSource::Pause>("Pause")
        .Method<&AudioSource::INTERNAL_CALL_Pause>("INTERNAL_CALL_Pause")
        .Method<&AudioSource::get_isPlaying>("get_isPlaying")
        .Method<static_cast<OneShotScaled>(&AudioSource::PlayOneShot)>("PlayOneShot")
        .Method<static_cast<OneShot>(&AudioSource::PlayOneShot)>("PlayOneShot")
        .Method<&AudioSource::set_loop>("set_loop")
        .Method<&AudioSource::set_playOnAwake>("set_playOnAwake");
}
}
