#pragma once
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// Told whether the output device changed.
struct AudioConfigurationChangeHandler : VDelegate
{
    using Signature = void(bool);
};

// QuorlEngine.AudioSettings (a static class): scripts hear of changes of the audio output.
struct AudioSettings : VObject
{
    static AudioConfigurationChangeHandler* OnAudioConfigurationChanged;

    static void add_OnAudioConfigurationChanged(AudioConfigurationChangeHandler* handler);
    static void remove_OnAudioConfigurationChanged(AudioConfigurationChangeHandler* handler);
    // Called by the engine through the class table; nothing happens without handlers.
    static void InvokeOnAudioConfigurationChanged(bool deviceWasChanged);
};

void RegisterAudioSettingsClass(const char* image);
}
