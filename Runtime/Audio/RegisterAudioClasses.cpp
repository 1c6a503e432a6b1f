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
    QueueClassRegistrationOf<AudioSource>();
    QueueClassRegistrationOf<SampleClip>();
    QueueClassRegistrationOf<AudioClip>();
}
