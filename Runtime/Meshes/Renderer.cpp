/*
 * Keeps a renderer component in step with the renderer scene and holds its materials, flags,
 * sorting and bounds. Changes that may bring it into the scene put its node on a pending list, and
 * FlushPendingRegistrations later does the adding, while SetRenderable and Deactivate remove it at
 * once. m_SceneHandle is -1 outside the scene; inside, layer, event and bounds changes are pushed
 * to the scene. A non-empty m_SubsetIndices marks a static batch and moves placement from the game
 * object's transform to the batch root. TransferFields stores the state, and OnPostLoad then
 * derives what is not stored.
 */
#include "Runtime/Meshes/Renderer.h"

#include <algorithm>

#include "Runtime/Meshes/LODGroup.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/AABBTransforms.h"
#include "Runtime/Meshes/RendererAnimationBindings.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IEnlighten.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ObjectEventCallbackList.h"
#include "Runtime/Objects/TagManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Renderer)

namespace
{
// Bits 10, 13 and 15: motion vectors, reflection-probe usage 1, light-probe usage 1.
constexpr uint32_t kRendererDefaultFlagBits = 0xa400;
constexpr uint32_t kRendererResetFlagBits = (1u << 10) | (1u << 13) | (1u << 14) | (1u << 15) | (1u << 16);
constexpr uint32_t kWillRenderObjectEventBit = 0x10;
// Post-load modes that recompute the sorting-layer index.
constexpr int kSortingLayerRefreshModes = 0xd;

IntrusiveList<Renderer>& PendingRegistrations()
{
    static IntrusiveList<Renderer> list;
    return list;
}

// Renderers that queued themselves again while being flushed wait here and are taken up only by a
// flush that asks for them.
IntrusiveList<Renderer>& RecurringRegistrations()
{
    static IntrusiveList<Renderer> list;
    return list;
}

int16_t LookUpSortingLayerIndex(int32_t id)
{
    const TagManager* tags = TagManager::Get();
    return static_cast<int16_t>(tags != nullptr ? tags->GetSortingLayerValueFromUniqueID(static_cast<uint32_t>(id)) : 0);
}

// Both are made on first use and owned here until CleanupClass destroys them.
GameObject* s_IdentityGameObject = nullptr;
Transform* s_IdentityTransform = nullptr;

// Where a static batch whose root does not resolve is placed: a hidden, unsaved identity transform.
Transform& GetStaticBatchIdentityTransform()
{
    if (s_IdentityTransform != nullptr)
        return *s_IdentityTransform;
    s_IdentityGameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    s_IdentityTransform = static_cast<Transform*>(Object::Produce(Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    s_IdentityGameObject->ResetToDefaults();
    s_IdentityTransform->ResetToDefaults();
    s_IdentityGameObject->OnPostLoad(4);
    s_IdentityTransform->OnPostLoad(4);
    s_IdentityGameObject->AddComponentInternal(s_IdentityTransform);
    s_IdentityGameObject->SetHideFlags(61);
    return *s_IdentityTransform;
}

// Reads and writes the flag bits of one stored byte.
struct StoredFlagField
{
    RendererFlags& flags;
    uint32_t mask;
    int shift;

    uint8_t Read() const { return static_cast<uint8_t>(flags.GetField(mask, shift)); }
    void Write(uint8_t value) const { flags.SetField(mask, shift, value); }
};
}

Renderer::Renderer(MemoryLabel label, uint32_t type)
    : Component(label), BaseRenderer(type), m_Materials(label), m_SubsetIndices(label), m_PendingNode(this)
{
    m_Data.flags.Set((m_Data.flags.Get() & ~kRendererResetFlagBits) | kRendererDefaultFlagBits);
}

Renderer::~Renderer()
{
    ReleasePropertySheet();
}

void Renderer::InitializeClass()
{
    RendererAnimationBindings::Register();
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    table->RegisterHandler(kClassID, kOnLayersChanged,
                           [](Object* receiver, int, MessageData*) { static_cast<Renderer*>(receiver)->LayersChanged(); }, 0);
}

void Renderer::CleanupClass()
{
    RendererAnimationBindings::Unregister();
    if (s_IdentityGameObject != nullptr)
        Object::DestroyAndFree(s_IdentityGameObject);
    if (s_IdentityTransform != nullptr)
        Object::DestroyAndFree(s_IdentityTransform);
    // Nulled so that a later request builds a new pair instead of returning a destroyed transform.
    s_IdentityGameObject = nullptr;
    s_IdentityTransform = nullptr;
}

// With A and B pending and C recurring, a full flush walks all three; if B queues itself
// meanwhile, it alone ends on the recurring list, and C leaves that list unless it queues itself
// too.
void Renderer::FlushPendingRegistrations(bool includeRecurring)
{
    IntrusiveList<Renderer>& pending = PendingRegistrations();
    if (includeRecurring)
        pending.SpliceBack(RecurringRegistrations());
    // Renderers that put themselves back on the pending list during the walk go after the end
    // marker, so the walk stops; they are then the recurring ones.
    IntrusiveList<Renderer> walked;
    walked.SpliceBack(pending);
    while (IntrusiveListNode<Renderer>* node = walked.First())
    {
        // The node comes off before the update, since a renderer still in a list would not be
        // queued again. Taking the first node anew each turn also allows an update to remove other
        // renderers from the list.
        node->RemoveFromList();
        node->GetOwner()->UpdateSceneRegistration();
    }
    RecurringRegistrations().SpliceBack(pending);
}

bool Renderer::ShouldBeInScene() const
{
    return m_Enabled != 0 && m_Renderable != 0 && GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled ? 1 : 0;
    // Passes the current value back in so that the scene registration is judged again with the new
    // enabled state.
    SetRenderable(m_Renderable != 0);
}

// Leaving takes effect here, entering waits for the next flush. A node already in a list is left
// there, be it pending or recurring.
void Renderer::SetRenderable(bool renderable)
{
    m_Renderable = renderable ? 1 : 0;
    const bool registered = m_SceneHandle != -1;
    if (registered && !ShouldBeInScene())
    {
        RemoveFromScene();
        m_PendingNode.RemoveFromList();
        InvokeEventCallbacks(kObjectEventBecameInvisible);
    }
    else if (!registered && ShouldBeInScene() && !m_PendingNode.IsInList())
        PendingRegistrations().PushBack(m_PendingNode);
}

// Queues without asking ShouldBeInScene; the flush asks it and may then remove rather than add.
void Renderer::QueueRegistrationCheck(bool active)
{
    if (active && !m_PendingNode.IsInList())
        PendingRegistrations().PushBack(m_PendingNode);
    else if (!active)
        m_PendingNode.RemoveFromList();
}

void Renderer::UpdateSceneRegistration()
{
    if (ShouldBeInScene())
    {
        // The entry is refreshed even when the renderer was already registered, and only after
        // AddToScene has had the chance to supply a handle.
        AddToScene();
        RefreshSceneEntry();
    }
    else
        RemoveFromScene();
}

void Renderer::AddToScene()
{
    if (m_SceneHandle == -1)
        m_SceneHandle = GetRendererScene().AddRenderer(*this);
}

void Renderer::RefreshSceneEntry()
{
    if (m_SceneHandle == -1)
        return;
    RendererScene& scene = GetRendererScene();
    SceneNode& node = scene.GetNode(m_SceneHandle);
    AABB bounds;
    GetWorldAABB(bounds);
    scene.SetBounds(m_SceneHandle, bounds);
    node.boundsDirty = 0;
    node.needsWillRenderObject = (GetGameObject().GetEventMask() & kWillRenderObjectEventBit) != 0 ? 1 : 0;
    node.layer = GetLayer();
    // Zeroed first so that a renderer without a LOD group, or one just taken out of it, carries no
    // old group or mask.
    node.lodGroupManagerIndex = 0;
    node.lodGroupIndex = 0;
    node.lodMask = 0;
    if (m_LODGroup != nullptr)
        m_LODGroup->GetRendererLODInfo(*this, node.lodGroupIndex, node.lodMask);
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == -1)
        return;
    // Visibility is asked before the handle is given up, and BecameInvisible runs after it is
    // cleared, so handlers find the renderer already out of the scene.
    const bool wasVisible = IsVisibleInScene();
    GetRendererScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible)
        BecameInvisible();
}

