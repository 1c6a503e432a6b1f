// What a sprite shows and how it moves: its root quads, its model, its transform, colour and tweens.
#include "Game/Sprites/SpriteLayer.h"


#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Color;
using QuorlEngine::Vector3;

// Both arrays grow by a fixed step, not by doubling: quad entries go from 0 to 2 to 4 places,
// tween entries from 0 to 5 to 10.
constexpr int32_t kQuadEntriesGrowth = 2;
constexpr int32_t kTweenEntriesGrowth = 5;
// SetPositionOrOffset's flag: the position (0) or the offset from the parent (1).
constexpr int32_t kQuadPosition = 0;
constexpr int32_t kQuadOffset = 1;

// Copies the entries into a longer array and leaves the old one as it was, so the caller must
// store the result. A null array counts as length 0 and gives an array of just the added places.
template<class E>
VArrayOf<E>* Grown(VArrayOf<E>* entries, int32_t by)
{
    const int32_t length = Vaxo::ArrayLengthOrZero(entries);
    VArrayOf<E>* grown = Vaxo::NewArrayOf<E>(length + by);
    for (int32_t i = 0; i < length; ++i)
        Vaxo::ArrayAt<E>(grown, i) = Vaxo::ArrayAt<E>(entries, i);
    return grown;
}

// Asks the engine's own inequality operator instead of comparing the pointer directly.
bool Exists(QuorlEngine::Object* object) { return QuorlEngine::Object::op_Inequality(object, nullptr); }

// The model's renderer sits on its root or, for a model built of parts, on the first part that
// draws.
QuorlEngine::Material* MaterialOf(QuorlEngine::GameObject* target) { return target->GetComponentInChildren<QuorlEngine::Renderer>()->get_material(); }

void SetMainColor(QuorlEngine::GameObject* target, Color c) { MaterialOf(target)->SetColor(GameText<SpriteModelColorPropertyText>(), c); }
}

// Changes the record only. The quads and the model stay where they are until ApplyPosition copies
// the position to them.
void SpriteLayer::SetPosition(SpriteId id, Vector3 p) { Record(id).position = p; }

void SpriteLayer::AddToPosition(SpriteId id, Vector3 delta)
{
    Vector3& p = Record(id).position;
    p = Vector3 {p.x + delta.x, p.y + delta.y, p.z + delta.z};
}

void SpriteLayer::SetRotation(SpriteId id, Vector3 euler) { SetRecordRotation(Record(id), euler); }

// Adds the angles axis by axis and goes through SetRotation, so a relative turn updates the same
// state as an absolute one. The sum is not wrapped here.
void SpriteLayer::Rotate(SpriteId id, Vector3 delta)
{
    const Vector3 e = Record(id).eulerAngles;
    SetRotation(id, Vector3 {e.x + delta.x, e.y + delta.y, e.z + delta.z});
}

void SpriteLayer::ApplyPosition(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    for (const SpriteQuadEntry& entry : QuadEntriesOf(sprite))
    {
        // Roots that already stand at the sprite's position are skipped, so a sprite at rest costs
        // a comparison per batch and no write.
        if (entry.batch->Record(entry.quadId).position != sprite.position)
            entry.batch->SetPositionOrOffset(entry.quadId, kQuadPosition, sprite.position);
    }
    if (Exists(sprite.model))
        sprite.modelTransform->set_position(sprite.position);
}

// The scale shown is the product of base scale and own scale, and the model takes its modelScale
// on top. With baseScale 2, s 1.5 and modelScale 0.5, the quads get 3 and the model 1.5.
void SpriteLayer::SetScale(SpriteId id, float s)
{
    SpriteRecord& sprite = Record(id);
    // Without render state the scale is not even stored; InitRender later starts it at 1.
    if (!sprite.hasRender)
        return;
    sprite.scale = s;
    const float d = sprite.baseScale * s;
    if (sprite.quadCount > 0)
        ScaleQuads(id, d);
    if (Exists(sprite.model))
    {
        const float m = d * sprite.modelScale;
        sprite.modelTransform->set_localScale(Vector3 {m, m, m});
    }
}

