#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Content/ContentNames.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Vectors.h"

// How hard and from where a body of the arena was hit: the strength class of a contact's impulse
// and the side of the directional hit clip, shared by the characters and the arena target.
namespace Game::HitDirection
{
inline constexpr float kLevelThresholds[] = {0.06f, 0.1f, 0.14f, 0.18f};

// 0 to 4: one more for every threshold the impulse is above.
inline int32_t LevelOf(float impulse)
{
    int32_t level = 0;
    for (float threshold : kLevelThresholds)
        level += impulse > threshold ? 1 : 0;
    return level;
}

// The hit clip of a contact normal against the reference: 1 ahead, 2 behind, 3 or 4 to the
// sides; 0 exactly square to it.
inline int32_t DirectionOf(QuorlEngine::Vector3 ref, QuorlEngine::Vector3 normal)
{
    using QuorlEngine::Vector3;
    const float angle = Vector3::Angle(ref, normal);
    if (angle == 90.0f)
        return 0;
    if (angle <= 45.0f)
        return 1;
    if (angle > 135.0f)
        return 2;
    return Vector3::Dot(ref, Vector3 {normal.z, 0.0f, normal.x}) < 0.0f ? 3 : 4;
}

static_assert(std::string_view(Content::Character::kHitClipPrefix) == std::string_view(Content::Target::kHitClipPrefix),
              "the characters and the arena target name their hit clips alike");

// The hit clip of a direction 1 to 4 ("hit1" to "hit4"), made once.
inline VString* ClipName(int32_t direction)
{
    static VString* names[4] = {};
    VString*& name = names[direction - 1];
    if (name == nullptr)
        name = Vaxo::KeptForever(Vaxo::NewStringUtf8((std::string(Content::Character::kHitClipPrefix) + std::to_string(direction)).c_str()));
    return name;
}
}
