/*
 * Creates audio clips for scripts and passes the engine's requests for samples back to script
 * delegates. Both ways of making a clip first construct an empty object and then initialize it by
 * a separate internal call. A clip from Create may carry two callbacks, which the engine reaches
 * through the Invoke entries, while a queued clip is fed by QueueSamples. Registration declares
 * the delegate types and then the class that holds them.
 */
#include "ScriptingAPI/AudioClip.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
// The signature text must agree with the function pointer type, down to System.Single[] for the
// sample array, as nothing checks the two against each other at compile time.
Vaxo::InternalCall<float (*)(AudioClip*)> s_GetLength("QuorlEngine.AudioClip::get_length()");
Vaxo::InternalCall<AudioClip* (*)()> s_Construct("QuorlEngine.AudioClip::Construct_Internal()");
Vaxo::InternalCall<void (*)(AudioClip*, VString*, int32_t, int32_t, int32_t, bool)> s_Init(
    "QuorlEngine.AudioClip::Init_Internal(System.String,System.Int32,System.Int32,System.Int32,System.Boolean)");
Vaxo::InternalCall<void (*)(AudioClip*, VString*)> s_InitQueued("QuorlEngine.AudioClip::InitQueued_Internal(System.String)");
Vaxo::InternalCall<void (*)(AudioClip*, VArrayOf<float>*)> s_QueueSamples("QuorlEngine.AudioClip::QueueSamples(System.Single[])");
}

AudioClip* AudioClip::Create(VString* name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream, PCMReaderCallback* reader,
                             PCMSetPositionCallback* setPosition)
{
    // All checks come before Construct_Internal, so a refused call leaves no uninitialized clip
    // behind. The first failure decides the exception: a null name with a length of 0 raises
    // NullReferenceException, and a length and channel count that are both 0 report the length.
    if (name == nullptr)
        Vaxo::RaiseNullReferenceException();
    if (lengthSamples <= 0)
        Vaxo::RaiseCoreException("ArgumentException", "Length of created clip must be larger than 0");
    if (channels <= 0)
        Vaxo::RaiseCoreException("ArgumentException", "Number of channels in created clip must be greater than 0");
    if (frequency <= 0)
        Vaxo::RaiseCoreException("ArgumentException", "Frequency in created clip must be greater than 0");
    // The object has no sound yet; Init_Internal supplies it below.
    AudioClip* clip = Construct_Internal();
    // The callbacks are in place before the sound is made: a clip made whole reads them at once.
    clip->m_PCMReaderCallback = reader;
    // Either callback may be null, since the Invoke entries test for that before calling.
    clip->m_PCMSetPositionCallback = setPosition;
    clip->Init_Internal(name, lengthSamples, channels, frequency, stream);
    return clip;
}

AudioClip* AudioClip::Construct_Internal() { return s_Construct.Get()(); }
void AudioClip::Init_Internal(VString* name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream)
{
    s_Init.Get()(this, name, lengthSamples, channels, frequency, stream);
}

AudioClip* AudioClip::CreateQueued(VString* name)
{
    if (name == nullptr)
        Vaxo::RaiseNullReferenceException();
    // No callbacks are set here, because the samples of this clip arrive through QueueSamples.
    AudioClip* clip = Construct_Internal();
    clip->InitQueued_Internal(name);
    return clip;
}

void AudioClip::InitQueued_Internal(VString* name) { s_InitQueued.Get()(this, name); }
// The array goes on unchecked: the errors for a null array or a clip of the wrong kind arise
// behind the internal call.
void AudioClip::QueueSamples(VArrayOf<float>* samples) { s_QueueSamples.Get()(this, samples); }

float AudioClip::get_length() { return s_GetLength.Get()(this); }

void AudioClip::InvokePCMReaderCallback_Internal(VArrayOf<float>* data)
{
    // The delegate returns nothing, so the script hands its samples back by writing into this same
    // array.
    if (m_PCMReaderCallback != nullptr)
        Vaxo::InvokeDelegate<void>(m_PCMReaderCallback, data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    if (m_PCMSetPositionCallback != nullptr)
        Vaxo::InvokeDelegate<void>(m_PCMSetPositionCallback, position);
}

void RegisterAudioClipClass(const char* image)
{
    // The fields of AudioClip have these two delegate types, so they are declared ahead of the
    // class.
    Vaxo::Delegate<PCMReaderCallback>(image, "QuorlEngine", "PCMReaderCallback");
    Vaxo::Delegate<PCMSetPositionCallback>(image, "QuorlEngine", "PCMSetPositionCallback");
    Vaxo::Class<AudioClip, Object>(image, "QuorlEngine", "AudioClip")
        .Field<&AudioClip::m_PCMReaderCallback>("m_PCMReaderCallback", kVFieldAttrPrivate)
        .Field<&AudioClip::m_PCMSetPositionCallback>("m_PCMSetPositionCallback", kVFieldAttrPrivate)
        .Method<&AudioClip::Create>("Create")
        .Method<&AudioClip::Construct_Internal>("Construct_Internal")
        .Method<&AudioClip::Init_Internal>("Init_Internal")
        .Method<&AudioClip::CreateQueued>("CreateQueued")
        .Method<&AudioClip::InitQueued_Internal>("InitQueued_Internal")
        .Method<&AudioClip::QueueSamples>("QueueSamples")
        .Method<&AudioClip::get_length>("get_length")
        .Method<&AudioClip::InvokePCMReaderCallback_Internal>("InvokePCMReaderCallback_Internal")
        .Method<&AudioClip::InvokePCMSetPositionCallback_Internal>("InvokePCMSetPositionCallback_Internal");
}
}
