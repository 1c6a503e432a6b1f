// The operations that change a mesh's geometry; scripts reach them through the mesh bindings.
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshChannelNames.h"
#include "Runtime/Meshes/StripTriangles.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectCloning.h"
#include "Runtime/Objects/PlayMode.h"

// Indexed by VertexChannel in AssignChannel's error message, so the order has to follow that enum.
const char* const kMeshChannelNames[8] = { "vertices", "normals", "colors", "uv", "uv2", "uv3", "uv4", "tangents" };

namespace
{
// Indices are stored in 16 bits; at this limit the highest vertex index is 65534, which still
// fits.
constexpr uint32_t kMaxScriptVertexCount = 65535;

// Transformed directions shorter than this become zero rather than a blown-up noise vector.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length < 1e-5f ? Vector3f(0.0f, 0.0f, 0.0f) : v / length;
}

// Steps the target by the full vertex stride and the source by the element size, so the bytes of
// the other channels between two elements stay as they are.
template<uint32_t kSize>
void CopyFixedElements(uint8_t* target, uint32_t stride, const uint8_t* values, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, target += stride, values += kSize)
        std::memcpy(target, values, kSize);
}

// Packed script elements into a channel of interleaved vertices; the common element sizes get a
// copy of known size per vertex.
void CopyIntoChannel(const StridedPointer& target, const void* values, uint32_t elementSize, uint32_t count)
{
    // A channel the vertex data does not hold has no address, and the copy becomes a no-op.
    if (target.data == nullptr)
        return;
    const uint8_t* source = static_cast<const uint8_t*>(values);
    // A channel alone in its stream is packed like the script's array: one block copy.
    if (target.stride == elementSize)
    {
        std::memcpy(target.data, source, size_t(count) * elementSize);
        return;
    }
    switch (elementSize)
    {
        case 4: CopyFixedElements<4>(target.data, target.stride, source, count); return;
        case 8: CopyFixedElements<8>(target.data, target.stride, source, count); return;
        case 12: CopyFixedElements<12>(target.data, target.stride, source, count); return;
        case 16: CopyFixedElements<16>(target.data, target.stride, source, count); return;
        default:
            for (uint32_t i = 0; i < count; ++i)
                std::memcpy(target.data + size_t(i) * target.stride, source + size_t(i) * elementSize, elementSize);
    }
}

// Widens both index widths to 32 bits, so the range check and the copy in AssignSubMeshIndices
// share one code path.
uint32_t IndexAt(const void* indices, uint32_t i, bool sixteenBit)
{
    return sixteenBit ? static_cast<const uint16_t*>(indices)[i] : static_cast<const uint32_t*>(indices)[i];
}
}

// Replaces the positions and, with them, the vertex count of the whole mesh. Both refusals come
// before DetachSharedData, so a rejected array leaves the mesh untouched.
void Mesh::AssignPositions(const Vector3f* positions, uint32_t count)
{
    if (count > kMaxScriptVertexCount)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", GetInstanceID());
        return;
    }
    const uint32_t oldCount = GetVertexCount();
    if (count < oldCount)
    {
        // Shrinking is refused while an index still points past the new end. With count 4, indices
        // 0 to 3 pass and a 4 is rejected; growing cannot break an index, so the scan is skipped.
        const uint16_t* indices = m_SharedData->GetIndices();
        if (std::any_of(indices, indices + m_SharedData->GetIndexCount(), [count](uint16_t index) { return index >= count; }))
        {
            ErrorStringObject("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced "
                              "by the triangles array.",
                              GetInstanceID());
            return;
        }
    }
    DetachSharedData();
    const uint32_t positionBit = ChannelBit(kVertexChannelPosition);
    if (count != oldCount)
    {
        const uint32_t others = GetVertexData().GetChannelMask() & ~positionBit;
        ResizeVertices(count, GetVertexData().GetChannelMask() | positionBit);
        // Added vertices would otherwise hold no meaningful values in the channels this call does
        // not supply. Growing from 4 to 6 vertices fills two vertices from index 4 on; positions
        // are left out because the copy below writes them all.
        if (oldCount != 0 && count > oldCount && others != 0)
            m_SharedData->vertexData.FillChannelDefaults(oldCount, count - oldCount, others);
    }
    // Covers a mesh whose count already matches but which has no position channel yet; the resize
    // above runs only when the count differs.
    if (!GetVertexData().HasChannel(kVertexChannelPosition))
        ResizeVertices(GetVertexCount(), GetVertexData().GetChannelMask() | positionBit);
    const uint32_t copied = std::min(GetVertexCount(), count);
    CopyIntoChannel(m_SharedData->vertexData.GetChannelDataAndStride(kVertexChannelPosition), positions, sizeof(Vector3f), copied);
    MarkModified(positionBit, false);
    // Bounds are recomputed here only when the vertex count changed; an array of equal length
    // keeps the stored bounds. The computation follows the copy because it needs the new
    // positions, and the messages follow the computation so receivers see the new box.
    if (oldCount != copied)
    {
        ComputeBounds();
        NotifyUsers(kOnDidModifyMeshBounds);
        NotifyListenersChanged();
    }
}

