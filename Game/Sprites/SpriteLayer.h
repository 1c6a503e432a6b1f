#pragma once
#include <cstdint>
#include <span>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteBehaviour.h"
#include "Game/Sprites/SpriteTurn.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/PhysicsClasses.h"

// The index-based store of logical sprites every game screen is built on. A sprite is a fixed
// record addressed by its SpriteId: position, angles, scales, colour and depth, and on first use
// root quads in quad batches, a 3D model, a behaviour the layer calls each frame, a touch area and
// running tweens. Records, index lists and the tween pool are fixed arrays; per-sprite lists grow
// only when full and keep their storage when the sprite is freed, so a frame allocates nothing.
namespace Game
{
// The index of a record in its layer; negative for none (allocation failed).
using SpriteId = int32_t;

struct SpriteQuadEntry
{
    QuadId quadId;
    QuadBatch* batch;
};

struct SpriteTweenEntry
{
    TweenId tweenId;
    int32_t kind;
};

// The property a sprite tween drives; the kinds not listed apply nothing.
enum class SpriteTweenKind : int32_t
{
    Position = 0,
    Scale = 2,
    Color = 4,
    Alpha = 5,
    Rotation = 7,
};

// The vector a uniform scale tween runs through: the same factor on every axis.
inline QuorlEngine::Vector3 UniformScale(float s) { return QuorlEngine::Vector3 {s, s, s}; }

// A collision circle of a sprite body: its offset in the sprite's own frame and the same turned by
// the sprite's angles and scaled by its base scale, in world units.
struct CollisionCircle
{
    QuorlEngine::Vector3 offset;
    QuorlEngine::Vector3 rotatedOffset;
    float radius;
};

// A spring between anchor points of two sprites.
struct SpriteLink
{
    bool active;
    float restLength;
    float stiffness;
    int32_t spriteA;
    QuorlEngine::Vector3 anchorA;
    QuorlEngine::Vector3 rotatedAnchorA;
    int32_t spriteB;
    QuorlEngine::Vector3 anchorB;
    QuorlEngine::Vector3 rotatedAnchorB;
};

struct SpriteRecord
{
    using Vector2 = QuorlEngine::Vector2;
    using Vector3 = QuorlEngine::Vector3;

    bool active;
    int32_t kind;
    Vector3 position;
    Vector3 eulerAngles;
    float baseScale;
    float depth;
    VObject* behaviour;
    float scale;
    QuorlEngine::Color color;
    int32_t quadCount;
    VArrayOf<SpriteQuadEntry>* quads;
    bool hasModel;
    float modelScale;
    QuorlEngine::GameObject* model;
    // The model's transform, kept beside it: a game object's transform is its own for life, and
    // the sprite moves and turns its model every frame.
    QuorlEngine::Transform* modelTransform;
    float mass;
    float damping;
    Vector3 velocity;
    bool useGravity;
    float sweepMin;
    int32_t circleCount;
    VArrayOf<CollisionCircle>* circles;
    float boundRadius;
    int32_t bodyType;
    int32_t collisionGroup;
    int32_t collisionMask;
    QuorlEngine::MeshCollider* meshCollider;
    int32_t trackedFinger;
    bool pressed;
    bool touchInside;
    bool consumesTouches;
    float touchRadius;
    float savedTouchRadius;
    Vector2 touchSize;
    bool hasBehaviour;
    bool hasBody;
    bool hasShapes;
    bool hasRender;
    bool touchable;
    VArrayOf<SpriteTweenEntry>* tweens;
    int32_t tweenCount;
    // How many of the circles lie off the sprite's centre: only those move when the sprite turns.
    // Last, in the record's padding.
    int32_t offCentreCircleCount;
};

struct SpriteLayer : VObject
{
    using Vector3 = QuorlEngine::Vector3;
    using Color = QuorlEngine::Color;
    using GameObject = QuorlEngine::GameObject;

    int32_t capacity;
    VArrayOf<SpriteRecord>* sprites;
    VArrayOf<int32_t>* freeList;
    VArrayOf<int32_t>* activeList;
    int32_t activeCount;
    int32_t freeCount;
    Vector3TweenPool* tweenPool;
    QuorlEngine::Camera* camera;
    int32_t gameObjectLayer;
    bool linksEnabled;
    int32_t linkCapacity;
    VArrayOf<SpriteLink>* links;
    bool needsDepthSort;
    GameObject* scratchObject;
    int32_t debugLogCount;
    bool freedAny;