void SpriteLayer::ScaleQuads(SpriteId id, float d)
{
    const SpriteRecord& sprite = Record(id);
    for (const SpriteQuadEntry& entry : QuadEntriesOf(sprite))
    {
        entry.batch->SetOrbitScale(entry.quadId, d);
        entry.batch->SetScale(entry.quadId, d);
    }
}

// The base scale also sizes the collision circles, unlike the scale of SetScale, which changes
// only what is drawn.
void SpriteLayer::SetBaseScale(SpriteId id, float b)
{
    SpriteRecord& sprite = Record(id);
    sprite.baseScale = b;
    // The new base scale must be in the record by now, because both updates read it from there.
    // Offsets and bound are stored already scaled and would otherwise keep the old size.
    if (sprite.hasBody && sprite.hasShapes)
    {
        UpdateCircleOffsets(id);
        UpdateBoundRadius(id);
    }
    // Passing the unchanged own scale makes SetScale work out the product again for quads and
    // model.
    SetScale(id, Record(id).scale);
}

float SpriteLayer::GetBaseScale(SpriteId id) { return Record(id).baseScale; }

// Stretches the model per axis without storing the vector or applying the sprite's own scale. The
// next SetScale or SetBaseScale replaces it with a uniform scale.
void SpriteLayer::SetModelLocalScale(SpriteId id, Vector3 v)
{
    const SpriteRecord& sprite = Record(id);
    if (!sprite.hasRender || !Exists(sprite.model))
        return;
    const float f = sprite.baseScale * sprite.modelScale;
    sprite.modelTransform->set_localScale(Vector3 {v.x * f, v.y * f, v.z * f});
}

// The colour is stored even for a sprite with no render state. Without withAlpha the record keeps
// its alpha and the a argument is not stored.
void SpriteLayer::SetColor(SpriteId id, bool withAlpha, float r, float g, float b, float a)
{
    SpriteRecord& sprite = Record(id);
    sprite.color.r = r;
    sprite.color.g = g;
    sprite.color.b = b;
    if (withAlpha)
        sprite.color.a = a;
    if (!sprite.hasRender)
        return;
    for (const SpriteQuadEntry& entry : QuadEntriesOf(sprite))
        entry.batch->SetColor(entry.quadId, withAlpha, true, Color {r, g, b, a});
    if (!sprite.hasModel)
        return;
    // The model's shader blends premultiplied colour.
    const Color c = sprite.color;
    // With colour (1, 0.5, 0) and alpha 0.5 the model gets (0.5, 0.25, 0, 0.5). Without withAlpha
    // the factor is 1 and the model is drawn with full alpha, whatever alpha the record holds.
    const float h = withAlpha ? c.a : 1.0f;
    SetMainColor(sprite.model, Color {c.r * h, c.g * h, c.b * h, h});
}

// Colours the given object instead of the sprite's own model and leaves the quads alone. The
// colour goes to the material as it is, not premultiplied as in SetColor.
void SpriteLayer::SetColorAndMaterial(SpriteId id, GameObject* target, float r, float g, float b, float a)
{
    Record(id).color = Color {r, g, b, a};
    SetMainColor(target, Color {r, g, b, a});
}

Color SpriteLayer::GetMaterialColor(GameObject* target) { return MaterialOf(target)->get_color(); }

// Runs on the first quad or model a sprite gets. The quads array is not cleared: a count of 0
// makes its old entries unused and lets the places be filled again. The base scale is left as it
// was.
void SpriteLayer::InitRender(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    sprite.hasRender = true;
    sprite.model = nullptr;
    sprite.modelTransform = nullptr;
    sprite.hasModel = false;
    sprite.scale = 1.0f;
    sprite.modelScale = 1.0f;
    sprite.quadCount = 0;
}

