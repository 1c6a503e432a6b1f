/*
 * Carries script calls on audio clips and sources over to the native objects behind their managed
 * wrappers. A call usually turns its wrapper into the native object first, raising in the script
 * when there is none, and then forwards to one method of it. Some bodies do more: they check or
 * convert arguments, or log and return instead of raising. The table at the end pairs managed
 * method names with these bodies, and GetAudioInternalCalls hands that table to the module's
 * registration.
 */
#include "Runtime/Audio/AudioBindings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace
{
// Play's delay counts samples at this rate, whatever the output rate.
constexpr double kPlayDelaySampleRate = 44100.0;

// Resolves the wrapper anew for each call and keeps no pointer, so a source destroyed between two
// script calls raises instead of being used.
AudioSource* Source(ManagedObjectPtr self)
{
    return GetNativeObjectOrThrow<AudioSource>(self);
}

// Takes the ID from the wrapper alone, so a warning can name its source before, or without, the
// native object being resolved.
InstanceID InstanceIDOf(ManagedObjectPtr self)
{
    return GetInstanceIDFromWrapper(self);
}
}

namespace AudioBindings
{
ManagedObjectPtr AudioClipConstruct()
{
    auto* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // Mode 4 lacks the 0x2 bit that marks a clip read from storage, so OnPostLoad takes its direct
    // branch and looks for no sound opened during a read. It runs before the wrapper is handed
    // out, and the Init calls come later.
    clip->OnPostLoad(4);
    return GetOrCreateManagedWrapper(clip);
}

void AudioClipInit(ManagedObjectPtr self, ManagedStringArg name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream)
{
    AudioClip* clip = GetNativeObjectOrThrow<AudioClip>(self);
    // The name has to be set before the init, which makes the sound at once and passes the clip's
    // name to the sound manager.
    clip->SetName(name.ToUtf8().c_str());
    clip->InitScriptFed(lengthSamples, channels, frequency, stream);
}

// The clip is its own queue's source: its script pushes the samples.
void AudioClipInitQueued(ManagedObjectPtr self, ManagedStringArg name)
{
    AudioClip* clip = GetNativeObjectOrThrow<AudioClip>(self);
    clip->SetName(name.ToUtf8().c_str());
    clip->InitQueuedSamples(clip);
}

void AudioClipQueueSamples(ManagedObjectPtr self, ManagedArrayPtr samples)
{
    AudioClip* clip = GetNativeObjectOrThrow<AudioClip>(self);
    // A null array raises even for a clip that was not made for queuing; the wrong kind of clip is
    // only logged.
    if (samples == nullptr)
        ThrowManagedArgumentNull("samples");
    if (!clip->IsQueued())
    {
        // Samples no sound reads would only pile up.
        ErrorStringObject(FormatString("AudioClip.QueueSamples: the clip '%s' was not made by AudioClip.CreateQueued", clip->GetName()), clip->GetInstanceID());
        return;
    }
    const int32_t count = GetManagedArrayLength(samples);
    const auto* values = static_cast<const float*>(ManagedArrayElementAddress(samples, 0, sizeof(float)));
    std::vector<int16_t> pcm(static_cast<size_t>(count));
    // Clamping first keeps the product inside the 16-bit range: 1.0 becomes 32767, -1.0 becomes
    // -32767 and 2.5 also becomes 32767. lround rounds halves away from zero, so 0.5 (16383.5)
    // becomes 16384.
    for (int32_t i = 0; i < count; ++i)
        pcm[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(std::clamp(values[i], -1.0f, 1.0f) * 32767.0f));
    // The queue counts bytes, not samples: 1000 floats from the script arrive as 2000 bytes.
    clip->QueueAudioData(pcm.data(), pcm.size() * sizeof(int16_t));
}

float AudioClipGetLength(ManagedObjectPtr self)
{
    return GetNativeObjectOrThrow<AudioClip>(self)->GetLength();
}

float GetVolume(ManagedObjectPtr self)
{
    return Source(self)->GetVolume();
}

void SetVolume(ManagedObjectPtr self, float volume)
{
    Source(self)->SetVolume(volume);
}

float GetPitch(ManagedObjectPtr self)
{
    return Source(self)->GetPitch();
}

// Invalid values are only reported: they never raise, not even on a null source.
void SetPitch(ManagedObjectPtr self, float pitch)
{
    if (std::isinf(pitch))
    {
        WarningStringObject("Attempt to set pitch to infinite value from script ignored!", InstanceIDOf(self));
        return;
    }
    if (std::isnan(pitch))
    {
        WarningStringObject("Attempt to set pitch to NaN value from script ignored!", InstanceIDOf(self));
        return;
    }
    Source(self)->SetPitch(pitch);
}

float GetTime(ManagedObjectPtr self)
{
    return Source(self)->GetTime();
}

void SetTime(ManagedObjectPtr self, float seconds)
{
    Source(self)->SetTime(seconds);
}

ManagedObjectPtr GetClip(ManagedObjectPtr self)
{
    return GetOrCreateManagedWrapper(Source(self)->GetClip());
}

void SetClip(ManagedObjectPtr self, ManagedObjectPtr clip)
{
    AudioSource* source = Source(self);
    Object* native = GetWrapperNativePtr(clip);
    // A null wrapper, or one whose object is not an AudioClip, clears the source's clip rather
    // than raising. The source was resolved first, so a missing source raises whatever the clip
    // is. The class check has to precede the static_cast, which verifies nothing itself.
    source->SetClip(native != nullptr && native->IsDerivedFromClass(AudioClip::kClassID) ? static_cast<AudioClip*>(native) : nullptr);
}

void Play(ManagedObjectPtr self, uint64_t delay)
{
    // The warning needs only the wrapper's ID, so it is logged even when resolving the source then
    // raises.
    if (delay != 0)
        WarningStringObject("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!", InstanceIDOf(self));
    // The delay goes to the source as negative seconds: 22050 samples become -0.5, and no delay
    // gives a zero.
    Source(self)->Play(-(static_cast<double>(delay) * (1.0 / kPlayDelaySampleRate)));
}

void Stop(ManagedObjectPtr self)
{
    Source(self)->Stop(true);
}

void Pause(ManagedObjectPtr self)
{
    Source(self)->Pause();
}

bool GetIsPlaying(ManagedObjectPtr self)
{
    return Source(self)->IsPlaying();
}

// Without a clip nothing happens at all, not even the check of the source.
void PlayOneShot(ManagedObjectPtr self, ManagedObjectPtr clip, float volumeScale)
{
    Object* native = GetWrapperNativePtr(clip);
    if (native == nullptr || !native->IsDerivedFromClass(AudioClip::kClassID))
        return;
    Source(self)->PlayOneShot(*static_cast<AudioClip*>(native), volumeScale);
}

void SetLoop(ManagedObjectPtr self, bool loop)
{
    Source(self)->SetLoop(loop);
}

void SetPlayOnAwake(ManagedObjectPtr self, bool playOnAwake)
{
    Source(self)->SetPlayOnAwake(playOnAwake);
}
}

