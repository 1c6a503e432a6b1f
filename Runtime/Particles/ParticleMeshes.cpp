/*
 * Draws particles as copies of meshes, from the choice of meshes to the finished vertex and index
 * buffers. ParticleMeshCache resolves the mesh references into the settings' slots and turns
 * triangle strips into lists. SetupParticleMeshBlock then takes references to the shared mesh
 * data, derives one vertex format for all the meshes and reserves space in chunks small enough for
 * 16-bit indices. GenerateParticleMeshes fills that space from the same block, and
 * ReleaseParticleMeshBlock gives the references back afterwards. Set-up and generation must pick
 * the same mesh for a particle, so both go through ParticleMeshOf, which depends on nothing but
 * the particle's seed and the mesh count.
 */
#include "Runtime/Particles/ParticleMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Meshes/StripTriangles.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/XorShift128.h"

namespace
{
// Goes into RandomFromSeed beside the particle's seed, so a different value may give existing
// particles other meshes.
constexpr uint32_t kParticleMeshChoiceStream = static_cast<uint32_t>(-1135456673);
// Lower bound for the vertex count printed in the warning, not a limit that the chunking tests.
constexpr int32_t kParticleMeshVertexLimitReported = 524281;
// Printed as the limit in the warning. The actual cut happens when ChunkParticleMeshes has closed
// kMaxParticleMeshChunks chunks.
constexpr int32_t kParticleMeshVertexLimit = kMaxParticleMeshChunks * (kMaxParticleMeshChunkVertices + 1);

// Null when the reference resolves to nothing or to an object that is not a Mesh, so the
// static_cast is reached only after the class check.
Mesh* ResolveParticleMesh(const PPtr<Mesh>& reference)
{
    Object* object = PPtrBase::Dereference(reference.GetInstanceID());
    return object != nullptr && object->IsDerivedFromClass(Mesh::kClassID) ? static_cast<Mesh*>(object) : nullptr;
}

// A float channel of at least the dimension, or null.
const uint8_t* ParticleMeshFloatChannel(const VertexData& data, int channel, uint32_t& stride)
{
    const ChannelInfo& info = data.GetChannel(channel);
    // A channel stored in another format counts as absent, and its readers then fall back to
    // zeros. The stride is left untouched in that case.
    if (info.dimension == 0 || info.format != kChannelFormatFloat)
        return nullptr;
    const StridedPointer at = data.GetChannelDataAndStride(channel);
    stride = at.stride;
    return at.data;
}

// Pointers into one mesh's vertex data, with nothing copied. They are usable only while the
// block's record holds its reference to that data. A null pointer means the channel is absent or
// in a format that is not read here.
struct ParticleMeshSource
{
    const uint8_t* position = nullptr;
    const uint8_t* normal = nullptr;
    const uint8_t* tangent = nullptr;
    const uint8_t* color = nullptr;
    const uint8_t* texCoord[4] = {};
    uint32_t positionStride = 0, normalStride = 0, tangentStride = 0, colorStride = 0, texCoordStride[4] = {};
    int32_t vertexCount = 0;

