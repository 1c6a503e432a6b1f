/*
 * Turns changed quad records into mesh arrays once a frame. The setters and the tweens only mark
 * quads and their roots dirty; the rebuild then walks each affected tree from root to leaves,
 * because a child's position, scale and axes derive from its parent. Flags shared by the steps
 * (topologyDirty, orderDirty and one per array) decide how much is rebuilt and uploaded, and they
 * are cleared only after the last step that reads them. The steps therefore depend on the order in
 * which UpdateMesh calls them.
 */
#include <cmath>

#include "Game/Util/MathUtil.h"
#include "Game/Sprites/AngleUnits.h"
#include "Game/Sprites/QuadBatch.h"

// The per-frame step of a quad batch: tweens into quads, the re-sort, the rebuild of changed quad
// trees and the uploads of changed arrays.
namespace Game
{
namespace
{
using QuorlEngine::Color;
using QuorlEngine::Quaternion;
using QuorlEngine::Vector3;

// Compared with a squared length: an offset shorter than about 0.00001 counts as none, and the
// child sits exactly on its parent.
constexpr float kZeroOffsetSquared = 9.9999994e-11f;

void InheritScales(const Game::QuadRecord& parent, Game::QuadRecord& child)
{
    // A child that does not inherit restarts at 1, and so does the chain for its own children. The
    // orbit scale below is passed on regardless of that flag. Example: a parent with inherited
    // scale 2 and own scale 1.5 hands down 3.
    child.inheritedScale = child.inheritScale ? parent.inheritedScale * parent.scale : 1.0f;
    child.inheritedOrbitScale = parent.inheritedOrbitScale * parent.orbitScale;
}
}

void QuadBatch::UpdateMesh()
{
    if (hasTweens)
    {
        const int32_t listed = drawCount;
        tweenPool->Update();
        const int32_t* list = VArrayElements<int32_t>(drawList);
        // A quad removed by its tween's end leaves a hole in the list.
        for (int32_t at = 0; at < listed; ++at)
            if (list[at] >= 0 && Record(list[at]).tweenCount > 0)
                ApplyTweens(list[at]);
    }
    // Has to come before the rebuild, which may index records straight from the draw list without
    // testing for -1.
    if (drawHoles > 0)
        CompactDrawList();
    PrepareStaticRebuild();
    if (orderDirty)
        Resort();
    RebuildDirtyRoots();
    UploadChangedArrays();
    UploadIndices();
}

void QuadBatch::RebuildDirtyRoots()
{
    const bool rebuildAll = topologyDirty || orderDirty;
    // A full list may have missed a root: then every root of the draw list is looked at.
    const bool walkDrawList = rebuildAll || dirtyRootCount == capacity;
    const int32_t count = walkDrawList ? drawCount : dirtyRootCount;
    const int32_t* ids = VArrayElements<int32_t>(walkDrawList ? drawList : dirtyRoots);
    for (int32_t i = 0; i < count; ++i)
    {
        const QuadRecord& quad = Record(ids[i]);
        // A listed root may have been removed or given a parent since it was marked, so both are
        // checked again. Children are left out because their root's rebuild reaches them.
        if (quad.active && quad.parent == -1 && (quad.dirty || rebuildAll))
            RebuildRoot(ids[i]);
    }
    dirtyRootCount = 0;
}

void QuadBatch::PrepareStaticRebuild()
{
    if (!isStatic)
    {
        // A dynamic batch keeps its vertices when quads come and go, so the flag asks nothing of
        // it. Clearing it here keeps RebuildDirtyRoots from rebuilding every tree.
        topologyDirty = false;
        return;
    }
    if (!topologyDirty)
        return;
    mesh->Clear(true);
    staticSlotCounter = 0;
    MakeMeshArrays(activeCount);
    // The arrays were just made for the active quads. BuildQuadVertices sets verticesDirty again
    // with the first quad it writes.
    verticesDirty = uvsDirty = colorsDirty = false;
}

void QuadBatch::Resort()
{
    mesh->Clear(true);
    HideAllVertices();
    int32_t* ids = VArrayElements<int32_t>(sortedIds);
    float* keys = VArrayElements<float>(sortKeys);
    // Inactive records are ranked too, so the slots stay a permutation of 0 to capacity - 1 and no
    // two records share vertices. A record third in sortedIds takes slot 2, that is vertices 8 to
    // 11. HideAllVertices has removed the corners that former owners left behind.
    for (QuadId id = 0; id < capacity; ++id)
    {
        ids[id] = id;
        keys[id] = Record(id).drawOrder;
    }
    MathUtil::SortByKeys(sortedIds, sortKeys);
    for (int32_t rank = 0; rank < capacity; ++rank)
        Record(ids[rank]).slot = rank;
    // The cleared mesh takes every array again.
    verticesDirty = uvsDirty = colorsDirty = true;
}

void QuadBatch::RebuildRoot(QuadId q)
{
    QuadRecord& quad = Record(q);
    quad.inheritedScale = 1.0f;
    quad.inheritedRotation = Quaternion::get_identity();
    // The axes come before the vertices, which are built from up and left. A quad that only moved
    // keeps the axes it has.
    if (quad.axesDirty)
        flat ? ComputeAxes2D(q) : ComputeAxes3D(q);
    BuildQuadVertices(q);
    if (quad.childCount > 0)
    {
        quad.inheritedOrbitScale = 1.0f;
        quad.inheritedOrbitRotation = Quaternion::get_identity();
        quad.inheritedOrbitAngle = 0.0f;
        flat ? UpdateChildren2D(q) : UpdateChildren3D(q);
    }
    // Cleared only after the children were walked: they read this flag to learn that their parent
    // turned.
    quad.axesDirty = false;
}

void QuadBatch::UploadChangedArrays()
{
    if (verticesDirty)
    {
        mesh->set_vertices(vertices);
        verticesDirty = false;
        ++vertexUploads;
    }
    if (colorsDirty)
    {
        mesh->set_colors(colors);
        colorsDirty = false;
        ++colorUploads;
    }
    if (uvsDirty)
    {
        mesh->set_uv(uvs);
        uvsDirty = false;
        ++uvUploads;
    }
}

void QuadBatch::UploadIndices()
{
    // Both cases cleared the mesh earlier in the frame, so indices and bounds must be set again
    // even if the index values are unchanged. The two flags end here because the rebuild still
    // needed them.
    const bool staticRebuild = isStatic && topologyDirty;
    if (!staticRebuild && !orderDirty)
        return;
    mesh->set_triangles(triangles);
    SetHugeBounds();
    ++indexUploads;
    topologyDirty = false;
    orderDirty = false;
}

void QuadBatch::ApplyTweens(QuadId q)
{
    for (int32_t at = 0; at < Record(q).tweenCount;)
    {
        // Copied, because applying the value or removing an entry may change the list while the
        // entry is still in use.
        const QuadTween entry = VArrayElements<QuadTween>(Record(q).tweens)[at];
        if (entry.tweenId < 0)
        {
            ++at;
            continue;
        }
        ApplyTween(q, entry);
        // A tween that ended in this frame's pool update has had its last value; its entry goes,
        // and the one moving up into its place is applied next.
        if (tweenPool->IsActive(entry.tweenId))
            ++at;
        else
            RemoveTweenEntry(q, entry.tweenId);
    }
}

void QuadBatch::ApplyTween(QuadId q, const QuadTween& entry)
{
    const Vector3 v = tweenPool->GetCurrent(entry.tweenId);
    switch (static_cast<QuadTweenProperty>(entry.property))
    {
        // A child passes flag 1 and a root 0. A child's position is recomputed from its parent and
        // its offset at each rebuild, so a value written to the position alone would be lost.
        case QuadTweenProperty::Position: SetPositionOrOffset(q, Record(q).parent >= 0 ? 1 : 0, v); break;
        case QuadTweenProperty::PositionDelta: SetPositionOrOffset(q, Record(q).parent >= 0 ? 1 : 0, v + Record(q).position); break;
        case QuadTweenProperty::Scale: SetScale(q, v.x); break;
        case QuadTweenProperty::OrbitRotation: SetOrbitRotation(q, v); break;
        case QuadTweenProperty::ColorRgb: SetColor(q, false, true, Color {v.x, v.y, v.z, 1.0f}); break;
        case QuadTweenProperty::Alpha: SetAlpha(q, v.x); break;
        case QuadTweenProperty::OrbitScale: SetOrbitScale(q, v.x); break;
        case QuadTweenProperty::Rotation: SetRotation(q, v); break;
        case QuadTweenProperty::RotationAndOrbit:
            SetOrbitRotation(q, v);
            SetRotation(q, v);
            break;
        case QuadTweenProperty::OrbitScaleAndScale:
            SetOrbitScale(q, v.x);
            SetScale(q, v.x);
            break;
    }
}

void QuadBatch::ComputeAxes2D(QuadId q)
{
    QuadRecord& quad = Record(q);
    // A hidden quad's corners all go to hiddenVertexPosition, so its axes are not read.
    if (quad.hidden)
        return;
    const float c = quad.inheritRotation && quad.parent >= 0 ? quad.inheritedAngle + quad.angle : quad.angle;
    // Angles turn counter-clockwise: at 0 degrees up is (0, 1) and left is (-1, 0); at 90 degrees
    // up is (-1, 0) and left is (0, -1).
    quad.up = Vector3 {std::sin(-c * kDegreesToRadians), std::cos(-c * kDegreesToRadians), 0.0f};
    quad.left = -Vector3 {std::sin((90.0f - c) * kDegreesToRadians), std::cos((90.0f - c) * kDegreesToRadians), 0.0f};
}

void QuadBatch::ComputeAxes3D(QuadId q)
{
    QuadRecord& quad = Record(q);
    if (quad.hidden)
        return;
    Quaternion rotation;
    if (quad.billboard)
    {
        if (billboardRotationStale)
        {
            const Quaternion facing = camera != nullptr ? camera->get_transform()->get_rotation() : Quaternion::get_identity();
            // Takes out the mesh object's own rotation, which is applied again when the mesh is
            // drawn, so the quad ends up facing as the camera does. The result is shared by the
            // batch's billboards until marked stale; their own and inherited rotations are
            // ignored.
            billboardRotation = Quaternion::Inverse(meshObject->get_transform()->get_rotation()) * facing;
            billboardRotationStale = false;
        }
        rotation = billboardRotation;
    }
    else
        rotation = quad.inheritRotation && quad.parent >= 0 ? quad.inheritedRotation * quad.rotation : quad.rotation;
    // Through the scratch transform, which hands the rotation back normalised.
    scratchTransform->set_rotation(rotation);
    rotation = scratchTransform->get_rotation();
    quad.up = rotation * Vector3 {0.0f, 1.0f, 0.0f};
    quad.left = -(rotation * Vector3 {1.0f, 0.0f, 0.0f});
}

void QuadBatch::WriteQuadIndicesOfSlot(int32_t slotIndex)
{
    // Indexing the last of the six entries first lets one range check cover them all. Slot 2 fills
    // entries 12 to 17 with 8, 9, 11, 11, 9, 10.
    int32_t* indices = &Vaxo::ArrayAt<int32_t>(triangles, 6 * slotIndex + 5) - 5;
    const int32_t first = 4 * slotIndex;
    const int32_t corners[6] = {0, 1, 3, 3, 1, 2};
    for (int32_t k = 0; k < 6; ++k)
        indices[k] = first + corners[k];
}

void QuadBatch::WriteQuadIndices(QuadId q) { WriteQuadIndicesOfSlot(Record(q).slot); }

void QuadBatch::BuildQuadVertices(QuadId q)
{
    QuadRecord& quad = Record(q);
    if (isStatic && topologyDirty)
    {
        // Slots follow the walk: a root, then each child with its subtree, then the next root.
        // Root A with children B and C, followed by root D, gives slots 0, 1, 2 and 3. Frame and
        // colour are then written again for the new slot.
        quad.slot = staticSlotCounter++;
        SetFrame(q, quad.frame);
        SetColor(q, true, false, quad.color);
        WriteQuadIndices(q);
    }
    if (orderDirty)
    {
        SetFrame(q, quad.frame);
        SetColor(q, true, true, quad.color);
    }
    if (quad.slot >= 0)
    {
        Vector3* corners = &Vaxo::ArrayAt<Vector3>(vertices, 4 * quad.slot + 3) - 3;
        if (quad.hidden)
            for (int32_t k = 0; k < 4; ++k)
                corners[k] = hiddenVertexPosition;
        else
        {
            // Half the size, since corners are measured from the centre. With quadScale 1,
            // inherited scale 2, own scale 1 and height 32, k is 1 and the quad reaches 32 up and
            // 32 down.
            const float k = quadScale * quad.inheritedScale * quad.scale * 0.5f;
            const Vector3 e = quad.up * (k * quad.height);
            const Vector3 f = quad.left * (k * quad.width);
            // Unrotated, the corners run top right, bottom right, bottom left, top left. The index
            // pattern in WriteQuadIndicesOfSlot relies on this order to split the quad along one
            // diagonal.
            corners[0] = quad.position + e - f;
            corners[1] = quad.position - e - f;
            corners[2] = quad.position - e + f;
            corners[3] = quad.position + e + f;
        }
    }
    verticesDirty = true;
    quad.dirty = false;
}

void QuadBatch::RebuildChild(QuadId id)
{
    QuadRecord& child = Record(id);
    if (child.axesDirty)
        flat ? ComputeAxes2D(id) : ComputeAxes3D(id);
    BuildQuadVertices(id);
    if (child.childCount > 0)
        flat ? UpdateChildren2D(id) : UpdateChildren3D(id);
    child.axesDirty = false;
}

template<class Place>
void QuadBatch::PlaceChildren(QuadId q, Place place)
{
    QuadRecord& parent = Record(q);
    for (int32_t i = 0; i < parent.childCount; ++i)
    {
        const QuadId id = VArrayElements<int32_t>(parent.children)[i];
        if (id < 0)
            continue;
        QuadRecord& child = Record(id);
        // Scales come first because place reads the inherited orbit scale, and the rebuild comes
        // last because it needs the position and axes flag that place sets.
        InheritScales(parent, child);
        place(parent, child);
        RebuildChild(id);
    }
}

void QuadBatch::UpdateChildren2D(QuadId q)
{
    const QuadRecord& root = Record(q);
    const float acc = root.inheritedOrbitAngle + root.orbitAngle;
    PlaceChildren(q, [acc](const QuadRecord& parent, QuadRecord& child) {
        child.inheritedOrbitAngle = acc;
        if (Vector3::SqrMagnitude(child.offset) >= kZeroOffsetSquared)
        {
            // Offset angles run clockwise from +y and orbit angles counter-clockwise, hence the
            // subtraction. An offset of length 10 at 90 degrees (to the right) under an orbit of
            // 90 gives t = 0, so the child stands 10 above its parent.
            const float t = (child.offsetAngle - acc) * kDegreesToRadians;
            child.position = parent.position + Vector3 {std::sin(t), std::cos(t), 0.0f} * (child.orbitScale * child.inheritedOrbitScale * child.offsetLength);
        }
        else
            child.position = parent.position;
        if (parent.axesDirty)
        {
            child.inheritedAngle = child.inheritRotation ? parent.inheritedAngle + parent.angle : 0.0f;
            // Set even for a child that does not inherit rotation, so the turn is also passed on
            // to its own children.
            child.axesDirty = true;
        }
    });
}

void QuadBatch::UpdateChildren3D(QuadId q)
{
    const QuadRecord& root = Record(q);
    const Quaternion world = root.inheritedRotation * root.rotation;
    const Quaternion orbit = root.inheritedOrbitRotation * root.orbitRotation;
    PlaceChildren(q, [this, world, orbit](const QuadRecord& parent, QuadRecord& child) {
        child.inheritedOrbitRotation = orbit;
        if (Vector3::SqrMagnitude(child.offset) >= kZeroOffsetSquared)
        {
            // Set anew for each child, because rebuilding the previous one may have used the same
            // scratch transform for its axes or its own children.
            scratchTransform->set_position(parent.position);
            scratchTransform->set_rotation(child.inheritedOrbitRotation);
            child.position = scratchTransform->TransformPoint(child.offset * (child.orbitScale * child.inheritedOrbitScale));
        }
        else
            child.position = parent.position;
        if (parent.axesDirty)
        {
            child.inheritedRotation = child.inheritRotation ? world : Quaternion::get_identity();
            child.axesDirty = true;
        }
    });
}
}
