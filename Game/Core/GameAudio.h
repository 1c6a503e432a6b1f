#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The game's audio manager: every sound the game's scripts play goes through the sources it owns,
// all on its owner's game object. Eight channels addressed by name carry music and long sounds;
// three banks of four per-player sources carry the players' music layers; twelve pooled sources
// play one-shot effects, each taken at the lowest index that is not playing (a one-shot finding
// all twelve busy is dropped). It mixes nothing itself: each operation picks a source and sets the
// engine's source properties. The root behaviour makes the one instance in its awake and has it
// create the sources in its start; every other script uses the class-wide operations, which do
// nothing on a source that is missing or destroyed. Main thread only.
namespace Game
{
struct GameAudio : VObject
{
    using AudioClip = QuorlEngine::AudioClip;
    using AudioSource = QuorlEngine::AudioSource;

    static constexpr int32_t kChannelCount = 8;
    static constexpr int32_t kPlayerSlots = 4;
    static constexpr int32_t kEffectSourceCount = 12;
    static constexpr int32_t kThemedVariants = 4;

    QuorlEngine::MonoBehaviour* owner;

    static inline AudioSource* channel0 = nullptr;
    static inline AudioSource* channel1 = nullptr;
    static inline AudioSource* channel2 = nullptr;
    static inline AudioSource* channel3 = nullptr;
    static inline AudioSource* channel4 = nullptr;
    static inline AudioSource* channel5 = nullptr;
    static inline AudioSource* channel6 = nullptr;
    static inline AudioSource* channel7 = nullptr;
    // playerChannelsA holds channel2 to channel5; B and C are sources of their own. Index = slot.
    static inline VArrayOf<AudioSource*>* playerChannelsA = nullptr;
    static inline VArrayOf<AudioSource*>* playerChannelsB = nullptr;
    static inline VArrayOf<AudioSource*>* playerChannelsC = nullptr;
    static inline VList<AudioSource*>* effectSources = nullptr;

    // The source of a player slot in one of the three player banks.
    static AudioSource* PlayerSource(VArrayOf<AudioSource*>* bank, int32_t slot) { return Vaxo::ArrayAt<AudioSource*>(bank, slot); }

    static GameAudio* New(QuorlEngine::MonoBehaviour* owner);
    // Adds the 28 sources to the owner's game object; once, before any other operation.
    void CreateSources();

    // The channel of a name ("music", "loop", "layer1" to "layer5", "prop"); null for any other.
    static AudioSource* FindChannel(VString* name);
    // Stops the channel and clears its clip, so a later Play without a clip plays nothing.
    static void StopChannel(VString* name);
    static void StopSource(AudioSource* source);
    static void PauseChannel(VString* name);
    static void PlayOnChannel(VString* name, AudioClip* clip, bool loop, float volume);
    // The volume is set once Play has started.
    static void PlaySource(AudioSource* source, AudioClip* clip, bool loop, float volume);
    static void SetChannelVolume(VString* name, float volume);
    static void SetVolume(AudioSource* source, float volume);
    // False for a name that matches no channel.
    static bool IsChannelPlaying(VString* name);
    // One-shots on the lowest free effect source: pitch 1 at the volume, or volume 1 at the pitch.
    static void PlayClip(AudioClip* clip, float volume);
    static void PlayClipPitched(AudioClip* clip, float pitch);
    // The next variant (0, 1, 2, 3, 0, ... one counter for every group and theme) of the current
    // theme's sound group, at volume 1. A missing group or an index past the lists raises.
    static void PlayThemedSound(int32_t group);
    // The sound groups of a theme: themes 1 to 4 have their own, every other number the default's.
    static VList<VList<AudioClip*>*>* ThemedSoundGroups(int32_t theme);

private:
    static AudioSource* AddSource(GameAudio* audio);
    static VArrayOf<AudioSource*>* AddPlayerBank(GameAudio* audio);
    static void SilenceOnAwake(AudioSource* source);
    static bool Exists(AudioSource* source);
    // The lowest effect source not playing, its loop cleared; null when all are busy.
    static AudioSource* TakeFreeEffectSource();
    static void PlayOneShot(AudioClip* clip, float pitch, float volume);
};

void RegisterGameAudioClass(const char* image);
}
