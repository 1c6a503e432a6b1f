/*
 * Queues the audio classes for registration in one fixed sequence; five go through the
 * QueueClassRegistrationOf template, while AudioSource passes its class ID and its two
 * initialisers to ClassRegistry directly.
 */
#include "Runtime/Audio/RegisterAudioClasses.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"

void RegisterAudioClasses()
{
    QueueClassRegistrationOf<AudioManager>();
    QueueClassRegistrationOf<AudioBehaviour>();
    QueueClassRegistrationOf<AudioListener>();
    ClassRegistry::QueueClassRegistration(AudioSource::kClassID, &AudioSource::InitClassRecord, &AudioSource::InitializeClass, nullptr, nullptr);
    QueueClassRegistrationOf<SampleClip>();
    QueueClassRegistrationOf<AudioClip>();
}