    explicit ParticleMeshSource(const VertexData& data)
    {
        vertexCount = static_cast<int32_t>(data.GetVertexCount());
        position = ParticleMeshFloatChannel(data, kVertexChannelPosition, positionStride);
        normal = ParticleMeshFloatChannel(data, kVertexChannelNormal, normalStride);
        tangent = ParticleMeshFloatChannel(data, kVertexChannelTangent, tangentStride);
        for (int set = 0; set < 4; ++set)
            texCoord[set] = ParticleMeshFloatChannel(data, kVertexChannelTexCoord0 + set, texCoordStride[set]);
        // Colours are taken only as four 8-bit components. With any other layout the pointer stays
        // null and the vertex loop uses white, which leaves the particle's colour unchanged.
        const ChannelInfo& colorInfo = data.GetChannel(kVertexChannelColor);
        if (colorInfo.format == kChannelFormatUNorm8 && colorInfo.dimension == 4)
        {
            const StridedPointer at = data.GetChannelDataAndStride(kVertexChannelColor);
            color = at.data;
            colorStride = at.stride;
        }
    }
};

// An absent channel reads as a zero vector, so a mesh lacking normals can share a format that has
// them.
Vector3f ReadParticleMeshVector(const uint8_t* channel, uint32_t stride, int32_t vertex)
{
    if (channel == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    float v[3];
    // The offset is computed in size_t so that stride times vertex cannot wrap at 32 bits, and
    // memcpy avoids any demand on the alignment of the source.
    std::memcpy(v, channel + size_t(stride) * vertex, sizeof(v));
    return Vector3f(v[0], v[1], v[2]);
}

// Multiplies two 8-bit components without a division. Adding 1 to the mesh value makes 255 an
// exact identity: 200 * 256 >> 8 = 200. A mesh value of 127 halves it, 200 * 128 >> 8 = 100, and 0
// gives 0.
uint8_t TintParticleMeshComponent(uint8_t particle, uint8_t mesh)
{
    return static_cast<uint8_t>((uint32_t(particle) * (uint32_t(mesh) + 1)) >> 8);
}

// Per particle: the transform of its mesh copy and what its vertices carry.
struct ParticleMeshInstance
{
    Matrix4x4f meshToParticle;
    // The rotation of meshToParticle without its scale and translation, for turning normals and
    // tangents.
    Matrix4x4f rotation;
    // Added to the mesh vertex before meshToParticle is applied.
    Vector3f pivotOffset;
    ColorRGBA32 color;
    float sheetPosition = 0.0f;
};

// The axis must have unit length, or the quaternion will not. The half angle is part of the
// quaternion form: a turn of pi about Y gives (0, 1, 0, 0).
Quaternionf ParticleMeshAxisRotation(const Vector3f& axis, float radians)
{
    const float s = std::sin(radians * 0.5f), c = std::cos(radians * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, c);
}

// With 3D rotation the three angles combine as Y * X * Z, an order that matters because rotations
// do not commute. Otherwise the single angle in rotation[2] turns the mesh about the particle's
// own axis.
Quaternionf ParticleMeshRotation(const ParticleSystemParticles& particles, size_t i)
{
    const float rz = particles.rotation[2][i];
    if (particles.hasRotation3D)
        return ParticleMeshAxisRotation(Vector3f(0.0f, 1.0f, 0.0f), particles.rotation[1][i]) *
               ParticleMeshAxisRotation(Vector3f(1.0f, 0.0f, 0.0f), particles.rotation[0][i]) *
               ParticleMeshAxisRotation(Vector3f(0.0f, 0.0f, 1.0f), rz);
    // Y is the axis when the particles store none, and also when a stored one is too short to
    // normalise meaningfully.
    Vector3f axis(0.0f, 1.0f, 0.0f);
    if (!particles.axisOfRotation[0].empty())
    {
        const Vector3f stored(particles.axisOfRotation[0][i], particles.axisOfRotation[1][i], particles.axisOfRotation[2][i]);
        if (Magnitude(stored) > 1e-5f)
            axis = Normalize(stored);
    }
    return Normalize(ParticleMeshAxisRotation(axis, rz));
}

// Gathers what is constant over one mesh copy, so the vertex loop only transforms and tints. Size,
// colour and sheet frame come from the render cache, not from the stored particles, because the
// render-time modules may have changed them.
ParticleMeshInstance MakeParticleMeshInstance(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                                              const ParticleSystemParticles& particles, const ParticleRenderCache& cache, size_t i)
{
    const float sx = cache.size[0][i];
    const float sy = particles.hasSize3D ? cache.size[1][i] : sx;
    const float sz = particles.hasSize3D ? cache.size[2][i] : sx;
    ParticleMeshInstance instance;
    // The pivot's y and z change places and the old z is negated. A pivot of (0.1, 0.2, 0.3) at
    // size 2 becomes (0.2, -0.6, 0.4).
    instance.pivotOffset = Vector3f(settings.pivot.x * sx, -settings.pivot.z * sy, settings.pivot.y * sz);
    const Quaternionf q = ParticleMeshRotation(particles, i);
    instance.rotation.SetTranslateRotate(Vector3f(0.0f, 0.0f, 0.0f), q);
    Vector3f scale(sx, sy, sz);
    // For particles in local space the system's scale is left out of this matrix.
    if (!params.localSpace)
        scale = Vector3f(scale.x * params.systemScale.x, scale.y * params.systemScale.y, scale.z * params.systemScale.z);
    instance.meshToParticle.SetTRS(particles.GetPosition(i), q, scale);
    instance.color = cache.color[i];
    instance.sheetPosition = cache.sheetFrame != nullptr ? cache.sheetFrame[i] : 0.0f;
    return instance;
}

// Texture coordinates of one set: the mesh's, or moved into the particle's sheet tile.
void WriteParticleMeshTexCoords(const ParticleRenderParams& params, const ParticleMeshSource& source, const ParticleMeshRecord& record,
                                const ParticleMeshBlock& block, int set, int32_t vertex, float sheetPosition, bool sheet,
                                float* out)
{
    // The output is as wide as the widest mesh's set, while this mesh may have fewer components or
    // none. Only its own are read, and the rest stay 0.
    const int formatDimension = block.formatTexCoordDimensions[set];
    const int dimension = source.texCoord[set] != nullptr ? std::min<int>(record.texCoordDimensions[set], formatDimension) : 0;
    float values[4] = {};
    if (dimension != 0)
        std::memcpy(values, source.texCoord[set] + size_t(source.texCoordStride[set]) * vertex, sizeof(float) * dimension);
    // Bits 28 to 31 of sheetInfo switch the sheet on for texture sets 0 to 3, and the low 14 bits
    // hold the number of tiles across, which must not be 0 because it divides below.
    if (sheet && ((params.sheetInfo >> (28 + set)) & 1u) != 0)
    {
        const uint32_t tilesX = params.sheetInfo & 0x3FFF;
        // With 4 tiles across, frameCount 8 and position 0.7, t is 5.6 and the frame is 5, so
        // column 1 and row 1. The position must not be negative, since the frame is converted to
        // an unsigned integer.
        const float t = sheetPosition * params.frameCount;
        const float f = std::floor(t);
        const auto frame = static_cast<uint32_t>(f);
        values[0] = params.frameWidth * values[0] + params.frameWidth * static_cast<float>(frame % tilesX);
        // Rows count down from the top of the texture, where v is highest. With frameHeight 0.5,
        // row 0 maps v to 0.5v + 0.5 and row 1 to 0.5v.
        values[1] = params.frameHeight * values[1] + (1.0f - params.frameHeight) - params.frameHeight * static_cast<float>(frame / tilesX);
        // A third component, where the mesh has one, carries the fraction of the way to the next
        // frame: 0.6 for t = 5.6.
        if (record.texCoordDimensions[set] >= 3)
            values[2] = t - f;
    }
    std::memcpy(out, values, sizeof(float) * formatDimension);
}

// One mesh copy; the template flags pick the channels so the vertex loop does not branch on the format.
template<bool kNormals, bool kTangents, bool kSheet>
void WriteParticleMeshVertices(const ParticleMeshBlock& block, const ParticleRenderParams& params, const ParticleMeshRecord& record,
                               const ParticleMeshInstance& instance, uint8_t* out)
{
    // The loop runs over the mesh's full vertex count, the same number ParticleMeshVertexCount
    // gave when space was reserved, so one call fills exactly one particle's share of the buffer.
    const ParticleMeshSource source(record.data->vertexData);
    const uint32_t stride = block.chunks.vertexStride;
    for (int32_t v = 0; v < source.vertexCount; ++v, out += stride)
    {
        const Vector3f p = instance.meshToParticle.MultiplyPoint3(ReadParticleMeshVector(source.position, source.positionStride, v) +
                                                                  instance.pivotOffset);
        std::memcpy(out + block.channelOffsets[kVertexChannelPosition], &p, sizeof(p));
        if constexpr (kNormals)
        {
            // Only the rotation is applied, so the particle's size does not change the length of
            // the normal.
            const Vector3f n = instance.rotation.MultiplyVector3(ReadParticleMeshVector(source.normal, source.normalStride, v));
            std::memcpy(out + block.channelOffsets[kVertexChannelNormal], &n, sizeof(n));
        }
        uint8_t meshColor[4] = {255, 255, 255, 255};
        if (source.color != nullptr)
            std::memcpy(meshColor, source.color + size_t(source.colorStride) * v, 4);
        const uint8_t tinted[4] = {TintParticleMeshComponent(instance.color.r, meshColor[0]), TintParticleMeshComponent(instance.color.g, meshColor[1]),
                                   TintParticleMeshComponent(instance.color.b, meshColor[2]), TintParticleMeshComponent(instance.color.a, meshColor[3])};
        std::memcpy(out + block.channelOffsets[kVertexChannelColor], tinted, 4);
        for (int set = 0; set < block.texCoordCount; ++set)
            WriteParticleMeshTexCoords(params, source, record, block, set, v, instance.sheetPosition, kSheet,
                                       reinterpret_cast<float*>(out + block.channelOffsets[kVertexChannelTexCoord0 + set]));
        if constexpr (kTangents)
        {
            float t[4] = {};
            if (source.tangent != nullptr)
                std::memcpy(t, source.tangent + size_t(source.tangentStride) * v, sizeof(t));
            const Vector3f turned = instance.rotation.MultiplyVector3(Vector3f(t[0], t[1], t[2]));
            // The fourth component is not part of the direction and passes through unrotated.
            const float tangent[4] = {turned.x, turned.y, turned.z, t[3]};
            std::memcpy(out + block.channelOffsets[kVertexChannelTangent], tangent, sizeof(tangent));
        }
    }
}

using ParticleMeshWriter = void (*)(const ParticleMeshBlock&, const ParticleRenderParams&, const ParticleMeshRecord&,
                                    const ParticleMeshInstance&, uint8_t*);

// Six writers are enough because BuildParticleMeshFormat never asks for tangents without normals.
// Any mask other than the two named ones gets the writer that emits neither.
ParticleMeshWriter SelectParticleMeshWriter(int32_t normalTangentMask, bool sheet)
{
    if (normalTangentMask == kParticleMeshNormalsAndTangents)
        return sheet ? &WriteParticleMeshVertices<true, true, true> : &WriteParticleMeshVertices<true, true, false>;
    if (normalTangentMask == kParticleMeshNormals)
        return sheet ? &WriteParticleMeshVertices<true, false, true> : &WriteParticleMeshVertices<true, false, false>;
    return sheet ? &WriteParticleMeshVertices<false, false, true> : &WriteParticleMeshVertices<false, false, false>;
}

int32_t ParticleMeshVertexCount(const ParticleMeshRecord& record)
{
    return static_cast<int32_t>(record.data->vertexData.GetVertexCount());
}

// A single mesh needs no random draw. With several, the result follows from the seed alone, so it
// stays the same when sorting moves the particle to another index.
int ParticleMeshOf(const ParticleMeshBlock& block, const ParticleSystemParticles& particles, size_t i)
{
    return block.meshCount == 1 ? 0 : ChooseParticleMesh(particles.randomSeed[i], block.meshCount);
}

// The ends are exclusive and count from the start of the whole buffer, not of the chunk. Two
// copies of a mesh with 24 vertices and 36 indices record 2, 48 and 72. The caller must make sure
// that an entry is still free.
void RecordParticleMeshChunk(ParticleMeshChunks& chunks, uint32_t particle, int32_t vertices, int32_t indices)
{
    chunks.endParticle[chunks.count] = particle;
    chunks.endVertex[chunks.count] = vertices;
    chunks.endIndex[chunks.count] = indices;
    ++chunks.count;
}

// Splits the particles so no range passes the 16-bit index limit; at most eight ranges.
void ChunkParticleMeshes(ParticleMeshBlock& block, const ParticleSystemParticles& particles)
{
    const size_t count = particles.GetCount();
    int32_t vertices = 0, indices = 0, chunkStart = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const ParticleMeshRecord& record = block.meshes[ParticleMeshOf(block, particles, i)];
        const int32_t vc = ParticleMeshVertexCount(record);
        // The chunk is closed before the particle that would overflow it, so a mesh copy is never
        // split between two draw ranges.
        if (vertices + vc - chunkStart > kMaxParticleMeshChunkVertices)
        {
            RecordParticleMeshChunk(block.chunks, static_cast<uint32_t>(i), vertices, indices);
            chunkStart = vertices;
            // All entries are used, so this particle and those after it get no space and are not
            // drawn.
            if (block.chunks.count == kMaxParticleMeshChunks)
            {
                char message[160];
                // An estimate that treats all particles as using the first mesh, made in 64 bits
                // so the product does not overflow. It is raised to the fixed lower bound when it
                // comes out smaller.
                const int64_t wanted = std::max<int64_t>(int64_t(count) * ParticleMeshVertexCount(block.meshes[0]), kParticleMeshVertexLimitReported);
                std::snprintf(message, sizeof(message), "Mesh particle system has too many vertices - some particles will be ignored (%d exceeds limit of %d)",
                              static_cast<int>(wanted), kParticleMeshVertexLimit);
                WarningString(message);
                return;
            }
        }
        vertices += vc;
        indices += record.indexCount;
    }
    // Closes the chunk still open. An entry is free here because the loop returns as soon as the
    // last one is taken. Without particles this records one empty chunk.
    RecordParticleMeshChunk(block.chunks, static_cast<uint32_t>(count), vertices, indices);
}

// Position and colour always, normals and tangents as the first mesh has them, and as many
// texture sets as any mesh has, each as wide as its widest (at least two components).
void BuildParticleMeshFormat(ParticleMeshBlock& block)
{
    const VertexData& first = block.meshes[0].data->vertexData;
    // The first mesh decides for all. A later mesh without these channels writes zeros, and one
    // with more has the extra ones dropped. Tangents bring the normal channel along even if the
    // mesh has no normals.
    block.normalTangentMask = first.HasChannel(kVertexChannelTangent) ? kParticleMeshNormalsAndTangents
                              : first.HasChannel(kVertexChannelNormal) ? kParticleMeshNormals
                                                                       : 0;
    // The middle term sets one bit per texture set from bit 3 upwards: for two sets, (8 << 2) - 8
    // = 24, bits 3 and 4. The 5 adds bits 0 and 2 for position and colour.
    block.channelMask = uint32_t(block.normalTangentMask) | ((8u << block.texCoordCount) - 8u) | 5u;
    ChannelFormatTable formats = kDefaultChannelFormats;
    for (int set = 0; set < 4; ++set)
        formats[kVertexChannelTexCoord0 + set].dimension = block.formatTexCoordDimensions[set];
    ChannelInfo channels[kVertexChannelCount] = {};
    block.chunks.vertexStride = static_cast<uint16_t>(BuildChannelLayout(block.channelMask, formats, channels));
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        block.channelOffsets[channel] = channels[channel].offset;
    // Without a manager the format stays null, but the stride and offsets are still valid.
    MeshVertexFormatManager* manager = MeshVertexFormatManager::Get();
    block.chunks.format = manager != nullptr ? &manager->GetFormat(channels) : nullptr;
}

// Takes a reference to the mesh's shared data, which ReleaseParticleMeshBlock must give back. It
// also widens the block's texture layout to cover this mesh, so all meshes have to be recorded
// before the format is built.
void RecordParticleMesh(ParticleMeshBlock& block, int slot, Mesh& mesh, const ParticleMeshCache& cache)
{
    ParticleMeshRecord& record = block.meshes[slot];
    record.data = mesh.AcquireSharedData();
    const dynamic_array<uint16_t>& converted = cache.GetConvertedIndices(slot);
    // A converted strip is read from the cache's own array, so the pointer holds only until the
    // cache clears or resizes that slot. Other meshes are read straight from the shared data.
    record.indices = converted.empty() ? record.data->GetIndices() : converted.data();
    record.indexCount = static_cast<int32_t>(converted.empty() ? record.data->GetIndexCount() : converted.size());
    for (int set = 0; set < 4; ++set)
    {
        const ChannelInfo& info = record.data->vertexData.GetChannel(kVertexChannelTexCoord0 + set);
        // Sets that are not float count as missing, matching ParticleMeshFloatChannel, which
        // returns null for them.
        record.texCoordDimensions[set] = info.format == kChannelFormatFloat ? info.dimension : 0;
        if (record.texCoordDimensions[set] == 0)
            continue;
        block.formatTexCoordDimensions[set] = std::max(block.formatTexCoordDimensions[set], record.texCoordDimensions[set]);
        // This is the highest set in use plus one, not the number of sets: a mesh with sets 0 and
        // 2 gives 3.
        block.texCoordCount = std::max<uint16_t>(block.texCoordCount, static_cast<uint16_t>(set + 1));
    }
    block.largestVertexCount = std::max(block.largestVertexCount, ParticleMeshVertexCount(record));
}
}

