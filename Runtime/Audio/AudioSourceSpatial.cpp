/*
 * Works out how a source sounds from where it stands. UpdateAll3D finds position and velocity once
 * and passes them to every voice; each voice then gets its blend, spread, pan and reverb from
 * curves read at the distance to the listener. Volume over distance takes one of two paths: the
 * kit asks RolloffCallback for it, or, with a spatializer, that callback answers 1 and the gain
 * goes through the source's volume. The spatializer reads its inputs from a record that is
 * refreshed with every voice update.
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
using AudioSourceInternals::ToKit;
using AudioSourceInternals::WorldPosition;

namespace
{
constexpr int kSilentRoomLevel = -10000;
constexpr float kFullCircleDegrees = 360.0f;
constexpr float kHalfCircleDegrees = 180.0f;
constexpr float kLowestCutoff = 10.0f;
constexpr float kHighestCutoff = 22000.0f;

// The object's own rigid body, when physics runs: its velocity is the one the sound moves with.
Rigidbody* PhysicalBody(const GameObject* gameObject)
{
    Quorl::Component* body = gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kClassIDRigidbody) : nullptr;
    // Null makes UpdateAll3D derive the velocity from the source's movement instead.
    return body != nullptr && GetPhysicsModule() != nullptr ? reinterpret_cast<Rigidbody*>(body) : nullptr;
}
}

float AudioSource::DistanceToListener(const Vector3f& position) const
{
    const AudioManager* manager = GetAudioManagerPtr();
    const AudioListener* listener = manager != nullptr ? manager->GetCurrentListener() : nullptr;
    // Without a listener the source counts as being at distance 0, so the curves are read at their
    // near end.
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
            // The scale stretches only the part beyond the minimum distance. With minimum 1, scale
            // 2 and distance 3 the distance becomes 5, and the gain 1 / 5 = 0.2. The lower bound
            // in the division keeps a distance of 0 from dividing by zero.
            if (scale != 1.0f && distance > m_MinDistance)
                distance = m_MinDistance + scale * (distance - m_MinDistance);
            gain = m_MinDistance / std::max(distance, 0.000001f);
            break;
        }
        case kRolloffLinear:
            // Falls from 1 at the minimum to 0 at the maximum: with 1 and 5, distance 4 gives
            // 0.25. If the maximum is not above the minimum there is no slope to follow, and the
            // gain stays 1.
            gain = m_MaxDistance - m_MinDistance > 0.0f ? (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance) : 1.0f;
            break;
        case kRolloffCustom:
            gain = m_MaxDistance > 0.0f ? m_RolloffCustomCurve.Evaluate(distance / m_MaxDistance) : 1.0f;
            break;
        default:
            break;
    }
    // The formulas overshoot outside their range: closer than the minimum they exceed 1, and the
    // linear one turns negative past the maximum.
    return std::clamp(gain, 0.0f, 1.0f);
}

// Every 3D voice of a source takes the engine's attenuation; the kit's own never applies.
float AudioSource::RolloffCallback(AudioKit::Channel* channel, float)
{
    // The voice, and through it the source, is found from the channel's user data. If either is
    // missing the answer is 1, which means no attenuation. The distance passed in is ignored and
    // measured anew from the source's position.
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
    // Preset to the engine's gain, so a callback that reports success with 0 but writes nothing
    // changes nothing. Any other return value discards what it wrote.
    float attenuation = gain;
    return m_SpatializerData->distanceAttenuation(static_cast<PluginEffectState*>(state), distance, gain, &attenuation) == 0 ? attenuation : gain;
}

int AudioSource::ReverbRoomLevel(float level)
{
    // Up to 1 the level is a ratio turned into hundredths of a decibel: 0.5 gives -602 and 1 gives
    // 0. Above 1 it rises in a straight line, so 1.1 gives 1000. Zero and below have no logarithm
    // and get the silent level.
    if (level > 1.0f)
        return static_cast<int>((level - 1.0f) * 10000.0f);
    if (level > 0.0f)
        return static_cast<int>(2000.0f * std::log10(level));
    return kSilentRoomLevel;
}

// A one-key curve is a constant; a longer one is read at distance / MaxDistance.
float AudioSource::CurveValue(const AnimationCurve& curve, float distance) const
{
    // When the maximum distance is not positive there is nothing to divide by, so the first key's
    // value is used.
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
    // A move of 0.5 units with an inverse delta time of 50 gives 25 units per second. Without a
    // time manager the factor is 0, and so is this velocity.
    const Vector3f velocity = body != nullptr ? GetPhysicsModule()->GetRigidbodyVelocity(*body) : (position - m_LastPosition) * inverseDeltaTime;
    ForEachVoice([&](SoundChannelInstance& voice) { UpdateChannel3D(voice, position, velocity); });
    // Stored only after the velocity is worked out, which needs the previous position.
    m_LastPosition = position;
    // With a spatializer the attenuation is part of the volume, so the volume must be set again
    // whenever the distance may have changed, even though m_Volume itself is the same.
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
    // Bypassing reverb zones gives level 0, which ReverbRoomLevel turns into the silent level.
    const float reverbLevel = m_BypassReverbZones ? 0.0f : std::clamp(CurveValue(m_ReverbZoneMixCustomCurve, distance), 0.0f, kMaxReverbMix);
    AudioKit::ReverbChannelProperties props = {};
    // The properties are read first so that only the room level changes and the other values are
    // written back as they were.
    instance.getReverbProperties(&props);
    props.room = ReverbRoomLevel(reverbLevel);
    instance.setReverbProperties(&props);
    // The spatializer gets the values from the curves, not the fixed ones the kit was given above.
    // Its spread is in degrees: a curve value of 0.5 becomes 180.
    UpdateSpatializer(spatialBlendLevel, spread * kFullCircleDegrees, stereoPan, reverbLevel);
}

void AudioSource::UpdateSpatializer(float spatialBlend, float spread, float stereoPan, float reverbLevel)
{
    // All voices of the source share this one record. They are updated with the same position, so
    // each writes the same values.
    if (m_SpatializerData == nullptr)
        return;
    m_SpatializerData->spatialBlend = spatialBlend;
    m_SpatializerData->spread = spread;
    m_SpatializerData->stereoPan = stereoPan;
    m_SpatializerData->reverbZoneMix = reverbLevel;
    const GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransformComponent()) : nullptr;
    // The four levels are already stored at this point; without a transform only the matrices keep
    // their earlier contents.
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
    // Past this test the curve has at least one key, which makes GetKey(0) below valid.
    if (curve == nullptr || curve->GetKeyCount() == 0 || dsp == nullptr)
        return;
    const float level = m_MaxDistance > 0.0f && curve->GetKeyCount() != 1 ? curve->Evaluate(distance / m_MaxDistance) : curve->GetKey(0).value;
    // A level of 0.5 gives 10 + 21990 * 0.5 = 11005 Hz.
    const float cutoff = level < 0.0f ? kLowestCutoff : (level > 1.0f ? kHighestCutoff : kLowestCutoff + (kHighestCutoff - kLowestCutoff) * level);
    AUDIO_KIT_CHECK(dsp->setParameter(0, cutoff));
}

bool AudioSource::EnsureSpatializer()
{
    AudioManager& manager = GetAudioManager();
    // The caller must have created the dry group, which is used below without a check.
    PluginEffectHandle* plugin = manager.FindSpatializerPlugin();
    if (plugin == nullptr)
    {
        WarningStringObject("Audio source failed to initialize audio spatializer. An audio spatializer is specified in the audio project settings, but the associated plugin was not found or initialized properly. Please make sure that the selected spatializer is compatible with the target.", GetInstanceID());
        return false;
    }
    m_SpatializerDSP = PluginEffect::Instantiate(*plugin, *manager.GetFMODSystem(), nullptr, nullptr, &m_SpatializerData);
    if (m_SpatializerDSP == nullptr)
    {
        // Both fields are null after a failure, because other methods test just one of them to
        // learn whether there is a spatializer.
        m_SpatializerData = nullptr;
        WarningStringObject("Audio source failed to initialize audio spatializer. Please check that the project audio settings and make sure that the selected spatializer is compatible with the target.", GetInstanceID());
        return false;
    }
    // In the dry group the DSP works on the mix of all the source's voices, before the filters of
    // the wet group above it.
    AUDIO_KIT_CHECK(m_DryGroup->addDSP(m_SpatializerDSP, nullptr));
    return true;
}

void AudioSource::ReleaseSpatializer()
{
    // The record belongs to the DSP instance, so the pointer is dropped before the instance is
    // released. With no instance the call does nothing more, which lets EnsureGroups make it on
    // every play.
    m_SpatializerData = nullptr;
    if (m_SpatializerDSP != nullptr)
        AUDIO_KIT_CHECK(m_SpatializerDSP->release());
    m_SpatializerDSP = nullptr;
}
