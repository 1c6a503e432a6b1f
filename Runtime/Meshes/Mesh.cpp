/*
 * Manages a mesh's vertex and index data, the bounds derived from them and the objects that follow
 * its changes. The data is reference counted and may be shared with holders outside the mesh, so
 * writers go through DetachSharedData, which clones it if someone else holds it. Changes are
 * gathered in change bits; MarkModified also drops the caches that depend on the geometry and
 * tells the users. CleanupBeforeDelete notifies and unlinks users and listeners while the data
 * still exists, then releases it, after which methods that read the shared data must not be
 * called.
 */
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Core/Hash/VersionedIdPool.h"
#include "Runtime/Meshes/VertexChannelCopy.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Mesh)

namespace
{
// Render ids of meshes, made on first use and kept for the process.
VersionedIdPool& MeshIdPool()
{
    // Held by a pointer that is not deleted, so no destructor runs at exit while meshes may still
    // return their ids.
    static VersionedIdPool* pool = new VersionedIdPool(kMemResource);
    return *pool;
}

// Grows a box around points. The limits start at opposite infinities so that the first point
// replaces both.
struct BoundsAccumulator
{
    Vector3f minimum{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Vector3f maximum{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    bool empty = true;

    void Add(const Vector3f& p)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            minimum[axis] = std::min(minimum[axis], p[axis]);
            maximum[axis] = std::max(maximum[axis], p[axis]);
        }
        empty = false;
    }
    AABB ToAABB() const
    {
        // Without points the centre would be infinity minus infinity, which is NaN, so an empty
        // accumulator gives a default box.
        if (empty)
            return AABB();
        Vector3f center, extent;
        for (int axis = 0; axis < 3; ++axis)
        {
            center[axis] = (maximum[axis] + minimum[axis]) * 0.5f;
            extent[axis] = (maximum[axis] - minimum[axis]) * 0.5f;
        }
        return AABB(center, extent);
    }
};
}

Mesh::Mesh(MemoryLabel label)
    : NamedObject(label)
    , m_SharedData(SharedMeshData::Create(label))
    , m_RenderingData(SharedMeshRenderingData::Create())
    , m_BoneNameHashes(label)
    , m_BoneBoundsCache(label)
{
    // A new mesh starts with one default submesh.
    m_SharedData->subMeshes.push_back(SubMesh());
}

Mesh::~Mesh()
{
    m_CollisionCache.Release();
    ReleaseWeightBuffers();
    // Both pointers are null if CleanupBeforeDelete has run, as it has already given up these
    // references.
    if (m_SharedData != nullptr)
        m_SharedData->Release();
    if (m_RenderingData != nullptr)
        m_RenderingData->Release();
}

SharedMeshData* Mesh::AcquireSharedData()
{
    // The caller owns the added reference and has to release it. Until then the mesh's next detach
    // clones the data, so the caller keeps the state it acquired.
    m_SharedData->Retain();
    return m_SharedData;
}

SharedMeshRenderingData* Mesh::AcquireRenderingData()
{
    m_RenderingData->Retain();
    return m_RenderingData;
}

void Mesh::DetachSharedData()
{
    // A count of 1 means the mesh is the sole holder and can write in place. Otherwise the data is
    // replaced, and pointers or references taken into it before the call no longer lead to the
    // mesh's data.
    if (m_SharedData->GetRefCount() == 1)
        return;
    SharedMeshData* copy = m_SharedData->Clone();
    m_SharedData->Release();
    m_SharedData = copy;
}

SharedMeshData& Mesh::GetWritableSharedData()
{
    DetachSharedData();
    return *m_SharedData;
}

void Mesh::NotifyUsers(const ComponentMessage& message)
{
    MessageData data;
    // The message is recognised by its address. Just the deletion message carries the mesh; others
    // are sent with empty data.
    if (&message == &kOnDidModifyMeshDelete)
        data = MessageData::ForObject(this, kClassID);
    // A user may unlink itself while it handles the message; the walk goes on with the next.
    m_Users.ForEach([&](Object& user) {
        SendMessageToObject(&user, message, &data);
        return true;
    });
}

void Mesh::NotifyListenersChanged()
{
    m_Listeners.ForEach([this](MeshListener& listener) {
        listener.OnMeshChanged(*this);
        return true;
    });
}