// Hangs a quad under the sprite's root in that batch, making the root on first use. The sprite's
// list holds one entry per batch, so moving, scaling or removing the sprite goes through the roots
// and not through each child.
void SpriteLayer::AddQuadToBatch(SpriteId id, QuadId child, QuadBatch* batch)
{
    SpriteRecord& sprite = Record(id);
    if (!sprite.hasRender)
        InitRender(id);
    if (sprite.quadCount == Vaxo::ArrayLengthOrZero(sprite.quads))
        sprite.quads = Grown(sprite.quads, kQuadEntriesGrowth);
    QuadId root = -1;
    // The search ends at the first entry of the same batch, since root is then no longer negative.
    // A sprite with three quads in one batch and one in another has two entries.
    for (int32_t i = 0; i < sprite.quadCount && root < 0; ++i)
        if (Vaxo::ArrayAt<SpriteQuadEntry>(sprite.quads, i).batch == batch)
            root = Vaxo::ArrayAt<SpriteQuadEntry>(sprite.quads, i).quadId;
    if (root < 0)
    {
        // One hidden root per batch carries the sprite's quads there; it is never drawn itself.
        root = batch->AddQuadFromTemplate(QuadFrame {}, sprite.position);
        // No entry is written when the batch gives no root, so the list never holds a negative
        // quad id from here.
        if (root < 0)
            return;
        Vaxo::ArrayAt<SpriteQuadEntry>(sprite.quads, sprite.quadCount++) = SpriteQuadEntry {root, batch};
        batch->SetVisible(root, false, false);
        batch->SetBillboard(root, false);
    }
    batch->AttachChild(root, child, true, true, true, true);
    batch->SetBillboard(child, false);
}

QuadId SpriteLayer::AddColoredQuad(SpriteId id, QuadBatch* batch, QuadFrame frame, Vector3 offset)
{
    const QuadId quad = batch->AddQuadFromTemplate(frame, Record(id).position);
    if (quad < 0)
        return -1;
    AddQuadToBatch(id, quad, batch);
    // The offset counts from the parent, so it is set after the quad has been attached to its
    // root.
    batch->SetPositionOrOffset(quad, kQuadOffset, offset);
    return quad;
}

// Gives the sprite a model: a copy of the prefab, or an empty object if there is no prefab. A null
// name is replaced by one formatted from the sprite id.
QuorlEngine::GameObject* SpriteLayer::AttachModel(SpriteId id, GameObject* prefab, VString* name, float modelScale)
{
    SpriteRecord& sprite = Record(id);
    if (!sprite.hasRender)
        InitRender(id);
    if (name == nullptr)
        name = Vaxo::Format(GameText<SpriteModelNameFormatText>(), id);
    if (QuorlEngine::Object::op_Equality(prefab, nullptr))
        sprite.model = GameObject::New(name);
    else
    {
        sprite.model = static_cast<GameObject*>(QuorlEngine::Object::Instantiate(prefab, sprite.position, QuorlEngine::Quaternion::get_identity()));
        sprite.model->set_name(name);
    }
    sprite.modelTransform = sprite.model->get_transform();
    sprite.model->set_layer(gameObjectLayer);
    sprite.modelScale = modelScale;
    sprite.hasModel = true;
    // Comes last because SetScale, reached from here, needs the model, its transform and
    // modelScale. It also sets the sprite's base scale back to 1, so another base scale has to be
    // set after attaching.
    SetBaseScale(id, 1.0f);
    return sprite.model;
}

// Removes the root in each batch and destroys the model. Clearing the references makes the Exists
// tests in ApplyPosition and SetScale pass over the model from then on.
void SpriteLayer::ReleaseRender(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    for (const SpriteQuadEntry& entry : QuadEntriesOf(sprite))
        entry.batch->RemoveQuad(entry.quadId);
    if (Exists(sprite.model))
        QuorlEngine::Object::Destroy(sprite.model);
    sprite.model = nullptr;
    sprite.modelTransform = nullptr;
}

