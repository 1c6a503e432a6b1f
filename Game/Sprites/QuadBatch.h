#pragma once
#include <cstdint>

#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Transform.h"

// Up to `capacity` textured, coloured quads of one atlas drawn as one mesh on one game object, so
// a whole screen layer is one draw call. Callers add, move, rotate, scale, colour, hide, re-frame,
// reorder and parent quads by id and start tweens on their properties; UpdateMesh, once a frame,
// applies the tweens, re-sorts, rebuilds the changed quad trees and uploads the changed arrays.
// A dynamic batch keeps 4 vertices per record for life and moves quads between slots by draw
// order; a static one rebuilds a compact mesh of its active quads when its set of quads changes.
// A negative QuadId does nothing in every operation (callers keep -1 for a quad they could not add).
namespace Game
{
struct QuadBatch : VObject
{
    using Vector2 = QuorlEngine::Vector2;
    using Vector3 = QuorlEngine::Vector3;
    using Quaternion = QuorlEngine::Quaternion;
    using Color = QuorlEngine::Color;

    bool billboardDefault;
    bool isStatic;
    bool hasTweens;
    bool flat;
    float quadScale;
    int32_t capacity;
    int32_t activeCount;
    int32_t textureWidth;
    int32_t textureHeight;
    VArrayOf<QuadRecord>* quads;
    VArrayOf<int32_t>* freeStack;
    int32_t freeCount;
    // The quads in the order they were added; a removed quad leaves a hole (-1) there until the
    // next compaction, which keeps the order of the others.
    VArrayOf<int32_t>* drawList;
    int32_t drawCount;
    int32_t drawHoles;
    QuorlEngine::Component* camera;
    QuorlEngine::GameObject* scratchObject;
    QuorlEngine::Transform* scratchTransform;
    QuorlEngine::GameObject* meshObject;
    QuorlEngine::MeshFilter* meshFilter;
    QuorlEngine::MeshRenderer* meshRenderer;
    QuorlEngine::Mesh* mesh;
    QuorlEngine::Material* material;
    VString* materialPath;
    Quaternion billboardRotation;
    bool billboardRotationStale;
    VArrayOf<Vector3>* vertices;
    VArrayOf<Vector2>* uvs;
    VArrayOf<Color>* colors;
    VArrayOf<int32_t>* triangles;
    bool verticesDirty;
    bool uvsDirty;
    bool colorsDirty;
    bool topologyDirty;
    bool orderDirty;
    int32_t staticSlotCounter;
    Vector3 hiddenVertexPosition;
    Vector3TweenPool* tweenPool;
    // The record ids ordered by draw order and their keys, kept for the re-sort so it allocates nothing.
    VArrayOf<int32_t>* sortedIds;
    VArrayOf<float>* sortKeys;
    // The roots marked dirty since the last rebuild, so a frame looks only at the trees that changed.
    VArrayOf<int32_t>* dirtyRoots;
    int32_t dirtyRootCount;
    // How many times each array went to the mesh (vertices, colours, UVs, indices): what a frame uploaded.
    int32_t vertexUploads;
    int32_t colorUploads;
    int32_t uvUploads;
    int32_t indexUploads;

    // Construction and life cycle.
    static QuadBatch* New(VString* materialPath, QuorlEngine::Component* camera, int32_t layer, int32_t capacity, int32_t textureWidth,
                          int32_t textureHeight, bool isStatic, bool hasTweens);
    void Init(VString* path, QuorlEngine::Component* viewer, int32_t layer, int32_t count, int32_t width, int32_t height, bool staticBatch,
              bool withTweens);
    // Makes the batch's mesh and renderer; a kind of batch overrides it.
    void CreateBody(QuorlEngine::Component* viewer, int32_t layer);
    VAXO_DISPATCH(Create, CreateBody)
    void Destroy();
    void Clear();
    void SetQuadScale(float s);
    void SetFlat(bool isFlat);
    void SetBatchRotation(Quaternion q);
    void RefreshBillboards();
    QuorlEngine::GameObject* CloneMeshObject();

    // Adding and removing.
    QuadId PopFreeQuad();
    QuadId AddQuadFromTemplate(QuadFrame frame, Vector3 position);
    void RemoveQuad(QuadId id);

