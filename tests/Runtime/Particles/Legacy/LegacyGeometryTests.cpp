#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "Runtime/Particles/Legacy/ParticleRenderer.h"

namespace
{
// A camera at the origin looking along +z (view space looks down -z), no size limit to speak of.
LegacyParticleDrawData CameraAtOrigin(int mode)
{
    LegacyParticleDrawData data{};
    data.localToWorld = Matrix4x4f::Identity();
    data.worldToCamera = Matrix4x4f::Identity();
    data.worldToCamera.Get(2, 2) = -1.0f;
    data.cameraRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    data.sizeBias = 1e6f;
    data.mode = mode;
    data.useWorldSpace = 1;
    return data;
}

LegacyParticle Particle(const Vector3f& position, float size = 2.0f, float rotation = 0.0f)
{
    LegacyParticle particle{};
    particle.position = position;
    particle.size = size;
    particle.rotation = rotation;
    particle.energy = particle.startEnergy = 1.0f;
    particle.color = ColorRGBA32(255, 128, 0, 255);
    return particle;
}

std::vector<LegacyParticleVertex> Generate(LegacyParticleDrawData& data, std::vector<LegacyParticle> particles,
                                           const std::vector<LegacyParticleFrame>& frames = {})
{
    data.particleCount = static_cast<int32_t>(particles.size());
    data.particles = particles.data();
    data.frameCount = static_cast<int32_t>(frames.size());
    std::vector<LegacyParticleVertex> vertices(particles.size() * 4);
    ParticleRenderer::GenerateGeometry(vertices.data(), data, particles.data(), frames.empty() ? nullptr : frames.data());
    return vertices;
}

float QuadWidth(const LegacyParticleVertex* quad)
{
    return Magnitude(quad[1].position - quad[0].position);
}

float QuadArea(const LegacyParticleVertex* quad)
{
    return 0.5f * Magnitude(Cross(quad[2].position - quad[0].position, quad[3].position - quad[1].position));
}

Vector3f QuadCentre(const LegacyParticleVertex* quad)
{
    return (quad[0].position + quad[2].position) * 0.5f;
}
}

TEST(LegacyGeometryTest, ABillboardFacesTheCameraWithItsColourNormalAndFullTexture)
{
    static_assert(offsetof(LegacyParticleVertex, normal) == 12 && offsetof(LegacyParticleVertex, color) == 24 &&
                  offsetof(LegacyParticleVertex, uv) == 28);
    LegacyParticleDrawData data = CameraAtOrigin(kLegacyBillboard);
    const std::vector<LegacyParticleVertex> quad = Generate(data, {Particle({0, 0, 5})});
    const Vector3f corners[4] = {{-1, 1, 5}, {1, 1, 5}, {1, -1, 5}, {-1, -1, 5}};
    const Vector2f uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad[i].position, corners[i]) << i;
        EXPECT_EQ(quad[i].uv.x, uvs[i].x);
        EXPECT_EQ(quad[i].uv.y, uvs[i].y);
        EXPECT_EQ(quad[i].normal, Vector3f(0, 0, -1)) << "back, toward the viewer";
        EXPECT_EQ(quad[i].color, ColorRGBA32(255, 128, 0, 255));
    }
}

TEST(LegacyGeometryTest, TheSizeLimitIsAShareOfTheViewWidthAtTheParticlesDepth)
{
    // A 90 degree view: 2000 wide at the far plane of 1000; a quarter of it at each depth.
    LegacyParticleDrawData perspective = CameraAtOrigin(kLegacyBillboard);
    perspective.sizeBias = 0.0f;
    perspective.sizeScale = -(2000.0f * 0.25f) / 1000.0f;
    const std::vector<LegacyParticleVertex> far = Generate(perspective, {Particle({0, 0, 100}, 100.0f), Particle({0, 0, 10}, 100.0f)});
    EXPECT_FLOAT_EQ(QuadWidth(&far[0]), 50.0f);
    EXPECT_FLOAT_EQ(QuadWidth(&far[4]), 5.0f);

    LegacyParticleDrawData orthographic = CameraAtOrigin(kLegacyBillboard);
    orthographic.sizeBias = 10.0f * 0.25f;
    const std::vector<LegacyParticleVertex> flat = Generate(orthographic, {Particle({0, 0, 5}, 100.0f), Particle({0, 0, 500}, 100.0f), Particle({0, 0, 5}, 1.0f)});
    EXPECT_FLOAT_EQ(QuadWidth(&flat[0]), 2.5f);
    EXPECT_FLOAT_EQ(QuadWidth(&flat[4]), 2.5f);
    EXPECT_FLOAT_EQ(QuadWidth(&flat[8]), 1.0f) << "small particles keep their size";
}