// Shared path of the normal, tangent, UV and colour setters. A null or empty array removes the
// channel; otherwise the array has to match the vertex count exactly, so positions must be
// assigned before the other channels.
void Mesh::AssignChannel(VertexChannel channel, ChannelFormat format, const void* values, uint32_t count, bool recreate)
{
    DetachSharedData();
    const uint32_t bit = ChannelBit(channel);
    if (values != nullptr && count != 0)
    {
        if (count != GetVertexCount())
        {
            ErrorString(FormatString("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                                     "Mesh.vertices array.",
                                     kMeshChannelNames[channel]));
            return;
        }
        const ChannelInfo& current = GetVertexData().GetChannel(channel);
        const bool sameFormat = current.dimension == format.dimension && current.format == format.format;
        // The vertex layout is rebuilt only when the stored format differs or the caller insists.
        // Assigning Float3 values to a Float2 UV channel rebuilds it with the channel's bit in the
        // recreate mask, while a second Float3 assignment goes straight to the copy.
        if (!sameFormat || recreate)
        {
            ChannelFormatTable formats = kDefaultChannelFormats;
            formats[channel] = format;
            ResizeVertices(GetVertexCount(), GetVertexData().GetChannelMask() | bit, formats, sameFormat ? 0 : bit);
        }
        // The address is fetched after the possible resize, which may have moved the vertex data.
        CopyIntoChannel(m_SharedData->vertexData.GetChannelDataAndStride(channel), values, GetChannelByteSize(format), count);
    }
    else
        RemoveChannel(channel);
    MarkModified(bit, false);
}

void Mesh::AssignNormals(const Vector3f* normals, uint32_t count)
{
    AssignChannel(kVertexChannelNormal, { kChannelFormatFloat, 3 }, normals, count, false);
}

void Mesh::AssignTangents(const Vector4f* tangents, uint32_t count)
{
    AssignChannel(kVertexChannelTangent, { kChannelFormatFloat, 4 }, tangents, count, false);
}

// Sets 0 to 3 map onto consecutive channels starting at kVertexChannelTexCoord0. A bad set or
// dimension is ignored without an error message.
void Mesh::AssignTexCoords(int set, const float* values, int dimension, uint32_t count)
{
    if (set < 0 || set > 3 || dimension < 1 || dimension > 4)
        return;
    AssignChannel(VertexChannel(kVertexChannelTexCoord0 + set), { kChannelFormatFloat, uint8_t(dimension) }, values, count, false);
}

void Mesh::AssignColors32(const ColorRGBA32* colors, uint32_t count)
{
    AssignChannel(kVertexChannelColor, { kChannelFormatUNorm8, 4 }, colors, count, false);
}

// Stores 16 bytes per vertex where AssignColors32 stores 4. Passing true for recreate makes
// AssignChannel go through ResizeVertices even if the channel already holds four floats.
void Mesh::AssignColorsFloat(const ColorRGBAf* colors, uint32_t count)
{
    AssignChannel(kVertexChannelColor, { kChannelFormatFloat, 4 }, colors, count, true);
}

// Adds the channel in the given format without supplying values. Its bit in the recreate mask asks
// for the new format even when the channel already exists.
void Mesh::AddChannelWithFormat(VertexChannel channel, ChannelFormat format)
{
    ChannelFormatTable formats = kDefaultChannelFormats;
    formats[channel] = format;
    ResizeVertices(GetVertexCount(), GetVertexData().GetChannelMask() | ChannelBit(channel), formats, ChannelBit(channel));
}

// Does nothing for an absent channel, which spares a resize. AssignChannel marks the mesh modified
// after calling it.
void Mesh::RemoveChannel(VertexChannel channel)
{
    if (GetVertexData().HasChannel(channel))
        ResizeVertices(GetVertexCount(), GetVertexData().GetChannelMask() & ~ChannelBit(channel));
}

