/*
 * Turns a skeleton pose toward the look-at target and then hands it to the limb goal solver. The
 * look-at runs from the trunk outward, spine and chest, then neck and head, then eyes, so each
 * stage only has to make up what the stages before it left over. Every turn is made on a node's
 * global transform and written back to its local rotation. Nodes further down the chain hold
 * outdated globals until the chain is recomputed, which is why the stages refresh before they
 * measure.
 */
#include "Runtime/Kinemo/HumanIK.h"

#include <algorithm>

#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoFastMath.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/LimbGoals.h"
#include "Runtime/Kinemo/LookAtRotation.h"

namespace kinemo::human
{
namespace
{
using math::float3;
using math::float4;

// The head looks along -y of its frame, an eye along +x of its own.
const float3 kHeadLookAxis(0.0f, 1.0f, 0.0f);
// Both axis constants point opposite to the gaze and are passed to LookAtRotation in that sense.
// ClampTarget applies the minus sign itself.
const float3 kEyeLookAxis(-1.0f, 0.0f, 0.0f);

// Holds references to the caller's poses, so each turn takes effect there at once. Chest, neck and
// eyes may be missing and are tested before use; head and spine index the poses untested and must
// exist. The node members must stay declared after human and nodes, because Node reads those two
// during construction.
struct LookAtPass
{
    const Human& human;
    const skeleton::Skeleton& nodes;
    skeleton::SkeletonPose& local;
    skeleton::SkeletonPose& global;
    int32_t head, neck, spine, chest, leftEye, rightEye;

    LookAtPass(const Human& h, skeleton::SkeletonPose& l, skeleton::SkeletonPose& g)
        : human(h), nodes(*h.m_Skeleton), local(l), global(g), head(Node(kHead)), neck(Node(kNeck)), spine(Node(kSpine)),
          chest(Node(kChest)), leftEye(Node(kLeftEye)), rightEye(Node(kRightEye))
    {
    }

    // The bone's node, -1 when the avatar lacks it.
    int32_t Node(HumanBone bone) const
    {
        const int32_t node = human.m_HumanBoneIndex[bone];
        return node >= 0 && uint32_t(node) < nodes.m_NodeCount ? node : -1;
    }

    float4 Frame(int32_t node) const { return math::Normalize(math::Multiply(global.m_X[node].q, skeleton::NodePostQ(nodes, node))); }

    // Between the eyes when both exist (their offsets from the reference pose), else the head.
    float3 HeadPivot() const
    {
        const math::xform& h = global.m_X[head];
        if (leftEye < 0 || rightEye < 0 || human.m_SkeletonPose.IsNull())
            return h.t;
        const skeleton::SkeletonPose& reference = *human.m_SkeletonPose;
        // The eye offsets are taken as lying in the head's frame, so the head's scale and rotation
        // apply to them. Eyes at (-0.03, 0.08, 0) and (0.03, 0.08, 0) give (0, 0.08, 0).
        const float3 between = math::Scale(math::Add(reference.m_X[leftEye].t, reference.m_X[rightEye].t), 0.5f);
        return math::Add(h.t, math::Rotate(h.q, math::Scale(h.s, between)));
    }

    void Turn(int32_t node, const float4& r)
    {
        // r acts in global space, hence its place on the left.
        global.m_X[node].q = math::Normalize(math::Multiply(r, global.m_X[node].q));
        skeleton::SkeletonPoseComputeLocalQ(nodes, global, local, node, node);
    }

    void TurnTowards(int32_t node, const float3& pivot, const float4& frame, const float3& axis, const float3& target, float weight)
    {
        Turn(node, LookAtRotation(global.m_X[node], pivot, frame, axis, target, float4(weight, weight, weight, weight)));
    }

