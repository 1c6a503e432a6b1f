/*
 * Starts, pauses, stops and times a source's voices. Play prepares the groups, makes or resumes
 * the main voice and hands the source to the manager, which calls back StartScheduled; PlayOneShot
 * skips that schedule and lets its voice go in the same call. Every pause change runs through
 * UpdatePauseState, which combines the source's own pause flag with the manager's pause and pushes
 * the result to all voices. Voices that end come back through OnChannelEnded, which drops the main
 * voice or frees the matching one-shot record.
 */
#include "Runtime/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSourceInternals.h"
#include "Runtime/Audio/GameObjectAudioFilters.h"
#include "Runtime/Audio/PluginEffect.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IPhysics.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
using AudioSourceInternals::ToKit;
using AudioSourceInternals::WorldPosition;

bool AudioSource::CanPlay()
{
    // Without a manager the call ends quietly, while a disabled source also logs a warning. Play
    // and PlayOneShot rely on this test when they later use GetAudioManager() without a null
    // check.
    if (IsAudioDisabled() || GetAudioManagerPtr() == nullptr)
        return false;
    if (!IsAddedToManager())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return false;
    }
    return true;
}

void AudioSource::Play(double startTime)
{
    if (!CanPlay())
        return;
    // The groups come first because the voice is put into m_DryGroup below and AttachFilters does
    // nothing until the wet group exists.
    EnsureGroups();
    AudioClip* clip = GetClip();
    if (clip != nullptr && clip->GetLoadState() == SoundHandle::kLoadStateNone)
        clip->LoadAudioData();
    if (SoundChannelInstance* main = m_Channel.GetInstance())
    {
        main->setChannelGroup(m_DryGroup);
        // On this path the voice keeps its position, and startTime and the pending start sample
        // are not used. If the manager still pauses audio, UpdatePauseState leaves the voice
        // paused even though the user's pause is lifted.
        if (main->m_Paused)
        {
            // A paused source resumes where it was.
            ApplyAllParameters();
            m_UserPaused = false;
            UpdatePauseState();
            return;
        }
        // The reference is dropped together with the voice: an end report for the old voice that
        // arrives later no longer equals m_Channel, so it can't release the new voice or take the
        // source off the schedule.
        main->Stop();
        m_Channel.Release();
    }
    if (clip == nullptr)
    {
        if (!PlayGenerator())
            return;
    }
    else
    {
        m_Channel = clip->CreateChannel(true, 0);
        if (!m_Channel.IsValid())
            return;
        clip->CountPlay();
    }
    SoundChannelInstance* main = m_Channel.GetInstance();
    main->m_Source = this;
    main->setChannelGroup(m_DryGroup);
    // This has to follow PlayGenerator, which sets m_PlayingDSP: AttachFilters uses that field to
    // keep the generator out of the filter chain.
    AttachFilters();
    ApplyAllParameters();
    m_UserPaused = false;
    // A time set while there was no voice takes effect here. Play does not reset the sample, so
    // the next new voice starts from it too.
    main->SetPositionPCM(m_PendingStartSample);
    GetAudioManager().ScheduleSource(*this, startTime);
}