ParticleMeshCache::ParticleMeshCache(Object* owner) : m_Users {IntrusiveListNode<Object>(owner), IntrusiveListNode<Object>(owner),
                                                                IntrusiveListNode<Object>(owner), IntrusiveListNode<Object>(owner)}
{
}

// Rebuilds the slots from the references. Usable meshes are packed to the front in their original
// order, so a slot number need not equal the index of its reference.
void ParticleMeshCache::Refresh(const PPtr<Mesh>* references, ParticleRendererSettings& settings)
{
    settings.meshRadius = 0.0f;
    std::fill(std::begin(settings.meshes), std::end(settings.meshes), nullptr);
    int slot = 0;
    for (int j = 0; j < kParticleRendererMeshCount; ++j)
    {
        Mesh* mesh = ResolveParticleMesh(references[j]);
        // Only meshes with exactly one submesh are accepted, since a record holds a single index
        // list.
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
        {
            m_Users[j].RemoveFromList();
            m_ConvertedIndices[j].clear();
            continue;
        }
        settings.meshes[slot] = mesh;
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        // Emptied first, because a non-empty array makes RecordParticleMesh use it in place of the
        // mesh's own indices.
        m_ConvertedIndices[slot].clear();
        if (subMesh.topology == kPrimitiveTriangleStrip && mesh->GetSubMeshIndices(0) != nullptr)
        {
            const uint16_t* strip = mesh->GetSubMeshIndices(0);
            // The count and the conversion must see the same strip and length, as the array is
            // sized by one and filled by the other.
            m_ConvertedIndices[slot].resize_uninitialized(3 * CountStripTriangles(strip, subMesh.indexCount));
            StripToTriangles16(strip, subMesh.indexCount, m_ConvertedIndices[slot].data());
        }
        // An intrusive node can sit in one list at a time, so it leaves the list of the slot's
        // earlier mesh before joining the new one.
        m_Users[slot].RemoveFromList();
        mesh->AddUser(m_Users[slot]);
        // Keeps the largest extent length among the meshes: an extent of (1, 2, 2) gives 3.
        settings.meshRadius = std::max(settings.meshRadius, Magnitude(mesh->GetLocalAABB().m_Extent));
        ++slot;
    }
}

