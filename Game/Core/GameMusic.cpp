/*
 * Drives the music channel and the players' layered music from the class-wide GameState fields,
 * leaving the choice and start of sources to GameAudio. A pause is a pair of calls:
 * SaveMusicPosition keeps the time in savedMusicTime, and ResumeMusic starts the mode's clip again
 * and seeks to it. StartMusicLayers starts the layers silent; a Begin call then records the
 * channel name, volume, step and end time of a fade. StepLayerFade has to run once a frame to
 * carry that fade on.
 */
#include <algorithm>
#include <string>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Random.h"

// The mode's music on the music channel, its position over a pause, the randomised cues, and
// the per-player music layers with the fade of the focus player's layer.
namespace Game
{
namespace
{
using QuorlEngine::AudioSource;

constexpr int32_t kLayerSlots = 4;
constexpr int32_t kCommonLayerSlot = 4;
constexpr int32_t kLoopedMusicMode = 5;
constexpr int32_t kLayeredMode = 14;
// The frame rate a fade counts its steps at when none is set.
constexpr int32_t kDefaultFrameRate = 60;
// Values of layerFadeState. StartMusicLayers sets 0, which matches neither, so StepLayerFade then
// does nothing.
constexpr int32_t kFadingOut = 1;
constexpr int32_t kFadingIn = 2;

AudioSource* MusicChannel() { return Vaxo::Static<&GameAudio::channel0>(); }

struct ModeMusic
{
    GameState::AudioClip* clip;
    float volume;
};

// The clip fields are read at the call, so a clip replaced by a loader is heard from the next
// start of the music. Modes without a case, such as 14, share the default clip.
ModeMusic MusicOfMode(int32_t mode)
{
    switch (mode)
    {
        case 5: return {GameState::musicMode5, 1.0f};
        case 11: return {GameState::musicMode11, 1.0f};
        case 12: return {GameState::musicMode12, 0.7f};
        case 13: return {GameState::musicMode13, 0.7f};
        default: return {GameState::musicDefault, 1.0f};
    }
}

void SetMusicTime(float seconds)
{
    if (AudioSource* music = MusicChannel())
        music->set_time(seconds);
}

// The per-frame change of a fade of that length at the target frame rate (60 while none is set).
float FadeStep(float duration)
{
    // A fade of no length covers the whole range in one step; returning here also keeps zero out
    // of the divisor below.
    if (duration <= 0.0f)
        return 1.0f;
    // At 60 frames a second a 0.5 second fade gives 1 / (60 * 0.5), about 0.033 a step, so 30
    // steps cross the range from 0 to 1.
    const int32_t rate = QuorlEngine::Application::get_targetFrameRate();
    return 1.0f / (static_cast<float>(rate > 0 ? rate : kDefaultFrameRate) * duration);
}

// The channel name is worked out once, here, so a change of focusPlayer during the fade does not
// move it to another layer. startVolume has to be 0 or 1, because the immediate case takes 1 -
// startVolume as the end volume.
float BeginLayerFade(int32_t state, float startVolume, float duration)
{
    GameState::layerFadeState = state;
    GameState::layerChannelName = GameState::LayerChannelName();
    GameState::layerVolume = startVolume;
    GameState::layerFadeStep = FadeStep(duration);
    GameState::layerFadeEnd = GameState::elapsedTime + duration;
    if (duration <= 0.0f)
    {
        GameState::layerVolume = 1.0f - startVolume;
        GameAudio::SetChannelVolume(GameState::layerChannelName, GameState::layerVolume);
    }
    return GameState::layerFadeEnd;
}

// The clock decides when a fade ends and the step only shapes the way there. At 30 frames a
// second, a 0.5 second fade stepped for 60 has covered half the range after 15 steps, and then
// jumps to endVolume. With faster frames the clamp holds the volume at 0 or 1 until the end time.
// The fade state stays set, so later steps write endVolume again.
void StepFade(float change, float endVolume)
{
    float volume = std::clamp(GameState::layerVolume + change, 0.0f, 1.0f);
    if (GameState::elapsedTime >= GameState::layerFadeEnd)
        volume = endVolume;
    GameState::layerVolume = volume;
    GameAudio::SetChannelVolume(GameState::layerChannelName, volume);
}
}

void GameState::StartModeMusic() { PlayModeMusic(mode == kLoopedMusicMode); }

void GameState::PlayModeMusic(bool loop)
{
    // Suppressed music leaves the channel as it is: nothing is started and nothing already playing
    // is stopped.
    if (musicSuppressed)
        return;
    const ModeMusic music = MusicOfMode(mode);
    GameAudio::PlayOnChannel(GameText<MusicChannelName>(), music.clip, loop, music.volume);
}

// Uses the same channel as the mode's music and so takes its place. musicSuppressed is not
// consulted here.
void GameState::PlayStinger(bool loop, bool first)
{
    GameAudio::PlayOnChannel(GameText<MusicChannelName>(), first ? stingerA : stingerB, loop, 1.0f);
}

void GameState::RestartModeMusic()
{
    savedMusicTime = 0.0f;
    musicTime = 0.0f;
    StartModeMusic();
    SetMusicTime(savedMusicTime);
}

void GameState::SaveMusicPosition()
{
    AudioSource* music = MusicChannel();
    // With no source or no clip there is no position to read, and the previously saved time stays.
    if (!QuorlEngine::Object::op_Implicit(music) || music->get_clip() == nullptr)
        return;
    music->Pause();
    savedMusicTime = music->get_time();
    // A position past the clip's end cannot be sought to on resume: 90.2 in a 90 second clip is
    // kept as 0, the beginning.
    if (savedMusicTime > music->get_clip()->get_length())
        savedMusicTime = 0.0f;
    music->set_volume(1.0f);
}

void GameState::ResumeMusic()
{
    // The clip has to be on the channel before the seek, since the time applies to the clip the
    // source holds.
    StartModeMusic();
    SetMusicTime(savedMusicTime);
}

void GameState::PlayRandomCue()
{
    // The upper bound of RangeInt is exclusive, so 0 to 2 are drawn; a longer array needs a larger
    // bound.
    AudioClip* const cues[] = {cueTrioA, cueTrioB, cueTrioC};
    GameAudio::PlayClip(cues[QuorlEngine::Random::RangeInt(0, 3)], 1.0f);
}

void GameState::PlayRandomVoice()
{
    AudioClip* const voices[] = {voiceClip0, voiceClip1, voiceClip2, voiceClip3};
    GameAudio::PlayClip(voices[QuorlEngine::Random::RangeInt(0, 4)], 1.0f);
}

void GameState::PlayRandomCheer()
{
    if (cheerClips == nullptr || Vaxo::ArrayLength(cheerClips) == 0)
        return;
    GameAudio::PlayClip(Vaxo::ArrayAt<AudioClip*>(cheerClips, QuorlEngine::Random::RangeInt(0, Vaxo::ArrayLength(cheerClips))), 1.0f);
}

void GameState::PlayFlipPitched()
{
    // The pitch falls between 0.85 and 1.05, lowered more often than raised; the second draw picks
    // either clip with even chance.
    const float pitch = 1.0f + QuorlEngine::Random::Range(-0.15f, 0.05f);
    const float side = QuorlEngine::Random::Range(-1.0f, 1.0f);
    GameAudio::PlayClipPitched(side < 0.0f ? flipClipA : flipClipB, pitch);
}

// The layers start in one pass at volume 0, so that a fade only has to raise a volume and not
// start a clip. All four player slots must be filled, because each player is asked for its sound
// without a null check.
void GameState::StartMusicLayers()
{
    layerFadeState = 0;
    for (int32_t slot = 0; slot < kLayerSlots; ++slot)
        GameAudio::PlaySource(GameAudio::PlayerSource(Vaxo::Static<&GameAudio::playerChannelsA>(), slot), GameState::PlayerAt(slot)->GetSoundA(), true, 0.0f);
    GameAudio::PlayOnChannel(GameText<Layer5ChannelName>(), layerCommonClip, true, 0.0f);
    if (mode != kLayeredMode)
        return;
    for (int32_t slot = 0; slot < kLayerSlots; ++slot)
    {
        GameAudio::PlaySource(GameAudio::PlayerSource(Vaxo::Static<&GameAudio::playerChannelsB>(), slot), GameState::PlayerAt(slot)->GetSoundB(), true, 0.0f);
        GameAudio::PlaySource(GameAudio::PlayerSource(Vaxo::Static<&GameAudio::playerChannelsC>(), slot), GameState::PlayerAt(slot)->GetSoundC(), true, 0.0f);
    }
}

// Stops the B and C banks whatever the mode, so the mode may have changed since the layers were
// started.
void GameState::StopMusicLayers()
{
    for (int32_t slot = 0; slot < kLayerSlots; ++slot)
        GameAudio::StopSource(GameAudio::PlayerSource(Vaxo::Static<&GameAudio::playerChannelsA>(), slot));
    GameAudio::StopChannel(GameText<Layer5ChannelName>());
    for (VArrayOf<AudioSource*>* bank : {Vaxo::Static<&GameAudio::playerChannelsB>(), Vaxo::Static<&GameAudio::playerChannelsC>()})
        for (int32_t slot = 0; slot < kLayerSlots; ++slot)
            GameAudio::StopSource(GameAudio::PlayerSource(bank, slot));
}

VString* GameState::LayerChannelName()
{
    // The common layer's name is the arena target's layer name, the last of the layer channels.
    if (focusPlayer == kCommonLayerSlot)
        return GameText<Layer5ChannelName>();
    // Without a focus player the bare prefix names no channel, so a volume set under it reaches no
    // source.
    if (focusPlayer < 0)
        return GameText<LayerChannelPrefix>();
    // Channel names count from 1: slot 0 gives the prefix followed by 1, slot 3 the prefix
    // followed by 4.
    return Vaxo::StringConcat(GameText<LayerChannelPrefix>(), Vaxo::NewStringUtf8(std::to_string(focusPlayer + 1).c_str()));
}

float GameState::BeginLayerFadeOut(float duration) { return BeginLayerFade(kFadingOut, 1.0f, duration); }

float GameState::BeginLayerFadeIn(float duration) { return BeginLayerFade(kFadingIn, 0.0f, duration); }

void GameState::StepLayerFade()
{
    if (layerFadeState == kFadingOut)
        StepLayerFadeOut();
    else if (layerFadeState == kFadingIn)
        StepLayerFadeIn();
}

void GameState::StepLayerFadeOut() { StepFade(-layerFadeStep, 0.0f); }

void GameState::StepLayerFadeIn() { StepFade(layerFadeStep, 1.0f); }
}
