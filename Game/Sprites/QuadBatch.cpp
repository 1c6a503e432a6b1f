/*
 * Keeps a fixed number of textured quads that are drawn through one mesh. An id popped from the
 * free stack names a record; setters change the record and mark it dirty for a later rebuild,
 * while frames and colours go straight into the mesh arrays if the quad holds a slot. A quad added
 * to a static batch has no slot at first, so its frame and colour wait in the record. Child lists
 * carry colour, visibility and removal down from a parent. Init must run first, and an id must not
 * be used after its quad is removed, as it is handed out again.
 */
#include "Game/Sprites/QuadBatch.h"

#include <cmath>

#include "Game/Util/MathUtil.h"
#include "Game/Sprites/AngleUnits.h"
#include "Game/Sprites/SpriteTurn.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
namespace
{
using namespace Vaxo::Literals;
using QuorlEngine::Color;
using QuorlEngine::Quaternion;
using QuorlEngine::Vector3;

constexpr int32_t kChildListStep = 20;
constexpr int32_t kTweenListStep = 5;
constexpr Color kNewQuadColor = {0.5f, 0.5f, 0.5f, 1.0f};

// A copy `step` entries longer, the new entries -1.
VArrayOf<int32_t>* GrownIdList(VArrayOf<int32_t>* list, int32_t step)
{
    // A null list counts as length 0, so the same call also makes a first list.
    const int32_t length = Vaxo::ArrayLengthOrZero(list);
    VArrayOf<int32_t>* grown = Vaxo::NewArrayOf<int32_t>(length + step);
    for (int32_t i = 0; i < length + step; ++i)
        VArrayElements<int32_t>(grown)[i] = i < length ? VArrayElements<int32_t>(list)[i] : -1;
    return grown;
}

VArrayOf<QuadTween>* GrownTweenList(VArrayOf<QuadTween>* list)
{
    const int32_t length = Vaxo::ArrayLengthOrZero(list);
    VArrayOf<QuadTween>* grown = Vaxo::NewArrayOf<QuadTween>(length + kTweenListStep);
    for (int32_t i = 0; i < length + kTweenListStep; ++i)
        VArrayElements<QuadTween>(grown)[i] = i < length ? VArrayElements<QuadTween>(list)[i] : QuadTween {-1, 0, false};
    return grown;
}
}

QuadBatch* QuadBatch::New(VString* materialPath, QuorlEngine::Component* camera, int32_t layer, int32_t capacity, int32_t textureWidth,
                          int32_t textureHeight, bool isStatic, bool hasTweens)
{
    auto* batch = Vaxo::New<QuadBatch>();
    batch->Init(materialPath, camera, layer, capacity, textureWidth, textureHeight, isStatic, hasTweens);
    return batch;
}

void QuadBatch::Init(VString* path, QuorlEngine::Component* viewer, int32_t layer, int32_t count, int32_t width, int32_t height, bool staticBatch,
                     bool withTweens)
{
    materialPath = path;
    capacity = count;
    textureWidth = width;
    textureHeight = height;
    isStatic = staticBatch;
    hasTweens = withTweens;
    quadScale = 1.0f;
    quads = Vaxo::NewArrayOf<QuadRecord>(capacity);
    freeStack = Vaxo::NewArrayOf<int32_t>(capacity);
    drawList = Vaxo::NewArrayOf<int32_t>(capacity);
    sortedIds = Vaxo::NewArrayOf<int32_t>(capacity);
    sortKeys = Vaxo::NewArrayOf<float>(capacity);
    dirtyRoots = Vaxo::NewArrayOf<int32_t>(capacity);
    for (int32_t i = 0; i < capacity; ++i)
    {
        QuadRecord& quad = VArrayElements<QuadRecord>(quads)[i];
        quad.children = GrownIdList(nullptr, kChildListStep);
        quad.slot = i;
        // The stack is popped from its end, so a batch of 2000 hands out 1999 first, then 1998.
        VArrayElements<int32_t>(freeStack)[i] = i;
        VArrayElements<int32_t>(drawList)[i] = -1;
    }
    freeCount = capacity;
    // Without tweens the pool stays null; AddTween then returns -1 and the other tween methods
    // here check for it.
    if (hasTweens)
        tweenPool = Vector3TweenPool::New(capacity);
    Create(viewer, layer);
}