TEST(LegacyGeometryTest, StretchedModesNeedRelativeVelocity)
{
    for (const int mode : {kLegacyForwardStretch, kLegacyStretch})
    {
        LegacyParticleDrawData data = CameraAtOrigin(mode);
        data.velocityScale = 0.5f;
        const std::vector<LegacyParticleVertex> still = Generate(data, {Particle({1, 0, 5})});
        EXPECT_NEAR(QuadArea(&still[0]), 0.0f, 1e-6f) << mode;
        LegacyParticle moving = Particle({1, 0, 5});
        moving.velocity = Vector3f(2.0f, 0.0f, 0.0f);
        data.cameraVelocity = Vector3f(2.0f, 0.0f, 0.0f);
        data.cameraVelocityScale = 1.0f; // the camera moves with the particle
        const std::vector<LegacyParticleVertex> followed = Generate(data, {moving});
        EXPECT_NEAR(QuadArea(&followed[0]), 0.0f, 1e-6f) << mode;
    }
    // Without the camera moving, a particle moving sideways is stretched one unit along x.
    LegacyParticleDrawData data = CameraAtOrigin(kLegacyForwardStretch);
    data.velocityScale = 0.5f;
    LegacyParticle moving = Particle({1, 0, 5});
    moving.velocity = Vector3f(2.0f, 0.0f, 0.0f);
    const std::vector<LegacyParticleVertex> ahead = Generate(data, {moving});
    EXPECT_NEAR(ahead[1].position.x - ahead[0].position.x, 1.0f, 1e-5f) << "the tail runs ahead";
    EXPECT_NEAR(QuadArea(&ahead[0]), 2.0f, 1e-4f);
    data.mode = kLegacyStretch;
    const std::vector<LegacyParticleVertex> behind = Generate(data, {moving});
    EXPECT_NEAR(behind[1].position.x - behind[0].position.x, -1.0f, 1e-5f) << "the tail trails behind";
}

TEST(LegacyGeometryTest, OneTurnedParticleSwitchesTheRestOfAFlatCallToTheTurnedForm)
{
    LegacyParticleDrawData data = CameraAtOrigin(kLegacyHorizontalBillboard);
    const std::vector<LegacyParticleVertex> before = Generate(data, {Particle({0, 0, 5})});
    EXPECT_NEAR(Magnitude(before[0].position - Vector3f(0, 0, 5)), 1.41421356f, 1e-5f) << "corners on the diagonal";
    EXPECT_EQ(before[0].position.y, 0.0f) << "in the x-z plane";

    const std::vector<LegacyParticleVertex> after = Generate(data, {Particle({0, 0, 5}, 2.0f, 0.5f), Particle({0, 0, 9})});
    EXPECT_NEAR(Magnitude(after[4].position - Vector3f(0, 0, 9)), 1.0f, 1e-5f) << "corners at the half size";
    EXPECT_NEAR(after[4].position.x, 1.0f, 1e-5f);
}

TEST(LegacyGeometryTest, TheSortedModeDrawsTheFarthestFirst)
{
    LegacyParticleDrawData data = CameraAtOrigin(kLegacySortedBillboard);
    const std::vector<LegacyParticleVertex> quads = Generate(data, {Particle({0, 0, 1}), Particle({0, 0, 5}), Particle({0, 0, 3})});
    EXPECT_EQ(QuadCentre(&quads[0]).z, 5.0f);
    EXPECT_EQ(QuadCentre(&quads[4]).z, 3.0f);
    EXPECT_EQ(QuadCentre(&quads[8]).z, 1.0f);

    std::vector<LegacyParticle> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(Particle({0, 0, static_cast<float>((i * 37) % 300)}));
    const std::vector<LegacyParticleVertex> sorted = Generate(data, many);
    for (int i = 1; i < 300; ++i)
        ASSERT_GE(QuadCentre(&sorted[4 * (i - 1)]).z, QuadCentre(&sorted[4 * i]).z) << "past the keys kept on the stack";
}

TEST(LegacyGeometryTest, SheetFramesFollowTheParticlesAgeOverItsCycles)
{
    std::vector<LegacyParticleFrame> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back({0.125f * static_cast<float>(i), 0.0f, 0.125f, 1.0f});
    struct Case
    {
        float cycles;
        float energy; // of a start energy of 1
        int frame;
    };
    for (const Case& c : {Case{2, 1.0f, 0}, Case{2, 0.75f, 4}, Case{2, 0.5f, 0}, Case{2, 0.4375f, 1}, Case{0, 0.5f, 0}, Case{1, 0.5f, 4}})
    {
        LegacyParticleDrawData data = CameraAtOrigin(kLegacyBillboard);
        data.totalFrames = static_cast<int32_t>(8 * c.cycles);
        LegacyParticle particle = Particle({0, 0, 5});
        particle.energy = c.energy;
        const std::vector<LegacyParticleVertex> quad = Generate(data, {particle}, frames);
        EXPECT_FLOAT_EQ(quad[3].uv.x, 0.125f * static_cast<float>(c.frame)) << c.cycles << " " << c.energy;
    }
}
