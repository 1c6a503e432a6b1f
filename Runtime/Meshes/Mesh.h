#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/MeshBuffers.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/MeshCollisionCache.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/SharedMeshRenderingData.h"
#include "Runtime/Objects/NamedObject.h"

struct ComponentMessage;
namespace Quorl { class Component; }
class Mesh;

// Something that follows a mesh without being a component: told after changes that move the
// bounds, and when the mesh goes away (after which it is unlinked).
class MeshListener
{
public:
    MeshListener() : m_Node(this) {}
    virtual void OnMeshChanged(Mesh& mesh) = 0;
    virtual void OnMeshDeleted(Mesh& mesh) = 0;
    IntrusiveListNode<MeshListener>& GetListNode() { return m_Node; }

protected:
    ~MeshListener() = default;

private:
    IntrusiveListNode<MeshListener> m_Node;
};

// The engine's geometry asset: vertices, 16-bit indices divided into sub-meshes, blend shapes,
// bind poses and bone influences, and local bounds. The geometry lives in a SharedMeshData that
// render and skinning jobs hold by reference; the mesh copies it before changing it while others
// hold it. Objects that draw or collide with the mesh link themselves into its users and receive
// "OnDidModifyMesh", "OnDidModifyMeshBounds" and "OnDidModifyMeshDelete".
class Mesh : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43)
    QUORL_DECLARE_TRANSFER()

    // m_ChangeBits.
    static constexpr uint8_t kVerticesChanged = 1 << 0;
    static constexpr uint8_t kIndicesChanged = 1 << 1;
    static constexpr uint8_t kDynamicBuffersHint = 1 << 3;
    static constexpr uint8_t kDeviceColorOrder = 1 << 4;

    explicit Mesh(MemoryLabel label);
    ~Mesh() override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    bool HasClassFlag() const override { return true; }

    // Shared records: one more reference each, released with Release().
    SharedMeshData* AcquireSharedData();
    SharedMeshRenderingData* AcquireRenderingData();
    // Copy on write: makes the shared data the mesh's alone.
    void DetachSharedData();

    void NotifyUsers(const ComponentMessage& message);
    void NotifyListenersChanged();
    // Records a change of the masked channels and/or the indices and tells the users.
    void MarkModified(uint32_t channelMask, bool indicesChanged);
    void ResetDerivedSkinData();

    // Skin data derived from the bone influences, built on demand and kept until the mesh changes.
    // The influences reduced to 4, 2 or 1 bones per vertex (BoneInfluence, BoneWeights2, int32
    // bone index), or null without influences or for another width.
    const void* GetBoneInfluences(int bonesPerVertex);
    // The same in a device vertex buffer; null when there are none or the mesh has nothing to draw.
    GfxBuffer* GetBoneInfluenceBuffer(int bonesPerVertex);
    // Whether every influence (whatever its weight) names a bone below the count.
    bool BoneIndicesInRange(int boneCount);
    // One box per bind pose of the vertices each bone moves, in the bone's bind space; empty
    // (with an error) when an influence names a bone that does not exist.
    const dynamic_array<MinMaxAABB>& GetBoneBounds();
    void ReleaseWeightBuffers();
    int GetBindPoseCount() const { return int(m_SharedData->bindPoses.size()); }
    const Matrix4x4f* GetBindPoses() const { return m_SharedData->bindPoses.data(); }
    bool HasBoneWeights() const { return !m_SharedData->skin.empty(); }

    void ComputeBounds();
    void ComputeSubMeshBounds(int subMesh);
    void ComputeSubMeshBounds(int subMesh, const dynamic_array<Vector3f>& positions);
    void ComputeSubMeshVertexRange(int subMesh);

    // Lays the vertices out anew for the count and channels (formats of the given table for
    // channels that are new or re-created), keeping and converting what both layouts share.
    void ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const ChannelFormatTable& formats = kDefaultChannelFormats,
                        uint32_t recreateChannels = 0);
    // Split streams when skinning or blend shapes replace the positions, one stream otherwise.
    const VertexStreamMasks& ChooseStreamLayout() const;

    // Editing, on the main thread. Refusals are logged errors and leave the mesh as it was.
    // At most 65535 positions; fewer than the largest index in use are refused.
    void AssignPositions(const Vector3f* positions, uint32_t count);
    // Null or count 0 removes the channel; any other count must equal the vertex count.
    void AssignNormals(const Vector3f* normals, uint32_t count);
    void AssignTangents(const Vector4f* tangents, uint32_t count);
    // Sets above 3 or dimensions outside 1-4 do nothing.
    void AssignTexCoords(int set, const float* values, int dimension, uint32_t count);
    void AssignColors32(const ColorRGBA32* colors, uint32_t count);
    void AssignColorsFloat(const ColorRGBAf* colors, uint32_t count);
    // One channel added (or re-created) or removed at the current vertex count.
    void AddChannelWithFormat(VertexChannel channel, ChannelFormat format);
    void RemoveChannel(VertexChannel channel);
    // AssignSubMeshIndices options.
    static constexpr uint32_t kIndices16Bit = 1;
    static constexpr uint32_t kInvalidateCollision = 2;
    // Replaces a sub-mesh's indices (16-bit or 32-bit input), moving the later sub-meshes.
    bool AssignSubMeshIndices(const void* indices, uint32_t count, int subMesh, GfxPrimitiveType topology, uint32_t options);
    void ChangeSubMeshCount(int count, bool computeBounds);
    // One empty sub-mesh and no indices; the vertex channels stay (with no vertices) when keeping the layout.
    void ClearGeometry(bool keepVertexLayout);
    void AssignBounds(const AABB& bounds);
    // The triangles of a sub-mesh (-1: all) as a triangle list; strips and quads are converted.
    void ReadTriangles(int subMesh, dynamic_array<uint32_t>& triangles) const;
    // This mesh becomes the source transformed by the matrix (normals and tangents renormalised).
    void CopyTransformedFrom(const Mesh& source, const Matrix4x4f& matrix);
    // The mesh a component may change without touching a shared asset: the mesh itself when the
    // owner already owns it, else a copy (or a new mesh) owned by it.
    static Mesh* GetInstanceForOwner(Mesh* mesh, Quorl::Component& owner);

    // Device buffers. Uploads the changed vertex streams and indices and clears their change bits.
    void UploadToDevice();
    // The buffers and declaration for a pass reading the channels, with a second mesh's streams
    // added; false when there is nothing to draw.
    bool FillDrawBuffers(MeshBuffers& buffers, uint32_t requestedChannels, Mesh* additionalStreamsMesh = nullptr);
    DrawBuffersRange GetDrawRange(int subMesh, bool tessellationActive) const;
    // Channels in formats the device cannot read become float.
    void ConvertUnsupportedFormats();
    int32_t GetPrimitiveCount() const;

    int GetSubMeshCount() const { return int(m_SharedData->subMeshes.size()); }
    const SubMesh& GetSubMesh(int index) const { return m_SharedData->subMeshes[index]; }
    // Null when the index buffer is empty or the sub-mesh starts at or past its end.
    const uint16_t* GetSubMeshIndices(int index) const;

    uint32_t GetVertexCount() const { return m_SharedData->vertexData.GetVertexCount(); }
    const VertexData& GetVertexData() const { return m_SharedData->vertexData; }
    const SharedMeshData& GetSharedData() const { return *m_SharedData; }
    // Writable access detaches first.
    SharedMeshData& GetWritableSharedData();

    // Typed views, empty unless the channel has exactly that format and at least that dimension.
    template<class T>
    StridedView<T> GetChannelView(VertexChannel channel, VertexChannelFormat format, int minimumDimension)
    {
        return GetWritableSharedData().vertexData.GetChannelView<T>(channel, format, minimumDimension);
    }
    // Converting copies into caller arrays of vertex-count elements; false when the channel is absent.
    bool CopyPositions(Vector3f* out) const;
    bool CopyColors32(ColorRGBA32* out) const;
    bool CopyColorsFloat(ColorRGBAf* out) const;
    bool CopyTexCoords(int set, float* out, int dimension) const;
    // Any channel into an array of vertex-count elements of the given format; false when nothing
    // was written (no such channel, or a conversion the copy does not make).
    bool CopyChannel(VertexChannel channel, ChannelFormat format, void* out) const;
    // The positions as float3 in temporary memory; empty without a position channel.
    dynamic_array<Vector3f> CopyPositionsToTemp() const;

    void AddUser(IntrusiveListNode<Object>& node) { m_Users.PushBack(node); }
    void AddListener(MeshListener& listener) { m_Listeners.PushBack(listener.GetListNode()); }

    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    uint8_t GetChangeBits() const { return m_ChangeBits; }
    // Byte colours follow the device's byte order from now on (a bit only: the bytes stay).
    void ResetColorByteOrderState() { m_ChangeBits &= uint8_t(~kDeviceColorOrder); }
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    void SetLocalAABB(const AABB& bounds) { m_LocalAABB = bounds; }
    BlendShapeData& GetBlendShapes() { return m_Shapes; }
    const BlendShapeData& GetBlendShapes() const { return m_Shapes; }
    dynamic_array<uint32_t>& GetBoneNameHashes() { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void SetRootBoneNameHash(uint32_t hash) { m_RootBoneNameHash = hash; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    uint32_t GetRenderId() const { return m_RenderId; }
    MeshCollisionCache& GetCollisionCache() { return m_CollisionCache; }
    InstanceID GetOwnerID() const { return m_OwnerID; }
    void SetOwnerID(InstanceID owner) { m_OwnerID = owner; }

private:
    // Copy on write of the GPU record: a record others still hold is replaced by a copy sharing
    // its buffers.
    void DetachRenderingData();
    // The attribute assignment shared by normals, tangents, colours and texture coordinates.
    void AssignChannel(VertexChannel channel, ChannelFormat format, const void* values, uint32_t count, bool recreate);
    void AppendSubMeshTriangles(int subMesh, dynamic_array<uint32_t>& triangles) const;
    // Where the indices of a sub-mesh are resized in place; later sub-meshes move.
    void ResizeSubMeshIndexRange(int subMesh, uint32_t count);
    // After load or creation: formats the device reads, the first upload, and (for meshes
    // scripts cannot read) the CPU copies freed.
    void PrepareAfterLoad();

    template<class TransferVisitor>
    void TransferGeometry(TransferVisitor& transfer, SharedMeshData& target);
    template<class TransferVisitor>
    void TransferLegacyVertexArrays(TransferVisitor& transfer);
    // After loading: sub-meshes and blend shapes that would reach outside the geometry are
    // emptied or dropped, with one error naming the mesh.
    void ValidateLoadedGeometry();
    void SwapIndexByteOrder();
    void InstallBakedCollisionMeshes(const dynamic_array<uint8_t>& convex, const dynamic_array<uint8_t>& triangles);

    SharedMeshData* m_SharedData;
    SharedMeshRenderingData* m_RenderingData;
    uint8_t m_MeshCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint8_t m_ChangeBits = kVerticesChanged | kIndicesChanged;
    AABB m_LocalAABB;
    BlendShapeData m_Shapes;
    dynamic_array<uint32_t> m_BoneNameHashes;
    dynamic_array<MinMaxAABB> m_BoneBoundsCache;
    // Device copies of the influences for 4, 2 and 1 bones per vertex.
    GfxBuffer* m_WeightBuffers[3] = {};
    uint32_t m_RootBoneNameHash = 0;
    int32_t m_MaxBoneIndex = -1;
    MeshCollisionCache m_CollisionCache;
    int32_t m_MeshUsageFlags = 0;
    uint32_t m_RenderId = 0;
    IntrusiveList<Object> m_Users;
    IntrusiveList<MeshListener> m_Listeners;
    InstanceID m_OwnerID = 0;
};