// Relies on materialPath, capacity and isStatic, so Init has to set them first.
void QuadBatch::CreateBody(QuorlEngine::Component* viewer, int32_t layer)
{
    camera = viewer;
    if (!QuorlEngine::Object::op_Implicit(scratchObject))
    {
        scratchObject = QuorlEngine::GameObject::New(u"Quad Batch Scratch"_vs);
        scratchTransform = scratchObject->get_transform();
    }
    meshObject = QuorlEngine::GameObject::New(u"Quad Batch Mesh"_vs);
    meshObject->set_layer(layer);
    meshFilter = meshObject->AddComponent<QuorlEngine::MeshFilter>();
    meshRenderer = meshObject->AddComponent<QuorlEngine::MeshRenderer>();
    QuorlEngine::Object* loaded = materialPath != nullptr ? QuorlEngine::Resources::Load(materialPath) : nullptr;
    material = static_cast<QuorlEngine::Material*>(Vaxo::IsInstance(loaded, Vaxo::ClassOfType<QuorlEngine::Material*>()));
    meshRenderer->set_material(material);
    mesh = QuorlEngine::Mesh::New();
    meshFilter->set_mesh(mesh);
    QuorlEngine::Transform* meshTransform = meshObject->get_transform();
    meshTransform->set_position(Vector3 {0.0f, 0.0f, 0.0f});
    meshTransform->set_rotation(QuorlEngine::Object::op_Implicit(camera) ? camera->get_transform()->get_rotation() : Quaternion::get_identity());
    scratchTransform->set_position(Vector3 {0.0f, 0.0f, 0.0f});
    scratchTransform->set_rotation(Quaternion::get_identity());
    billboardRotationStale = true;
    // A batch that is not static gets room for all its quads at once; a static one starts with a
    // single slot.
    MakeMeshArrays(isStatic ? 1 : capacity);
    for (int32_t s = 0; s < (isStatic ? 1 : capacity); ++s)
        WriteQuadIndicesOfSlot(s);
    mesh->set_vertices(vertices);
    mesh->set_uv(uvs);
    mesh->set_colors(colors);
    mesh->set_triangles(triangles);
    SetHugeBounds();
    verticesDirty = uvsDirty = colorsDirty = true;
}

// A slot is four corners and two triangles, hence 4 and 6 entries. It starts hidden, so unused
// slots draw nothing.
void QuadBatch::MakeMeshArrays(int32_t slots)
{
    vertices = Vaxo::NewArrayOf<Vector3>(slots * 4);
    uvs = Vaxo::NewArrayOf<Vector2>(slots * 4);
    colors = Vaxo::NewArrayOf<Color>(slots * 4);
    triangles = Vaxo::NewArrayOf<int32_t>(slots * 6);
    HideAllVertices();
}

// Puts the four corners on one point, which leaves no area to draw. The slot must not be -1, and
// the caller sets verticesDirty.
void QuadBatch::HideSlot(int32_t slotIndex)
{
    Vector3* corners = VArrayElements<Vector3>(vertices) + 4 * slotIndex;
    for (int32_t k = 0; k < 4; ++k)
        corners[k] = hiddenVertexPosition;
}

void QuadBatch::HideAllVertices()
{
    for (int32_t s = 0; s < Vaxo::ArrayLength(vertices) / 4; ++s)
        HideSlot(s);
}

// The box reaches 4999.5 units each way from its centre, so quads can move within it without new
// bounds and without the mesh being culled.
void QuadBatch::SetHugeBounds() { mesh->set_bounds(QuorlEngine::Bounds::FromCenterAndSize(Vector3 {0.0f, 0.0f, 0.0f}, Vector3 {9999.0f, 9999.0f, 9999.0f})); }

