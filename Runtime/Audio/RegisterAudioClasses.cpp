#include "Runtime/Audio/RegisterAudioClasses.h"

#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"

void RegisterAudioClasses()
{
    QueueClassRegistrationOf<AudioManager>();
    QueueClassRegistrationOf<AudioBehaviour>();
    QueueClassRegistrationOf<AudioListener>();
}
