/*
 * Keeps a fixed array of sprite records and decides which are in use, in what order they are
 * handled and what happens to them each frame. An index sits either on the free stack or in the
 * active list; AllocSprite and FreeSprite move it between the two. Update sorts by depth if asked,
 * advances the tweens, runs each sprite's behaviour, touch and position, and solves the links
 * last.
 */
#include "Game/Sprites/SpriteLayer.h"

#include "Game/Content/GameTexts.h"
#include "Game/Sprites/IndexList.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
constexpr int32_t kInitialQuadEntries = 5;

// Insertion sort: the active list stays nearly sorted from one sort to the next, and an entry
// moves before its predecessor only while the predecessor's key is strictly greater.
template<class KeyOf>
void SortByKey(int32_t* list, int32_t count, KeyOf keyOf)
{
    // Equal keys keep their order, since only a strictly greater predecessor moves. Sprites 4, 7,
    // 2 with keys 1, 3, 2 become 4, 2, 7: sprite 7 shifts right, and 4 stops the search. The
    // moving entry is saved first because the shift overwrites its place.
    for (int32_t i = 1; i < count; ++i)
    {
        const SpriteId moving = list[i];
        const float key = keyOf(moving);
        int32_t at = i;
        for (; at > 0 && keyOf(list[at - 1]) > key; --at)
            list[at] = list[at - 1];
        list[at] = moving;
    }
}
}

SpriteLayer* SpriteLayer::New(int32_t capacity, QuorlEngine::Camera* camera, int32_t gameObjectLayer)
{
    auto* layer = Vaxo::New<SpriteLayer>();
    layer->Init(capacity, camera, gameObjectLayer);
    return layer;
}

void SpriteLayer::Init(int32_t count, QuorlEngine::Camera* viewer, int32_t layer)
{
    capacity = count;
    sprites = Vaxo::NewArrayOf<SpriteRecord>(count);
    activeList = Vaxo::NewArrayOf<int32_t>(count);
    freeList = Vaxo::NewArrayOf<int32_t>(count);
    camera = viewer;
    gameObjectLayer = layer;
    needsDepthSort = false;
    linksEnabled = false;
    scratchObject = GameObject::New(GameText<SpriteScratchNameText>());
    scratchObject->get_transform()->set_position(Vector3 {0.0f, 0.0f, 0.0f});
    scratchObject->get_transform()->set_rotation(QuorlEngine::Quaternion::get_identity());
    // Handed out from the top of the stack: the highest index first.
    freeCount = count;
    for (int32_t i = 0; i < count; ++i)
    {
        Vaxo::ArrayAt<int32_t>(freeList, i) = i;
        Record(i).quads = Vaxo::NewArrayOf<SpriteQuadEntry>(kInitialQuadEntries);
    }
    activeCount = 0;
    // One pool serves the whole layer, sized for two tweens per sprite on average: 50 sprites give
    // 100.
    tweenPool = Vector3TweenPool::New(2 * count);
}

SpriteId SpriteLayer::AllocSprite(int32_t kind)
{
    // With no free record the layer stays unchanged and the caller gets -1, which it must test
    // before using the id.
    if (freeCount < 1)
        return -1;
    const SpriteId id = Vaxo::ArrayAt<int32_t>(freeList, --freeCount);
    SpriteRecord& sprite = Record(id);
    sprite.active = true;
    sprite.kind = kind;
    // Every optional group is set up again on its first use; its arrays are kept for reuse.
    sprite.hasBehaviour = sprite.hasBody = sprite.hasShapes = sprite.hasRender = sprite.touchable = false;
    sprite.behaviour = nullptr;
    sprite.baseScale = 1.0f;
    sprite.eulerAngles = Vector3 {0.0f, 0.0f, 0.0f};
    sprite.position = Vector3 {0.0f, 0.0f, 0.0f};
    sprite.depth = 0.0f;
    Vaxo::ArrayAt<int32_t>(activeList, activeCount++) = id;
    return id;
}

SpriteId SpriteLayer::CreateSprite(int32_t kind, bool withBody, Vector3 position)
{
    // A failed allocation is handed back at once, since Record would raise the index exception for
    // -1.
    const SpriteId id = AllocSprite(kind);
    if (id < 0)
        return id;
    if (withBody)
        InitBody(id);
    SetPosition(id, position);
    return id;
}

SpriteId SpriteLayer::CreateSpriteAt(int32_t kind, Vector3 position) { return CreateSprite(kind, false, position); }

void SpriteLayer::InitBody(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    sprite.hasBody = true;
    sprite.mass = 1.0f;
    sprite.damping = 1.0f;
    // A reused record still holds the speed of its former sprite, so it is cleared here.
    sprite.velocity = Vector3 {0.0f, 0.0f, 0.0f};
    sprite.useGravity = true;
}

void SpriteLayer::SetMass(SpriteId id, float m) { Record(id).mass = m; }

void SpriteLayer::ReportContact(SpriteId id, SpriteContact contact, int32_t role)
{
    // The contact is a copy, so changes the behaviour makes to it do not reach the caller's own
    // contact.
    const SpriteRecord& sprite = Record(id);
    if (sprite.hasBehaviour)
        Callbacks(sprite)->OnContact(&contact, role);
}