void Renderer::Deactivate(int mode)
{
    Super::Deactivate(mode);
    RemoveFromScene();
    m_PendingNode.RemoveFromList();
}

// Takes the renderer out directly rather than through RemoveFromScene, so no invisibility message
// goes out from an object being destroyed.
void Renderer::CleanupBeforeDelete()
{
    // Destroyed without being deactivated first: the scene must not keep the pointer.
    if (m_SceneHandle != -1)
        GetRendererScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    m_PendingNode.RemoveFromList();
    Forget();
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveRenderer(*this);
    m_LODGroup = nullptr;
    Super::CleanupBeforeDelete();
}

// Mode 4 takes both conditional steps, mode 1 only the sorting lookup and mode 2 only
// SetRenderable. The sort key is built last because it uses the index that the lookup may have
// changed.
void Renderer::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    if ((mode & 1) == 0)
        SetRenderable(m_Renderable != 0);
    if ((mode & kSortingLayerRefreshModes) != 0)
        m_SortingLayerIndex = LookUpSortingLayerIndex(m_SortingLayerID);
    QueueRegistrationCheck(GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy());
    UpdateSortKey();
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Stored materials and subset indices can differ in length; a non-empty index table is brought
    // to the material count here.
    SyncSubsetIndices();
}

void Renderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    SetMaterialCount(1);
}

