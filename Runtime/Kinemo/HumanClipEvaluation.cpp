/*
 * Turns one frame of sampled clip values into a human pose relative to the clip's motion, and
 * records that motion's velocities, foot speeds and target. EvaluateHumanClip drives a
 * HumanClipPass through fixed steps: find the motion at start, stop, previous and current time,
 * find the target, correct heights and loop drift, then re-express body and feet relative to the
 * motion. Mirroring follows, and the speeds come last. The steps share the pass's members and
 * rewrite the pose and the motion record in place, so their order matters.
 */
#include "Runtime/Kinemo/HumanClipEvaluation.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/MuscleCurveSlots.h"

namespace kinemo
{
namespace
{
using math::float3;
using math::float4;
using math::xform;

// a ⊗ b⁻¹ with scale: a scale lane of b below 1e-9 stands for a's own lane.
xform ComposeInverse(const xform& a, const xform& b)
{
    float3 k(1.0f, 1.0f, 1.0f);
    float* lanes = &k.x;
    const float *bs = &b.s.x, *as = &a.s.x;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(bs[i]) < 1e-9f)
            lanes[i] = as[i];
    // For a unit quaternion the conjugate is the inverse. With no turn and unit scales, a at x 5
    // and b at x 2 give x 3, the transform that takes b to a.
    const float4 inverse = math::Conjugate(b.q);
    xform out;
    out.t = math::Add(a.t, math::Rotate(a.q, math::Scale(k, math::Rotate(inverse, math::Scale(b.t, -1.0f)))));
    out.q = math::Multiply(a.q, inverse);
    out.s = k;
    return out;
}

// Only the rotation is replaced; translation and scale pass through.
xform Vertical(const xform& x)
{
    xform out = x;
    out.q = VerticalTurn(x.q);
    return out;
}

// weight(x, w): translation and turn scaled by w, unit scale.
xform WeightXform(const xform& x, float w)
{
    xform out;
    out.t = math::Scale(x.t, w);
    out.q = math::WeightRotation(x.q, w);
    return out;
}

// A point at `local` in the transform's space (its scale applied).
float3 PointOf(const xform& x, const float3& local)
{
    // Scale first, then rotation, then translation; another order would turn the scale axes or
    // scale the offset.
    return math::Add(x.t, math::Rotate(x.q, math::Scale(x.s, local)));
}

float LowestOf(float a, float b, float c)
{
    return std::min(a, std::min(b, c));
}

// A foot's speeds from its previous transform to the motion-moved goal.
void FootSpeeds(const xform& previous, const xform& delta, const xform& goal, float deltaTime, float& speedT, float& speedQ)
{
    // delta carries the goal from the current motion's space into the previous one's, where the
    // previous foot is given. deltaTime must not be zero; SetFootSpeeds sees to that.
    const xform foot = math::Compose(delta, goal);
    const float3 moved = math::Scale(math::Rotate(math::Conjugate(previous.q), math::Subtract(foot.t, previous.t)), math::InverseScale(previous.s));
    speedT = math::Length(moved) / deltaTime;
    const float4 r = math::Multiply(math::Conjugate(previous.q), foot.q);
    const float d = std::fabs(r.w) < 1e-9f ? 1e-9f : r.w;
    const float3 angles(2.0f * std::atan(r.x / d), 2.0f * std::atan(r.y / d), 2.0f * std::atan(r.z / d));
    speedQ = math::Length(angles) / deltaTime;
}

// What the target of the evaluation describes, at the target time.
struct ClipTarget
{
    // The defaults for normalized and cycles stand when the target time is exactly 1: the end of
    // the clip, no whole cycles on.
    float normalized = 1.0f;
    float time = 0.0f;
    int32_t cycles = 0;
    xform target, body, goal;
    float3 leftFoot, rightFoot;
    int32_t goalIndex = -1;
};

// One evaluation's working state: the motion transforms at the clip's start and stop and at the
// previous and current times, the body at the stop and its feet, and the target.
struct HumanClipPass
{
    const ClipMuscleConstant& clip;
    const ClipPlayInput& input;
    MotionRecord& motion;
    human::HumanPose& pose;
    ClipSampleCache& cache;
    const EvaluationTimes times;
    // feetHeight is initialised from motionCurves, and members are initialised in declaration
    // order, so motionCurves must stay ahead of it. mirror is true when exactly one of clip and
    // input asks for it; two requests cancel out.
    const bool motionCurves, mirror, feetHeight;
    // m_DeltaPose leads from the stop back to the start, so the stop is the start with the delta
    // undone: a start at z 0 and a delta of z -2 put the stop at z 2.
    const xform stopBody;
    xform poseRoot, start, stop, previous, current;
    float3 stopLeftFoot, stopRightFoot;
    ClipTarget t;

