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

QUORL_IMPLEMENT_OBJECT_CLASS(AudioSource)

namespace
{
constexpr TransferMetaFlags kPlayOnAwakeFlags = static_cast<TransferMetaFlags>(0x800);
constexpr float kMinDistanceGap = 0.000001f;
constexpr float kMaxPitch = 3.0f;
constexpr float kMaxDopplerLevel = 5.0f;
constexpr int kLowestPriority = 256;
constexpr float kMaxReverbMix = 1.1f;
constexpr int kSilentRoomLevel = -10000;
constexpr float kFullCircleDegrees = 360.0f;
constexpr float kHalfCircleDegrees = 180.0f;
constexpr int kPostLoadResetsVelocity = 0x1 | 0x4 | 0x8;
constexpr float kLowestCutoff = 10.0f;
constexpr float kHighestCutoff = 22000.0f;

AudioKit::Vector ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

// A curve without keys gets its single default key.
void EnsureKey(AnimationCurve& curve, float value)
{
    if (curve.GetKeyCount() == 0)
        curve.AddKey(Keyframe(0.0f, value));
}

// A single-key curve is a constant, limited to its range.
void ClampSingleKey(AnimationCurve& curve, float high)
{
    if (curve.GetKeyCount() != 1)
        return;
    curve.GetKeys()[0].value = std::clamp(curve.GetKeys()[0].value, 0.0f, high);
    curve.InvalidateCache();
}

Vector3f WorldPosition(const GameObject* gameObject)
{
    const Transform* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetWorldPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// The object's own rigid body, when physics runs: its velocity is the one the sound moves with.
Rigidbody* PhysicalBody(const GameObject* gameObject)
{
    Quorl::Component* body = gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kClassIDRigidbody) : nullptr;
    return body != nullptr && GetPhysicsModule() != nullptr ? reinterpret_cast<Rigidbody*>(body) : nullptr;
}
}

AudioSource::AudioSource(MemoryLabel label)
    : AudioBehaviour(label), m_EnabledNode(this), m_PlayingNode(this), m_ScheduledNode(this), m_LastPosition(0.0f, 0.0f, 0.0f)
{
    // A new source is 3D; a reset one (ResetToDefaults) is 2D.
    m_PanLevelCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
    m_SpreadCustomCurve.AddKey(Keyframe(0.0f, 0.0f));
    m_ReverbZoneMixCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
}

AudioSource::~AudioSource()
{
    FreeOneShots(nullptr);
}

void AudioSource::InitializeClass()
{
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    table->RegisterHandler(kClassID, kOnDidAddComponent, [](Object* receiver, int, MessageData*) {
        static_cast<AudioSource*>(receiver)->AttachFilters();
    }, kOnDidAddComponent.parameterType);
}

template<class TransferVisitor>
void AudioSource::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_OutputAudioMixerGroup, "OutputAudioMixerGroup");
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kPlayOnAwakeFlags);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Transfer(m_Spatialize, "Spatialize");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
    transfer.Transfer(m_ReverbZoneMixCustomCurve, "reverbZoneMixCustomCurve");
    if constexpr (kTransferReads<TransferVisitor>)
        UpgradeOldData(transfer);
}

// Version 1 attenuated by a volume, a rolloff factor and volume bounds: that becomes a custom
// curve. Version 2 curves ran over absolute distance; they now run over distance / MaxDistance.
template<class TransferVisitor>
void AudioSource::UpgradeOldData(TransferVisitor& transfer)
{
    if (transfer.IsCurrentVersion())
        return;
    m_UpgradedFromOldData = true;
    if (transfer.IsOldVersion(1))
    {
        float minVolume = 0.0f;
        float maxVolume = 1.0f;
        float rolloffFactor = 0.1f;
        transfer.Transfer(minVolume, "m_MinVolume");
        transfer.Transfer(maxVolume, "m_MaxVolume");
        transfer.Transfer(rolloffFactor, "m_RolloffFactor");
        BuildOldRolloffCurve(m_RolloffCustomCurve, m_Volume, rolloffFactor, minVolume, maxVolume, m_MaxDistance);
        m_RolloffMode = kRolloffCustom;
    }
    else if (transfer.IsOldVersion(2) && m_MaxDistance > 0.0f)
    {
        for (AnimationCurve* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve})
            curve->ScaleTime(1.0f / m_MaxDistance);
    }
}