// Takes the first DSP that the game object's filters offer, pulls it out of any chain and plays it
// as a channel of its own. The channel is then wrapped with an empty sound handle, so that the
// rest of the source can treat it like a clip's voice.
bool AudioSource::PlayGenerator()
{
    AudioKit::DSP* dsp = nullptr;
    GameObjectAudioFilters::ForEachDSP(GetGameObjectPtr(), [&dsp](AudioKit::DSP& filterDSP) {
        if (dsp == nullptr)
            dsp = &filterDSP;
    });
    if (dsp == nullptr)
    {
        WarningString(FormatString("Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource (%s).", GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetName() : ""));
        return false;
    }
    // The user data leads back to the script filter behind the DSP. When it is null there is
    // nobody to tell about the playing source, and the DSP is played all the same.
    void* userData = nullptr;
    dsp->getUserData(&userData);
    AudioCustomFilter* scriptFilter = static_cast<AudioCustomFilter*>(userData);
    if (scriptFilter != nullptr && scriptFilter->GetListener() != nullptr)
    {
        WarningStringObject("GameObject has both an AudioSource and an AudioListener attached. While built-in filters like lowpass are instantiated separately, the custom script DSP filter components may only be used by either the AudioSource or AudioListener at a time. In this case it was attached to the AudioListener first, so it remains connected to this.", GetInstanceID());
        return false;
    }
    if (scriptFilter != nullptr)
        scriptFilter->SetPlayingSource(this);
    // The field is set before anything can fail, so that ForgetGenerator can undo the link to the
    // filter if playDSP returns an error. The DSP leaves its chain first, since an earlier
    // AttachFilters may have put it into the wet group.
    m_PlayingDSP = dsp;
    AUDIO_KIT_CHECK(m_PlayingDSP->remove());
    AudioKit::System& system = *GetAudioManager().GetFMODSystem();
    AudioKit::Channel* kitChannel = nullptr;
    const AudioKit::Result result = system.playDSP(-1, m_PlayingDSP, true, &kitChannel);
    if (result != AudioKit::OK)
    {
        if (result == AudioKit::ERR_CHANNEL_ALLOC)
            WarningString("Ran out of virtual channels. Sound will not be played.");
        else
            ErrorString(FormatString("Sound could not be played. FMOD Error: %s", AudioKit::GetErrorString(result)));
        ForgetGenerator();
        return false;
    }
    AUDIO_KIT_CHECK(kitChannel->setMode(AudioKit::MODE_SOFTWARE | AudioKit::MODE_3D | AudioKit::MODE_LOOP_NORMAL));
    // A DSP has no sample rate of its own as a clip has, so the channel runs at the mixer's output
    // rate.
    int sampleRate = 0;
    AUDIO_KIT_CHECK(system.getSoftwareFormat(&sampleRate, nullptr, nullptr, nullptr, nullptr, nullptr));
    AUDIO_KIT_CHECK(kitChannel->setFrequency(static_cast<float>(sampleRate)));
    m_Channel = SoundChannel::Create(SoundHandle(), true);
    m_Channel->SetFMODChannel(kitChannel);
    return true;
}

void AudioSource::ForgetGenerator()
{
    // Safe to call when no generator plays. The filter is reached through m_PlayingDSP, so its
    // link to this source must be cleared before the field is.
    if (m_PlayingDSP == nullptr)
        return;
    void* userData = nullptr;
    m_PlayingDSP->getUserData(&userData);
    if (AudioCustomFilter* scriptFilter = static_cast<AudioCustomFilter*>(userData))
        scriptFilter->SetPlayingSource(nullptr);
    m_PlayingDSP = nullptr;
}

// Each call adds a voice and a record and leaves the main voice's clip and position alone, so
// one-shots can overlap. The pause flag is shared, though: clearing it at the end also resumes a
// main voice held by Pause.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    if (!CanPlay())
        return;
    EnsureGroups();
    if (clip.GetLoadState() == SoundHandle::kLoadStateNone)
        clip.LoadAudioData();
    const SoundChannel channel = clip.CreateChannel(true, 0);
    SoundChannelInstance* voice = channel.GetInstance();
    if (voice == nullptr)
        return;
    clip.CountPlay();
    // The flag and the scale are stored before UpdateVolume runs, so that they are in place for
    // the first volume the voice gets.
    voice->m_VoiceFlags |= SoundChannelInstance::kVoiceOneShot;
    voice->m_OneShotVolumeScale = volumeScale;
    voice->UpdateVolume();
    // A looping one-shot would not end by itself, and its record is freed when its voice reports
    // the end.
    voice->SetLoop(false);
    voice->m_Source = this;
    AttachFilters();
    if (m_DryGroup != nullptr)
        voice->setChannelGroup(m_DryGroup);
    const AudioKit::Vector position = ToKit(WorldPosition(GetGameObjectPtr()));
    voice->set3DAttributes(&position, nullptr);
    // FreeOneShots deletes the record with the same memory label, so the two must stay in step.
    OneShot* oneShot = QUORL_NEW(OneShot, kMemAudio, channel);
    m_OneShots.PushBack(oneShot->node);
    ApplyAllParameters();
    GetAudioManager().AddPlayingSource(m_PlayingNode);
    m_UserPaused = false;
    UpdatePauseState();
}

