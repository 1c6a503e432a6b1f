// A sprite body's collision shapes: its circles, their turned offsets and bound, its type, group and
// mask, and the engine collider its model may carry for raycasts.
#include <algorithm>

#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteTurn.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

// InitShapes makes room for one circle, so the array goes from 1 to 6 to 11 places as circles are
// added.
constexpr int32_t kCirclesGrowth = 5;
// Groups 0-30.
constexpr int32_t kFullCollisionMask = 0x7FFFFFFF;

// A centred circle stays centred whatever the turn: the scratch frame would give back the
// sprite's own position, less itself.
bool IsCentred(Vector3 offset) { return offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f; }
}

// Starts the body with no circles, group 0, type 0 and a full mask. AddCircle and AddMeshCollider
// call it on first use, so settings made before that are overwritten.
void SpriteLayer::InitShapes(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    sprite.hasShapes = true;
    sprite.circleCount = 0;
    sprite.offCentreCircleCount = 0;
    // The circle array of an earlier use of the record is kept for reuse.
    if (sprite.circles == nullptr)
        sprite.circles = Vaxo::NewArrayOf<CollisionCircle>(1);
    sprite.boundRadius = 0.0f;
    sprite.collisionGroup = 0;
    sprite.bodyType = 0;
    sprite.meshCollider = nullptr;
    ResetCollisionMask(id);
}

// The circle's own offset is stored unscaled and unturned; rotatedOffset holds the version with
// turn and base scale that collision uses.
void SpriteLayer::AddCircle(SpriteId id, Vector3 offset, float radius)
{
    SpriteRecord& sprite = Record(id);
    if (!sprite.hasShapes)
        InitShapes(id);
    const int32_t length = Vaxo::ArrayLengthOrZero(sprite.circles);
    if (sprite.circleCount == length)
    {
        VArrayOf<CollisionCircle>* grown = Vaxo::NewArrayOf<CollisionCircle>(length + kCirclesGrowth);
        std::copy_n(VArrayElements<CollisionCircle>(sprite.circles), length, VArrayElements<CollisionCircle>(grown));
        sprite.circles = grown;
    }
    const int32_t k = sprite.circleCount;
    Vaxo::ArrayAt<CollisionCircle>(sprite.circles, k).offset = offset;
    UpdateCircleOffset(id, k);
    Vaxo::ArrayAt<CollisionCircle>(sprite.circles, k).radius = radius;
    sprite.circleCount = k + 1;
    if (!IsCentred(offset))
        ++sprite.offCentreCircleCount;
    // Must follow the raised count, because the bound is taken over circleCount circles and would
    // otherwise miss the new one.
    UpdateBoundRadius(id);
}

// One scratch object serves all sprites, so the returned frame is valid only until the next call
// places it elsewhere.
QuorlEngine::Transform* SpriteLayer::ScratchFrameAt(const SpriteRecord& sprite, QuorlEngine::Quaternion turn)
{
    QuorlEngine::Transform* frame = scratchObject->get_transform();
    frame->set_position(sprite.position);
    frame->set_rotation(turn);
    return frame;
}

Vector3 SpriteLayer::TurnedOffset(SpriteId id, Vector3 offset)
{
    if (IsCentred(offset))
        return Vector3 {0.0f, 0.0f, 0.0f};
    const SpriteRecord& sprite = Record(id);
    QuorlEngine::Transform* frame = ScratchFrameAt(sprite, SpriteTurn(sprite.eulerAngles));
    // TransformPoint gives a world point, so the sprite's position is taken off again to leave a
    // pure offset. With a base scale of 2, an offset of (1, 0, 0) goes in as (2, 0, 0).
    return frame->TransformPoint(offset * sprite.baseScale) - sprite.position;
}

void SpriteLayer::UpdateCircleOffset(SpriteId id, int32_t k)
{
    CollisionCircle& circle = Vaxo::ArrayAt<CollisionCircle>(Record(id).circles, k);
    circle.rotatedOffset = TurnedOffset(id, circle.offset);
}

void SpriteLayer::UpdateCircleOffsets(SpriteId id)
{
    const SpriteRecord& sprite = Record(id);
    // With centred circles only there is nothing to turn: AddCircle already stored a zero offset
    // for them.
    if (sprite.offCentreCircleCount > 0)
        TurnCircleOffsets(sprite, SpriteTurn(sprite.eulerAngles));
}

// The frame is placed once for all the circles, with the turn the caller already has.
void SpriteLayer::TurnCircleOffsets(const SpriteRecord& sprite, QuorlEngine::Quaternion turn)
{
    // Stays null until the first circle off centre, so a body without one never touches the
    // scratch object.
    QuorlEngine::Transform* frame = nullptr;
    for (int32_t k = 0; k < sprite.circleCount; ++k)
    {
        CollisionCircle& circle = Vaxo::ArrayAt<CollisionCircle>(sprite.circles, k);
        if (IsCentred(circle.offset))
        {
            circle.rotatedOffset = Vector3 {0.0f, 0.0f, 0.0f};
            continue;
        }
        if (!QuorlEngine::Object::op_Implicit(frame))
            frame = ScratchFrameAt(sprite, turn);
        circle.rotatedOffset = frame->TransformPoint(circle.offset * sprite.baseScale) - sprite.position;
    }
}

// The radius around the sprite's position that holds all its circles, 0 if there are none. With
// base scale 1.5, a circle of radius 2 at distance 3 reaches 7.5 and a centred one of radius 4
// reaches 6, so the bound is 7.5. A turn does not change these distances, so only new circles or a
// new base scale call for an update.
void SpriteLayer::UpdateBoundRadius(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    float bound = 0.0f;
    for (int32_t k = 0; k < sprite.circleCount; ++k)
    {
        const CollisionCircle& circle = Vaxo::ArrayAt<CollisionCircle>(sprite.circles, k);
        bound = std::max(bound, (circle.offset.get_magnitude() + circle.radius) * sprite.baseScale);
    }
    sprite.boundRadius = bound;
}

void SpriteLayer::SetBodyType(SpriteId id, int32_t type) { Record(id).bodyType = type; }

// The group is a bit number: SpritePhysics tests it against the other body's mask before comparing
// any circles.
void SpriteLayer::SetCollisionGroup(SpriteId id, int32_t group) { Record(id).collisionGroup = group; }

void SpriteLayer::ResetCollisionMask(SpriteId id) { Record(id).collisionMask = kFullCollisionMask; }

void SpriteLayer::ClearCollisionMaskBit(SpriteId id, int32_t bit) { Record(id).collisionMask = ClearBit(Record(id).collisionMask, bit); }

// Does nothing for a sprite without a model. The collider is separate from the circles, which are
// all that SpritePhysics tests.
void SpriteLayer::AddMeshCollider(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    if (!sprite.hasRender || QuorlEngine::Object::op_Equality(sprite.model, nullptr))
        return;
    auto* collider = sprite.model->AddComponent<QuorlEngine::MeshCollider>();
    // A model without a mesh (an empty object) gets a collider without one instead of a failure.
    auto* filter = sprite.model->GetComponent<QuorlEngine::MeshFilter>();
    if (QuorlEngine::Object::op_Inequality(filter, nullptr))
        collider->set_sharedMesh(filter->get_mesh());
    // InitShapes sets meshCollider to null, so it has to run before the new collider is stored.
    if (!sprite.hasShapes)
        InitShapes(id);
    sprite.meshCollider = collider;
}
}