// The search goes on after a match because the same mesh may fill several slots.
void ParticleMeshCache::Forget(const Mesh& mesh, ParticleRendererSettings& settings)
{
    for (int slot = 0; slot < kParticleRendererMeshCount; ++slot)
        if (settings.meshes[slot] == &mesh)
        {
            settings.meshes[slot] = nullptr;
            m_Users[slot].RemoveFromList();
        }
}

// Only the list links are undone. The converted indices stay as they are.
void ParticleMeshCache::UnlinkAll()
{
    for (IntrusiveListNode<Object>& user : m_Users)
        user.RemoveFromList();
}

// Divides 0 to 1 into equal parts, one per mesh. A value on a border goes to the lower part, as
// the first match wins: with 4 meshes, 0.5 gives mesh 1. The last mesh is the fallback for a value
// that no part contains.
int ChooseParticleMesh(uint32_t randomSeed, int meshCount)
{
    const float r = RandomFromSeed(randomSeed, kParticleMeshChoiceStream);
    const float n = static_cast<float>(meshCount);
    for (int k = 0; k < meshCount; ++k)
        if (static_cast<float>(k) / n <= r && r <= static_cast<float>(k + 1) / n)
            return k;
    return meshCount - 1;
}

// Returns false when there is nothing to draw, and in that case no mesh reference has been taken.
bool SetupParticleMeshBlock(ParticleMeshBlock& block, const ParticleRendererSettings& settings, const ParticleMeshCache& cache,
                            const ParticleSystemParticles& particles)
{
    block = ParticleMeshBlock();
    // Refresh packs the meshes to the front, so the first null slot ends the list. A mesh without
    // vertices ends it too.
    for (int slot = 0; slot < kParticleRendererMeshCount && settings.meshes[slot] != nullptr; ++slot)
    {
        if (settings.meshes[slot]->GetVertexCount() == 0)
            break;
        RecordParticleMesh(block, slot, *settings.meshes[slot], cache);
        ++block.meshCount;
    }
    if (block.meshCount == 0)
        return false;
    // Widening comes after all meshes are recorded and before the format is built. It also gives
    // two components to a set that no mesh has but that lies below one in use, since the channel
    // mask covers the sets without gaps.
    for (int set = 0; set < block.texCoordCount; ++set)
        block.formatTexCoordDimensions[set] = std::max<uint8_t>(block.formatTexCoordDimensions[set], 2);
    BuildParticleMeshFormat(block);
    ChunkParticleMeshes(block, particles);
    return true;
}

