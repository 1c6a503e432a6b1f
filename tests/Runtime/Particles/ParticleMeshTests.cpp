#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ParticleTestSupport.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleMeshes.h"
#include "Runtime/Particles/ParticleRenderModules.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

namespace particlemeshes
{
// Still, white particles of size 1 at the origin, each with its own seed.
void FillMeshParticles(ParticleSystemParticles& particles, size_t count)
{
    particles.Resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        particles.SetPosition(i, Vector3f(0.0f, 0.0f, 0.0f));
        particles.rotation[2][i] = 0.0f;
        particles.size[0][i] = 1.0f;
        particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        particles.lifetimeProgress[i] = 50.0f;
        particles.randomSeed[i] = static_cast<uint32_t>(i * 2654435761u);
    }
}

class ParticleMeshTest : public ParticleSystemTest
{
protected:
    // A mesh of the vertex count, its triangles all on vertices 0-2 but the last on the last vertex.
    Mesh& MakeParticleMesh(uint32_t vertexCount, uint32_t indexCount, int subMeshes = 1)
    {
        Mesh& mesh = *Make<Mesh>();
        std::vector<Vector3f> positions(vertexCount);
        for (uint32_t v = 0; v < vertexCount; ++v)
            positions[v] = Vector3f(float(v % 2) - 0.5f, float((v / 2) % 2) - 0.5f, float((v / 4) % 2) - 0.5f);
        mesh.AssignPositions(positions.data(), vertexCount);
        std::vector<uint32_t> indices(indexCount, 0);
        for (uint32_t k = 0; k < indexCount; ++k)
            indices[k] = k % 3;
        indices.back() = vertexCount - 1;
        mesh.ChangeSubMeshCount(subMeshes, false);
        for (int s = 0; s < subMeshes; ++s)
            EXPECT_TRUE(mesh.AssignSubMeshIndices(indices.data(), indexCount, s, kPrimitiveTriangles, 0));
        mesh.SetLocalAABB(AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f)));
        return mesh;
    }

    ParticleSystemRenderer& MakeMeshRenderer(std::initializer_list<Mesh*> references)
    {
        ParticleSystemRenderer& renderer = *Make<ParticleSystemRenderer>();
        renderer.settings.renderMode = kParticleRenderMesh;
        int slot = 0;
        for (Mesh* mesh : references)
            renderer.meshes[slot++] = mesh != nullptr ? PPtr<Mesh>(mesh->GetInstanceID()) : PPtr<Mesh>();
        renderer.RefreshMeshCache();
        return renderer;
    }
};

TEST_F(ParticleMeshTest, ChunksStayWithinSixteenBitIndicesAndStopAtEight)
{
    ParticleSystemRenderer& renderer = MakeMeshRenderer({&MakeParticleMesh(24, 36)});
    struct Case
    {
        size_t particles;
        std::vector<uint32_t> ends;
    };
    for (const Case& c : {Case {3000, {2730, 3000}}, Case {30000, {2730, 5460, 8190, 10920, 13650, 16380, 19110, 21840}}})
    {
        ParticleSystemParticles particles;
        FillMeshParticles(particles, c.particles);
        ParticleMeshBlock block;
        ASSERT_TRUE(SetupParticleMeshBlock(block, renderer.settings, ParticleMeshCache(nullptr), particles));
        ASSERT_EQ(block.chunks.count, c.ends.size());
        for (size_t j = 0; j < c.ends.size(); ++j)
        {
            EXPECT_EQ(block.chunks.endParticle[j], c.ends[j]) << c.particles << " chunk " << j;
            EXPECT_EQ(block.chunks.endVertex[j], int32_t(c.ends[j] * 24));
            EXPECT_EQ(block.chunks.endIndex[j], int32_t(c.ends[j] * 36));
        }
        ReleaseParticleMeshBlock(block);
    }
}