void AudioSource::Stop(bool stopOneShots)
{
    // With no voice left to delay, a later pause must not try to shift a scheduled start or end.
    m_HasScheduledStartDelay = false;
    m_HasScheduledEndDelay = false;
    if (SoundChannelInstance* main = m_Channel.GetInstance())
        main->Stop();
    m_Channel.Release();
    ForgetGenerator();
    if (stopOneShots)
    {
        // The records go when their voices report the end.
        std::vector<SoundChannel> voices;
        // The voices are copied out before any is stopped: an end report leads to OnChannelEnded,
        // which deletes records and would change the list under this walk. A voice is taken once
        // even if several records hold it.
        m_OneShots.ForEach([&voices](OneShot& oneShot) {
            if (std::find(voices.begin(), voices.end(), oneShot.channel) == voices.end())
                voices.push_back(oneShot.channel);
            return true;
        });
        for (const SoundChannel& voice : voices)
            if (SoundChannelInstance* instance = voice.GetInstance())
                instance->Stop();
    }
    // While one-shots remain they still need the filters in the wet group and the source in the
    // manager's list, so both are kept.
    if (m_OneShots.IsEmpty())
    {
        GameObjectAudioFilters::ForEachDSP(GetGameObjectPtr(), [](AudioKit::DSP& dsp) { AUDIO_KIT_CHECK(dsp.remove()); });
        m_ScheduledNode.RemoveFromList();
        m_PlayingNode.RemoveFromList();
    }
}

void AudioSource::Pause()
{
    // One flag holds the main voice and the one-shots alike. The voices are kept, which is what
    // lets Play resume the main one.
    m_UserPaused = true;
    UpdatePauseState();
}

bool AudioSource::IsPlaying() const
{
    // A scheduled source counts as playing before its voice is heard.
    if (m_ScheduledNode.IsInList() && !m_UserPaused)
        return true;
    if (!m_OneShots.IsEmpty() && !m_UserPaused)
        return true;
    SoundChannelInstance* main = m_Channel.GetInstance();
    bool playing = false;
    if (main == nullptr || main->isPlaying(&playing) != AudioKit::OK)
        return false;
    // A pause by the manager does not count as stopped: as long as the user has not paused, a main
    // voice that answers the query is playing, even if its m_Paused is set.
    if (!m_UserPaused)
        return true;
    return playing && !main->m_Paused;
}

void AudioSource::OnChannelEnded(const SoundChannel& channel)
{
    // A voice that is not the main one is looked up among the one-shots; if no record holds it,
    // nothing is freed.
    if (channel == m_Channel)
    {
        m_Channel.Release();
        m_HasScheduledStartDelay = false;
        m_ScheduledNode.RemoveFromList();
        return;
    }
    FreeOneShots(&channel);
}

// Frees the one-shot records of one voice, or every record.
void AudioSource::FreeOneShots(const SoundChannel* onlyOf)
{
    // The callback deletes the record the walk stands on, so ForEach must not touch a node after
    // its callback returns.
    m_OneShots.ForEach([onlyOf](OneShot& oneShot) {
        if (onlyOf == nullptr || oneShot.channel == *onlyOf)
            QUORL_DELETE(&oneShot, kMemAudio);
        return true;
    });
}

float AudioSource::GetTime() const
{
    const AudioClip* clip = GetClip();
    // The frequency is the divisor below, so a clip that reports none gives 0. With a voice the
    // position is the voice's, otherwise the pending start: 66150 samples at 44100 Hz are 1.5
    // seconds.
    if (clip == nullptr || clip->GetFrequency() <= 0)
        return 0.0f;
    unsigned int samples = m_PendingStartSample;
    if (SoundChannelInstance* main = m_Channel.GetInstance())
        main->GetPositionPCM(&samples);
    return static_cast<float>(samples) / static_cast<float>(clip->GetFrequency());
}