void Mesh::MarkModified(uint32_t channelMask, bool indicesChanged)
{
    if (channelMask != 0)
        m_ChangeBits |= kVerticesChanged;
    if (indicesChanged)
        m_ChangeBits |= kIndicesChanged;
    // Collision data and bone bounds are tied to positions and indices, so a change to UVs or
    // colours alone keeps them.
    if ((channelMask & ChannelBit(kVertexChannelPosition)) != 0 || indicesChanged)
    {
        m_CollisionCache.MarkStale();
        m_BoneBoundsCache.clear_dealloc();
    }
    NotifyUsers(kOnDidModifyMesh);
}

void Mesh::ResetDerivedSkinData()
{
    m_BoneBoundsCache.clear_dealloc();
    m_MaxBoneIndex = -1;
    m_SharedData->twoBoneCache.clear_dealloc();
    m_SharedData->oneBoneCache.clear_dealloc();
}

dynamic_array<Vector3f> Mesh::CopyPositionsToTemp() const
{
    dynamic_array<Vector3f> positions(kMemTempAlloc);
    positions.resize_uninitialized(GetVertexCount());
    // An empty array stands for missing positions. The bounds code compares indices with its size,
    // so it then adds no points.
    if (!CopyPositions(positions.data()))
        positions.clear();
    return positions;
}

void Mesh::ComputeBounds()
{
    const dynamic_array<Vector3f> positions = CopyPositionsToTemp();
    BoundsAccumulator bounds;
    for (const Vector3f& position : positions)
        bounds.Add(position);
    // Takes in each blend-shape vertex at its full offset from the base position, one shape at a
    // time; offsets of several shapes are not added together.
    for (const BlendShapeVertex& moved : m_Shapes.vertices)
        if (moved.index < positions.size())
        {
            Vector3f p = positions[moved.index];
            p += moved.vertex;
            bounds.Add(p);
        }
    m_LocalAABB = GetVertexCount() == 0 ? AABB() : bounds.ToAABB();
    for (int i = 0; i < GetSubMeshCount(); ++i)
        ComputeSubMeshBounds(i, positions);
}

void Mesh::ComputeSubMeshBounds(int index)
{
    ComputeSubMeshBounds(index, CopyPositionsToTemp());
}

void Mesh::ComputeSubMeshBounds(int index, const dynamic_array<Vector3f>& positions)
{
    // Detaching comes first, since it may replace the data that the submesh reference and the
    // index pointer point into.
    DetachSharedData();
    SubMesh& subMesh = m_SharedData->subMeshes[index];
    const uint16_t* indices = GetSubMeshIndices(index);
    BoundsAccumulator bounds;
    // Counts the 16-bit indices from the submesh's first byte to the end of the buffer, so a
    // submesh that claims more stops there. Without valid indices firstByte may exceed the size,
    // and subtracting it would wrap round.
    const uint64_t available = (m_SharedData->indexBuffer.size() - (indices != nullptr ? subMesh.firstByte : 0)) / 2;
    for (uint32_t i = 0; indices != nullptr && i < subMesh.indexCount && i < available; ++i)
        if (indices[i] < positions.size())
            bounds.Add(positions[indices[i]]);
    subMesh.localAABB = bounds.ToAABB();
}

void Mesh::ComputeSubMeshVertexRange(int index)
{
    DetachSharedData();
    SubMesh& subMesh = m_SharedData->subMeshes[index];
    const uint16_t* indices = GetSubMeshIndices(index);
    if (subMesh.indexCount == 0 || indices == nullptr)
    {
        subMesh.firstVertex = 0;
        subMesh.vertexCount = 0;
        return;
    }
    const size_t available = (m_SharedData->indexBuffer.size() - subMesh.firstByte) / 2;
    const size_t count = std::min<size_t>(subMesh.indexCount, available);
    // Covers a single byte left at the end of the buffer. An empty range would leave no element
    // for the results below to point at.
    if (count == 0)
    {
        subMesh.firstVertex = 0;
        subMesh.vertexCount = 0;
        return;
    }
    const auto [smallest, largest] = std::minmax_element(indices, indices + count);
    subMesh.firstVertex = *smallest;
    // Indices from 4 to 9 give first vertex 4 and count 6. The sum is made in 32 bits because
    // indices 0 to 65535 give 65536.
    subMesh.vertexCount = uint32_t(*largest) - *smallest + 1;
}