    static SpriteLayer* New(int32_t capacity, QuorlEngine::Camera* camera, int32_t gameObjectLayer);
    void Init(int32_t count, QuorlEngine::Camera* viewer, int32_t layer);

    // Records and the frame update.
    SpriteId AllocSprite(int32_t kind);
    SpriteId CreateSprite(int32_t kind, bool withBody, Vector3 position);
    SpriteId CreateSpriteAt(int32_t kind, Vector3 position);
    void FreeSprite(SpriteId id);
    void FreeAllSprites();
    void Destroy();
    void SetDepth(SpriteId id, float depth);
    int32_t CountOfKind(int32_t kind);
    void DebugLog(VObject* message);
    void SortByDepth();
    void Update();
    void SetBehaviour(SpriteId id, VObject* behaviour);

    // Bodies (the step itself is SpritePhysics).
    // Sets the body fields up for the physics step: mass 1, no damping, at rest, with gravity.
    void InitBody(SpriteId id);
    void SetMass(SpriteId id, float m);
    // Calls the behaviour's OnContact when the sprite has one; role 1 or 2 is the sprite's place in the pair.
    void ReportContact(SpriteId id, SpriteContact contact, int32_t role);

    // Collision shapes.
    void InitShapes(SpriteId id);
    void AddCircle(SpriteId id, Vector3 offset, float radius);
    void UpdateCircleOffset(SpriteId id, int32_t k);
    void UpdateCircleOffsets(SpriteId id);
    void UpdateBoundRadius(SpriteId id);
    void SetBodyType(SpriteId id, int32_t type);
    void SetCollisionGroup(SpriteId id, int32_t group);
    void ResetCollisionMask(SpriteId id);
    void ClearCollisionMaskBit(SpriteId id, int32_t bit);
    // Bits numbered modulo 32.
    static int32_t SetBit(int32_t mask, int32_t bit) { return mask | BitOf(bit); }
    static int32_t ClearBit(int32_t mask, int32_t bit) { return mask & ~BitOf(bit); }
    static bool HasBit(int32_t mask, int32_t bit) { return (mask & BitOf(bit)) != 0; }
    void AddMeshCollider(SpriteId id);
    // The sweep key of every active sprite along the axis (0 x, 1 y, 2 z), then the active list in
    // the order of the keys; equal keys keep their order.
    void SortByAxis(int32_t sweepAxis);
    // The coordinate of the axis (0 x, 1 y, 2 z); 0 for any other axis.
    static float AxisValue(Vector3 p, int32_t sweepAxis) { return sweepAxis == 0 ? p.x : sweepAxis == 1 ? p.y : sweepAxis == 2 ? p.z : 0.0f; }

    // Links.
    void EnableLinks(int32_t count);
    int32_t AddLink(SpriteId a, SpriteId b, Vector3 anchorA, Vector3 anchorB, float stiffness);
    int32_t AddUnitLink(SpriteId a, SpriteId b, Vector3 anchorA, Vector3 anchorB);
    int32_t FindFreeLink();
    void UpdateLinkAnchors(int32_t link);
    void SolveLinks();

    // Transforms.
    void SetPosition(SpriteId id, Vector3 p);
    void AddToPosition(SpriteId id, Vector3 delta);
    void SetRotation(SpriteId id, Vector3 euler);
    // SetRotation for a caller already holding the sprite's record: inline, for the characters
    // that turn every frame, so the record is found once for the frame's work and the turn.
    void SetRecordRotation(SpriteRecord& sprite, Vector3 euler);
    void Rotate(SpriteId id, Vector3 delta);
    void ApplyPosition(SpriteId id);
    void SetScale(SpriteId id, float s);
    void ScaleQuads(SpriteId id, float d);
    void SetBaseScale(SpriteId id, float b);
    float GetBaseScale(SpriteId id);
    void SetModelLocalScale(SpriteId id, Vector3 v);

    // Colour.
    void SetColor(SpriteId id, bool withAlpha, float r, float g, float b, float a);
    void SetColorAndMaterial(SpriteId id, GameObject* target, float r, float g, float b, float a);
    static Color GetMaterialColor(GameObject* target);

