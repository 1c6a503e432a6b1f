/*
 * Describes the quad batch, its records, tween entries and image frames to the Vaxo runtime, so
 * that the runtime knows by name the same structs that the C++ code works on. Each function takes
 * the image the types belong to and places them in the Game namespace. The lists name real struct
 * members, so a member renamed or dropped in a header has to change here too. No batch is created
 * or altered by these calls.
 */
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/QuadFrame.h"
#include "Game/Sprites/QuadRecord.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterQuadFrame(const char* image)
{
    // Four integers and two flags, none of them a pointer to a runtime object, which is what
    // HoldsNoReferences declares.
    Vaxo::ValueType<QuadFrame>(image, "Game", "QuadFrame")
        VAXO_FIELDS(QuadFrame, x, y, width, height, flipX, flipY)
        .HoldsNoReferences();
}

void RegisterQuadRecord(const char* image)
{
    // The numbers are taken from the C++ enum itself. QuadTween stores the property as a plain
    // int32_t, and ApplyTween casts it back to this enum.
    Vaxo::Enum<QuadTweenProperty>(image, "Game", "QuadTweenProperty")
        .Value("Position", QuadTweenProperty::Position)
        .Value("PositionDelta", QuadTweenProperty::PositionDelta)
        .Value("Scale", QuadTweenProperty::Scale)
        .Value("OrbitRotation", QuadTweenProperty::OrbitRotation)
        .Value("ColorRgb", QuadTweenProperty::ColorRgb)
        .Value("Alpha", QuadTweenProperty::Alpha)
        .Value("OrbitScale", QuadTweenProperty::OrbitScale)
        .Value("Rotation", QuadTweenProperty::Rotation)
        .Value("RotationAndOrbit", QuadTweenProperty::RotationAndOrbit)
        .Value("OrbitScaleAndScale", QuadTweenProperty::OrbitScaleAndScale);
    Vaxo::ValueType<QuadTween>(image, "Game", "QuadTween")
        VAXO_FIELDS(QuadTween, tweenId, property, removeQuadWhenDone)
        .HoldsNoReferences();
    using R = QuadRecord;
    // Unlike QuadFrame and QuadTween, a record points to runtime arrays (children and tweens), so
    // it does not declare HoldsNoReferences.
    Vaxo::ValueType<QuadRecord>(image, "Game", "QuadRecord")
        VAXO_FIELDS(R, active, dirty, axesDirty, hidden, billboard, position, offset, angle, inheritedAngle)
        VAXO_FIELDS(R, offsetAngle, offsetLength, rotation, inheritedRotation, up, left, width, height, scale)
        VAXO_FIELDS(R, inheritedScale, color, frame, slot, drawOrder, root, parent, children, childCount, orbitRotation)
        VAXO_FIELDS(R, inheritedOrbitRotation, orbitScale, inheritedOrbitScale, inheritRotation, inheritScale)
        VAXO_FIELDS(R, inheritColor, inheritAlpha, orbitAngle, inheritedOrbitAngle, tweens, tweenCount, drawIndex)
        VAXO_FIELDS(R, childIndex);
}

void RegisterQuadBatch(const char* image)
{
    using B = QuadBatch;
    // CreateBody is entered as the virtual "Create", the name VAXO_DISPATCH gives it in the
    // header, which lets another kind of batch override it. New, Record, TurnWithSprite and the
    // private helpers are not listed and stay plain C++ calls.
    Vaxo::Class<QuadBatch>(image, "Game", "QuadBatch")
        VAXO_FIELDS(B, billboardDefault, isStatic, hasTweens, flat, quadScale, capacity, activeCount, textureWidth)
        VAXO_FIELDS(B, textureHeight, quads, freeStack, freeCount, drawList, drawCount, drawHoles, camera)
        VAXO_FIELDS(B, scratchObject, scratchTransform, meshObject, meshFilter, meshRenderer, mesh, material)
        VAXO_FIELDS(B, materialPath, billboardRotation, billboardRotationStale, vertices, uvs, colors, triangles)
        VAXO_FIELDS(B, verticesDirty, uvsDirty, colorsDirty, topologyDirty, orderDirty, staticSlotCounter)
        VAXO_FIELDS(B, hiddenVertexPosition, tweenPool, sortedIds, sortKeys, dirtyRoots, dirtyRootCount, vertexUploads)
        VAXO_FIELDS(B, colorUploads, uvUploads, indexUploads)
        .Method<&B::Init>("Init")
        .Virtual<&B::CreateBody>("Create")
        VAXO_METHODS(B, Destroy, Clear, SetQuadScale, SetFlat, SetBatchRotation, RefreshBillboards, CloneMeshObject)
        VAXO_METHODS(B, PopFreeQuad, AddQuadFromTemplate, RemoveQuad, MarkDirty, SetPositionOrOffset, SetPosition)
        VAXO_METHODS(B, SetRotation, RotateBy, SetOrbitRotation, SetScale, SetOrbitScale, SetSize, SetBillboard)
        VAXO_METHODS(B, SetFrame, SetColor, SetColorAndChildren, SetAlpha, SetVisible, IsHidden, SetDrawOrder)
        VAXO_METHODS(B, FindQuadAtSlot, AttachChild, AttachChildFully, DetachChild, RemoveChildren, AddTween)
        VAXO_METHODS(B, AddTweenTo, StopTweens, RemoveTweenEntry, CountActiveTweens, UpdateMesh, ApplyTweens)
        VAXO_METHODS(B, ComputeAxes2D, ComputeAxes3D, BuildQuadVertices, UpdateChildren2D, UpdateChildren3D)
        VAXO_METHODS(B, WriteQuadIndices);
}
}