// Replaces one submesh's indices, given in 16 or 32 bits, and stores them as 16-bit values. Every
// check runs before the first write, so a false return leaves indices and topology as they were.
bool Mesh::AssignSubMeshIndices(const void* indices, uint32_t count, int subMesh, GfxPrimitiveType topology, uint32_t options)
{
    DetachSharedData();
    const InstanceID context = GetInstanceID();
    if (indices == nullptr && count != 0)
    {
        ErrorStringObject("failed setting triangles. triangles is NULL", context);
        return false;
    }
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", context);
        return false;
    }
    // Only triangle lists are checked for complete primitives; the other topologies take any
    // count.
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        ErrorStringObject("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.", context);
        return false;
    }
    const bool sixteenBit = (options & kIndices16Bit) != 0;
    const uint32_t vertexCount = GetVertexCount();
    // This has to precede the narrowing copy: an index of 70000 would become 4464 in 16 bits and
    // could then pass for a valid vertex.
    for (uint32_t i = 0; i < count; ++i)
        if (IndexAt(indices, i, sixteenBit) >= vertexCount)
        {
            ErrorStringObject(FormatString("Failed setting triangles. Some indices are referencing out of bounds vertices. "
                                           "IndexCount: %u, VertexCount: %u",
                                           count, vertexCount),
                              context);
            return false;
        }
    ResizeSubMeshIndexRange(subMesh, count);
    SubMesh& target = m_SharedData->subMeshes[subMesh];
    target.topology = topology;
    // Taken only after ResizeSubMeshIndexRange, which may reallocate the byte array, and from the
    // start offset it just stored.
    uint16_t* out = reinterpret_cast<uint16_t*>(m_SharedData->indexBuffer.data() + target.firstByte);
    for (uint32_t i = 0; i < count; ++i)
        out[i] = uint16_t(IndexAt(indices, i, sixteenBit));
    // Vertex range and bounds are derived from the new indices, so they follow the copy and
    // precede the notifications.
    ComputeSubMeshVertexRange(subMesh);
    ComputeSubMeshBounds(subMesh);
    NotifyUsers(kOnDidModifyMeshBounds);
    NotifyListenersChanged();
    // Baked collision meshes go stale only at the caller's request, so a caller can change indices
    // without forcing colliders to rebuild.
    if ((options & kInvalidateCollision) != 0)
        m_CollisionCache.MarkStale();
    MarkModified(0, true);
    return true;
}

// Makes room for count indices in one submesh and shifts everything behind it. With submeshes of
// 6, 3 and 6 indices (starts 0, 12, 18; 30 bytes), resizing the middle one to 6 grows the buffer
// to 36 bytes, moves the 12 tail bytes from 18 to 24 and sets the last start to 24.
void Mesh::ResizeSubMeshIndexRange(int subMesh, uint32_t count)
{
    dynamic_array<SubMesh>& subMeshes = m_SharedData->subMeshes;
    dynamic_array<uint8_t>& bytes = m_SharedData->indexBuffer;
    SubMesh& target = subMeshes[subMesh];
    // Start and end are clamped to the buffer, so a range that reaches past the stored bytes
    // cannot make the size arithmetic below underflow.
    const size_t first = std::min<size_t>(target.firstByte, bytes.size());
    const size_t oldEnd = std::min<size_t>(first + 2 * size_t(target.indexCount), bytes.size());
    const size_t newSize = 2 * size_t(count);
    const size_t oldSize = oldEnd - first;
    const size_t tail = bytes.size() - oldEnd;
    if (newSize > oldSize)
    {
        // When growing, the buffer is enlarged before the tail moves, since the tail's new place
        // lies beyond the old end. The source and target may overlap, hence memmove. The gap is
        // zeroed because the resize leaves it uninitialized.
        bytes.resize_uninitialized(bytes.size() + newSize - oldSize);
        std::memmove(bytes.data() + first + newSize, bytes.data() + oldEnd, tail);
        std::memset(bytes.data() + first + oldSize, 0, newSize - oldSize);
    }
    else
    {
        // When shrinking, the tail moves down first; cutting the buffer before that would lose its
        // last bytes.
        std::memmove(bytes.data() + first + newSize, bytes.data() + oldEnd, tail);
        bytes.resize_uninitialized(bytes.size() - (oldSize - newSize));
    }
    target.firstByte = uint32_t(first);
    target.indexCount = count;
    // Later starts are rebuilt from their predecessor, which relies on submeshes lying back to
    // back in the buffer in index order.
    for (size_t s = size_t(subMesh) + 1; s < subMeshes.size(); ++s)
        subMeshes[s].firstByte = subMeshes[s - 1].firstByte + 2 * subMeshes[s - 1].indexCount;
}