    HumanClipPass(const ClipMuscleConstant& c, const ClipPlayInput& in, MotionRecord& m, human::HumanPose& p, ClipSampleCache& samples)
        : clip(c), input(in), motion(m), pose(p), cache(samples), times(ComputeEvaluationTimes(c, in)), motionCurves(HasMotionCurves(c)),
          mirror(c.m_Mirror != in.mirror), feetHeight(!motionCurves && c.m_HeightFromFeet), stopBody(ComposeInverse(c.m_StartX, c.m_DeltaPose.m_RootX))
    {
    }

    void BuildMotionTransforms()
    {
        // Kept because PlaceBody overwrites the pose's root, while the original is still needed to
        // place the body relative to the motion.
        poseRoot = pose.m_RootX;
        // Motion comes from the clip's own motion curves if it has them; otherwise it is the
        // body's path with its rotation reduced by Vertical.
        if (motionCurves)
        {
            start = MotionXFromDeltaStart(clip);
            stop = MotionXFromDeltaStop(clip);
            previous = motion.previousMotionX;
            current = SampleMotionX(clip, cache, times.current);
        }
        else
        {
            start = Vertical(clip.m_StartX);
            stop = Vertical(stopBody);
            previous = Vertical(motion.previousRootX);
            current = Vertical(poseRoot);
        }
        // The stop feet are worked out only for clips that take their height from the feet;
        // LowerToTheFeet is the one step that uses them.
        if (feetHeight)
        {
            const human::HumanPose& delta = clip.m_DeltaPose;
            stopLeftFoot = PointOf(stopBody, ComposeInverse(clip.m_LeftFootStartX, delta.m_GoalArray[0].m_X).t);
            stopRightFoot = PointOf(stopBody, ComposeInverse(clip.m_RightFootStartX, delta.m_GoalArray[1].m_X).t);
        }
    }

    // A target time of exactly 1 takes the stop transforms without sampling.
    void FindTarget()
    {
        t.time = clip.m_StopTime;
        if (input.targetNormalizedTime == 1.0f)
        {
            t.target = stop;
            t.body = stopBody;
            t.leftFoot = stopLeftFoot;
            t.rightFoot = stopRightFoot;
        }
        else
        {
            const float c = clip.m_CycleOffset + input.cycleOffset;
            t.time = ClipTimeFromNormalized(clip.m_LoopTime, t.normalized, t.cycles, input.targetNormalizedTime < 0.0f,
                                            input.targetNormalizedTime, clip.m_StartTime, clip.m_StopTime, c, input.speed)
                         .time;
            // Goals are stored relative to the body, so the body at the target time must be
            // sampled before the feet can be placed.
            t.body = SampleRootX(clip, cache, t.time);
            t.leftFoot = PointOf(t.body, SampleGoalX(clip, cache, t.time, 0).t);
            t.rightFoot = PointOf(t.body, SampleGoalX(clip, cache, t.time, 1).t);
            t.target = motionCurves ? SampleMotionX(clip, cache, t.time) : Vertical(t.body);
        }
        // Target indices 0 and 1 give a negative number, meaning no goal; 2 is the left foot, goal
        // 0, and 3 the right foot, goal 1. The flip below swaps 0 with 1 and 2 with 3.
        t.goalIndex = input.targetIndex - 2;
        if (t.goalIndex < 0)
            return;
        // Mirrored, the other side's goal is the one that ends up on this side.
        if (mirror)
            t.goalIndex ^= 1;
        t.goal = SampleGoalX(clip, cache, t.time, t.goalIndex);
    }