void AudioSource::BuildOldRolloffCurve(AnimationCurve& curve, float volume, float rolloffFactor, float minVolume, float maxVolume, float maxDistance)
{
    const auto gain = [=](float d) {
        const float denominator = (d - 1.0f) * rolloffFactor + 1.0f;
        const float g = denominator > 0.0f ? volume / denominator : volume;
        return std::max(minVolume, std::min(maxVolume, g));
    };
    curve.RemoveKeys(0, curve.GetKeyCount());
    curve.AddKey(Keyframe(0.0f, gain(0.0f), 0.0f, 0.0f));
    for (float d = 0.1f; d < maxDistance; d *= 2.0f)
    {
        const float step = d / 10.0f;
        const float inSlope = (gain(d) - gain(d - step)) / step;
        const float outSlope = (gain(d + step) - gain(d)) / step;
        curve.AddKey(Keyframe(d, gain(d), inSlope, outSlope));
    }
    curve.AddKey(Keyframe(maxDistance, gain(maxDistance), 0.0f, 0.0f));
}

QUORL_IMPLEMENT_TRANSFER(AudioSource)

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Pitch = std::clamp(m_Pitch, -kMaxPitch, kMaxPitch);
    m_Priority = std::clamp(m_Priority, 0, kLowestPriority);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, kMaxDopplerLevel);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + kMinDistanceGap);
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        m_RolloffCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
        m_RolloffCustomCurve.AddKey(Keyframe(1.0f, 0.0f));
    }
    EnsureKey(m_PanLevelCustomCurve, 0.0f);
    EnsureKey(m_SpreadCustomCurve, 0.0f);
    EnsureKey(m_ReverbZoneMixCustomCurve, 1.0f);
    ClampSingleKey(m_RolloffCustomCurve, 1.0f);
    ClampSingleKey(m_PanLevelCustomCurve, 1.0f);
    ClampSingleKey(m_SpreadCustomCurve, 1.0f);
    ClampSingleKey(m_ReverbZoneMixCustomCurve, kMaxReverbMix);
    // Sources of older data with a clip not marked 3D become 2D without reverb send.
    const AudioClip* clip = m_UpgradedFromOldData ? GetClip() : nullptr;
    if (clip != nullptr && m_PanLevelCustomCurve.GetKeyCount() == 1 && !clip->IsLegacy3D())
    {
        m_PanLevelCustomCurve.GetKeys()[0].value = 0.0f;
        m_PanLevelCustomCurve.InvalidateCache();
        if (m_ReverbZoneMixCustomCurve.GetKeyCount() == 1)
        {
            m_ReverbZoneMixCustomCurve.GetKeys()[0].value = 0.0f;
            m_ReverbZoneMixCustomCurve.InvalidateCache();
        }
    }
}

void AudioSource::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan2D = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_Loop = m_Mute = m_Spatialize = m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_IgnoreListenerPause = false;
    m_PlayOnAwake = true;
    for (AnimationCurve* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve, &m_ReverbZoneMixCustomCurve})
        curve->RemoveKeys(0, curve->GetKeyCount());
    CheckConsistency();
}

// The game object's other components may be gone already: only the source's own kit objects go.
void AudioSource::CleanupBeforeDelete()
{
    ForEachVoice([](SoundChannelInstance& voice) {
        voice.m_Source = nullptr;
        voice.Stop();
    });
    m_Channel.Release();
    FreeOneShots(nullptr);
    ReleaseGroups();
    // The destructor may run on the batch-delete thread: the manager's lists are left here.
    m_EnabledNode.RemoveFromList();
    m_PlayingNode.RemoveFromList();
    m_ScheduledNode.RemoveFromList();
    Super::CleanupBeforeDelete();
}