void QuadBatch::Destroy()
{
    mesh->Clear(true);
    QuorlEngine::Object::Destroy(meshObject);
}

// Frees all quads at once and puts the stack back in its first order. Parent links and child
// counts stay in the records until AddQuadFromTemplate resets them.
void QuadBatch::Clear()
{
    for (QuadId id = 0; id < capacity; ++id)
    {
        StopTweens(id);
        QuadRecord& quad = Record(id);
        quad.active = false;
        VArrayElements<int32_t>(freeStack)[id] = id;
        VArrayElements<int32_t>(drawList)[id] = -1;
        // A static quad gives up its slot, as the whole mesh is emptied below; otherwise the slot
        // is kept and only its corners are hidden.
        if (isStatic)
            quad.slot = -1;
        else
            HideSlot(quad.slot);
    }
    if (isStatic)
    {
        mesh->Clear(true);
        topologyDirty = true;
    }
    drawCount = 0;
    drawHoles = 0;
    dirtyRootCount = 0;
    freeCount = capacity;
    activeCount = 0;
    verticesDirty = uvsDirty = colorsDirty = true;
}

void QuadBatch::SetQuadScale(float s) { quadScale = s; }
// Switch before rotating quads: flat mode writes plain angles, the other mode quaternions, and
// neither is converted into the other here.
void QuadBatch::SetFlat(bool isFlat) { flat = isFlat; }

void QuadBatch::SetBatchRotation(Quaternion q)
{
    meshObject->get_transform()->set_rotation(q);
    RefreshBillboards();
}

void QuadBatch::RefreshBillboards()
{
    for (int32_t i = 0; i < drawCount; ++i)
    {
        const QuadId id = VArrayElements<int32_t>(drawList)[i];
        if (id >= 0 && Record(id).billboard)
        {
            MarkDirty(id);
            Record(id).axesDirty = true;
        }
    }
    billboardRotationStale = true;
}

QuorlEngine::GameObject* QuadBatch::CloneMeshObject() { return QuorlEngine::Object::Instantiate(meshObject); }

// Last in, first out: the id freed last is the next one used. Gives -1 when none is free.
QuadId QuadBatch::PopFreeQuad() { return freeCount > 0 ? VArrayElements<int32_t>(freeStack)[--freeCount] : -1; }

// Records are reused, so values left by a former quad are reset here before the setters run.
QuadId QuadBatch::AddQuadFromTemplate(QuadFrame frame, Vector3 position)
{
    const QuadId id = PopFreeQuad();
    if (id < 0)
        return -1;
    QuadRecord& quad = Record(id);
    quad.active = true;
    // A quad removed while dirty was never rebuilt: its flag says nothing of the new one.
    quad.dirty = false;
    quad.position = position;
    quad.hidden = false;
    quad.parent = quad.root = -1;
    quad.childIndex = -1;
    quad.offset = Vector3 {0.0f, 0.0f, 0.0f};
    quad.angle = quad.inheritedAngle = quad.offsetAngle = quad.offsetLength = quad.orbitAngle = quad.drawOrder = 0.0f;
    quad.rotation = quad.inheritedRotation = quad.orbitRotation = quad.inheritedOrbitRotation = Quaternion::get_identity();
    quad.inheritedScale = quad.orbitScale = 1.0f;
    quad.inheritRotation = quad.inheritScale = quad.inheritColor = quad.inheritAlpha = false;
    quad.childCount = 0;
    quad.width = static_cast<float>(frame.width);
    quad.height = static_cast<float>(frame.height);
    quad.billboard = billboardDefault;
    if (isStatic)
        quad.slot = -1;
    // The slot must be settled before these calls: without one, frame and colour are only stored
    // in the record; with one, they also go into its corners.
    SetScale(id, 1.0f);
    SetFrame(id, frame);
    SetPosition(id, 0, position.x, position.y, position.z);
    SetColor(id, true, true, kNewQuadColor);
    topologyDirty = true;
    ++activeCount;
    // The quad being added is not in the list yet, so at most capacity - 1 entries are live and
    // compacting frees at least one place.
    if (drawCount == capacity)
        CompactDrawList();
    quad.drawIndex = drawCount;
    VArrayElements<int32_t>(drawList)[drawCount++] = id;
    return id;
}

