#include <gtest/gtest.h>

#include "LegacyParticleTestSupport.h"
#include "Runtime/Core/Math/AABB.h"

class LegacyRendererTest : public LegacyParticleTest
{
protected:
    // An emitter holding the particles with the renderer beside it; the emitter's info is refreshed
    // as its frame would leave it.
    ParticleRenderer& MakeRendererWith(std::initializer_list<LegacyParticle> particles, bool worldSpace, float maxParticleSize)
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter();
        emitter.useWorldSpace = worldSpace;
        ParticleRenderer& renderer = AttachTo<ParticleRenderer>(emitter);
        LegacyParticleInfo& info = emitter.GetInfo();
        info.useWorldSpace = worldSpace ? 1 : 0;
        info.maxParticleSize = maxParticleSize;
        for (const LegacyParticle& particle : particles)
        {
            emitter.GetParticles().push_back(particle);
            info.GrowBounds(particle.position);
        }
        return renderer;
    }

    static AABB WorldBounds(ParticleRenderer& renderer)
    {
        renderer.SetBoundsDirty();
        AABB bounds;
        renderer.GetWorldAABB(bounds);
        return bounds;
    }
};

TEST_F(LegacyRendererTest, TheSheetTableRunsLeftToRightFromTheTopLeftTile)
{
    ParticleRenderer& renderer = *Make<ParticleRenderer>();
    renderer.uvAnimation.xTile = 4;
    renderer.uvAnimation.yTile = 2;
    renderer.GenerateUVFrames();
    ASSERT_EQ(renderer.GetUVFrames().size(), 8u);
    const LegacyParticleFrame& frame0 = renderer.GetUVFrames()[0];
    EXPECT_EQ(frame0.v, 0.5f);
    const LegacyParticleFrame& frame5 = renderer.GetUVFrames()[5];
    EXPECT_EQ(frame5.u, 0.25f);
    EXPECT_EQ(frame5.v, 0.0f);
    EXPECT_EQ(frame5.width, 0.25f);
    EXPECT_EQ(frame5.height, 0.5f);

    for (const auto& [x, y] : {std::pair{1, 1}, {0, -3}})
    {
        renderer.uvAnimation.xTile = x;
        renderer.uvAnimation.yTile = y;
        renderer.GenerateUVFrames();
        EXPECT_TRUE(renderer.GetUVFrames().empty()) << x << " x " << y;
        EXPECT_EQ(renderer.uvAnimation.xTile, 1);
        EXPECT_EQ(renderer.uvAnimation.yTile, 1);
    }
}

TEST_F(LegacyRendererTest, StoredSettingsLoadInBothVersionsAndAreMadeConsistent)
{
    ParticleRenderer& renderer = *Make<ParticleRenderer>();
    StoredObject stored = DescribeStored("ParticleRenderer", R"({"m_StretchParticles": 6})");
    // Version 1 stored only the column count, as an int of its own.
    RenameStoredField(stored.tree, "m_StretchParticles", "m_AnimatedTextureCount");
    stored.tree.GetNode(0).m_Version = 1;
    ASSERT_TRUE(ReadStored(renderer, stored));
    EXPECT_EQ(renderer.uvAnimation.xTile, 6);
    EXPECT_EQ(renderer.stretchParticles, kLegacyBillboard);

    ASSERT_TRUE(ReadStored(renderer, DescribeStored("ParticleRenderer",
                                                    R"({"UV Animation": {"x Tile": 0, "y Tile": 3, "cycles": -1}, "m_MaxParticleSize": -2})")));
    renderer.CheckConsistency();
    EXPECT_EQ(renderer.uvAnimation.xTile, 1);
    EXPECT_EQ(renderer.uvAnimation.yTile, 3);
    EXPECT_EQ(renderer.uvAnimation.cycles, 0.0f);
    EXPECT_EQ(renderer.maxParticleSize, 0.0f);
}

TEST_F(LegacyRendererTest, BoundsAddHalfTheDiagonalOfTheLargestParticleAndIgnoreScale)
{
    for (const bool worldSpace : {true, false})
    {
        ParticleRenderer& renderer = MakeRendererWith({MakeParticle({-1, 0, 0}), MakeParticle({1, 0, 0})}, worldSpace, 1.0f);
        Transform& transform = TransformOf(renderer);
        transform.SetWorldPosition(Vector3f(5.0f, 0.0f, 0.0f));
        transform.SetLocalScaleAndNotify(Vector3f(3.0f, 3.0f, 3.0f));
        renderer.GetGameObject().Activate();
        const AABB bounds = WorldBounds(renderer);
        EXPECT_FLOAT_EQ(bounds.m_Extent.x, 1.0f + 0.70710677f) << worldSpace;
        EXPECT_FLOAT_EQ(bounds.m_Center.x, worldSpace ? 0.0f : 5.0f);
        AABB local;
        renderer.GetLocalAABB(local);
        EXPECT_FLOAT_EQ(local.m_Center.x, worldSpace ? -5.0f : 0.0f);
    }
}

TEST_F(LegacyRendererTest, StretchedParticlesReachBackAlongTheirVelocity)
{
    LegacyParticle moving = MakeParticle({0, 0, 0});
    moving.velocity = Vector3f(2.0f, 0.0f, 0.0f);
    ParticleRenderer& renderer = MakeRendererWith({moving}, true, 0.0f);
    renderer.stretchParticles = kLegacyStretch;
    renderer.velocityScale = 0.5f;
    renderer.lengthScale = 0.0f;
    renderer.GetGameObject().Activate();
    const AABB bounds = WorldBounds(renderer);
    EXPECT_FLOAT_EQ(bounds.GetMin().x, -1.0f);
    EXPECT_FLOAT_EQ(bounds.GetMax().x, 0.0f);
}

TEST_F(LegacyRendererTest, TheRendererIsInTheSceneOnlyWhileItsEmitterHasParticles)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    emitter.oneShot = true;
    emitter.minEmission = emitter.maxEmission = 5.0f;
    ParticleRenderer& renderer = AttachTo<ParticleRenderer>(emitter);
    renderer.SetMaterialCount(1);
    Activate(emitter);
    Renderer::FlushPendingRegistrations(true);
    EXPECT_EQ(renderer.GetSceneHandle(), -1) << "no particles yet";

    emitter.UpdateParticles(0.02f);
    Renderer::FlushPendingRegistrations(true);
    EXPECT_NE(renderer.GetSceneHandle(), -1);
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    EXPECT_GT(bounds.m_Extent.x, 0.0f);

    emitter.ClearParticles();
    emitter.emit = false;
    emitter.UpdateParticles(0.02f);
    Renderer::FlushPendingRegistrations(true);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);

    emitter.emit = true;
    emitter.UpdateParticles(0.02f);
    Renderer::FlushPendingRegistrations(true);
    EXPECT_NE(renderer.GetSceneHandle(), -1) << "back with particles";
}
