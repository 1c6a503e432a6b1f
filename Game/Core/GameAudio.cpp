/*
 * Creates the game's audio sources on the owner's game object and plays clips through them in two
 * ways. Named channels are long-lived sources that callers start, pause, stop and set the volume
 * of by name; one-shot sounds borrow whichever source of a shared effect list is idle.
 * CreateSources has to run before either way has a source to play on. The channels, player banks
 * and effect list are registered as static fields, so they are shared rather than kept per object.
 */
#include "Game/Core/GameAudio.h"

#include <cstdio>
#include <string>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Util/CommandLineSwitch.h"
#include "Game/Core/GameTheme.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
using QuorlEngine::AudioSource;

void MakeEffectSourceList() { GameAudio::effectSources = Vaxo::NewList<AudioSource*>(); }

VList<AudioSource*>* EffectSources() { return Vaxo::Static<&GameAudio::effectSources>(); }

// Under the game's trace switch each sound played is a log line, so a replayed session can follow
// the game's cues (countdown, warnings, time up) in order.
void TraceSound(QuorlEngine::AudioClip* clip)
{
    // The switch is looked up once, at the first sound traced, and that answer holds for the rest
    // of the run.
    static const bool tracing = CommandLineHolds(kGameTraceSwitch);
    if (!tracing)
        return;
    // A clip whose asset is gone plays nothing and is traced as none.
    const std::string name = QuorlEngine::Object::op_Implicit(clip) ? Vaxo::StringToUtf8(clip->get_name()) : std::string("none");
    // snprintf cuts a line that would pass 159 characters, so a very long clip name loses its end
    // instead of overrunning the buffer.
    char line[160];
    std::snprintf(line, sizeof(line), "sound t=%.3f clip=%s", static_cast<double>(QuorlEngine::Time::get_time()), name.c_str());
    QuorlEngine::Debug::Log(Vaxo::NewStringUtf8(line));
}
}

// Only stores the owner; the sources are added later by CreateSources, which needs the owner for
// its game object.
GameAudio* GameAudio::New(QuorlEngine::MonoBehaviour* owner)
{
    auto* audio = Vaxo::New<GameAudio>();
    audio->owner = owner;
    return audio;
}

AudioSource* GameAudio::AddSource(GameAudio* audio) { return audio->owner->get_gameObject()->AddComponent<AudioSource>(); }

VArrayOf<AudioSource*>* GameAudio::AddPlayerBank(GameAudio* audio)
{
    VArrayOf<AudioSource*>* bank = Vaxo::NewArrayOf<AudioSource*>(kPlayerSlots);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        Vaxo::ArrayAt<AudioSource*>(bank, slot) = AddSource(audio);
    return bank;
}

void GameAudio::SilenceOnAwake(AudioSource* source) { source->set_playOnAwake(false); }

void GameAudio::CreateSources()
{
    for (AudioSource** channel : {&channel0, &channel1, &channel2, &channel3, &channel4, &channel5, &channel6, &channel7})
        *channel = AddSource(this);
    playerChannelsA = Vaxo::NewArrayOf<AudioSource*>(kPlayerSlots);
    // Bank A makes no sources of its own: slot 0 is channel2, slot 1 channel3 and so on, so the
    // same source can be reached by player slot or by channel name, and stopping it one way stops
    // it the other way too.
    AudioSource* const layers[kPlayerSlots] = {channel2, channel3, channel4, channel5};
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        Vaxo::ArrayAt<AudioSource*>(playerChannelsA, slot) = layers[slot];
    playerChannelsB = AddPlayerBank(this);
    playerChannelsC = AddPlayerBank(this);
    VList<AudioSource*>* effects = EffectSources();
    for (int32_t i = 0; i < kEffectSourceCount; ++i)
        effects->Add(AddSource(this));
    // The music and the players' layers start only when the game plays them; the loop, shared
    // layer, prop and effect sources keep the engine's default.
    for (AudioSource* source : {channel0, channel2, channel3, channel4, channel5})
        SilenceOnAwake(source);
    // Bank A is left out because its sources are channel2 to channel5, already silenced by the
    // loop above.
    for (VArrayOf<AudioSource*>* bank : {playerChannelsB, playerChannelsC})
        for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
            SilenceOnAwake(Vaxo::ArrayAt<AudioSource*>(bank, slot));
}

bool GameAudio::Exists(AudioSource* source) { return QuorlEngine::Object::op_Implicit(source); }

// Pairs names with channels by position, so both arrays must keep the same order: the name at
// index 2, Layer1ChannelName, gives channel2. An unknown name gives null, which the callers here
// test through Exists, so it does nothing or reads as not playing.
AudioSource* GameAudio::FindChannel(VString* name)
{
    VString* const names[kChannelCount] = {GameText<MusicChannelName>(),  GameText<LoopChannelName>(),   GameText<Layer1ChannelName>(),
                                           GameText<Layer2ChannelName>(), GameText<Layer3ChannelName>(), GameText<Layer4ChannelName>(),
                                           GameText<Layer5ChannelName>(), GameText<PropChannelName>()};
    AudioSource* const channels[kChannelCount] = {channel0, channel1, channel2, channel3, channel4, channel5, channel6, channel7};
    for (int32_t i = 0; i < kChannelCount; ++i)
        if (Vaxo::StringEquals(name, names[i]))
            return channels[i];
    return nullptr;
}