// Closes the holes and keeps the order. [3, -1, 1, 0] becomes [3, 1, 0, -1] with drawCount 3, and
// quads 1 and 0 get drawIndex 1 and 2, which RemoveQuad needs to blank the right entry.
void QuadBatch::CompactDrawList()
{
    int32_t* list = VArrayElements<int32_t>(drawList);
    int32_t kept = 0;
    for (int32_t i = 0; i < drawCount; ++i)
        if (list[i] >= 0)
        {
            Record(list[i]).drawIndex = kept;
            list[kept++] = list[i];
        }
    for (int32_t i = kept; i < drawCount; ++i)
        list[i] = -1;
    drawCount = kept;
    drawHoles = 0;
}

// Removes the quad with its children. A second call for the same id does nothing while it is free,
// which keeps the id from landing on the free stack twice.
void QuadBatch::RemoveQuad(QuadId id)
{
    if (id < 0 || !Record(id).active)
        return;
    QuadRecord& quad = Record(id);
    quad.active = false;
    VArrayElements<int32_t>(freeStack)[freeCount++] = id;
    if (isStatic)
        quad.slot = -1;
    else
    {
        HideSlot(quad.slot);
        verticesDirty = true;
    }
    topologyDirty = true;
    --activeCount;
    // Leaves a hole instead of moving the later entries, so their drawIndex stays valid.
    VArrayElements<int32_t>(drawList)[quad.drawIndex] = -1;
    ++drawHoles;
    StopTweens(id);
    // The children see their parent inactive, so they leave its list as it is.
    for (int32_t i = 0; i < quad.childCount; ++i)
        RemoveQuad(VArrayElements<int32_t>(quad.children)[i]);
    if (Vaxo::ArrayLength(quad.children) > kChildListStep)
        quad.children = GrownIdList(nullptr, kChildListStep);
    quad.childCount = 0;
    // A parent that lives on must drop the child from its list, or the list would name an id that
    // may soon belong to another quad.
    if (quad.parent >= 0 && Record(quad.parent).active)
        DetachChild(quad.parent, id);
}

void QuadBatch::MarkDirty(QuadId id) { MarkRecordDirty(id, Record(id)); }

// Bit 0 of flags picks the offset from the parent; without it the position is set. The offset is
// also kept as length and angle in the x-y plane: (3, 4, 9) has length 5, as z is left out.
void QuadBatch::SetPositionOrOffset(QuadId id, int32_t flags, Vector3 v)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    if ((flags & 1) == 0)
        quad.position = v;
    else
    {
        quad.offset = v;
        quad.offsetLength = std::sqrt(v.x * v.x + v.y * v.y);
        quad.offsetAngle = MathUtil::AngleOf(v.y, v.x) * kRadiansToDegrees;
    }
    MarkRecordDirty(id, quad);
}

void QuadBatch::SetPosition(QuadId id, int32_t flags, float x, float y, float z) { SetPositionOrOffset(id, flags, Vector3 {x, y, z}); }

void QuadBatch::SetRotation(QuadId id, Vector3 euler)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    if (flat)
        quad.angle = euler.z;
    else
        quad.rotation = SpriteTurn(euler);
    quad.axesDirty = true;
    MarkRecordDirty(id, quad);
}

void QuadBatch::RotateBy(QuadId id, float dx, float dy, float dz)
{
    if (id < 0)
        return;
    const QuadRecord& quad = Record(id);
    // dx and dy have no effect in flat mode. Otherwise the angles are read back from the
    // quaternion, which may give the same turn in other numbers than were set.
    if (flat)
        SetRotation(id, Vector3 {0.0f, 0.0f, quad.angle + dz});
    else
        SetRotation(id, quad.rotation.get_eulerAngles() + Vector3 {dx, dy, dz});
}