    // Each height no higher than the lower foot (the target: the higher one).
    void LowerToTheFeet()
    {
        const auto footY = [](const xform& body, const xform& foot) { return math::Compose(body, foot).t.y; };
        // With a height of 1.0 and feet at 0.1 and 0.3, start, stop, previous and current drop to
        // 0.1 and the target to 0.3. The pose's goals must still be relative to the body here, so
        // this has to precede PlaceBody.
        start.t.y = LowestOf(start.t.y, footY(clip.m_StartX, clip.m_LeftFootStartX), footY(clip.m_StartX, clip.m_RightFootStartX));
        stop.t.y = LowestOf(stop.t.y, stopLeftFoot.y, stopRightFoot.y);
        previous.t.y = LowestOf(previous.t.y, footY(motion.previousRootX, motion.previousLeftFootX),
                                footY(motion.previousRootX, motion.previousRightFootX));
        current.t.y = LowestOf(current.t.y, footY(poseRoot, pose.m_GoalArray[0].m_X), footY(poseRoot, pose.m_GoalArray[1].m_X));
        t.target.t.y = std::min(t.target.t.y, std::max(t.leftFoot.y, t.rightFoot.y));
    }

    // The clip's change over a cycle baked in by normalized time: pose, feet, body and target.
    void BlendLoop(xform& bodyInMotion, xform& previousBody, xform& targetBody)
    {
        const human::HumanPose& delta = clip.m_DeltaPose;
        const float u = times.currentNormalized, previousU = times.previousNormalized;
        human::HumanPose blended;
        // The correction grows with the cycle: none at u 0, half the delta at 0.5 and all of it at
        // 1, where the end of the clip meets its start.
        human::HumanPoseWeight(blended, delta, u);
        human::HumanPoseAdd(pose, pose, blended);
        motion.previousLeftFootX = math::Compose(motion.previousLeftFootX, WeightXform(delta.m_GoalArray[0].m_X, previousU));
        motion.previousRightFootX = math::Compose(motion.previousRightFootX, WeightXform(delta.m_GoalArray[1].m_X, previousU));
        const xform startOffset = math::RelativeUnitScale(start, clip.m_StartX), stopOffset = math::RelativeUnitScale(stop, stopBody);
        // The body's place relative to the motion may differ between start and stop. This is that
        // difference, which is then spread over the cycle in the same way.
        const xform drift = math::RelativeUnitScale(stopOffset, startOffset);
        previousBody = math::ComposeUnitScale(previousBody, WeightXform(drift, previousU));
        bodyInMotion = math::ComposeUnitScale(bodyInMotion, WeightXform(drift, u));
        targetBody = math::ComposeUnitScale(targetBody, WeightXform(drift, previousU));
        // Moves the target on by whole cycles: if it falls in cycle 3 while the clip is in cycle
        // 2, one start-to-stop motion is added.
        t.target = math::Compose(t.target, XformPower(math::RelativeUnitScale(start, stop), t.cycles - times.currentCycles));
        if (t.goalIndex >= 0)
            t.goal = math::Compose(t.goal, WeightXform(delta.m_GoalArray[t.goalIndex].m_X, t.normalized));
    }

    // The pose's root and goals relative to the motion; the previous feet relative to the previous motion.
    void PlaceBody(const xform& bodyInMotion, const xform& previousBody)
    {
        pose.m_RootX = bodyInMotion;
        pose.m_RootX.s = float3(1.0f, 1.0f, 1.0f);
        for (human::HumanGoal& goal : pose.m_GoalArray)
        {
            // Goals were relative to the body and become relative to the motion, which needs the
            // loop correction already applied to both.
            goal.m_X.t = math::Add(bodyInMotion.t, math::Rotate(bodyInMotion.q, goal.m_X.t));
            goal.m_X.q = math::Multiply(bodyInMotion.q, goal.m_X.q);
        }
        // The record's own feet are overwritten, so another evaluation with the same record needs
        // them set again first.
        motion.previousLeftFootX = math::Compose(previousBody, motion.previousLeftFootX);
        motion.previousRightFootX = math::Compose(previousBody, motion.previousRightFootX);
    }