// Negative and NaN times start at the first sample, times past the range at the last one.
void AudioSource::SetTime(float seconds)
{
    const AudioClip* clip = GetClip();
    // The product is formed in double because a float can't hold every sample number above
    // 16,777,216, which 48000 Hz reaches after about 350 seconds.
    const double samples = clip != nullptr ? static_cast<double>(clip->GetFrequency()) * seconds : 0.0;
    // Written as a negated test because each comparison with NaN is false, so NaN lands here. The
    // upper bound is tested before the cast, since converting a double outside the range of
    // uint32_t is undefined.
    if (!(samples > 0.0))
        m_PendingStartSample = 0;
    else if (samples >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        m_PendingStartSample = std::numeric_limits<uint32_t>::max();
    else
        m_PendingStartSample = static_cast<uint32_t>(samples);
    if (SoundChannelInstance* main = m_Channel.GetInstance())
        main->SetPositionPCM(m_PendingStartSample);
}

void AudioSource::UpdatePauseState()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    const bool paused = manager->IsAudioPaused(m_IgnoreListenerPause);
    const uint64_t clock = manager->GetDSPClock();
    // Only the change into and out of the manager's pause matters here; repeated calls in the same
    // state keep the first clock. A pause from tick 48000 to tick 96000 moves scheduled delays by
    // 48000. The user's own pause does not shift them.
    if (paused && !m_PauseStarted)
    {
        m_PauseStartDSPClock = clock;
        m_PauseStarted = true;
    }
    else if (!paused && m_PauseStarted)
    {
        if (m_HasScheduledStartDelay || m_HasScheduledEndDelay)
            ShiftScheduledDelays(clock - m_PauseStartDSPClock);
        m_PauseStarted = false;
    }
    ForEachVoice([this, paused](SoundChannelInstance& voice) {
        voice.m_Paused = paused || m_UserPaused;
        voice.UpdatePauseState();
    });
    UpdateEffectActivity(false);
}

// A scheduled start or end lies as much later as the source was paused.
void AudioSource::ShiftScheduledDelays(uint64_t pausedTicks)
{
    SoundChannelInstance* main = m_Channel.GetInstance();
    if (main == nullptr)
        return;
    // The kit holds the 64-bit clock as two 32-bit words, so they are joined before adding to let
    // the carry through: high 1, low 0xFFFFFFF0 plus 0x20 ticks becomes high 2, low 0x10.
    const auto shift = [main, pausedTicks](AudioKit::DelayType type) {
        unsigned int high = 0;
        unsigned int low = 0;
        main->getDelay(type, &high, &low);
        const uint64_t tick = AudioKit::JoinClockWords(high, low) + pausedTicks;
        main->setDelay(type, static_cast<unsigned int>(tick >> 32), static_cast<unsigned int>(tick));
    };
    if (m_HasScheduledStartDelay)
        shift(AudioKit::DELAYTYPE_DSPCLOCK_START);
    if (m_HasScheduledEndDelay)
        shift(AudioKit::DELAYTYPE_DSPCLOCK_END);
}

void AudioSource::StartScheduled()
{
    AudioManager& manager = GetAudioManager();
    SoundChannelInstance* main = m_Channel.GetInstance();
    // A start time of 0 sets no delay. At 48000 Hz, a start of 10 with 24000 paused ticks gives
    // tick 504000, while -0.5 gives the current clock plus 24000.
    if (m_ScheduledStartTime != 0.0 && main != nullptr)
    {
        const double rate = manager.GetOutputSampleRate();
        const uint64_t tick = m_ScheduledStartTime > 0.0 ? static_cast<uint64_t>(m_ScheduledStartTime * rate) + manager.GetPausedDSPTime()
                                                         : static_cast<uint64_t>(-m_ScheduledStartTime * rate) + manager.GetDSPClock();
        main->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_START, static_cast<unsigned int>(tick >> 32), static_cast<unsigned int>(tick));
        m_HasScheduledStartDelay = true;
    }
    manager.AddPlayingSource(m_PlayingNode);
    // The delay and the 3D state are set while the voice is still paused. Were UpdatePauseState to
    // run first, the voice could sound too early or from an old position.
    UpdateAll3D();
    UpdatePauseState();
}

void AudioSource::Update()
{
    // Mode 0 means not yet decided; the manager's choice for the game object is then kept. It
    // settles whether Update or FixedUpdate moves the voices, so that only one of the two does.
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == AudioManager::kAudioUpdateFrame && IsAddedToManager())
        UpdateAll3D();
}

void AudioSource::FixedUpdate()
{
    // Either method may run first, so this one settles the mode in the same way.
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == AudioManager::kAudioUpdateFixedStep && IsAddedToManager())
        UpdateAll3D();
}
