#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Particles/ParticleRendererSettings.h"

class Mesh;
class MeshVertexFormat;
class Object;
class SharedMeshData;
class ParticleSystemParticles;
struct ParticleRenderCache;
struct ParticleRenderParams;
template<class T>
class PPtr;

// All mesh particles of a camera share one chunk with 16-bit indices: each draw range stays below
// the 16-bit index limit, and a system gets at most this many ranges.
constexpr int kMaxParticleMeshChunks = 8;
constexpr int32_t kMaxParticleMeshChunkVertices = 65534;
// The normal/tangent masks of a block: position and colour only, with normals, with both.
constexpr int32_t kParticleMeshNormals = 2;
constexpr int32_t kParticleMeshNormalsAndTangents = 130;

// What a mesh-mode draw needs: the vertex format and where each range of particles ends.
struct ParticleMeshChunks
{
    uint16_t count = 0;
    uint16_t vertexStride = 0;
    MeshVertexFormat* format = nullptr;
    uint32_t endParticle[kMaxParticleMeshChunks] = {};
    int32_t endVertex[kMaxParticleMeshChunks] = {};
    int32_t endIndex[kMaxParticleMeshChunks] = {};

    int32_t TotalVertices() const { return count != 0 ? endVertex[count - 1] : 0; }
    int32_t TotalIndices() const { return count != 0 ? endIndex[count - 1] : 0; }
};

// One mesh as a job reads it: its geometry held by one reference for the job's life.
struct ParticleMeshRecord
{
    uint8_t texCoordDimensions[4] = {}; // 0: the mesh lacks the set
    int32_t indexCount = 0;
    const uint16_t* indices = nullptr;
    SharedMeshData* data = nullptr;
};

// The meshes of one job, the vertex format they are written in and the chunk table.
struct ParticleMeshBlock
{
    uint16_t meshCount = 0;
    uint16_t texCoordCount = 0;
    int32_t largestVertexCount = 0;
    int32_t normalTangentMask = 0;
    uint32_t channelMask = 0;
    uint8_t formatTexCoordDimensions[4] = {};
    uint8_t channelOffsets[8] = {};
    ParticleMeshChunks chunks;
    ParticleMeshRecord meshes[kParticleRendererMeshCount];
};

// The renderer's usable meshes (exactly one sub-mesh), compacted into the settings' mesh slots,
// with the renderer linked as a user of each and strip meshes converted to triangle lists.
class ParticleMeshCache
{
public:
    explicit ParticleMeshCache(Object* owner);
    ~ParticleMeshCache() { UnlinkAll(); }
    ParticleMeshCache(const ParticleMeshCache&) = delete;
    ParticleMeshCache& operator=(const ParticleMeshCache&) = delete;

    // Fills settings.meshes and settings.meshRadius from the four references.
    void Refresh(const PPtr<Mesh>* references, ParticleRendererSettings& settings);
    // A deleted mesh leaves its slots empty; later slots are not moved up until the next refresh.
    void Forget(const Mesh& mesh, ParticleRendererSettings& settings);
    void UnlinkAll();
    const dynamic_array<uint16_t>& GetConvertedIndices(int slot) const { return m_ConvertedIndices[slot]; }

private:
    IntrusiveListNode<Object> m_Users[kParticleRendererMeshCount];
    dynamic_array<uint16_t> m_ConvertedIndices[kParticleRendererMeshCount];
};

// The mesh of a particle when a system has several: it depends only on the particle's seed.
int ChooseParticleMesh(uint32_t randomSeed, int meshCount);

// On the main thread: takes the meshes' references and builds the format and chunk table. False
// (and an empty block) when the first cached mesh is missing or has no vertices.
bool SetupParticleMeshBlock(ParticleMeshBlock& block, const ParticleRendererSettings& settings, const ParticleMeshCache& cache,
                            const ParticleSystemParticles& particles);
// Gives back the references the set-up took.
void ReleaseParticleMeshBlock(ParticleMeshBlock& block);

// The job's mesh copies in particle space and their indices, chunk by chunk.
void GenerateParticleMeshes(const ParticleMeshBlock& block, const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                            const ParticleSystemParticles& particles, const ParticleRenderCache& cache, uint8_t* vertices,
                            uint16_t* indices);