void GameAudio::StopChannel(VString* name) { StopSource(FindChannel(name)); }

// Also drops the clip, so the source holds nothing to resume, whereas PauseChannel leaves the clip
// in place.
void GameAudio::StopSource(AudioSource* source)
{
    if (!Exists(source))
        return;
    source->Stop();
    source->set_clip(nullptr);
}

void GameAudio::PauseChannel(VString* name)
{
    AudioSource* source = FindChannel(name);
    if (Exists(source))
        source->Pause();
}

void GameAudio::PlayOnChannel(VString* name, AudioClip* clip, bool loop, float volume) { PlaySource(FindChannel(name), clip, loop, volume); }

void GameAudio::PlaySource(AudioSource* source, AudioClip* clip, bool loop, float volume)
{
    if (!Exists(source))
        return;
    source->set_loop(loop);
    source->set_clip(clip);
    // A player who never spawned has no clips yet: its source stays silent instead of asking the
    // engine to play nothing.
    if (!QuorlEngine::Object::op_Implicit(clip))
        source->Stop();
    else
        source->Play();
    // Set on both paths, so a source left silent for want of a clip still takes the new volume.
    source->set_volume(volume);
}

void GameAudio::SetChannelVolume(VString* name, float volume) { SetVolume(FindChannel(name), volume); }

void GameAudio::SetVolume(AudioSource* source, float volume)
{
    if (Exists(source))
        source->set_volume(volume);
}

bool GameAudio::IsChannelPlaying(VString* name)
{
    AudioSource* source = FindChannel(name);
    return Exists(source) && source->get_isPlaying();
}

// Picks the first source in list order that exists and is not playing. Nothing marks it as taken,
// so the caller has to start it before asking again or it may get the same one. Null means every
// source is busy.
AudioSource* GameAudio::TakeFreeEffectSource()
{
    for (AudioSource* source : *EffectSources())
        if (Exists(source) && !source->get_isPlaying())
        {
            source->set_loop(false);
            return source;
        }
    return nullptr;
}

void GameAudio::PlayOneShot(AudioClip* clip, float pitch, float volume)
{
    AudioSource* source = TakeFreeEffectSource();
    // With no idle source the sound is dropped, not queued, and leaves no trace line.
    if (!QuorlEngine::Object::op_Implicit(source))
        return;
    source->set_clip(clip);
    // Pitch and volume are set on every play because the source may still carry those of the sound
    // it played before.
    source->set_pitch(pitch);
    source->set_volume(volume);
    source->Play();
    TraceSound(clip);
}

void GameAudio::PlayClip(AudioClip* clip, float volume) { PlayOneShot(clip, 1.0f, volume); }

void GameAudio::PlayClipPitched(AudioClip* clip, float pitch) { PlayOneShot(clip, pitch, 1.0f); }

// Plays one variant of the group for the current theme, then moves to the next. The index is
// shared by all groups and themes: after group 0 plays variant 0, group 1 plays variant 1. Each
// group's list therefore needs at least kThemedVariants entries.
void GameAudio::PlayThemedSound(int32_t group)
{
    VList<AudioClip*>* variants = ThemedSoundGroups(GameTheme::get_Current())->get_Item(group);
    int32_t& variant = Vaxo::Static<&GameState::themedSoundIndex>();
    PlayClip(variants->get_Item(variant), 1.0f);
    // Wraps after the last variant, so with three variants the order would be 0, 1, 2, 0. It
    // advances even when PlayClip found no idle source.
    variant = variant >= kThemedVariants - 1 ? 0 : variant + 1;
}

VList<VList<QuorlEngine::AudioClip*>*>* GameAudio::ThemedSoundGroups(int32_t theme)
{
    switch (theme)
    {
        case 1: return Vaxo::Static<&GameState::themeSounds1>();
        case 2: return Vaxo::Static<&GameState::themeSounds2>();
        case 3: return Vaxo::Static<&GameState::themeSounds3>();
        case 4: return Vaxo::Static<&GameState::themeSounds4>();
        // Any theme number outside 1 to 4, zero and negatives included, uses the default set.
        default: return Vaxo::Static<&GameState::themeSoundsDefault>();
    }
}

// Describes the class to the runtime under the names given here. The class constructor makes the
// empty effect list that CreateSources only adds to. Helpers such as FindChannel,
// TakeFreeEffectSource and PlayOneShot are not registered.
void RegisterGameAudioClass(const char* image)
{
    using T = GameAudio;
    Vaxo::Class<T>(image, "Game", "GameAudio")
        .Field<&T::owner>("owner")
        VAXO_STATIC_FIELDS(T, channel0, channel1, channel2, channel3, channel4, channel5, channel6, channel7)
        VAXO_STATIC_FIELDS(T, playerChannelsA, playerChannelsB, playerChannelsC, effectSources)
        .ClassConstructor(&MakeEffectSourceList)
        VAXO_METHODS(T, CreateSources, StopChannel, StopSource, PauseChannel, PlayOnChannel, PlaySource)
        VAXO_METHODS(T, SetChannelVolume, SetVolume, IsChannelPlaying, PlayClip, PlayClipPitched, PlayThemedSound)
        VAXO_METHODS(T, ThemedSoundGroups);
}
}