// Shrinking drops the last submeshes with their indices, growing appends empty ones, and a
// negative count is treated as zero.
void Mesh::ChangeSubMeshCount(int count, bool computeBounds)
{
    DetachSharedData();
    dynamic_array<SubMesh>& subMeshes = m_SharedData->subMeshes;
    const size_t wanted = size_t(std::max(count, 0));
    if (wanted == 0)
    {
        m_SharedData->indexBuffer.clear();
        subMeshes.clear();
    }
    else if (wanted < subMeshes.size())
    {
        // Everything from the first dropped submesh on is cut off, which again relies on submeshes
        // being stored in order. The minimum keeps this resize from ever enlarging the buffer.
        m_SharedData->indexBuffer.resize_uninitialized(std::min<size_t>(subMeshes[wanted].firstByte, m_SharedData->indexBuffer.size()));
        subMeshes.resize_uninitialized(wanted);
    }
    else if (wanted > subMeshes.size())
    {
        SubMesh added;
        // Added submeshes start at the current end of the buffer with the default index count, so
        // they claim none of the existing indices.
        added.firstByte = uint32_t(m_SharedData->indexBuffer.size());
        while (subMeshes.size() < wanted)
            subMeshes.push_back(added);
        if (computeBounds)
        {
            ComputeBounds();
            NotifyUsers(kOnDidModifyMeshBounds);
            NotifyListenersChanged();
        }
    }
}

// Empties the mesh but leaves one default submesh, so indices can be assigned to submesh 0 right
// away.
void Mesh::ClearGeometry(bool keepVertexLayout)
{
    DetachSharedData();
    // Read before the vertices go, because MarkModified at the end has to name the channels that
    // were there.
    const uint32_t channels = GetVertexData().GetChannelMask();
    m_SharedData->subMeshes.clear();
    m_SharedData->subMeshes.push_back(SubMesh());
    m_Shapes.Clear();
    m_SharedData->indexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        // Keeping the layout means zero vertices with the same channels; otherwise the vertex data
        // is swapped with an empty one, and the old bytes go away with the local at the end of the
        // block.
        if (keepVertexLayout)
            ResizeVertices(0, channels);
        else
        {
            VertexData empty;
            m_SharedData->vertexData.Swap(empty);
            m_ChangeBits |= kVerticesChanged;
        }
    }
    m_SharedData->skin.clear_dealloc();
    // Runs after the skin is emptied, so nothing derived from the old weights remains.
    ResetDerivedSkinData();
    MarkModified(channels, true);
}

// Takes the box as given, without comparing it to the vertices. A later ComputeBounds, for example
// after a change of vertex count, replaces it.
void Mesh::AssignBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    NotifyUsers(kOnDidModifyMeshBounds);
    NotifyListenersChanged();
}

// Submesh -1 reads all submeshes in order into one list. The output is cleared first, so a bad
// index leaves it empty and not with old contents.
void Mesh::ReadTriangles(int subMesh, dynamic_array<uint32_t>& triangles) const
{
    triangles.clear();
    if (subMesh != -1)
    {
        AppendSubMeshTriangles(subMesh, triangles);
        return;
    }
    for (int s = 0; s < GetSubMeshCount(); ++s)
        AppendSubMeshTriangles(s, triangles);
}