void QuadBatch::SetOrbitRotation(QuadId id, Vector3 euler)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    if (flat)
        quad.orbitAngle = euler.z;
    else
        quad.orbitRotation = SpriteTurn(euler);
    MarkRecordDirty(id, quad);
}

void QuadBatch::SetScale(QuadId id, float s)
{
    if (id < 0)
        return;
    Record(id).scale = s;
    MarkDirty(id);
}

void QuadBatch::SetOrbitScale(QuadId id, float s)
{
    if (id < 0)
        return;
    Record(id).orbitScale = s;
    MarkDirty(id);
}

// Leaves the frame alone, so the same part of the texture is stretched over the new size.
void QuadBatch::SetSize(QuadId id, float width, float height)
{
    if (id < 0)
        return;
    Record(id).width = width;
    Record(id).height = height;
    MarkDirty(id);
}

void QuadBatch::SetBillboard(QuadId id, bool b)
{
    if (id >= 0)
        Record(id).billboard = b;
}

// Stores the frame and, given a slot, turns it into texture coordinates. Pixel y counts down from
// the top while v counts up, hence 1 - y / height: in a 256 x 256 texture a frame at x 64, y 32,
// 32 wide and 16 high gives u 0.25 to 0.375 and v 0.875 down to 0.8125.
void QuadBatch::SetFrame(QuadId id, QuadFrame f)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    quad.frame = f;
    if (quad.slot < 0)
        return;
    const float width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
    const float uL = static_cast<float>(f.x) / width, uR = static_cast<float>(f.x + f.width) / width;
    const float vT = 1.0f - static_cast<float>(f.y) / height, vB = 1.0f - static_cast<float>(f.y + f.height) / height;
    const float left = f.flipX ? uR : uL, right = f.flipX ? uL : uR;
    const float top = f.flipY ? vB : vT, bottom = f.flipY ? vT : vB;
    Vector2* corners = &Vaxo::ArrayAt<Vector2>(uvs, 4 * quad.slot + 3) - 3;
    // Top right, bottom right, bottom left, top left: the vertices of a slot have to follow the
    // same order.
    corners[0] = Vector2 {right, top};
    corners[1] = Vector2 {right, bottom};
    corners[2] = Vector2 {left, bottom};
    corners[3] = Vector2 {left, top};
    uvsDirty = true;
}

void QuadBatch::WriteSlotColors(const QuadRecord& quad)
{
    if (quad.slot < 0)
        return;
    Color* corners = &Vaxo::ArrayAt<Color>(colors, 4 * quad.slot + 3) - 3;
    for (int32_t k = 0; k < 4; ++k)
        corners[k] = quad.color;
    colorsDirty = true;
}

// Without withAlpha the quad keeps its own alpha: a colour with alpha 0.2 on a quad at 1 leaves 1.
// The colour stops at a child that does not inherit colour, and so does not reach that child's
// children either.
void QuadBatch::SetColor(QuadId id, bool withAlpha, bool withChildren, Color c)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    quad.color = withAlpha ? c : Color {c.r, c.g, c.b, quad.color.a};
    WriteSlotColors(quad);
    if (!withChildren)
        return;
    for (int32_t i = 0; i < quad.childCount; ++i)
    {
        const QuadId child = VArrayElements<int32_t>(quad.children)[i];
        if (child >= 0 && Record(child).inheritColor)
            SetColor(child, withAlpha, true, c);
    }
}

void QuadBatch::SetColorAndChildren(QuadId id, bool withAlpha, Color c) { SetColor(id, withAlpha, true, c); }

// Goes down by inheritAlpha, whereas SetColor with alpha passes it to children that inherit
// colour.
void QuadBatch::SetAlpha(QuadId id, float a)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    quad.color.a = a;
    WriteSlotColors(quad);
    for (int32_t i = 0; i < quad.childCount; ++i)
    {
        const QuadId child = VArrayElements<int32_t>(quad.children)[i];
        if (child >= 0 && Record(child).inheritAlpha)
            SetAlpha(child, a);
    }
}