    // The target moved so that the head turns at most (1 - limit) half turns away from where it looks.
    float3 ClampTarget(const float3& target, float limit) const
    {
        const float3 pivot = HeadPivot();
        const float3 toTarget = math::Subtract(target, pivot);
        const float3 look = math::Rotate(Frame(head), float3(0.0f, -math::Length(toTarget), 0.0f));
        float4 o = math::Normalize(math::ShortestArc(look, toTarget));
        if (o.w < 0.0f)
            o = float4(-o.x, -o.y, -o.z, -o.w);
        // c and o.w are both cosines of half the turn. With limit 0.5, c is about 0.707, a turn of
        // 90 degrees. Beyond it the turn is eased back, not held: a target straight behind has o.w
        // 0, so k is 1 and the result lies straight ahead. The sign flip above keeps o.w at zero
        // or more, so c is above zero where it divides.
        const float c = math::FastCos((1.0f - limit) * math::kPi * 0.5f);
        if (c > o.w)
        {
            const float k = (c - o.w) / c;
            o = float4(o.x * (1.0f - k), o.y * (1.0f - k), o.z * (1.0f - k), c + (1.0f - c) * k);
        }
        return math::Add(pivot, math::Rotate(o, look));
    }

    void TurnBody(const float3& target, float weight)
    {
        // With a chest, weight 0.6 becomes 0.3 on the spine and then 0.6 on the chest for what
        // remains. The refresh in between is needed because both turns aim by the head's position
        // and frame, which the spine has just moved.
        TurnTowards(spine, global.m_X[head].t, Frame(head), kHeadLookAxis, target, chest >= 0 ? weight * 0.5f : weight);
        if (chest < 0)
            return;
        skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, head, spine);
        TurnTowards(chest, global.m_X[head].t, Frame(head), kHeadLookAxis, target, weight);
    }

    void TurnHead(const float3& target, float weight)
    {
        skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, head, spine);
        if (neck >= 0)
            TurnTowards(neck, HeadPivot(), Frame(head), kHeadLookAxis, target, weight * 0.5f);
        // The head's global transform is refreshed after each of its own turns only: the first
        // starts from where it was before the neck turned.
        for (int i = 0; i < 3; ++i)
        {
            // The pivot between the eyes moves as the head turns, so each pass measures it again.
            // Squaring makes low weights gentler: 0.5 turns by 0.25 in each pass.
            TurnTowards(head, HeadPivot(), Frame(head), kHeadLookAxis, target, weight * weight);
            skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, head, head);
        }
    }

    void TurnEyes(const float3& target, float weight)
    {
        for (const int32_t eye : {leftEye, rightEye})
        {
            if (eye < 0)
                continue;
            skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, eye, spine);
            TurnTowards(eye, global.m_X[eye].t, Frame(eye), kEyeLookAxis, target, weight);
        }
    }
};
}

void HumanSolveIK(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global,
                  skeleton::SkeletonPose& scratch)
{
    if (!IsHumanComplete(human))
        return;
    const float4& w = pose.m_LookAtWeight;
    const float clampWeight = std::clamp(w.x, 0.0f, 1.0f), bodyWeight = std::clamp(w.y, 0.0f, 1.0f);
    const float headWeight = std::clamp(w.z, 0.0f, 1.0f), eyesWeight = std::clamp(w.w, 0.0f, 1.0f);
    LookAtPass lookAt(human, local, global);
    float3 target = pose.m_LookAtPosition;
    // The target is limited once, against the gaze before anything has turned, and all stages
    // share the result.
    if (clampWeight > 0.0f)
        target = lookAt.ClampTarget(target, clampWeight);
    if (bodyWeight > 0.0f)
        lookAt.TurnBody(target, bodyWeight);
    if (headWeight > 0.0f)
        lookAt.TurnHead(target, headWeight);
    if (eyesWeight > 0.0f)
        lookAt.TurnEyes(target, eyesWeight);
    // The goals come last because turning the spine and chest carries the arms along, which would
    // pull hands off goals already reached. They run even when all look-at weights are zero.
    HumanSolveGoals(human, pose, local, global, scratch);
}
}
