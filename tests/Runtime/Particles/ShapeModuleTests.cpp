/*
 * Checks where the shape module places particles, which way it sends them, and how it clamps its
 * settings. The tests start from particles at the origin moving along +z, let Emit rewrite them
 * under an identity transform and unit scale, and then read positions, velocities or rotation
 * axes. The validation test needs no particles and looks at the fields alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/ParticleSystemParticles.h"

namespace
{
// Particles at the origin moving along +z at speed 1, as the initial module leaves them.
ParticleSystemParticles& ParticlesAlongZ(ParticleSystemParticles& particles, size_t count)
{
    // Capacity is rounded up to a multiple of 64: 500 becomes 512, and 100000 becomes 100032.
    particles.Reserve((count + 63) & ~size_t(63));
    particles.Resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        particles.SetPosition(i, Vector3f());
        particles.SetVelocity(i, Vector3f(0.0f, 0.0f, 1.0f));
    }
    return particles;
}
}

TEST(ShapeModule, EverySampleStaysInsideTheShapesBounds)
{
    constexpr size_t kSamples = 100000;
    // The loop walks the numeric range of shape types, so a type added between these two ends is
    // tested as well. The mesh type is skipped because no mesh is set up here.
    for (int type = ShapeModule::kSphereVolume; type <= ShapeModule::kEdge; ++type)
    {
        if (type == ShapeModule::kMesh)
            continue;
        for (bool randomDirection : {false, true})
        {
            ShapeModule shape;
            shape.type = type;
            shape.randomDirection = randomDirection;
            shape.radius = 2.0f;
            shape.length = 3.0f;
            // A fixed seed makes the samples repeatable, so a failing type and index can be
            // reproduced.
            shape.ResetRandom(7);
            ParticleSystemParticles particles;
            ParticlesAlongZ(particles, kSamples);
            shape.Emit(particles, Matrix4x4f::Identity(), Vector3f(1.0f, 1.0f, 1.0f), 0);
            Vector3f low, high;
            // No travel: the box of the positions alone.
            shape.ComputeBounds(low, high, Vector3f(1.0f, 1.0f, 1.0f), {0.0f, 0.0f});
            for (size_t i = 0; i < kSamples; ++i)
            {
                const Vector3f p = particles.GetPosition(i);
                for (int axis = 0; axis < 3; ++axis)
                {
                    ASSERT_GE(p[axis], low[axis] - 1e-4f) << type << " " << i;
                    ASSERT_LE(p[axis], high[axis] + 1e-4f) << type << " " << i;
                }
                // A shape may turn the velocity but must keep its length, here the starting speed
                // of 1.
                ASSERT_NEAR(Magnitude(particles.GetVelocity(i)), 1.0f, 1e-4f) << type;
            }
        }
    }
}

TEST(ShapeModule, BoxArcAndConeAngles)
{
    ParticleSystemParticles particles;
    ShapeModule box;
    box.type = ShapeModule::kBox;
    // With no width, x must be exactly 0 for all samples, and the box leaves the +z direction as
    // it was.
    box.boxX = 0.0f;
    box.Emit(ParticlesAlongZ(particles, 500), Matrix4x4f::Identity(), Vector3f(1.0f, 1.0f, 1.0f), 0);
    for (size_t i = 0; i < 500; ++i)
    {
        EXPECT_EQ(particles.position[0][i], 0.0f);
        EXPECT_EQ(particles.GetVelocity(i), Vector3f(0.0f, 0.0f, 1.0f));
    }

    ShapeModule circle;
    circle.type = ShapeModule::kCircle;
    // A quarter arc keeps samples where x and y are both non-negative; the small slack absorbs
    // rounding at the ends of the arc.
    circle.arc = 90.0f;
    circle.Emit(ParticlesAlongZ(particles, 2000), Matrix4x4f::Identity(), Vector3f(1.0f, 1.0f, 1.0f), 0);
    for (size_t i = 0; i < 2000; ++i)
    {
        EXPECT_GE(particles.position[0][i], -1e-6f);
        EXPECT_GE(particles.position[1][i], -1e-6f);
    }

    // The two limits of the cone: at 0 particles go straight along z, at 90 they leave sideways
    // with almost no z part.
    for (float angle : {0.0f, 90.0f})
    {
        ShapeModule cone;
        cone.type = ShapeModule::kConeBase;
        cone.angle = angle;
        cone.Emit(ParticlesAlongZ(particles, 500), Matrix4x4f::Identity(), Vector3f(1.0f, 1.0f, 1.0f), 0);
        for (size_t i = 0; i < 500; ++i)
        {
            const Vector3f v = particles.GetVelocity(i);
            if (angle == 0.0f)
                EXPECT_NEAR(v.z, 1.0f, 1e-6f);
            else
                EXPECT_NEAR(v.z, 0.0f, 1e-3f); // cos of 90 degrees in float, over a short disc radius
        }
    }
}

TEST(ShapeModule, AxisOfRotationFromDirectionThenOffset)
{
    ParticleSystemParticles particles;
    ParticlesAlongZ(particles, 1);
    particles.EnableAxisOfRotation();
    ShapeModule box;
    box.type = ShapeModule::kBox;
    // A box of zero size leaves the particle at the origin, so neither direction nor offset can
    // supply an axis.
    box.boxX = box.boxY = box.boxZ = 0.0f;
    box.Emit(particles, Matrix4x4f::Identity(), Vector3f(1.0f, 1.0f, 1.0f), 0);
    // Direction +z and no offset: the fallback axis.
    EXPECT_EQ(particles.axisOfRotation[1][0], 1.0f);

    ParticlesAlongZ(particles, 1);
    ShapeModule edge;
    edge.type = ShapeModule::kEdge;
    edge.Emit(particles, Matrix4x4f::Identity(), Vector3f(1.0f, 1.0f, 1.0f), 0);
    // Direction +y: the axis is z × y = -x.
    EXPECT_NEAR(particles.axisOfRotation[0][0], -1.0f, 1e-6f);
}

TEST(ShapeModule, ValidationClamps)
{
    ShapeModule shape;
    // Each value lies outside its limits: a zero radius rises to 0.01, the angle drops to 90, and
    // the negative arc, box size and type become 0.
    shape.radius = 0.0f;
    shape.angle = 120.0f;
    shape.arc = -5.0f;
    shape.boxY = -1.0f;
    shape.type = -3;
    shape.Validate();
    EXPECT_FLOAT_EQ(shape.radius, 0.01f);
    EXPECT_EQ(shape.angle, 90.0f);
    EXPECT_EQ(shape.arc, 0.0f);
    EXPECT_EQ(shape.boxY, 0.0f);
    EXPECT_EQ(shape.type, 0);
}
