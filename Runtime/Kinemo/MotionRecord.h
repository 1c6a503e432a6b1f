#pragma once
#include "Runtime/Kinemo/HumanPose.h"
#include "Runtime/Kinemo/KinemoMathTypes.h"

// The root motion one evaluation produced (how far and how fast the character moved and turned
// over deltaTime) and the transforms later root motion and foot steps need.
namespace kinemo
{
struct alignas(16) MotionRecord
{
    float deltaTime = 0.0f;
    math::float4 velocity;
    math::float4 angularVelocity;
    math::xform previousMotionX;
    math::xform motionX;
    math::xform startX;
    math::xform stopX;
    math::xform previousRootX;
    math::xform previousLeftFootX;
    math::xform previousRightFootX;
    math::xform targetX;
    float gravityWeight = 0.0f;
    // 1 when the clip's horizontal root motion is not baked into the pose; the feet pivot scales
    // its correction by it.
    float planarWeight = 0.0f;
    float leftFootSpeedT = 0.0f;
    float leftFootSpeedQ = 0.0f;
    float rightFootSpeedT = 0.0f;
    float rightFootSpeedQ = 0.0f;
};

// The motion of a record as one transform: velocity × deltaTime, the rotation of angular velocity
// × deltaTime (the vector's length its angle), unit scale.
math::xform DeltaFromVelocities(const MotionRecord& motion);
// Sets velocity and angular velocity from a delta over the record's deltaTime; zero when that is 0.
void VelocitiesFromDelta(MotionRecord& motion, const math::xform& delta);

// Which parts of a record take part in copying and blending: the velocities and gravity weight
// with root motion (or a human's root), the motion, start and stop transforms with root motion,
// the root, target and feet transforms for a human by its body mask, the planar weight and foot
// speeds for a human. deltaTime and previousMotionX never do.
//
// Zero velocities, identity transforms (motionX through targetX), zero weights; previousMotionX
// and the foot speeds are left.
void SetMotionRecordIdentity(MotionRecord& motion);
// Ready to accumulate: transforms with zero rotations, every summed value 0.
void ResetMotionAccumulator(MotionRecord& motion);
void CopyMotionRecord(MotionRecord& destination, const MotionRecord& source, bool rootMotion, bool human, const human::HumanPoseMask& mask);
void AccumulateMotionRecord(MotionRecord& accumulator, const MotionRecord& source, bool rootMotion, bool human,
                            const human::HumanPoseMask& mask, float w);
// Finishes an accumulation of total weight totalWeight: rotations topped up with the identity.
void NormalizeMotionAccumulator(MotionRecord& accumulator, bool rootMotion, bool human, const human::HumanPoseMask& mask, float totalWeight);
// Moves the destination toward the source by w; from w = 1 on (and for NaN) a copy.
void BlendMotionRecord(MotionRecord& destination, const MotionRecord& source, bool rootMotion, bool human, const human::HumanPoseMask& mask,
                       float w);
}