void Renderer::OnEventMaskChanged(uint32_t combinedMask)
{
    if (m_SceneHandle != -1)
        GetRendererScene().GetNode(m_SceneHandle).needsWillRenderObject = (combinedMask & kWillRenderObjectEventBit) != 0 ? 1 : 0;
}

void Renderer::BecameVisible()
{
    BaseRenderer::BecameVisible();
    InvokeEventCallbacks(kObjectEventBecameVisible);
    MessageData none;
    SendMessage(kOnBecameVisible, &none);
}

void Renderer::BecameInvisible()
{
    BaseRenderer::BecameInvisible();
    // The message goes out before the callbacks here, the reverse of BecameVisible.
    MessageData none;
    SendMessage(kOnBecameInvisible, &none);
    InvokeEventCallbacks(kObjectEventBecameInvisible);
}

void Renderer::WillRenderObject()
{
    MessageData none;
    SendMessage(kOnWillRenderObject, &none);
}

int Renderer::GetLayer() const
{
    return GetGameObjectPtr() != nullptr ? static_cast<int>(GetGameObject().GetLayer()) : 0;
}

// An empty table means that material i uses subset i. With a table, an index inside it is a
// precondition.
int Renderer::GetSubsetIndex(int materialIndex) const
{
    return m_SubsetIndices.empty() ? materialIndex : static_cast<int>(m_SubsetIndices[materialIndex]);
}

void Renderer::UpdateTransformInfo()
{
    if (m_TransformDirty != 0)
    {
        Transform& transform = GetEffectiveTransform();
        m_Data.scaleKind = transform.GetScaleKind();
        m_Data.worldMatrix = transform.GetLocalToWorldMatrix();
    }
    if (m_BoundsDirty != 0)
        UpdateLocalBounds();
    TransformAABB(m_Data.localBounds, m_Data.worldMatrix, m_Data.worldBounds);
}

// Static batches are placed by their root, or by identity when the root does not resolve. Other
// renderers need a game object that has a Transform.
Transform& Renderer::GetEffectiveTransform()
{
    if (!m_SubsetIndices.empty())
    {
        if (Transform* root = m_StaticBatchRoot.Get())
            return *root;
        return GetStaticBatchIdentityTransform();
    }
    return *static_cast<Transform*>(GetGameObject().FindTransformComponent());
}

void Renderer::FollowPlacement()
{
    GameObject* gameObject = GetGameObjectPtr();
    Component* transform = gameObject != nullptr ? gameObject->FindTransformComponent() : nullptr;
    if (transform != nullptr)
        Watch(*static_cast<Transform*>(transform));
    else
        StopWatching();
}

void Renderer::SetBoundsDirty()
{
    // The local flag makes UpdateTransformInfo recompute the local bounds, and the scene is told
    // separately. Outside the scene the first suffices, as RefreshSceneEntry reads the bounds on
    // entry.
    m_BoundsDirty = 1;
    if (m_SceneHandle != -1)
        GetRendererScene().SetBoundsDirty(m_SceneHandle);
}

void Renderer::TransformChanged()
{
    m_TransformDirty = 1;
    SetBoundsDirty();
}

void Renderer::LayersChanged()
{
    if (m_SceneHandle != -1)
        GetRendererScene().GetNode(m_SceneHandle).layer = GetLayer();
}

