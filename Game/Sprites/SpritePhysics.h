#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteLayer.h"

// The arena's small physics on a sprite layer: bodies move by their velocity under one gravity and
// their damping; bodies with collision circles are paired by a sweep along one axis, overlapping
// circles are pushed apart in proportion to inverse mass and lose their approaching normal speed
// (no bounce), and both behaviours hear of the contact while the step runs.
namespace Game
{
// How a body takes part in collisions.
enum class SpriteBodyType : int32_t
{
    Dynamic = 0,
    // Overlaps are reported; nothing is moved.
    Trigger = 1,
    // Moved by its velocity but never paired.
    Excluded = 2,
    // Infinitely heavy: never moved by a collision.
    Kinematic = 3,
};

struct SpritePhysics : VObject
{
    static inline QuorlEngine::Vector3 gravity {0.0f, -0.001f, 0.0f};
    // The sweep axis of the running step: 0 x, 1 y, 2 z.
    static inline int32_t axis = 0;

    static void SetGravity(float x, float y, float z);
    // Integrates every body of the layer (gravity is added once a step, not scaled by dt), then
    // collides them along the axis.
    static void Step(SpriteLayer* layer, int32_t sweepAxis, float dt);
    static void Collide(SpriteLayer* layer);
    static void ResolvePair(SpriteLayer* layer, SpriteId a, SpriteId b);
};

void RegisterSpritePhysics(const char* image);
}
