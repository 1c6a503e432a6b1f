#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/RenderNodes/BaseRenderer.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

class GameObject;
class LODGroup;
class Material;
class Transform;

// The abstract renderer component: the serialized renderer settings on top of a BaseRenderer. A
// renderer is in the renderer scene while it is enabled, renderable and on an active game object;
// it enters through a pending list flushed before culling and leaves at once. Visibility changes
// found by culling become "OnBecameVisible" and "OnBecameInvisible". It follows its game object's
// transform as a watcher: a move only queues it, and the queue is applied before the renderer's
// placement is read (bounds before culling, a refresh, node preparation).
class Renderer : public Component, public BaseRenderer, public TransformWatcher
{
    QUORL_DECLARE_OBJECT_CLASS(Renderer, Component, 25)
    QUORL_DECLARE_TRANSFER()

public:
    Renderer(MemoryLabel label, uint32_t type);
    ~Renderer() override;

    // The message handler (layer changes).
    static void InitializeClass();
    // Frees the identity transform of static batches.
    static void CleanupClass();
    // Adds the pending renderers to the scene (and, with includeRecurring, the ones that refresh
    // every frame); renderers that ask to be looked at again move to the recurring list.
    static void FlushPendingRegistrations(bool includeRecurring);

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void OnEventMaskChanged(uint32_t combinedMask) override;

    // BaseRenderer.
    void BecameVisible() override;
    void BecameInvisible() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    InstanceID GetMaterialID(int index) const override { return m_Materials[index].GetInstanceID(); }
    int GetSubsetIndex(int materialIndex) const override;
    void UpdateTransformInfo() override;
    void FollowPlacement() override;
    InstanceID GetRendererInstanceID() const override { return GetInstanceID(); }
    void SetSceneHandle(int handle) override { m_SceneHandle = handle; }
    void WillRenderObject() override;

    bool GetEnabled() const { return m_Enabled != 0; }
    void SetEnabled(bool enabled);
    bool IsRenderable() const { return m_Renderable != 0; }
    void SetRenderable(bool renderable);
    bool ShouldBeInScene() const;
    int GetSceneHandle() const { return m_SceneHandle; }

    // Materials.
    void SetMaterialCount(int count);
    void SetMaterial(int index, InstanceID material) { m_Materials[index] = PPtr<Material>(material); }
    // The renderer's own copy of the material of the slot (of the default material past the
    // slots, which then grow to it); flags bit 0 keeps the edit-mode warning quiet.
    Material* GetMaterialInstance(int index, uint32_t flags);
    // Entry 0 becomes the material; fewer than two slots become one. Realtime GI renders the
    // renderer's system again with it.
    void SetSharedMaterial(InstanceID material);
    virtual void SetSubsetIndex(int materialIndex, int subsetIndex);
    void ClearSubsetIndices();
    const dynamic_array<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }

    // Placement.
    Transform& GetEffectiveTransform();
    void SetBoundsDirty();
    void TransformChanged();
    void LayersChanged();
    virtual void UpdateLocalBounds() {}

    // Sorting.
    int32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int32_t id);
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);

    // Settings of the flag word.
    uint32_t GetCastShadows() const { return m_Data.flags.GetCastShadows(); }
    uint32_t GetLightProbeUsage() const { return m_Data.flags.GetLightProbeUsage(); }
    void SetReceiveShadows(bool receive);
    void SetLightProbeUsage(uint32_t usage);

    // The per-renderer property sheet that animation writes into; copied first when a render node
    // still holds it.
    ShaderPropertySheet& GetPropertySheetForWrite();
    void ReleasePropertySheet();

    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

protected:
    // TransformWatcher.
    void ApplyTransformChange(uint32_t) override { TransformChanged(); }

    virtual void AddToScene();
    virtual void RemoveFromScene();
    virtual void UpdateSceneRegistration();
    // Puts the renderer on (or takes it off) the list whose scene registration the next flush
    // looks at again.
    void QueueRegistrationCheck(bool active);

private:
    void RefreshSceneEntry();
    void SyncSubsetIndices();
    void UpdateSortKey();
    template<class TransferVisitor>
    void TransferProbeReferences(TransferVisitor& transfer);

    int32_t m_SceneHandle = -1;
    dynamic_array<PPtr<Material>> m_Materials;
    dynamic_array<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup = nullptr;
    IntrusiveListNode<Renderer> m_PendingNode;
    uint8_t m_Enabled = 1;
    uint8_t m_Renderable = 1;
    int32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayerIndex = 0;
};

// The world bounds of the game object's first renderer; false, and a zero box, when it has none or
// its box has no size.
bool GetGameObjectRendererBounds(const GameObject& gameObject, AABB& bounds);
// The same in the renderer's own space.
bool GetGameObjectRendererLocalBounds(const GameObject& gameObject, AABB& bounds);
// Whether the game object's first renderer draws a statically combined mesh.
bool IsGameObjectRendererStaticallyBatched(const GameObject& gameObject);