    void Mirror(xform& delta, xform& targetBody)
    {
        human::HumanPoseMirror(pose);
        delta = human::MirroredXform(delta);
        // The left foot is copied because the next line overwrites it, and the right foot is then
        // made from the old left one.
        const xform left = motion.previousLeftFootX;
        motion.previousLeftFootX = human::MirroredGoalXform(motion.previousRightFootX, 0);
        motion.previousRightFootX = human::MirroredGoalXform(left, 1);
        motion.targetX = human::MirroredXform(motion.targetX);
        targetBody = human::MirroredXform(targetBody);
        // FindTarget sampled the opposite side's goal; mirroring it gives the side the input asked
        // for.
        if (input.targetIndex >= 2)
            t.goal = human::MirroredGoalXform(t.goal, uint32_t(input.targetIndex - 2));
    }

    void SetFootSpeeds(const xform& delta)
    {
        // No time has passed, so there is no speed to measure, and dividing would give infinities
        // or NaN.
        if (motion.deltaTime == 0.0f)
        {
            motion.leftFootSpeedT = motion.leftFootSpeedQ = motion.rightFootSpeedT = motion.rightFootSpeedQ = 0.0f;
            return;
        }
        FootSpeeds(motion.previousLeftFootX, delta, pose.m_GoalArray[0].m_X, motion.deltaTime, motion.leftFootSpeedT, motion.leftFootSpeedQ);
        FootSpeeds(motion.previousRightFootX, delta, pose.m_GoalArray[1].m_X, motion.deltaTime, motion.rightFootSpeedT, motion.rightFootSpeedQ);
    }
};
}

void EvaluateHumanClip(const ClipMuscleConstant& clip, const ClipPlayInput& input, const float* values, uint32_t count, MotionRecord& motion,
                       human::HumanPose& pose, ClipSampleCache& cache)
{
    HumanClipPass pass(clip, input, motion, pose, cache);
    // The pass holds references, so it may be built before the pose is filled, but
    // BuildMotionTransforms reads the pose's root and must come after this.
    HumanPoseFromCurveValues(clip, values, count, pose);
    pass.BuildMotionTransforms();
    pass.FindTarget();
    if (pass.feetHeight)
        pass.LowerToTheFeet();
    // Only motion derived from the body needs this step. With motion curves the record's
    // planarWeight keeps its earlier value.
    if (!pass.motionCurves)
    {
        OffsetAndBakeRootTransforms(clip, pass.start, {&pass.stop, &pass.previous, &pass.current, &pass.t.target});
        motion.planarWeight = clip.m_LoopBlendPositionXZ ? 0.0f : 1.0f;
    }

    // Taken after the baking, so whatever was removed from the motion remains in the body. Motion
    // and body composed again give the original root.
    xform bodyInMotion = math::RelativeUnitScale(pass.current, pass.poseRoot);
    xform previousBody = math::RelativeUnitScale(pass.previous, motion.previousRootX);
    xform targetBody = math::RelativeUnitScale(pass.t.target, pass.t.body);
    if (clip.m_LoopTime && clip.m_LoopBlend)
        pass.BlendLoop(bodyInMotion, previousBody, targetBody);
    pass.PlaceBody(bodyInMotion, previousBody);

    xform delta = ClipMotionDelta(clip, input, pass.times, pass.start, pass.stop, pass.previous, pass.current, !pass.motionCurves);
    // Set before mirroring, because Mirror flips it together with delta and the target's body.
    motion.targetX = math::RelativeUnitScale(pass.current, pass.t.target);
    if (pass.mirror)
        pass.Mirror(delta, targetBody);
    // The target is a chain: index 0 stops at the motion, 1 adds the body relative to it, and 2
    // and above also add the goal relative to that body.
    if (input.targetIndex >= 1)
        motion.targetX = math::Compose(motion.targetX, targetBody);
    if (input.targetIndex >= 2)
        motion.targetX = math::Compose(motion.targetX, pass.t.goal);

    motion.motionX = pass.current;
    // Must be stored before SetFootSpeeds, which divides by it.
    motion.deltaTime = ClipDeltaTime(clip, input);
    VelocitiesFromDelta(motion, delta);
    // Comes last because it compares feet that are already relative to the motion and, where asked
    // for, mirrored along with delta.
    pass.SetFootSpeeds(delta);
}
}