    // Changing a quad.
    void MarkDirty(QuadId id);
    void SetPositionOrOffset(QuadId id, int32_t flags, Vector3 v);
    void SetPosition(QuadId id, int32_t flags, float x, float y, float z);
    void SetRotation(QuadId id, Vector3 euler);
    void RotateBy(QuadId id, float dx, float dy, float dz);
    void SetOrbitRotation(QuadId id, Vector3 euler);
    // A quad that turns with its sprite: its orbit and its own rotation both take the sprite's
    // angles, whose quaternion (SpriteTurn of them) the caller makes once for all its quads.
    // Inline: a turning character's sprite turns its quads on every frame.
    void TurnWithSprite(QuadId id, Vector3 euler, Quaternion turn)
    {
        if (id < 0)
            return;
        QuadRecord& quad = Record(id);
        if (flat)
            quad.orbitAngle = quad.angle = euler.z;
        else
            quad.orbitRotation = quad.rotation = turn;
        quad.axesDirty = true;
        MarkRecordDirty(id, quad);
    }
    void SetScale(QuadId id, float s);
    void SetOrbitScale(QuadId id, float s);
    void SetSize(QuadId id, float width, float height);
    void SetBillboard(QuadId id, bool b);
    void SetFrame(QuadId id, QuadFrame f);
    void SetColor(QuadId id, bool withAlpha, bool withChildren, Color c);
    void SetColorAndChildren(QuadId id, bool withAlpha, Color c);
    void SetAlpha(QuadId id, float a);
    void SetVisible(QuadId id, bool visible, bool withChildren);
    bool IsHidden(QuadId id);
    void SetDrawOrder(QuadId id, int32_t order, bool withChildren);
    QuadId FindQuadAtSlot(int32_t slotIndex);

    // Hierarchy.
    void AttachChild(QuadId parent, QuadId child, bool inheritRotation, bool inheritScale, bool inheritColor, bool inheritAlpha);
    void AttachChildFully(QuadId parent, QuadId child);
    void DetachChild(QuadId parent, QuadId child);
    void RemoveChildren(QuadId id);

    // Tweens on quads.
    TweenId AddTween(QuadId id, int32_t property, int32_t easing, bool removeQuadWhenDone, Vector3 start, Vector3 end, float duration,
                     float delay);
    TweenId AddTweenTo(QuadId id, int32_t property, int32_t easing, Vector3 start, Vector3 end, float duration, float delay);
    void StopTweens(QuadId id);
    void RemoveTweenEntry(QuadId id, TweenId tween);
    int32_t CountActiveTweens(QuadId id);

    // The per-frame step and its parts.
    void UpdateMesh();
    void ApplyTweens(QuadId q);
    void ComputeAxes2D(QuadId q);
    void ComputeAxes3D(QuadId q);
    void BuildQuadVertices(QuadId q);
    void UpdateChildren2D(QuadId q);
    void UpdateChildren3D(QuadId q);
    void WriteQuadIndices(QuadId q);

    // The record of a valid id (the index exception otherwise).
    QuadRecord& Record(QuadId id) { return Vaxo::ArrayAt<QuadRecord>(quads, id); }

private:
    void MakeMeshArrays(int32_t slots);
    void CompactDrawList();
    // Whether the child stands in the parent's child list.
    bool IsListedChild(QuadId parent, QuadId child);
    void HideSlot(int32_t slotIndex);
    void WriteQuadIndicesOfSlot(int32_t slotIndex);
    void HideAllVertices();
    void SetHugeBounds();
    void WriteSlotColors(const QuadRecord& quad);
    // MarkDirty of a quad whose record the caller holds.
    void MarkRecordDirty(QuadId id, QuadRecord& quad)
    {
        // A root quad is its own top: only a child looks its root up.
        const QuadId root = quad.root >= 0 ? quad.root : id;
        QuadRecord& top = quad.root >= 0 ? Record(root) : quad;
        // A root is listed when it turns dirty; the rebuild clears the flag and the list.
        if (!top.dirty && dirtyRootCount < capacity)
            VArrayElements<int32_t>(dirtyRoots)[dirtyRootCount++] = root;
        top.dirty = true;
        quad.dirty = true;
    }
    void ApplyTween(QuadId q, const QuadTween& entry);
    void PrepareStaticRebuild();
    void Resort();
    void RebuildRoot(QuadId q);
    void RebuildDirtyRoots();
    // A child's axes, vertices and subtree, after it took what it inherits.
    void RebuildChild(QuadId id);
    // Hands each live child of the quad, once it took the parent's scales, to place(parent, child),
    // then rebuilds it: the walk that flat and 3D batches share.
    template<class Place>
    void PlaceChildren(QuadId q, Place place);
    void UploadChangedArrays();
    void UploadIndices();
};

void RegisterQuadBatch(const char* image);
}