// The pool owns the tween's timing and values; the sprite keeps only its id and what it drives. If
// the pool returns a negative id, the sprite's list is unchanged and the caller gets that id.
TweenId SpriteLayer::AddTween(SpriteId id, int32_t kind, int32_t easing, Vector3 start, Vector3 end, float duration, float delay)
{
    const TweenId tween = tweenPool->Add(easing, start, end, duration, delay);
    if (tween < 0)
        return tween;
    SpriteRecord& sprite = Record(id);
    if (sprite.tweenCount == Vaxo::ArrayLengthOrZero(sprite.tweens))
        sprite.tweens = Grown(sprite.tweens, kTweenEntriesGrowth);
    Vaxo::ArrayAt<SpriteTweenEntry>(sprite.tweens, sprite.tweenCount++) = SpriteTweenEntry {tween, kind};
    return tween;
}

// Frees the tweens in the pool but keeps the array, which AddTween fills again from the start. The
// sprite keeps the values last applied.
void SpriteLayer::StopTweens(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    for (int32_t i = 0; i < sprite.tweenCount; ++i)
        tweenPool->Remove(Vaxo::ArrayAt<SpriteTweenEntry>(sprite.tweens, i).tweenId);
    sprite.tweenCount = 0;
}

void SpriteLayer::StopTweensOfKind(SpriteId id, int32_t kind)
{
    SpriteRecord& sprite = Record(id);
    // RemoveTween moves the later entries down into the place it empties, which is looked at again.
    for (int32_t i = 0; i < sprite.tweenCount;)
    {
        const SpriteTweenEntry entry = Vaxo::ArrayAt<SpriteTweenEntry>(sprite.tweens, i);
        if (entry.tweenId >= 0 && entry.kind == kind)
            RemoveTween(id, entry.tweenId);
        else
            ++i;
    }
}

// Keeps the order of the remaining entries: removing 7 from 4, 7, 9 leaves 4, 9 and a count of 2.
// The pool is told first, even if the sprite has no such entry.
void SpriteLayer::RemoveTween(SpriteId id, TweenId t)
{
    tweenPool->Remove(t);
    SpriteRecord& sprite = Record(id);
    SpriteTweenEntry* entries = VArrayElements<SpriteTweenEntry>(sprite.tweens);
    int32_t at = 0;
    while (at < sprite.tweenCount && entries[at].tweenId != t)
        ++at;
    if (at == sprite.tweenCount)
        return;
    for (; at + 1 < sprite.tweenCount; ++at)
        entries[at] = entries[at + 1];
    // The place left over at the end is marked with -1, the id that ApplyTweens and
    // StopTweensOfKind pass over.
    entries[--sprite.tweenCount].tweenId = -1;
}

void SpriteLayer::ApplyTweens(SpriteId id)
{
    SpriteRecord& sprite = Record(id);
    for (int32_t i = 0; i < sprite.tweenCount;)
    {
        const SpriteTweenEntry entry = Vaxo::ArrayAt<SpriteTweenEntry>(sprite.tweens, i);
        if (entry.tweenId < 0)
        {
            ++i;
            continue;
        }
        ApplyTween(id, entry, tweenPool->GetCurrent(entry.tweenId));
        // A finished tween applied its end value; the entry moving into its place runs next.
        if (tweenPool->IsActive(entry.tweenId))
            ++i;
        else
            RemoveTween(id, entry.tweenId);
    }
}

// Routes the value to the setter for its kind. Scale and alpha travel in x alone, while a colour
// uses x, y and z as red, green and blue.
void SpriteLayer::ApplyTween(SpriteId id, const SpriteTweenEntry& entry, Vector3 value)
{
    const Color c = Record(id).color;
    switch (static_cast<SpriteTweenKind>(entry.kind))
    {
        case SpriteTweenKind::Position: SetPosition(id, value); break;
        case SpriteTweenKind::Scale: SetScale(id, value.x); break;
        case SpriteTweenKind::Color: SetColor(id, false, value.x, value.y, value.z, 1.0f); break;
        // Red, green and blue are handed back as they stand in the record, so a fade changes alpha
        // only and can run beside a colour tween.
        case SpriteTweenKind::Alpha: SetColor(id, true, c.r, c.g, c.b, value.x); break;
        case SpriteTweenKind::Rotation: SetRotation(id, value); break;
    }
}
}
