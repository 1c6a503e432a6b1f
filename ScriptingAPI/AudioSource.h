#pragma once
#include <cstdint>

#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/Behaviour.h"

namespace QuorlEngine
{
// QuorlEngine.AudioBehaviour: the base of the audio components.
struct AudioBehaviour : Behaviour
{
};

// QuorlEngine.AudioSource: plays clips. Invalid pitches are refused natively with a logged text.
struct AudioSource : AudioBehaviour
{
    float get_volume();
    void set_volume(float value);
    float get_pitch();
    void set_pitch(float value);
    float get_time();
    void set_time(float value);
    AudioClip* get_clip();
    void set_clip(AudioClip* value);
    // The delay counts samples at 44100 a second; a non-zero one is deprecated and says so.
    void Play(uint64_t delay);
    void Play() { Play(0); }
    void Stop();
    void Pause() { INTERNAL_CALL_Pause(this); }
    static void INTERNAL_CALL_Pause(AudioSource* self);
    bool get_isPlaying();
    // A null clip plays nothing.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
    void set_loop(bool value);
    void set_playOnAwake(bool value);
};

void RegisterAudioSourceClasses(const char* image);
}