void Renderer::SetMaterialCount(int count)
{
    if (count == GetMaterialCount())
        return;
    m_Materials.resize_initialized(static_cast<size_t>(count), PPtr<Material>());
    SyncSubsetIndices();
    SetBoundsDirty();
}

// When the lookup hands back the source itself, the list stays untouched. Otherwise the instance
// is stored and the list grows to reach it: index 2 on a single-slot renderer makes three slots,
// with slot 1 left empty.
Material* Renderer::GetMaterialInstance(int index, uint32_t flags)
{
    Material* source = index < GetMaterialCount() ? m_Materials[index].Get() : nullptr;
    Material* instance = Material::GetInstanceForRenderer(source, GetInstanceID(), (flags & 1) != 0);
    if (instance == source)
        return instance;
    SetMaterialCount(std::max(GetMaterialCount(), index + 1));
    SetMaterial(index, instance->GetInstanceID());
    return instance;
}

void Renderer::SetSharedMaterial(InstanceID material)
{
    // Makes sure slot 0 exists without dropping others: 0 slots become 1, and 3 stay 3.
    SetMaterialCount(GetMaterialCount() < 2 ? 1 : GetMaterialCount());
    SetMaterial(0, material);
    if (IEnlighten* gi = GetEnlightenRuntimeManager())
        gi->RendererMaterialsChanged(GetInstanceID());
}

// An empty table stays empty, since filling it would turn the renderer into a static batch. Added
// entries map to their own index: {4, 5} stretched to four materials becomes {4, 5, 2, 3}; a
// shorter material list cuts the tail.
void Renderer::SyncSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize_uninitialized(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    SetBoundsDirty();
}

// The first call writes out the identity mapping for all materials, then changes one entry: with
// three materials, (1, 7) gives {0, 7, 2}. An index out of range changes no entry, yet the table
// has been created.
void Renderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize_uninitialized(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < m_SubsetIndices.size())
        m_SubsetIndices[materialIndex] = static_cast<uint32_t>(subsetIndex);
    SetBoundsDirty();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear_dealloc();
    SetBoundsDirty();
}

void Renderer::SetSortingLayerID(int32_t id)
{
    m_SortingLayerID = id;
    m_SortingLayerIndex = LookUpSortingLayerIndex(id);
    UpdateSortKey();
}

void Renderer::SetSortingOrder(int16_t order)
{
    m_SortingOrder = order;
    UpdateSortKey();
}

// Must run after each change of layer index or order, as the key is a stored combination of both.
void Renderer::UpdateSortKey()
{
    m_Data.sortKey = MakeRendererSortKey(m_SortingLayerIndex, m_SortingOrder);
}

void Renderer::SetReceiveShadows(bool receive)
{
    m_Data.flags.SetBit(RendererFlags::kReceiveShadows, receive);
}

void Renderer::SetLightProbeUsage(uint32_t usage)
{
    m_Data.flags.SetField(RendererFlags::kLightProbeUsageMask, RendererFlags::kLightProbeUsageShift, usage);
}

// Copy on write: a sheet with a reference count of 1 is edited in place, a shared one is copied
// first, so its other holders keep their values. The copy is made before the old reference is
// released, because the source must still exist while it is read.
ShaderPropertySheet& Renderer::GetPropertySheetForWrite()
{
    ShaderPropertySheet* sheet = m_Data.propertySheet;
    if (sheet != nullptr && sheet->GetRefCount() == 1)
        return *sheet;
    ShaderPropertySheet* fresh = sheet != nullptr ? QUORL_NEW(ShaderPropertySheet, GetMemoryLabel(), GetMemoryLabel(), *sheet)
                                                  : QUORL_NEW(ShaderPropertySheet, GetMemoryLabel(), GetMemoryLabel());
    ReleasePropertySheet();
    m_Data.propertySheet = fresh;
    return *fresh;
}

void Renderer::ReleasePropertySheet()
{
    if (m_Data.propertySheet != nullptr)
        m_Data.propertySheet->Release();
    m_Data.propertySheet = nullptr;
}