// Setting the count to 0 makes a second call harmless.
void ReleaseParticleMeshBlock(ParticleMeshBlock& block)
{
    for (int slot = 0; slot < block.meshCount; ++slot)
        if (block.meshes[slot].data != nullptr)
        {
            block.meshes[slot].data->Release();
            block.meshes[slot].data = nullptr;
        }
    block.meshCount = 0;
}

// Both buffers must hold what the last chunk's endVertex and endIndex reserve, because they are
// filled right up to those ends.
void GenerateParticleMeshes(const ParticleMeshBlock& block, const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                            const ParticleSystemParticles& particles, const ParticleRenderCache& cache, uint8_t* vertices,
                            uint16_t* indices)
{
    // The four sheet flags are tested together here, and WriteParticleMeshTexCoords then checks
    // the one for each set.
    const ParticleMeshWriter write = SelectParticleMeshWriter(block.normalTangentMask, (params.sheetInfo & 0xF0000000u) != 0);
    const ParticleMeshChunks& chunks = block.chunks;
    uint32_t particle = 0;
    int32_t vertexCount = 0, indexCount = 0;
    for (int chunk = 0; chunk < chunks.count; ++chunk)
    {
        // Indices restart at each chunk: its draw range begins at its first vertex.
        const int32_t chunkStart = vertexCount;
        for (; particle < chunks.endParticle[chunk]; ++particle)
        {
            const ParticleMeshRecord& record = block.meshes[ParticleMeshOf(block, particles, particle)];
            const int32_t vc = ParticleMeshVertexCount(record);
            // Sorting after the set-up may bring a larger mesh into the range: it stops short of the space reserved.
            if (vertexCount + vc > chunks.endVertex[chunk] || indexCount + record.indexCount > chunks.endIndex[chunk])
                break;
            write(block, params, record, MakeParticleMeshInstance(params, settings, particles, cache, particle),
                  vertices + size_t(chunks.vertexStride) * vertexCount);
            // Mesh indices are shifted to where this copy lies within its chunk. If the chunk
            // starts at vertex 48000 and the copy at 48024, mesh index 5 becomes 29.
            for (int32_t k = 0; k < record.indexCount; ++k)
                indices[indexCount + k] = static_cast<uint16_t>(record.indices[k] + (vertexCount - chunkStart));
            vertexCount += vc;
            indexCount += record.indexCount;
        }
        // Space left over draws nothing: degenerate triangles on the chunk's first vertex.
        std::memset(vertices + size_t(chunks.vertexStride) * vertexCount, 0, size_t(chunks.vertexStride) * (chunks.endVertex[chunk] - vertexCount));
        std::fill(indices + indexCount, indices + chunks.endIndex[chunk], uint16_t(0));
        // Moves on to the reserved ends even if the loop stopped early, so the next chunk starts
        // where its draw range expects it. Particles that no longer fitted are skipped, not
        // carried over.
        particle = chunks.endParticle[chunk];
        vertexCount = chunks.endVertex[chunk];
        indexCount = chunks.endIndex[chunk];
    }
}