void SpriteLayer::FreeSprite(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    // Freeing twice must not push the index twice, or two later sprites would share one record.
    if (sprite.active)
    {
        sprite.active = false;
        Vaxo::ArrayAt<int32_t>(freeList, freeCount++) = id;
        RemoveFromIndexList(VArrayElements<int32_t>(activeList), activeCount, id);
        StopTweens(id);
        if (sprite.hasRender)
            ReleaseRender(id);
    }
    freedAny = true;
}

void SpriteLayer::FreeAllSprites()
{
    // Goes through the records, not the active list, because FreeSprite takes entries out of that
    // list during the walk.
    for (SpriteId i = 0; i < capacity; ++i)
        if (Record(i).active)
            FreeSprite(i);
}

void SpriteLayer::Destroy()
{
    FreeAllSprites();
    QuorlEngine::Object::Destroy(scratchObject);
}

void SpriteLayer::SetDepth(SpriteId id, float depth)
{
    // Only a mark: however many depths change in a frame, the next Update sorts once.
    Record(id).depth = depth;
    needsDepthSort = true;
}

int32_t SpriteLayer::CountOfKind(int32_t kind)
{
    int32_t count = 0;
    for (int32_t i = 0; i < activeCount; ++i)
        if (Record(Vaxo::ArrayAt<int32_t>(activeList, i)).kind == kind)
            ++count;
    return count;
}

void SpriteLayer::DebugLog(VObject* message)
{
    if (freedAny)
        return;
    ++debugLogCount;
    QuorlEngine::Debug::Log(Vaxo::Format(GameText<SpriteDebugLineFormatText>(), debugLogCount, message));
}

void SpriteLayer::SortByDepth() { SortByKey(VArrayElements<int32_t>(activeList), activeCount, [this](SpriteId id) { return Record(id).depth; }); }

void SpriteLayer::SortByAxis(int32_t sweepAxis)
{
    int32_t* list = VArrayElements<int32_t>(activeList);
    // The key is the sprite's low edge on the axis: position 5 with bound radius 2 gives 3. Any
    // other axis leaves the keys as they were and sorts by those.
    if (sweepAxis >= 0 && sweepAxis <= 2)
        for (int32_t i = 0; i < activeCount; ++i)
        {
            SpriteRecord& sprite = Record(list[i]);
            sprite.sweepMin = AxisValue(sprite.position, sweepAxis) - sprite.boundRadius;
        }
    SortByKey(list, activeCount, [this](SpriteId id) { return Record(id).sweepMin; });
}


void SpriteLayer::Update()
{
    if (needsDepthSort)
    {
        SortByDepth();
        needsDepthSort = false;
    }
    // The pool advances before the values are applied, and both come before the callbacks, so
    // behaviours see this frame's tweened values.
    tweenPool->Update();
    const int32_t tweened = activeCount;
    for (int32_t i = 0; i < tweened; ++i)
    {
        const SpriteId id = Vaxo::ArrayAt<int32_t>(activeList, i);
        if (id >= 0 && Record(id).tweenCount > 0)
            ApplyTweens(id);
    }
    // Backwards, so the sprite of greatest depth handles a touch first.
    const int32_t handled = activeCount;
    for (int32_t i = handled - 1; i >= 0; --i)
    {
        const SpriteId id = Vaxo::ArrayAt<int32_t>(activeList, i);
        if (id >= 0)
            UpdateSprite(id);
    }
    if (linksEnabled)
        SolveLinks();
}

void SpriteLayer::UpdateSprite(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    // A model destroyed by other code takes its sprite with it.
    if (sprite.hasRender && sprite.hasModel && QuorlEngine::Object::op_Equality(sprite.model, nullptr))
    {
        // The hasModel test spares sprites that have quads but no model.
        FreeSprite(id);
        return;
    }
    if (sprite.hasBehaviour)
    {
        Callbacks(sprite)->OnSpriteUpdate();
        // A behaviour may free its own sprite in the callback. The record itself stays in the
        // array, so its flag can still be read, and touch and position are then skipped.
        if (!sprite.active)
        {
            if (sprite.touchable)
                InitTouch(id);
            return;
        }
        // Reached only with a behaviour attached: a touchable sprite without one gets no touch
        // update.
        if (sprite.touchable)
            UpdateTouch(id);
    }
    // Comes last so that a move made by the behaviour or a touch shows in the same frame.
    if (sprite.hasRender)
        ApplyPosition(id);
}

void SpriteLayer::SetBehaviour(SpriteId id, VObject* behaviour)
{
    SpriteRecord& sprite = Record(id);
    sprite.hasBehaviour = true;
    sprite.behaviour = behaviour;
    ISpriteBehaviour* callbacks = Vaxo::AsInterface<ISpriteBehaviour>(behaviour);
    // The id and layer are stored before OnAttached, so the behaviour can already use its sprite
    // there. A behaviour attached earlier is replaced without being told.
    callbacks->SetSpriteId(id);
    callbacks->SetLayer(this);
    callbacks->OnAttached();
}
}