    // Quads and the model.
    void InitRender(SpriteId id);
    void AddQuadToBatch(SpriteId id, QuadId child, QuadBatch* batch);
    QuadId AddColoredQuad(SpriteId id, QuadBatch* batch, QuadFrame frame, Vector3 offset);
    GameObject* AttachModel(SpriteId id, GameObject* prefab, VString* name, float modelScale);
    GameObject* AttachModel(SpriteId id, GameObject* prefab, float modelScale) { return AttachModel(id, prefab, nullptr, modelScale); }
    void ReleaseRender(SpriteId id);

    // Tweens.
    TweenId AddTween(SpriteId id, int32_t kind, int32_t easing, Vector3 start, Vector3 end, float duration, float delay);
    void StopTweens(SpriteId id);
    void StopTweensOfKind(SpriteId id, int32_t kind);
    void RemoveTween(SpriteId id, TweenId t);
    void ApplyTweens(SpriteId id);

    // Touch.
    void InitTouch(SpriteId id);
    void SetTouchCircle(SpriteId id, bool consumes, float radius);
    void SetTouchRect(SpriteId id, bool consumes, float width, float height);
    void SaveTouchRadius(SpriteId id);
    float GetSavedTouchRadius(SpriteId id);
    void UpdateTouch(SpriteId id);

    // The record of a valid id (the index exception otherwise).
    SpriteRecord& Record(SpriteId id) { return Vaxo::ArrayAt<SpriteRecord>(sprites, id); }

private:
    static int32_t BitOf(int32_t bit) { return static_cast<int32_t>(1u << (bit & 31)); }
    // The attached behaviour; SetBehaviour took only objects implementing the interface.
    static ISpriteBehaviour* Callbacks(const SpriteRecord& sprite) { return reinterpret_cast<ISpriteBehaviour*>(sprite.behaviour); }
    void UpdateSprite(SpriteId id);
    // A point of the sprite's own frame (scaled by its base scale), turned by its angles, relative to its position.
    Vector3 TurnedOffset(SpriteId id, Vector3 offset);
    // The scratch object's transform at the sprite's position with the turn.
    QuorlEngine::Transform* ScratchFrameAt(const SpriteRecord& sprite, QuorlEngine::Quaternion turn);
    // UpdateCircleOffsets with the turn of the sprite's angles already made.
    void TurnCircleOffsets(const SpriteRecord& sprite, QuorlEngine::Quaternion turn);
    void ApplyTween(SpriteId id, const SpriteTweenEntry& entry, Vector3 value);
    void DeliverTouch(SpriteRecord& sprite, SpriteTouchEvent event, int32_t touchIndex);
};

void RegisterSpriteLayer(const char* image);

// The sprite's quad entries, checked against their list once for all of them: a count past the
// list's end raises the index exception before any quad is touched.
inline std::span<const SpriteQuadEntry> QuadEntriesOf(const SpriteRecord& sprite)
{
    if (sprite.quadCount <= 0)
        return {};
    if (sprite.quadCount > Vaxo::ArrayLength(sprite.quads))
        Vaxo::RaiseIndexOutOfRangeException();
    return {VArrayElements<SpriteQuadEntry>(sprite.quads), static_cast<size_t>(sprite.quadCount)};
}

[[gnu::always_inline]] inline void SpriteLayer::SetRecordRotation(SpriteRecord& sprite, Vector3 euler)
{
    if (!(euler != sprite.eulerAngles))
        return;
    sprite.eulerAngles = euler;
    if (!sprite.hasRender)
        return;
    // One turn for the quads and the model alike.
    const QuorlEngine::Quaternion turn = SpriteTurn(euler);
    // The angles as just stored, read back after the sine and cosine rather than kept across that call.
    for (const SpriteQuadEntry& entry : QuadEntriesOf(sprite))
        entry.batch->TurnWithSprite(entry.quadId, sprite.eulerAngles, turn);
    if (QuorlEngine::Object::op_Inequality(sprite.model, nullptr))
        sprite.modelTransform->set_rotation(turn);
    if (sprite.hasShapes && sprite.offCentreCircleCount > 0) [[unlikely]]
        TurnCircleOffsets(sprite, turn);
}
}
