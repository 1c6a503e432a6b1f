/*
 * Keeps one static delegate that stands for all script handlers of audio output changes. Scripts
 * add and remove handlers by replacing that delegate with a combined or reduced one, and the
 * engine's notification invokes whatever is stored at that moment.
 */
#include "ScriptingAPI/AudioSettings.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
// Null means that no handler is registered, which is also the starting state.
AudioConfigurationChangeHandler* AudioSettings::OnAudioConfigurationChanged = nullptr;

void AudioSettings::add_OnAudioConfigurationChanged(AudioConfigurationChangeHandler* handler)
{
    // The combined delegate comes back as the return value and must be stored, or the new handler
    // would be lost. The cast restores the handler type.
    OnAudioConfigurationChanged = static_cast<AudioConfigurationChangeHandler*>(Vaxo::CombineDelegates(OnAudioConfigurationChanged, handler));
}

void AudioSettings::remove_OnAudioConfigurationChanged(AudioConfigurationChangeHandler* handler)
{
    // Once the last handler is removed the field is null again, the case that
    // InvokeOnAudioConfigurationChanged tests for.
    OnAudioConfigurationChanged = static_cast<AudioConfigurationChangeHandler*>(Vaxo::RemoveDelegate(OnAudioConfigurationChanged, handler));
}

void AudioSettings::InvokeOnAudioConfigurationChanged(bool deviceWasChanged)
{
    if (OnAudioConfigurationChanged != nullptr)
        Vaxo::InvokeDelegate<void>(OnAudioConfigurationChanged, deviceWasChanged);
}

void RegisterAudioSettingsClass(const char* image)
{
    Vaxo::Delegate<AudioConfigurationChangeHandler>(image, "QuorlEngine", "AudioConfigurationChangeHandler");
    Vaxo::Class<AudioSettings>(image, "QuorlEngine", "AudioSettings")
        .StaticField<&AudioSettings::OnAudioConfigurationChanged>("OnAudioConfigurationChanged", kVFieldAttrPrivate)
        .Method<&AudioSettings::add_OnAudioConfigurationChanged>("add_OnAudioConfigurationChanged")
        .Method<&AudioSettings::remove_OnAudioConfigurationChanged>("remove_OnAudioConfigurationChanged")
        .Method<&AudioSettings::InvokeOnAudioConfigurationChanged>("InvokeOnAudioConfigurationChanged");
}
}