TEST_F(ParticleMeshTest, CacheKeepsUsableMeshesInOrderAndTakesTheLargestExtent)
{
    Mesh& one = MakeParticleMesh(8, 36);
    Mesh& twoSubMeshes = MakeParticleMesh(8, 36, 2);
    ParticleSystemRenderer& renderer = MakeMeshRenderer({nullptr, &twoSubMeshes, &one});
    EXPECT_EQ(renderer.settings.meshes[0], &one);
    EXPECT_EQ(renderer.settings.meshes[1], nullptr);
    EXPECT_NEAR(renderer.settings.meshRadius, std::sqrt(0.75f), 1e-6f);

    ParticleSystemRenderer& onlyTwoSubMeshes = MakeMeshRenderer({&twoSubMeshes});
    EXPECT_EQ(onlyTwoSubMeshes.settings.meshes[0], nullptr);
    EXPECT_EQ(onlyTwoSubMeshes.settings.meshRadius, 0.0f);
    ParticleSystemParticles particles;
    FillMeshParticles(particles, 4);
    ParticleMeshBlock block;
    EXPECT_FALSE(SetupParticleMeshBlock(block, onlyTwoSubMeshes.settings, ParticleMeshCache(nullptr), particles));

    renderer.ForgetMesh(one);
    EXPECT_EQ(renderer.settings.meshes[0], nullptr);
}

TEST_F(ParticleMeshTest, AParticleKeepsItsMeshAndBothMeshesAreUsed)
{
    int counts[2] = {};
    for (uint32_t seed = 0; seed < 1000; ++seed)
    {
        const int mesh = ChooseParticleMesh(seed * 2654435761u, 2);
        EXPECT_EQ(ChooseParticleMesh(seed * 2654435761u, 2), mesh);
        ++counts[mesh];
    }
    EXPECT_GT(counts[0], 400);
    EXPECT_GT(counts[1], 400);
}

TEST_F(ParticleMeshTest, CopiesAreMovedTurnedScaledAndTintedAndIndicesRestartPerChunk)
{
    Mesh& mesh = MakeParticleMesh(24, 36);
    std::vector<ColorRGBA32> colors(24, ColorRGBA32(255, 127, 0, 255));
    mesh.AssignColors32(colors.data(), 24);
    ParticleSystemRenderer& renderer = MakeMeshRenderer({&mesh});
    ParticleSystemParticles particles;
    FillMeshParticles(particles, 3000);
    particles.SetPosition(0, Vector3f(1.0f, 2.0f, 3.0f));
    particles.size[0][0] = 2.0f;
    particles.rotation[2][0] = 1.5707964f; // about the default axis, y
    particles.color[0] = ColorRGBA32(200, 200, 200, 255);

    ParticleRenderModules modules;
    ParticleGeometryJob* job = CreateParticleGeometryJob(renderer.settings, &particles, &modules);
    ASSERT_TRUE(SetupParticleMeshBlock(job->meshBlock, renderer.settings, ParticleMeshCache(nullptr), particles));
    const ParticleMeshBlock block = job->meshBlock;
    ASSERT_EQ(block.chunks.vertexStride, 16); // position and colour
    std::vector<uint8_t> vertices(size_t(block.chunks.TotalVertices()) * block.chunks.vertexStride);
    std::vector<uint16_t> indices(size_t(block.chunks.TotalIndices()));
    job->output.vertexData = vertices.data();
    job->output.indexData = indices.data();
    ParticleGeometryJobMain(job);

    // Vertex 1 is (0.5, -0.5, -0.5): scaled by 2, turned 90 degrees about y, moved to (1, 2, 3).
    Vector3f p;
    std::memcpy(&p, vertices.data() + 16 * 1, sizeof(p));
    EXPECT_NEAR(p.x, 1.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f - 1.0f, 1e-5f);
    const uint8_t* color = vertices.data() + 16 * 1 + 12;
    EXPECT_EQ(color[0], (200 * 256) >> 8);
    EXPECT_EQ(color[1], (200 * 128) >> 8);
    EXPECT_EQ(color[2], 200 >> 8);
    EXPECT_EQ(indices[36 + 35], 24 + 23);
    EXPECT_EQ(indices[2730 * 36 + 35], 23); // the second chunk counts from its own first vertex
    EXPECT_EQ(indices.back(), 269 * 24 + 23);
}
}