void AudioSource::OnPostLoad(int mode)
{
    if (IsAddedToManager())
    {
        ApplyAllParameters();
        if ((mode & kPostLoadResetsVelocity) != 0)
            m_LastPosition = WorldPosition(GetGameObjectPtr());
    }
    Super::OnPostLoad(mode);
}

void AudioSource::AddToManager()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    manager->AddSource(m_EnabledNode);
    m_LastPosition = WorldPosition(GetGameObjectPtr());
    if (m_PlayOnAwake && IsPlayModeActive() && HasSomethingToPlay())
        Play(0.0);
}

// A source a script has just added has neither a clip nor a filter yet; playing it on awake would
// only warn that there is nothing to play, so it waits for the script's own Play.
bool AudioSource::HasSomethingToPlay()
{
    if (GetClip() != nullptr)
        return true;
    bool generator = false;
    GameObjectAudioFilters::ForEachDSP(GetGameObjectPtr(), [&generator](AudioKit::DSP&) { generator = true; });
    return generator;
}

void AudioSource::RemoveFromManager()
{
    Stop(true);
    ReleaseKitObjects();
    m_EnabledNode.RemoveFromList();
}

AudioClip* AudioSource::GetClip() const
{
    Object* object = PPtrBase::Dereference(m_AudioClip.GetInstanceID());
    return object != nullptr && object->IsDerivedFromClass(AudioClip::kClassID) ? static_cast<AudioClip*>(object) : nullptr;
}

void AudioSource::SetClip(AudioClip* clip)
{
    const InstanceID id = clip != nullptr ? clip->GetInstanceID() : kInstanceIDNone;
    if (id == m_AudioClip.GetInstanceID())
        return;
    Stop(true);
    m_AudioClip = PPtr<AudioClip>(id);
}

template<class Apply>
void AudioSource::ForEachVoice(Apply apply) const
{
    if (SoundChannelInstance* main = m_Channel.GetInstance())
        apply(*main);
    m_OneShots.ForEach([&apply](OneShot& oneShot) {
        if (SoundChannelInstance* voice = oneShot.channel.GetInstance())
            apply(*voice);
        return true;
    });
}

bool AudioSource::CanPlay()
{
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
    EnsureGroups();
    AudioClip* clip = GetClip();
    if (clip != nullptr && clip->GetLoadState() == SoundHandle::kLoadStateNone)
        clip->LoadAudioData();
    if (SoundChannelInstance* main = m_Channel.GetInstance())
    {
        main->setChannelGroup(m_DryGroup);
        if (main->m_Paused)
        {
            // A paused source resumes where it was.
            ApplyAllParameters();
            m_UserPaused = false;
            UpdatePauseState();
            return;
        }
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
    AttachFilters();
    ApplyAllParameters();
    m_UserPaused = false;
    main->SetPositionPCM(m_PendingStartSample);
    GetAudioManager().ScheduleSource(*this, startTime);
}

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
    int sampleRate = 0;
    AUDIO_KIT_CHECK(system.getSoftwareFormat(&sampleRate, nullptr, nullptr, nullptr, nullptr, nullptr));
    AUDIO_KIT_CHECK(kitChannel->setFrequency(static_cast<float>(sampleRate)));
    m_Channel = SoundChannel::Create(SoundHandle(), true);
    m_Channel->SetFMODChannel(kitChannel);
    return true;
}

void AudioSource::ForgetGenerator()
{
    if (m_PlayingDSP == nullptr)
        return;
    void* userData = nullptr;
    m_PlayingDSP->getUserData(&userData);
    if (AudioCustomFilter* scriptFilter = static_cast<AudioCustomFilter*>(userData))
        scriptFilter->SetPlayingSource(nullptr);
    m_PlayingDSP = nullptr;
}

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
    voice->m_VoiceFlags |= SoundChannelInstance::kVoiceOneShot;
    voice->m_OneShotVolumeScale = volumeScale;
    voice->UpdateVolume();
    voice->SetLoop(false);
    voice->m_Source = this;
    AttachFilters();
    if (m_DryGroup != nullptr)
        voice->setChannelGroup(m_DryGroup);
    const AudioKit::Vector position = ToKit(WorldPosition(GetGameObjectPtr()));
    voice->set3DAttributes(&position, nullptr);
    OneShot* oneShot = QUORL_NEW(OneShot, kMemAudio, channel);
    m_OneShots.PushBack(oneShot->node);
    ApplyAllParameters();
    GetAudioManager().AddPlayingSource(m_PlayingNode);
    m_UserPaused = false;
    UpdatePauseState();
}

