/*
 * Gives a source's playback, routing and spatial code one voice walk, as a template that each of
 * them can instantiate with its own callable, and small conversions from engine to kit positions.
 */
#pragma once
// What the source's files share: the walk over its voices and where the source stands.
#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

template<class Apply>
void AudioSource::ForEachVoice(Apply apply) const
{
    // A voice whose instance is gone is skipped, so apply can take a reference and needs no null
    // check.
    if (SoundChannelInstance* main = m_Channel.GetInstance())
        apply(*main);
    m_OneShots.ForEach([&apply](OneShot& oneShot) {
        if (SoundChannelInstance* voice = oneShot.channel.GetInstance())
            apply(*voice);
        return true;
    });
}

namespace AudioSourceInternals
{
inline constexpr float kMaxReverbMix = 1.1f;

inline AudioKit::Vector ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

inline Vector3f WorldPosition(const GameObject* gameObject)
{
    // Without a game object or a transform the source counts as standing at the world origin.
    const Transform* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetWorldPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}
}
