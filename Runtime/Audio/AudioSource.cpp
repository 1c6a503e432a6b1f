/*
 * Holds a sound source's settings and pushes them to the voices playing for it. Loaded data goes
 * through TransferFields, which also upgrades old layouts, and CheckConsistency brings the values
 * into range. AddToManager enters the source in the manager's list and may start playback, while
 * RemoveFromManager stops it and releases its kit objects. Setters such as SetMute store the value
 * first and then hand it to the current voices through ForEachVoice; ApplyAllParameters does the
 * same for the stored settings together after a load.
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

using AudioSourceInternals::kMaxReverbMix;
using AudioSourceInternals::WorldPosition;

QUORL_IMPLEMENT_OBJECT_CLASS(AudioSource)

namespace
{
constexpr TransferMetaFlags kPlayOnAwakeFlags = static_cast<TransferMetaFlags>(0x800);
constexpr float kMinDistanceGap = 0.000001f;
constexpr float kMaxPitch = 3.0f;
constexpr float kMaxDopplerLevel = 5.0f;
constexpr int kLowestPriority = 256;
// A post-load mode with any of these bits set restarts m_LastPosition at the current place; mode
// 0x2 alone leaves it.
constexpr int kPostLoadResetsVelocity = 0x1 | 0x4 | 0x8;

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
    // The key is changed in place, so the curve's cache has to be dropped or evaluation could go
    // on using the old value.
    curve.GetKeys()[0].value = std::clamp(curve.GetKeys()[0].value, 0.0f, high);
    curve.InvalidateCache();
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
    // The handler is registered under this class's ID, which is what allows the unchecked cast of
    // the receiver.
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
    // The single-byte bools are padded here so that the next field starts aligned. The order of
    // the fields and the Align calls is part of the stored layout: moving one would make existing
    // binary data read wrongly.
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
    // Runs after the fields are read, because the upgrade works on the volume, the maximum
    // distance and the curves. Visitors that do not read skip it at compile time.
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
    // CheckConsistency uses this flag later to decide whether the clip may turn the source 2D.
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
        // With volume 1 and factor 0.1, distance 11 gives 1 / (10 * 0.1 + 1) = 0.5, while distance
        // 0 gives 1 / 0.9, which a maximum volume of 1 cuts to 1. A factor of 1 or more would make
        // the denominator zero or negative at distance 0, so the plain volume is used there.
        const float denominator = (d - 1.0f) * rolloffFactor + 1.0f;
        const float g = denominator > 0.0f ? volume / denominator : volume;
        return std::max(minVolume, std::min(maxVolume, g));
    };
    curve.RemoveKeys(0, curve.GetKeyCount());
    curve.AddKey(Keyframe(0.0f, gain(0.0f), 0.0f, 0.0f));
    // Doubling the distance puts the keys close together near the source, where the gain changes
    // fastest, and keeps their number small: a maximum of 500 gives 13 keys from 0.1 to 409.6,
    // plus the two end keys.
    for (float d = 0.1f; d < maxDistance; d *= 2.0f)
    {
        // The slopes are measured separately on each side, a tenth of the distance away, so a key
        // where the volume limits begin to act can keep a kink instead of being smoothed over.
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
        // The default falls from full gain at the source to silence at 1, which is the maximum
        // distance because the curve runs over distance / MaxDistance.
        m_RolloffCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
        m_RolloffCustomCurve.AddKey(Keyframe(1.0f, 0.0f));
    }
    // Empty curves are filled before the clamps below, which act on curves with exactly one key. A
    // curve with more keys keeps its values as they are.
    EnsureKey(m_PanLevelCustomCurve, 0.0f);
    EnsureKey(m_SpreadCustomCurve, 0.0f);
    EnsureKey(m_ReverbZoneMixCustomCurve, 1.0f);
    ClampSingleKey(m_RolloffCustomCurve, 1.0f);
    ClampSingleKey(m_PanLevelCustomCurve, 1.0f);
    ClampSingleKey(m_SpreadCustomCurve, 1.0f);
    ClampSingleKey(m_ReverbZoneMixCustomCurve, kMaxReverbMix);
    // Sources of older data with a clip not marked 3D become 2D without reverb send.
    const AudioClip* clip = m_UpgradedFromOldData ? GetClip() : nullptr;
    // A pan curve with several keys is left as loaded, and then the reverb curve is left alone
    // too.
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
    // The curves are emptied so that CheckConsistency refills them with its defaults: rolloff from
    // 1 to 0, pan level 0, spread 0 and reverb mix 1.
    for (AnimationCurve* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve, &m_ReverbZoneMixCustomCurve})
        curve->RemoveKeys(0, curve->GetKeyCount());
    CheckConsistency();
}

// The game object's other components may be gone already: only the source's own kit objects go.
void AudioSource::CleanupBeforeDelete()
{
    ForEachVoice([](SoundChannelInstance& voice) {
        // The link back to the source is cut before the voice stops, so nothing that runs during
        // the stop can reach the dying source through it.
        voice.m_Source = nullptr;
        voice.Stop();
    });
    m_Channel.Release();
    FreeOneShots(nullptr);
    // The groups go last, once the voices are stopped and their channels released.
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
        // Loading wrote the fields directly, so voices already playing have to be given the new
        // values here. A source not yet added to the manager is skipped.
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
    // Movement is measured from where the source is now; the constructor's origin would make it
    // look as if it had jumped here.
    m_LastPosition = WorldPosition(GetGameObjectPtr());
    // The source is already in the manager's list when playback starts. Outside play mode nothing
    // starts by itself.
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
    // A single DSP on the game object is enough, since a filter can generate sound without a clip.
    GameObjectAudioFilters::ForEachDSP(GetGameObjectPtr(), [&generator](AudioKit::DSP&) { generator = true; });
    return generator;
}

void AudioSource::RemoveFromManager()
{
    // Playback is stopped while the kit objects are still there; they are released afterwards.
    Stop(true);
    ReleaseKitObjects();
    m_EnabledNode.RemoveFromList();
}

AudioClip* AudioSource::GetClip() const
{
    Object* object = PPtrBase::Dereference(m_AudioClip.GetInstanceID());
    // The ID may refer to nothing or to an object of another class. Both count as having no clip,
    // so callers need to check for null alone.
    return object != nullptr && object->IsDerivedFromClass(AudioClip::kClassID) ? static_cast<AudioClip*>(object) : nullptr;
}

void AudioSource::SetClip(AudioClip* clip)
{
    const InstanceID id = clip != nullptr ? clip->GetInstanceID() : kInstanceIDNone;
    // Assigning the clip already in use changes nothing and does not interrupt playback. Another
    // clip, or null, first stops what is playing.
    if (id == m_AudioClip.GetInstanceID())
        return;
    Stop(true);
    m_AudioClip = PPtr<AudioClip>(id);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    // With a spatializer the distance attenuation comes through the volume, as far as the
    // spatial blend asks for it.
    float channelVolume = m_Volume;
    // The blend moves the factor between 1 and the full distance gain: a gain of 0.25 at blend 0.5
    // gives 1 - 0.75 * 0.5 = 0.625, so a volume of 0.8 reaches the voices as 0.5. m_Volume keeps
    // the unscaled value, so calling this again with it does not attenuate twice.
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
    // Negative pitch plays backwards, which needs decoded samples at hand. A compressed clip that
    // is not decompressed on load is therefore refused and the old pitch stays. Without a clip the
    // value is accepted.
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
    // A value below the minimum distance is raised to it. The kit takes both distances in one
    // call, so the unchanged minimum is sent along.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachVoice([this](SoundChannelInstance& voice) { voice.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    // The loop setting reaches the main channel alone. One-shots are explicitly set not to loop,
    // or they would never end by themselves.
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
    // The output is routed before any voice gets its parameters.
    RouteOutput();
    ForEachVoice([this](SoundChannelInstance& voice) {
        voice.set3DDopplerLevel(m_DopplerLevel);
        // The stored pitch goes straight to the voices, without the checks and warnings of
        // SetPitch.
        voice.m_Pitch = m_Pitch;
        voice.UpdatePitch();
        voice.setPriority(m_Priority);
        voice.set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
    });
    // The pan is limited before UpdateAll3D, so a value outside -1 to 1 in loaded data is cut back
    // first.
    m_Pan2D = std::clamp(m_Pan2D, -1.0f, 1.0f);
    UpdateAll3D();
    // The stored values go through their own setters, so the volume gets its spatializer scaling
    // and one-shots are kept from looping here as well.
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
}