void AudioSource::Stop(bool stopOneShots)
{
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
        m_OneShots.ForEach([&voices](OneShot& oneShot) {
            if (std::find(voices.begin(), voices.end(), oneShot.channel) == voices.end())
                voices.push_back(oneShot.channel);
            return true;
        });
        for (const SoundChannel& voice : voices)
            if (SoundChannelInstance* instance = voice.GetInstance())
                instance->Stop();
    }
    if (m_OneShots.IsEmpty())
    {
        GameObjectAudioFilters::ForEachDSP(GetGameObjectPtr(), [](AudioKit::DSP& dsp) { AUDIO_KIT_CHECK(dsp.remove()); });
        m_ScheduledNode.RemoveFromList();
        m_PlayingNode.RemoveFromList();
    }
}

void AudioSource::Pause()
{
    m_UserPaused = true;
    UpdatePauseState();
}

bool AudioSource::IsPlaying() const
{
    if (m_ScheduledNode.IsInList() && !m_UserPaused)
        return true;
    if (!m_OneShots.IsEmpty() && !m_UserPaused)
        return true;
    SoundChannelInstance* main = m_Channel.GetInstance();
    bool playing = false;
    if (main == nullptr || main->isPlaying(&playing) != AudioKit::OK)
        return false;
    if (!m_UserPaused)
        return true;
    return playing && !main->m_Paused;
}

void AudioSource::OnChannelEnded(const SoundChannel& channel)
{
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
    m_OneShots.ForEach([onlyOf](OneShot& oneShot) {
        if (onlyOf == nullptr || oneShot.channel == *onlyOf)
            QUORL_DELETE(&oneShot, kMemAudio);
        return true;
    });
}