// Each quad holds its own hidden flag. With children the value goes to the whole subtree, whatever
// they inherit, and overwrites what was set on them before.
void QuadBatch::SetVisible(QuadId id, bool visible, bool withChildren)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    MarkRecordDirty(id, quad);
    quad.axesDirty = true;
    quad.hidden = !visible;
    if (!withChildren)
        return;
    for (int32_t i = 0; i < quad.childCount; ++i)
        SetVisible(VArrayElements<int32_t>(quad.children)[i], visible, true);
}

bool QuadBatch::IsHidden(QuadId id) { return id >= 0 && Record(id).hidden; }

// The order is kept as a float, which is exact for whole numbers up to 16777216.
void QuadBatch::SetDrawOrder(QuadId id, int32_t order, bool withChildren)
{
    if (isStatic || id < 0)
        return;
    QuadRecord& quad = Record(id);
    quad.drawOrder = static_cast<float>(order);
    if (withChildren)
        for (int32_t i = 0; i < quad.childCount; ++i)
            SetDrawOrder(VArrayElements<int32_t>(quad.children)[i], order, true);
    orderDirty = true;
}

// Searches all records, in use or not: outside static batches a removed quad keeps its slot, so
// the result may be a free id.
QuadId QuadBatch::FindQuadAtSlot(int32_t slotIndex)
{
    for (QuadId id = 0; id < capacity; ++id)
        if (Record(id).slot == slotIndex)
            return id;
    return -1;
}

void QuadBatch::AttachChild(QuadId parent, QuadId child, bool inheritRotation, bool inheritScale, bool inheritColor, bool inheritAlpha)
{
    if (parent < 0 || child < 0)
        return;
    QuadRecord& up = Record(parent);
    QuadRecord& quad = Record(child);
    if (IsListedChild(parent, child))
        return;
    if (up.childCount == Vaxo::ArrayLength(up.children))
        up.children = GrownIdList(up.children, kChildListStep);
    quad.parent = parent;
    // The offset is the distance at this moment, so the child stays where it is: parent (10, 5)
    // and child (12, 5) give (2, 0).
    SetPositionOrOffset(child, 1, quad.position - up.position);
    quad.inheritRotation = inheritRotation;
    quad.inheritScale = inheritScale;
    quad.inheritColor = inheritColor;
    quad.inheritAlpha = inheritAlpha;
    quad.billboard = up.billboard;
    // The top of the chain is copied from the parent now and the child's own children are not
    // visited, so build chains from the top down.
    quad.root = up.root < 0 ? parent : up.root;
    // The child starts in its parent's colour whatever it inherits later.
    SetColor(child, false, true, up.color);
    SetAlpha(child, up.color.a);
    quad.childIndex = up.childCount;
    VArrayElements<int32_t>(up.children)[up.childCount++] = child;
    MarkDirty(parent);
    up.axesDirty = true;
}

void QuadBatch::AttachChildFully(QuadId parent, QuadId child) { AttachChild(parent, child, true, true, true, true); }

// Checks the link from both sides without a search. The parent field alone does not prove it, as
// DetachChild leaves it set and clears only childIndex.
bool QuadBatch::IsListedChild(QuadId parent, QuadId child)
{
    const QuadRecord& quad = Record(child);
    const QuadRecord& up = Record(parent);
    return quad.parent == parent && quad.childIndex >= 0 && quad.childIndex < up.childCount && VArrayElements<int32_t>(up.children)[quad.childIndex] == child;
}

void QuadBatch::DetachChild(QuadId parent, QuadId child)
{
    if (parent < 0 || child < 0 || !IsListedChild(parent, child))
        return;
    QuadRecord& up = Record(parent);
    int32_t* entries = VArrayElements<int32_t>(up.children);
    // The later children move down one place, keeping their order.
    for (int32_t at = Record(child).childIndex; at + 1 < up.childCount; ++at)
    {
        entries[at] = entries[at + 1];
        // Without this IsListedChild would fail for the moved child: detaching 8 from [5, 8, 9]
        // puts 9 at index 1.
        Record(entries[at]).childIndex = at;
    }
    entries[--up.childCount] = -1;
    Record(child).childIndex = -1;
}