// Appends one submesh as a plain triangle list, whatever triangle-based topology it is stored in.
void Mesh::AppendSubMeshTriangles(int subMesh, dynamic_array<uint32_t>& triangles) const
{
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const SubMesh& range = GetSubMesh(subMesh);
    const uint16_t* indices = GetSubMeshIndices(subMesh);
    // Counts the 16-bit indices really present from the submesh's start. With 30 bytes stored and
    // a start of 24, three are available even if the submesh claims six; with no index data the
    // result is zero.
    const uint32_t available = indices != nullptr ? uint32_t((m_SharedData->indexBuffer.size() - range.firstByte) / 2) : 0;
    const uint32_t count = std::min(range.indexCount, available);
    switch (range.topology)
    {
        case kPrimitiveTriangles:
            for (uint32_t i = 0; i < count; ++i)
                triangles.push_back(indices[i]);
            break;
        case kPrimitiveQuads:
            // A quad a b c d becomes the triangles a b c and a c d, which keeps its winding. An
            // incomplete quad at the end is skipped.
            for (uint32_t q = 0; q + 4 <= count; q += 4)
                for (uint32_t corner : { 0u, 1u, 2u, 0u, 2u, 3u })
                    triangles.push_back(indices[q + corner]);
            break;
        case kPrimitiveTriangleStrip:
            AppendStripTriangles(indices, count, triangles);
            break;
        // Logs and appends nothing; when all submeshes are read, the loop in ReadTriangles goes on
        // with the next one.
        default:
            ErrorStringObject("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
            break;
    }
}

// Fills this mesh with the source's geometry moved through the matrix. The vertices are copied
// whole and then changed in place, so channels other than position, normal and tangent arrive as
// they were.
void Mesh::CopyTransformedFrom(const Mesh& source, const Matrix4x4f& matrix)
{
    DetachSharedData();
    const VertexData& from = source.GetVertexData();
    VertexData copy(from);
    m_SharedData->vertexData.Swap(copy);
    VertexData& to = m_SharedData->vertexData;
    const uint32_t count = to.GetVertexCount();
    // Normals need the inverse transpose to stay perpendicular under uneven scale. Scaling x by 2
    // turns the normal (1, 1, 0) into (0.5, 1, 0) and the surface direction (1, -1, 0) into (2,
    // -1, 0); their dot product is still 0. Tangents lie in the surface and use the plain matrix.
    Matrix3x3f normalMatrix(matrix);
    normalMatrix.InvertTranspose();
    const Matrix3x3f directionMatrix(matrix);
    // A view is usable only if the channel has exactly the requested format and dimension;
    // positions, normals or tangents stored otherwise are skipped.
    if (StridedView<Vector3f> positions = to.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3))
        for (uint32_t i = 0; i < count; ++i)
            positions[i] = matrix.MultiplyPoint3(positions[i]);
    if (StridedView<Vector3f> normals = to.GetChannelView<Vector3f>(kVertexChannelNormal, kChannelFormatFloat, 3))
        for (uint32_t i = 0; i < count; ++i)
            normals[i] = NormalizeOrZero(normalMatrix.MultiplyVector3(normals[i]));
    if (StridedView<Vector4f> tangents = to.GetChannelView<Vector4f>(kVertexChannelTangent, kChannelFormatFloat, 4))
        for (uint32_t i = 0; i < count; ++i)
        {
            const Vector3f xyz = NormalizeOrZero(directionMatrix.MultiplyVector3(Vector3f(tangents[i].x, tangents[i].y, tangents[i].z)));
            // The w component carries the tangent's handedness, not a direction, so it is copied
            // untouched.
            tangents[i] = Vector4f(xyz.x, xyz.y, xyz.z, tangents[i].w);
        }
    m_SharedData->indexBuffer = source.GetSharedData().indexBuffer;
    m_SharedData->subMeshes = source.GetSharedData().subMeshes;
    m_SharedData->skin = source.GetSharedData().skin;
    m_LocalAABB = source.m_LocalAABB;
    m_CollisionCache.MarkStale();
    MarkModified(to.GetChannelMask(), true);
    ResetDerivedSkinData();
}

// Returns a mesh that belongs to the owner alone, recognised by m_OwnerID, so repeated calls give
// the same instance. Outside play mode it logs an error but still creates the instance.
Mesh* Mesh::GetInstanceForOwner(Mesh* mesh, Quorl::Component& owner)
{
    if (mesh != nullptr && mesh->m_OwnerID == owner.GetInstanceID())
        return mesh;
    if (!IsPlayModeActive())
        ErrorStringObject("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. Please "
                          "use MeshFilter.sharedMesh instead.",
                          owner.GetInstanceID());
    // Cloning requires CPU vertices. A mesh without them, or one whose clone fails, is not copied:
    // the code below claims and renames the given mesh itself, and creates a new one only for
    // null.
    if (mesh != nullptr && mesh->GetVertexData().GetData() != nullptr)
    {
        Object* clone = CloneObject(*mesh);
        if (clone != nullptr)
        {
            Mesh* instance = static_cast<Mesh*>(clone);
            instance->SetName((std::string(mesh->GetName()) + " Instance").c_str());
            instance->m_OwnerID = owner.GetInstanceID();
            return instance;
        }
    }
    Mesh* instance = mesh;
    if (instance == nullptr)
        instance = static_cast<Mesh*>(Object::Produce(kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    instance->SetName(owner.GetName());
    instance->m_OwnerID = owner.GetInstanceID();
    instance->OnPostLoad(4);
    return instance;
}