float AudioSource::GetTime() const
{
    const AudioClip* clip = GetClip();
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
    const double samples = clip != nullptr ? static_cast<double>(clip->GetFrequency()) * seconds : 0.0;
    if (!(samples > 0.0))
        m_PendingStartSample = 0;
    else if (samples >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        m_PendingStartSample = std::numeric_limits<uint32_t>::max();
    else
        m_PendingStartSample = static_cast<uint32_t>(samples);
    if (SoundChannelInstance* main = m_Channel.GetInstance())
        main->SetPositionPCM(m_PendingStartSample);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    // With a spatializer the distance attenuation comes through the volume, as far as the
    // spatial blend asks for it.
    float channelVolume = m_Volume;
    if (m_SpatializerData != nullptr)
        channelVolume *= 1.0f + (GetDistanceGain(DistanceToListener(WorldPosition(GetGameObjectPtr()))) - 1.0f) * m_SpatializerData->spatialBlend;
    ForEachVoice([channelVolume](SoundChannelInstance& voice) {
        voice.m_SourceVolume = channelVolume;
        voice.UpdateVolume();
    });
}

void AudioSource::SetPitch(float pitch)
{
    if (std::isinf(pitch))
    {
        WarningStringObject("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    if (std::isnan(pitch))
    {
        WarningStringObject("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    const AudioClip* clip = GetClip();
    if (pitch < 0.0f && clip != nullptr && clip->GetCompressionFormat() != 0 && clip->GetLoadType() != SampleClip::kDecompressOnLoad)
    {
        WarningStringObject("Attempt to set pitch to a negative value in AudioSource::SetPitch ignored! This is only supported for AudioClips which are stored in an uncompressed format or will be decompressed at load time.", GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    ForEachVoice([this](SoundChannelInstance& voice) {
        voice.m_Pitch = m_Pitch;
        voice.UpdatePitch();
    });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, kLowestPriority);
    ForEachVoice([this](SoundChannelInstance& voice) { voice.setPriority(m_Priority); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, kMaxDopplerLevel);
    ForEachVoice([this](SoundChannelInstance& voice) { voice.set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    ForEachVoice([this](SoundChannelInstance& voice) { voice.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachVoice([this](SoundChannelInstance& voice) { voice.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (SoundChannelInstance* main = m_Channel.GetInstance())
        main->SetLoop(m_Loop);
    m_OneShots.ForEach([](OneShot& oneShot) {
        if (SoundChannelInstance* voice = oneShot.channel.GetInstance())
            voice->SetLoop(false);
        return true;
    });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachVoice([this](SoundChannelInstance& voice) { voice.setMute(m_Mute); });
}

// A source whose spatializer plug-in is missing or fails plays through the kit's own panning.
void AudioSource::SetSpatialize(bool spatialize)
{
    if (m_Spatialize == spatialize)
        return;
    m_Spatialize = spatialize;
    EnsureGroups();
}

void AudioSource::ApplyAllParameters()
{
    RouteOutput();
    ForEachVoice([this](SoundChannelInstance& voice) {
        voice.set3DDopplerLevel(m_DopplerLevel);
        voice.m_Pitch = m_Pitch;
        voice.UpdatePitch();
        voice.setPriority(m_Priority);
        voice.set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
    });
    m_Pan2D = std::clamp(m_Pan2D, -1.0f, 1.0f);
    UpdateAll3D();
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
}

void AudioSource::UpdatePauseState()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    const bool paused = manager->IsAudioPaused(m_IgnoreListenerPause);
    const uint64_t clock = manager->GetDSPClock();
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
    if (m_ScheduledStartTime != 0.0 && main != nullptr)
    {
        const double rate = manager.GetOutputSampleRate();
        const uint64_t tick = m_ScheduledStartTime > 0.0 ? static_cast<uint64_t>(m_ScheduledStartTime * rate) + manager.GetPausedDSPTime()
                                                         : static_cast<uint64_t>(-m_ScheduledStartTime * rate) + manager.GetDSPClock();
        main->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_START, static_cast<unsigned int>(tick >> 32), static_cast<unsigned int>(tick));
        m_HasScheduledStartDelay = true;
    }
    manager.AddPlayingSource(m_PlayingNode);
    UpdateAll3D();
    UpdatePauseState();
}

void AudioSource::Update()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == AudioManager::kAudioUpdateFrame && IsAddedToManager())
        UpdateAll3D();
}

void AudioSource::FixedUpdate()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == AudioManager::kAudioUpdateFixedStep && IsAddedToManager())
        UpdateAll3D();
}

float AudioSource::DistanceToListener(const Vector3f& position) const
{
    const AudioManager* manager = GetAudioManagerPtr();
    const AudioListener* listener = manager != nullptr ? manager->GetCurrentListener() : nullptr;
    return listener != nullptr ? Magnitude(position - listener->GetLastPosition()) : 0.0f;
}

float AudioSource::EvaluateRolloff(float distance) const
{
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
        case kRolloffLogarithmic:
        {
            const AudioManager* manager = GetAudioManagerPtr();
            const float scale = manager != nullptr ? manager->GetRolloffScale() : 1.0f;
            if (scale != 1.0f && distance > m_MinDistance)
                distance = m_MinDistance + scale * (distance - m_MinDistance);
            gain = m_MinDistance / std::max(distance, 0.000001f);
            break;
        }
        case kRolloffLinear:
            gain = m_MaxDistance - m_MinDistance > 0.0f ? (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance) : 1.0f;
            break;
        case kRolloffCustom:
            gain = m_MaxDistance > 0.0f ? m_RolloffCustomCurve.Evaluate(distance / m_MaxDistance) : 1.0f;
            break;
        default:
            break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

// Every 3D voice of a source takes the engine's attenuation; the kit's own never applies.
float AudioSource::RolloffCallback(AudioKit::Channel* channel, float)
{
    void* userData = nullptr;
    if (channel->getUserData(&userData) != AudioKit::OK)
        return 1.0f;
    const SoundChannelInstance* voice = SoundUserDataGeneric::OwnerOf<SoundChannelInstance>(userData);
    if (voice == nullptr || voice->m_Source == nullptr)
        return 1.0f;
    const AudioSource& source = *voice->m_Source;
    // A spatializer attenuates through the volume instead.
    if (source.m_SpatializerDSP != nullptr)
        return 1.0f;
    return source.GetDistanceGain(source.DistanceToListener(WorldPosition(source.GetGameObjectPtr())));
}

float AudioSource::GetDistanceGain(float distance) const
{
    const float gain = EvaluateRolloff(distance);
    if (m_SpatializerDSP == nullptr || m_SpatializerData == nullptr || m_SpatializerData->distanceAttenuation == nullptr)
        return gain;
    void* state = nullptr;
    if (m_SpatializerDSP->getUserData(&state) != AudioKit::OK || state == nullptr)
        return gain;
    float attenuation = gain;
    return m_SpatializerData->distanceAttenuation(static_cast<PluginEffectState*>(state), distance, gain, &attenuation) == 0 ? attenuation : gain;
}

int AudioSource::ReverbRoomLevel(float level)
{
    if (level > 1.0f)
        return static_cast<int>((level - 1.0f) * 10000.0f);
    if (level > 0.0f)
        return static_cast<int>(2000.0f * std::log10(level));
    return kSilentRoomLevel;
}

// A one-key curve is a constant; a longer one is read at distance / MaxDistance.
float AudioSource::CurveValue(const AnimationCurve& curve, float distance) const
{
    if (m_MaxDistance > 0.0f && curve.GetKeyCount() != 1)
        return curve.Evaluate(distance / m_MaxDistance);
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

void AudioSource::UpdateAll3D()
{
    const Vector3f position = WorldPosition(GetGameObjectPtr());
    const TimeManager* time = TimeManager::Get();
    const float inverseDeltaTime = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    // One velocity for every voice of the source: the rigid body's, else the move since the last update.
    Rigidbody* body = PhysicalBody(GetGameObjectPtr());
    const Vector3f velocity = body != nullptr ? GetPhysicsModule()->GetRigidbodyVelocity(*body) : (position - m_LastPosition) * inverseDeltaTime;
    ForEachVoice([&](SoundChannelInstance& voice) { UpdateChannel3D(voice, position, velocity); });
    m_LastPosition = position;
    if (m_SpatializerData != nullptr)
        SetVolume(m_Volume);
}

void AudioSource::UpdateChannel3D(SoundChannelInstance& instance, const Vector3f& position, const Vector3f& velocity)
{
    const AudioKit::Vector kitPosition = ToKit(position);
    const AudioKit::Vector kitVelocity = ToKit(velocity);
    instance.set3DAttributes(&kitPosition, &kitVelocity);
    const float distance = DistanceToListener(position);
    UpdateDistanceLowPass(distance);
    const float spatialBlendLevel = std::clamp(CurveValue(m_PanLevelCustomCurve, distance), 0.0f, 1.0f);
    const float spread = std::clamp(CurveValue(m_SpreadCustomCurve, distance), 0.0f, 1.0f);
    const float stereoPan = std::clamp(m_Pan2D, -1.0f, 1.0f);
    // A spatializer pans by itself: the kit places the voice fully 3D and centred.
    instance.set3DPanLevel(m_SpatializerDSP != nullptr ? 1.0f : spatialBlendLevel);
    instance.set3DSpread(m_SpatializerDSP != nullptr ? kHalfCircleDegrees : spread * kFullCircleDegrees);
    instance.setPan(m_SpatializerDSP != nullptr ? 0.0f : stereoPan);
    const float reverbLevel = m_BypassReverbZones ? 0.0f : std::clamp(CurveValue(m_ReverbZoneMixCustomCurve, distance), 0.0f, kMaxReverbMix);
    AudioKit::ReverbChannelProperties props = {};
    instance.getReverbProperties(&props);
    props.room = ReverbRoomLevel(reverbLevel);
    instance.setReverbProperties(&props);
    UpdateSpatializer(spatialBlendLevel, spread * kFullCircleDegrees, stereoPan, reverbLevel);
}

void AudioSource::UpdateSpatializer(float spatialBlend, float spread, float stereoPan, float reverbLevel)
{
    if (m_SpatializerData == nullptr)
        return;
    m_SpatializerData->spatialBlend = spatialBlend;
    m_SpatializerData->spread = spread;
    m_SpatializerData->stereoPan = stereoPan;
    m_SpatializerData->reverbZoneMix = reverbLevel;
    const GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransformComponent()) : nullptr;
    if (transform == nullptr)
        return;
    const Matrix4x4f sourceMatrix = transform->GetLocalToWorldMatrix();
    const AudioListener* listener = GetAudioManager().GetCurrentListener();
    const Matrix4x4f& listenerMatrix = listener != nullptr ? listener->GetWorldToLocalMatrix() : sourceMatrix;
    std::memcpy(m_SpatializerData->sourceMatrix, sourceMatrix.GetPtr(), sizeof(m_SpatializerData->sourceMatrix));
    std::memcpy(m_SpatializerData->listenerMatrix, listenerMatrix.GetPtr(), sizeof(m_SpatializerData->listenerMatrix));
}

// The low-pass level x over distance sets the cutoff: 10 Hz below 0, 22 kHz above 1, linear between.
void AudioSource::UpdateDistanceLowPass(float distance)
{
    const GameObject* gameObject = GetGameObjectPtr();
    AudioFilter* filter = gameObject != nullptr ? dynamic_cast<AudioFilter*>(gameObject->FindComponentByExactClassID(AudioFilter::kLowPassFilterClassID)) : nullptr;
    const AnimationCurve* curve = filter != nullptr ? filter->GetDistanceLowPassCurve() : nullptr;
    AudioKit::DSP* dsp = filter != nullptr ? filter->GetOrCreateDSP() : nullptr;
    if (curve == nullptr || curve->GetKeyCount() == 0 || dsp == nullptr)
        return;
    const float level = m_MaxDistance > 0.0f && curve->GetKeyCount() != 1 ? curve->Evaluate(distance / m_MaxDistance) : curve->GetKey(0).value;
    const float cutoff = level < 0.0f ? kLowestCutoff : (level > 1.0f ? kHighestCutoff : kLowestCutoff + (kHighestCutoff - kLowestCutoff) * level);
    AUDIO_KIT_CHECK(dsp->setParameter(0, cutoff));
}

void AudioSource::EnsureGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return;
    AudioKit::System* system = manager->GetFMODSystem();
    if (m_DryGroup == nullptr)
        AUDIO_KIT_CHECK(system->createChannelGroup("ASrcDryGroup", &m_DryGroup));
    if (m_WetGroup == nullptr)
        AUDIO_KIT_CHECK(system->createChannelGroup("ASrcWetGroup", &m_WetGroup));
    if (!m_Spatialize)
        ReleaseSpatializer();
    else if (m_SpatializerDSP == nullptr && !manager->GetSpatializerPlugin().empty())
        EnsureSpatializer();
    RouteOutput();
    UpdateAll3D();
}

bool AudioSource::EnsureSpatializer()
{
    AudioManager& manager = GetAudioManager();
    PluginEffectHandle* plugin = manager.FindSpatializerPlugin();
    if (plugin == nullptr)
    {
        WarningStringObject("Audio source failed to initialize audio spatializer. An audio spatializer is specified in the audio project settings, but the associated plugin was not found or initialized properly. Please make sure that the selected spatializer is compatible with the target.", GetInstanceID());
        return false;
    }
    m_SpatializerDSP = PluginEffect::Instantiate(*plugin, *manager.GetFMODSystem(), nullptr, nullptr, &m_SpatializerData);
    if (m_SpatializerDSP == nullptr)
    {
        m_SpatializerData = nullptr;
        WarningStringObject("Audio source failed to initialize audio spatializer. Please check that the project audio settings and make sure that the selected spatializer is compatible with the target.", GetInstanceID());
        return false;
    }
    AUDIO_KIT_CHECK(m_DryGroup->addDSP(m_SpatializerDSP, nullptr));
    return true;
}

void AudioSource::ReleaseSpatializer()
{
    m_SpatializerData = nullptr;
    if (m_SpatializerDSP != nullptr)
        AUDIO_KIT_CHECK(m_SpatializerDSP->release());
    m_SpatializerDSP = nullptr;
}

AudioKit::ChannelGroup* AudioSource::TargetGroup() const
{
    const AudioManager& manager = GetAudioManager();
    if (m_BypassListenerEffects)
        return m_IgnoreListenerVolume ? manager.GetChannelGroup_NoFX_IgnoreVolume() : manager.GetChannelGroup_NoFX_UseVolume();
    return m_IgnoreListenerVolume ? manager.GetChannelGroup_FX_IgnoreVolume() : manager.GetChannelGroup_FX_UseVolume();
}

void AudioSource::RouteOutput()
{
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    AudioKit::ChannelGroup* newParentGroup = TargetGroup();
    AudioKit::ChannelGroup* parentGroup = nullptr;
    AUDIO_KIT_CHECK(m_DryGroup->getParentGroup(&parentGroup));
    if (m_BypassEffects)
    {
        if (parentGroup != newParentGroup)
            AUDIO_KIT_CHECK(newParentGroup->addGroup(m_DryGroup));
    }
    else if (parentGroup != m_WetGroup)
        AUDIO_KIT_CHECK(m_WetGroup->addGroup(m_DryGroup));
    AUDIO_KIT_CHECK(m_WetGroup->getParentGroup(&parentGroup));
    if (parentGroup != newParentGroup)
        AUDIO_KIT_CHECK(newParentGroup->addGroup(m_WetGroup));
    UpdateEffectActivity(false);
}

void AudioSource::AttachFilters()
{
    if (m_WetGroup == nullptr)
        return;
    GameObjectAudioFilters::ForEachDSP(GetGameObjectPtr(), [this](AudioKit::DSP& dsp) {
        // The generator plays on the main voice, not in the chain.
        if (&dsp == m_PlayingDSP)
            return;
        AUDIO_KIT_CHECK(dsp.remove());
        AUDIO_KIT_CHECK(m_WetGroup->addDSP(&dsp, 0));
    });
}

// A source without voices counts as all virtual.
bool AudioSource::AllVoicesVirtual() const
{
    bool allVirtual = true;
    ForEachVoice([&allVirtual](SoundChannelInstance& voice) {
        bool isVirtual = true;
        voice.isVirtual(&isVirtual);
        allVirtual = allVirtual && isVirtual;
    });
    return allVirtual;
}

void AudioSource::UpdateEffectActivity(bool forced)
{
    const AudioManager* manager = GetAudioManagerPtr();
    const bool virtualizeEffects = manager != nullptr && manager->GetVirtualizeEffects();
    if (!forced && !virtualizeEffects)
        return;
    const bool active = !virtualizeEffects || !AllVoicesVirtual();
    if (m_SpatializerDSP != nullptr)
        AUDIO_KIT_CHECK(m_SpatializerDSP->setActive(active));
    // Script filters keep running whatever their voices do.
    const GameObject* gameObject = GetGameObjectPtr();
    for (int i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i)
        if (AudioFilter* filter = dynamic_cast<AudioFilter*>(&gameObject->GetComponentAtIndex(i)))
            if (AudioKit::DSP* dsp = filter->GetOrCreateDSP())
                AUDIO_KIT_CHECK(dsp->setActive(active && !m_BypassEffects));
}

void AudioSource::ReleaseKitObjects()
{
    Stop(true);
    const GameObject* gameObject = GetGameObjectPtr();
    for (int i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i)
        GameObjectAudioFilters::ReleaseDSP(gameObject->GetComponentAtIndex(i));
    ReleaseSpatializer();
    ReleaseGroups();
}

void AudioSource::ReleaseGroups()
{
    if (m_DryGroup != nullptr)
        AUDIO_KIT_CHECK(m_DryGroup->release());
    if (m_WetGroup != nullptr)
        AUDIO_KIT_CHECK(m_WetGroup->release());
    m_DryGroup = nullptr;
    m_WetGroup = nullptr;
}