namespace
{
// Each key is the full managed method name, class and method, that the script runtime binds to the
// body beside it. A key must therefore change together with the managed declaration, and a body's
// signature with its managed parameters. Pause is bound under its INTERNAL_CALL_ name, unlike the
// other source calls.
const InternalCallRegistration kAudioInternalCalls[] = {
    { "QuorlEngine.AudioClip::Construct_Internal", Vaxo::BodyOf(&AudioBindings::AudioClipConstruct) },
    { "QuorlEngine.AudioClip::Init_Internal", Vaxo::BodyOf(&AudioBindings::AudioClipInit) },
    { "QuorlEngine.AudioClip::InitQueued_Internal", Vaxo::BodyOf(&AudioBindings::AudioClipInitQueued) },
    { "QuorlEngine.AudioClip::QueueSamples", Vaxo::BodyOf(&AudioBindings::AudioClipQueueSamples) },
    { "QuorlEngine.AudioClip::get_length", Vaxo::BodyOf(&AudioBindings::AudioClipGetLength) },
    { "QuorlEngine.AudioSource::INTERNAL_CALL_Pause", Vaxo::BodyOf(&AudioBindings::Pause) },
    { "QuorlEngine.AudioSource::Play", Vaxo::BodyOf(&AudioBindings::Play) },
    { "QuorlEngine.AudioSource::PlayOneShot", Vaxo::BodyOf(&AudioBindings::PlayOneShot) },
    { "QuorlEngine.AudioSource::Stop", Vaxo::BodyOf(&AudioBindings::Stop) },
    { "QuorlEngine.AudioSource::get_clip", Vaxo::BodyOf(&AudioBindings::GetClip) },
    { "QuorlEngine.AudioSource::get_isPlaying", Vaxo::BodyOf(&AudioBindings::GetIsPlaying) },
    { "QuorlEngine.AudioSource::get_pitch", Vaxo::BodyOf(&AudioBindings::GetPitch) },
    { "QuorlEngine.AudioSource::get_time", Vaxo::BodyOf(&AudioBindings::GetTime) },
    { "QuorlEngine.AudioSource::get_volume", Vaxo::BodyOf(&AudioBindings::GetVolume) },
    { "QuorlEngine.AudioSource::set_clip", Vaxo::BodyOf(&AudioBindings::SetClip) },
    { "QuorlEngine.AudioSource::set_loop", Vaxo::BodyOf(&AudioBindings::SetLoop) },
    { "QuorlEngine.AudioSource::set_pitch", Vaxo::BodyOf(&AudioBindings::SetPitch) },
    { "QuorlEngine.AudioSource::set_playOnAwake", Vaxo::BodyOf(&AudioBindings::SetPlayOnAwake) },
    { "QuorlEngine.AudioSource::set_time", Vaxo::BodyOf(&AudioBindings::SetTime) },
    { "QuorlEngine.AudioSource::set_volume", Vaxo::BodyOf(&AudioBindings::SetVolume) },
};
}

InternalCallModule GetAudioInternalCalls()
{
    // The count comes from the array itself, so a new row needs no other change here. The table
    // has static storage and outlives the returned description.
    return { "Audio", kAudioInternalCalls, sizeof(kAudioInternalCalls) / sizeof(kAudioInternalCalls[0]) };
}