void QuadBatch::RemoveChildren(QuadId id)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    for (int32_t i = 0; i < quad.childCount; ++i)
    {
        const QuadId child = VArrayElements<int32_t>(quad.children)[i];
        if (child < 0)
            continue;
        // With the parent cleared RemoveQuad does not call DetachChild, which would shift this
        // list under the loop and make it skip every second child.
        Record(child).parent = -1;
        RemoveQuad(child);
    }
    quad.childCount = 0;
}

// The pool gets the values and timing; the record notes which property they belong to and whether
// the quad goes with the tween. A negative id from the pool is passed on with nothing stored.
TweenId QuadBatch::AddTween(QuadId id, int32_t property, int32_t easing, bool removeQuadWhenDone, Vector3 start, Vector3 end, float duration,
                            float delay)
{
    if (!hasTweens || id < 0)
        return -1;
    QuadRecord& quad = Record(id);
    const TweenId tween = tweenPool->Add(easing, start, end, duration, delay);
    if (tween < 0)
        return tween;
    if (quad.tweens == nullptr || quad.tweenCount == Vaxo::ArrayLength(quad.tweens))
        quad.tweens = GrownTweenList(quad.tweens);
    VArrayElements<QuadTween>(quad.tweens)[quad.tweenCount++] = QuadTween {tween, property, removeQuadWhenDone};
    return tween;
}

TweenId QuadBatch::AddTweenTo(QuadId id, int32_t property, int32_t easing, Vector3 start, Vector3 end, float duration, float delay)
{
    return AddTween(id, property, easing, false, start, end, duration, delay);
}

// Drops the tweens without acting on removeQuadWhenDone, so the quad itself stays.
void QuadBatch::StopTweens(QuadId id)
{
    if (id < 0)
        return;
    QuadRecord& quad = Record(id);
    for (int32_t i = 0; i < quad.tweenCount; ++i)
    {
        QuadTween& entry = VArrayElements<QuadTween>(quad.tweens)[i];
        if (entry.tweenId >= 0 && tweenPool != nullptr)
            tweenPool->Remove(entry.tweenId);
        entry.tweenId = -1;
    }
    quad.tweenCount = 0;
}

void QuadBatch::RemoveTweenEntry(QuadId id, TweenId tween)
{
    if (id < 0 || tweenPool == nullptr)
        return;
    QuadRecord& quad = Record(id);
    tweenPool->Remove(tween);
    QuadTween* entries = VArrayElements<QuadTween>(quad.tweens);
    int32_t at = 0;
    while (at < quad.tweenCount && entries[at].tweenId != tween)
        ++at;
    if (at == quad.tweenCount)
        return;
    // Read before the shift overwrites the entry.
    const bool removeQuad = entries[at].removeQuadWhenDone;
    for (; at + 1 < quad.tweenCount; ++at)
        entries[at] = entries[at + 1];
    entries[--quad.tweenCount].tweenId = -1;
    // Comes last: RemoveQuad runs StopTweens over this list and would give the same tween back a
    // second time if its entry were still there.
    if (removeQuad)
        RemoveQuad(id);
}

int32_t QuadBatch::CountActiveTweens(QuadId id)
{
    if (id < 0 || tweenPool == nullptr)
        return 0;
    const QuadRecord& quad = Record(id);
    int32_t count = 0;
    for (int32_t i = 0; i < quad.tweenCount; ++i)
    {
        const TweenId tween = VArrayElements<QuadTween>(quad.tweens)[i].tweenId;
        // Listed tweens need not be running, so the pool is asked about each one.
        count += tween >= 0 && tweenPool->IsActive(tween) ? 1 : 0;
    }
    return count;
}
}