const uint16_t* Mesh::GetSubMeshIndices(int index) const
{
    const SharedMeshData& data = *m_SharedData;
    const SubMesh& subMesh = data.subMeshes[index];
    // Checks where the submesh starts, not how far it reaches, so callers have to limit the index
    // count themselves.
    if (data.indexBuffer.empty() || subMesh.firstByte >= data.indexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(data.indexBuffer.data() + subMesh.firstByte);
}

const VertexStreamMasks& Mesh::ChooseStreamLayout() const
{
    const bool deformed = !m_SharedData->skin.empty() || !m_Shapes.vertices.empty();
    return deformed ? kSplitStreamLayout : kDefaultStreamLayout;
}

void Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const ChannelFormatTable& formats,
                          uint32_t recreateChannels)
{
    VertexData& vertices = GetWritableSharedData().vertexData;
    // A channel is added if it is requested and either missing or listed for recreation. With mask
    // 3 present and 5 requested, 4 is added and 2 is dropped through the inverted mask below.
    const uint32_t added = (channelMask & ~vertices.GetChannelMask()) | (recreateChannels & channelMask);
    if (vertexCount == vertices.GetVertexCount() && (channelMask & kAllChannelsMask) == vertices.GetChannelMask() && added == 0)
        return;
    vertices.Resize(vertexCount, added, ~channelMask, ChooseStreamLayout(), formats);
    // Influences are stored per vertex and follow the vertex count; a mesh without skin stays
    // without.
    if (!m_SharedData->skin.empty())
        m_SharedData->skin.resize_initialized(vertexCount, BoneInfluence());
    // Records the change without telling the users, which is left to MarkModified.
    m_ChangeBits |= kVerticesChanged;
}

bool Mesh::CopyChannel(VertexChannel channel, ChannelFormat format, void* out) const
{
    const VertexData& source = m_SharedData->vertexData;
    if (!source.HasChannel(channel) || source.GetData() == nullptr)
        return false;
    // A view over the caller's memory, so the copy writes straight into it. The buffer must hold
    // one element of the requested format per vertex.
    VertexData destination;
    destination.InitSingleChannelView(out, source.GetVertexCount(), channel, format);
    CopyChannels(source.GetVertexCount(), ChannelBit(channel), source, destination);
    const uint8_t stored = source.GetChannels()[channel].format;
    // False here means the stored format cannot be converted, so the contents of the buffer are
    // not to be used.
    return stored == format.format || IsSupportedChannelConversion(stored, format.format);
}

bool Mesh::CopyPositions(Vector3f* out) const
{
    return CopyChannel(kVertexChannelPosition, {kChannelFormatFloat, 3}, out);
}

bool Mesh::CopyColors32(ColorRGBA32* out) const
{
    return CopyChannel(kVertexChannelColor, {kChannelFormatUNorm8, 4}, out);
}

bool Mesh::CopyColorsFloat(ColorRGBAf* out) const
{
    return CopyChannel(kVertexChannelColor, {kChannelFormatFloat, 4}, out);
}

bool Mesh::CopyTexCoords(int set, float* out, int dimension) const
{
    // Limits the dimension before it is narrowed to a byte and the set before it is added to the
    // channel number.
    if (set < 0 || set > 3 || dimension < 1 || dimension > 4)
        return false;
    return CopyChannel(VertexChannel(kVertexChannelTexCoord0 + set), {kChannelFormatFloat, uint8_t(dimension)}, out);
}

void Mesh::OnPostLoad(int mode)
{
    PrepareAfterLoad();
    // Allocated on the first load and kept by later ones; 0 means no id yet.
    if (m_RenderId == 0)
        m_RenderId = MeshIdPool().Allocate();
    m_CollisionCache.Prebake(*this, m_MeshUsageFlags);
    Super::OnPostLoad(mode);
}

void Mesh::CleanupBeforeDelete()
{
    NotifyUsers(kOnDidModifyMeshDelete);
    // Takes the head again after each removal, so the loop ends when the list is empty.
    while (IntrusiveListNode<Object>* user = m_Users.First())
        user->RemoveFromList();
    while (IntrusiveListNode<MeshListener>* node = m_Listeners.First())
    {
        // Unlinked before the callback, so the loop moves on whatever the listener does, and the
        // node is not touched after the call. The mesh data is still there for the listener to
        // read.
        node->RemoveFromList();
        node->GetOwner()->OnMeshDeleted(*this);
    }
    m_CollisionCache.Release();
    m_ChangeBits |= kVerticesChanged | kIndicesChanged;
    m_SharedData->Release();
    // Nulled so that the destructor does not release the same reference again.
    m_SharedData = nullptr;
    m_RenderingData->Release();
    m_RenderingData = nullptr;
    if (m_RenderId != 0)
    {
        MeshIdPool().Free(m_RenderId);
        m_RenderId = 0;
    }
    Super::CleanupBeforeDelete();
}