namespace
{
Renderer* FirstRenderer(const GameObject& gameObject)
{
    return static_cast<Renderer*>(gameObject.FindComponentDerivedFrom(Renderer::kClassID));
}

// The member pointer picks world or local bounds. A renderer whose extent equals the default
// vector counts as having none, and bounds is set back so that a false answer leaves a default
// AABB.
bool GetFirstRendererBounds(const GameObject& gameObject, AABB& bounds, void (BaseRenderer::*read)(AABB&))
{
    bounds = AABB();
    Renderer* renderer = FirstRenderer(gameObject);
    if (renderer == nullptr)
        return false;
    (renderer->*read)(bounds);
    if (bounds.m_Extent == Vector3f())
    {
        bounds = AABB();
        return false;
    }
    return true;
}
}

bool GetGameObjectRendererBounds(const GameObject& gameObject, AABB& bounds)
{
    return GetFirstRendererBounds(gameObject, bounds, &BaseRenderer::GetWorldAABB);
}

bool GetGameObjectRendererLocalBounds(const GameObject& gameObject, AABB& bounds)
{
    return GetFirstRendererBounds(gameObject, bounds, &BaseRenderer::GetLocalAABB);
}

bool IsGameObjectRendererStaticallyBatched(const GameObject& gameObject)
{
    const Renderer* renderer = FirstRenderer(gameObject);
    return renderer != nullptr && renderer->GetStaticBatchMeshID() != kInstanceIDNone;
}

// The two references the base renderer keeps as InstanceIDs.
template<class TransferVisitor>
void Renderer::TransferProbeReferences(TransferVisitor& transfer)
{
    // Wrapping the IDs in typed PPtr locals lets the transfer treat them as object references.
    // They are written back unconditionally, so a visitor that replaces references reaches the
    // fields too.
    PPtr<Transform> anchor(m_ProbeAnchor);
    transfer.Transfer(anchor, "m_ProbeAnchor");
    m_ProbeAnchor = anchor.GetInstanceID();
    PPtr<GameObject> volumeOverride(m_LightProbeVolumeOverride);
    transfer.Transfer(volumeOverride, "m_LightProbeVolumeOverride");
    m_LightProbeVolumeOverride = volumeOverride.GetInstanceID();
}

template<class TransferVisitor>
void Renderer::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // Visitors after references alone get just the members that hold them; a new reference member
    // has to be added to this branch as well as below.
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        transfer.Transfer(m_Materials, "m_Materials");
        transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
        TransferProbeReferences(transfer);
        return;
    }
    bool enabled = m_Enabled != 0;
    transfer.Transfer(enabled, "m_Enabled", kTransferHideInEditor);
    if constexpr (kTransferReads<TransferVisitor>)
        m_Enabled = enabled ? 1 : 0;
    // The three arrays are matched by position, so an entry added to one needs its partners in the
    // others and a new loop bound. Each flag field travels as a byte of its own and is written
    // back only when reading.
    const StoredFlagField flagFields[] = {
        {m_Data.flags, RendererFlags::kCastShadowsMask, RendererFlags::kCastShadowsShift},
        {m_Data.flags, RendererFlags::kReceiveShadows, 8},
        {m_Data.flags, RendererFlags::kMotionVectors, 10},
        {m_Data.flags, RendererFlags::kLightProbeUsageMask, RendererFlags::kLightProbeUsageShift},
        {m_Data.flags, RendererFlags::kReflectionProbeUsageMask, RendererFlags::kReflectionProbeUsageShift},
    };
    const char* const flagNames[] = {"m_CastShadows", "m_ReceiveShadows", "m_MotionVectors", "m_LightProbeUsage", "m_ReflectionProbeUsage"};
    const TransferMetaFlags flagMeta[] = {0, 0x100, 0x100, 0, 0};
    for (int i = 0; i < 5; ++i)
    {
        uint8_t value = flagFields[i].Read();
        transfer.Transfer(value, flagNames[i], flagMeta[i]);
        if constexpr (kTransferReads<TransferVisitor>)
            flagFields[i].Write(value);
    }
    transfer.Align();
    transfer.Transfer(m_Data.lightmapIndex, "m_LightmapIndex", 0x800001);
    transfer.Transfer(m_Data.dynamicLightmapIndex, "m_LightmapIndexDynamic", 0x800001);
    transfer.Transfer(m_Data.lightmapScaleOffset, "m_LightmapTilingOffset", 0xa00001);
    transfer.Transfer(m_Data.dynamicLightmapScaleOffset, "m_LightmapTilingOffsetDynamic", 0xa00001);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
    TransferProbeReferences(transfer);
    transfer.Align();
    // The layer's ID is stored, not its index, which has to be looked up again after loading.
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 1);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(Renderer)
