/*
 * Turns a described bone hierarchy into the avatar and path table that replace it. ReadBones
 * validates the bones into a flat array where a parent precedes its children, BuildHuman fills
 * native skeleton, pose and human records from that array, and the JSON functions write the
 * records out as rapidjson values. Bones, skeleton nodes and joint axes share one numbering from
 * start to end, with node 0 added in front for the Animator's transform. The native records last
 * for the conversion of one object and are freed by their holder.
 */
#include "Tools/DataBuilder/HumanoidAvatars.h"

#include <cstdint>
#include <vector>

#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/HumanDescription.h"
#include "Runtime/Kinemo/HumanRetarget.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Kinemo/Skeleton.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"
#include "Tools/DataBuilder/DescriptionEdits.h"

namespace
{
using namespace DescriptionEdits;
using kinemo::math::float3;
using kinemo::math::float4;
using kinemo::math::xform;

constexpr float kHalfPi = 1.5707964f;

// One node of the hierarchy. The path joins the names from the top down with "/", and global is
// the sum of the positions down to this node, which is enough because no bone is rotated. The
// parent and firstChild members index the bone array, -1 meaning none.
struct Bone
{
    std::string name, path;
    int32_t parent = -1;
    float3 position, global;
    int32_t firstChild = -1;
};

// Integers count as numbers, so [0, 1, 0] is accepted. On failure the position is left as it was.
bool ReadPosition(const rapidjson::Value& bone, float3& position)
{
    if (!bone.HasMember("position") || !bone["position"].IsArray() || bone["position"].Size() != 3)
        return false;
    const rapidjson::Value& p = bone["position"];
    if (!p[0].IsNumber() || !p[1].IsNumber() || !p[2].IsNumber())
        return false;
    position = float3(p[0].GetFloat(), p[1].GetFloat(), p[2].GetFloat());
    return true;
}

// Node 0 has an empty name, so searching for "" finds it; that is how a parent of "" attaches a
// bone to the Animator's transform.
int32_t FindBone(const std::vector<Bone>& bones, const std::string& name)
{
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name)
            return int32_t(i);
    return -1;
}

// Node 0 is the Animator's own transform; the described bones follow in their order.
bool ReadBones(const rapidjson::Value& member, std::vector<Bone>& bones, std::string& error)
{
    if (!member.IsObject() || !member.HasMember("bones") || !member["bones"].IsArray() || member["bones"].Empty())
        return Fail(error, "\"humanoid\" needs a \"bones\" array");
    bones.push_back(Bone {});
    for (const rapidjson::Value& described : member["bones"].GetArray())
    {
        Bone bone;
        if (!described.IsObject() || !described.HasMember("name") || !described["name"].IsString() || !described.HasMember("parent") ||
            !described["parent"].IsString() || !ReadPosition(described, bone.position))
            return Fail(error, "a humanoid bone needs a \"name\", a \"parent\" and a \"position\" of three numbers");
        bone.name = described["name"].GetString();
        // The bone itself is not in the array yet, so it cannot be its own parent, and every
        // parent index is smaller than the child's. The later passes rely on that order.
        bone.parent = FindBone(bones, described["parent"].GetString());
        // An empty name would collide with node 0. Unique names also mean that no human bone can
        // be played by two nodes.
        if (bone.name.empty() || FindBone(bones, bone.name) >= 0)
            return Fail(error, "humanoid bone names must be unique and not empty: \"" + bone.name + "\"");
        if (bone.parent < 0)
            return Fail(error, "the parent of humanoid bone \"" + bone.name + "\" is not listed before it");
        const Bone& parent = bones[bone.parent];
        // A bone directly under node 0 has just its name as path, such as Hips; a child of it gets
        // Hips/Spine.
        bone.path = parent.path.empty() ? bone.name : parent.path + "/" + bone.name;
        bone.global = kinemo::math::Add(parent.global, bone.position);
        // The current size is the index this bone is about to get. This must come before
        // push_back, which may move the array and leave the parent reference dangling.
        if (parent.firstChild < 0)
            bones[bone.parent].firstChild = int32_t(bones.size());
        bones.push_back(bone);
    }
    return true;
}

// The shortest rotation that turns +x onto the direction. The direction must not have zero length,
// because it is divided by its length.
float4 AimX(const float3& direction)
{
    const float3 unit = kinemo::math::Scale(direction, 1.0f / kinemo::math::Length(direction));
    // Opposite to +x the shortest arc has no unique axis, so a half turn about y is chosen, which
    // takes +x to -x.
    if (unit.x < -0.9999f)
        return float4(0.0f, 1.0f, 0.0f, 0.0f);
    return kinemo::math::Normalize(kinemo::math::ShortestArc(float3(1.0f, 0.0f, 0.0f), unit));
}

// Each node's joint frame in the world of the reference pose (every bone unrotated there).
std::vector<float4> JointFrames(const std::vector<Bone>& bones, int32_t headNode)
{
    std::vector<float4> frames(bones.size(), kinemo::math::IdentityQuaternion());
    // Going in array order makes the parent's frame final before a bone without a usable child
    // copies it. Node 0 keeps the identity.
    for (size_t i = 1; i < bones.size(); ++i)
    {
        const Bone& bone = bones[i];
        // The vector stays zero without a child, and is also zero when the first child sits
        // exactly on the bone; both cases end in the parent's frame, so AimX never gets a zero
        // length.
        const float3 along = bone.firstChild >= 0 ? kinemo::math::Subtract(bones[bone.firstChild].global, bone.global) : float3();
        // The head is tested first so that it gets this fixed frame even when it has a child. Its
        // y axis is the world's -z, so the figure's forward direction +z is the head's own -y.
        if (int32_t(i) == headNode)
            frames[i] = kinemo::math::QuaternionFromBasis(float3(0, 1, 0), float3(0, 0, -1), float3(-1, 0, 0));
        else if (kinemo::math::Length(along) > 0.0f)
            frames[i] = AimX(along);
        else
            frames[i] = frames[bone.parent];
    }
    return frames;
}

// Holds the native skeleton and poses together with the allocator they come from; the human refers
// to the same skeleton and local pose. The destructor body runs before the members are destroyed,
// so the allocator is still alive when the three are handed back to it.
struct HumanDescriptionRecords
{
    kinemo::memory::KinemoAllocator allocator { kMemTempAlloc };
    kinemo::skeleton::Skeleton* skeleton = nullptr;
    kinemo::skeleton::SkeletonPose* local = nullptr;
    kinemo::skeleton::SkeletonPose* global = nullptr;
    kinemo::human::Human human;

    ~HumanDescriptionRecords()
    {
        kinemo::skeleton::DestroySkeletonPose(global, allocator);
        kinemo::skeleton::DestroySkeletonPose(local, allocator);
        kinemo::skeleton::DestroySkeleton(skeleton, allocator);
    }
};

// The skeleton with its joint frames, the reference pose and the human over them.
bool BuildHuman(const std::vector<Bone>& bones, HumanDescriptionRecords& records, std::string& error)
{
    const uint32_t count = uint32_t(bones.size());
    // A reference to the human's own table, so the loop below fills it in place. Human bones that
    // no described bone is named after keep the table's initial value, and node 0 is never a
    // candidate.
    int32_t (&boneNode)[kinemo::human::kHumanBoneCount] = records.human.m_HumanBoneIndex;
    for (uint32_t node = 1; node < count; ++node)
        for (uint32_t b = 0; b < kinemo::human::kHumanBoneCount; ++b)
            if (bones[node].name == kinemo::human::BoneName(b))
                boneNode[b] = int32_t(node);
    records.skeleton = kinemo::skeleton::CreateSkeleton(count, count, records.allocator);
    records.local = kinemo::skeleton::CreateSkeletonPose(*records.skeleton, records.allocator);
    records.global = kinemo::skeleton::CreateSkeletonPose(*records.skeleton, records.allocator);
    if (records.skeleton == nullptr || records.local == nullptr || records.global == nullptr)
        return Fail(error, "no memory left for the humanoid's skeleton");
    const std::vector<float4> frames = JointFrames(bones, boneNode[kinemo::human::kHead]);
    for (uint32_t node = 0; node < count; ++node)
    {
        const Bone& bone = bones[node];
        // The hash is taken over the whole path, and PathTable uses the same hash as its key, so
        // the two must change together.
        records.skeleton->m_ID[node] = kinemo::NameHash(bone.path);
        // Node 0 has no joint, hence the axes index -1; each other node uses the axes entry at its
        // own index.
        records.skeleton->m_Node[node] = {bone.parent, node == 0 ? -1 : int32_t(node)};
        // Only the offset from the parent is written; rotation and scale stay as
        // CreateSkeletonPose left them.
        records.local->m_X[node].t = bone.position;
        kinemo::skeleton::Axes& axes = records.skeleton->m_AxesArray[node];
        // Zero axis values give the unrotated bone; its frame turns x along the bone.
        axes.m_PreQ = axes.m_PostQ = frames[node];
        axes.m_Type = 1;
        // The description has no joint limits, so each axis gets the same range of a quarter turn
        // either way.
        axes.m_Limit.m_Min = float3(-kHalfPi, -kHalfPi, -kHalfPi);
        axes.m_Limit.m_Max = float3(kHalfPi, kHalfPi, kHalfPi);
        // Positions are relative to the parent, so the first child's position is the vector along
        // this bone: a child at (0, -0.4, 0) gives a length of 0.4. A last bone gets 0.
        axes.m_Length = bone.firstChild >= 0 ? kinemo::math::Length(bones[bone.firstChild].position) : 0.0f;
    }
    records.human.m_Skeleton = records.skeleton;
    records.human.m_SkeletonPose = records.local;
    // Completeness is settled before the root transform is computed from the human's bones.
    if (!kinemo::human::IsHumanComplete(records.human))
        return Fail(error, "a humanoid needs the bones Hips, Spine, Head and both sides' UpperLeg, LowerLeg, Foot, UpperArm, LowerArm and Hand");
    // The order matters: the root is computed from the global pose, and the scale is the root's
    // height. A body root at y = 0.95 gives a scale of 0.95.
    kinemo::skeleton::SkeletonPoseComputeGlobal(*records.skeleton, *records.local, *records.global);
    records.human.m_RootX = kinemo::human::HumanComputeRootX(records.human, *records.global);
    records.human.m_Scale = records.human.m_RootX.t.y;
    return true;
}

rapidjson::Value Vector(const float3& v, Allocator& allocator)
{
    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("x", v.x, allocator).AddMember("y", v.y, allocator).AddMember("z", v.z, allocator);
    return value;
}

rapidjson::Value Rotation(const float4& q, Allocator& allocator)
{
    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("x", q.x, allocator).AddMember("y", q.y, allocator).AddMember("z", q.z, allocator).AddMember("w", q.w, allocator);
    return value;
}

rapidjson::Value Transform(const xform& x, Allocator& allocator)
{
    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("t", Vector(x.t, allocator), allocator);
    value.AddMember("q", Rotation(x.q, allocator), allocator);
    value.AddMember("s", Vector(x.s, allocator), allocator);
    return value;
}

// Wraps a value as the "data" member of a new object. AddMember moves the value in instead of
// copying it, so even a large skeleton passes through cheaply.
rapidjson::Value Blob(rapidjson::Value data, Allocator& allocator)
{
    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("data", data, allocator);
    return value;
}

// Calls each with 0 to count - 1 in order and moves the results into an array; a count of 0 gives
// an empty array.
template<class Each>
rapidjson::Value ArrayOf(uint32_t count, Allocator& allocator, Each each)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (uint32_t i = 0; i < count; ++i)
        array.PushBack(each(i), allocator);
    return array;
}

rapidjson::Value SkeletonJson(const kinemo::skeleton::Skeleton& skeleton, Allocator& allocator)
{
    rapidjson::Value data(rapidjson::kObjectType);
    data.AddMember("m_Node", ArrayOf(skeleton.m_NodeCount, allocator, [&](uint32_t i) {
        rapidjson::Value node(rapidjson::kObjectType);
        node.AddMember("m_ParentId", skeleton.m_Node[i].m_ParentId, allocator).AddMember("m_AxesId", skeleton.m_Node[i].m_AxesId, allocator);
        return node;
    }), allocator);
    data.AddMember("m_ID", ArrayOf(skeleton.m_NodeCount, allocator, [&](uint32_t i) { return rapidjson::Value(skeleton.m_ID[i]); }), allocator);
    data.AddMember("m_AxesArray", ArrayOf(skeleton.m_AxesCount, allocator, [&](uint32_t i) {
        const kinemo::skeleton::Axes& axes = skeleton.m_AxesArray[i];
        rapidjson::Value limit(rapidjson::kObjectType), value(rapidjson::kObjectType);
        limit.AddMember("m_Min", Vector(axes.m_Limit.m_Min, allocator), allocator).AddMember("m_Max", Vector(axes.m_Limit.m_Max, allocator), allocator);
        value.AddMember("m_PreQ", Rotation(axes.m_PreQ, allocator), allocator).AddMember("m_PostQ", Rotation(axes.m_PostQ, allocator), allocator);
        // BuildHuman does not set m_Sgn, so what is written here is the value CreateSkeleton gave
        // it.
        value.AddMember("m_Sgn", Vector(axes.m_Sgn, allocator), allocator).AddMember("m_Limit", limit, allocator);
        value.AddMember("m_Length", axes.m_Length, allocator).AddMember("m_Type", axes.m_Type, allocator);
        return value;
    }), allocator);
    return Blob(std::move(data), allocator);
}

rapidjson::Value PoseJson(const kinemo::skeleton::SkeletonPose& pose, Allocator& allocator)
{
    rapidjson::Value data(rapidjson::kObjectType);
    data.AddMember("m_X", ArrayOf(pose.m_Count, allocator, [&](uint32_t i) { return Transform(pose.m_X[i], allocator); }), allocator);
    return Blob(std::move(data), allocator);
}

// Skeleton and pose are taken from the records, which are the same objects BuildHuman linked into
// the human.
rapidjson::Value HumanJson(const HumanDescriptionRecords& records, Allocator& allocator)
{
    const kinemo::human::Human& human = records.human;
    rapidjson::Value data(rapidjson::kObjectType);
    data.AddMember("m_RootX", Transform(human.m_RootX, allocator), allocator);
    data.AddMember("m_Skeleton", SkeletonJson(*records.skeleton, allocator), allocator);
    data.AddMember("m_SkeletonPose", PoseJson(*records.local, allocator), allocator);
    data.AddMember("m_HumanBoneIndex", ArrayOf(kinemo::human::kHumanBoneCount, allocator, [&](uint32_t b) {
        return rapidjson::Value(human.m_HumanBoneIndex[b]);
    }), allocator);
    data.AddMember("m_Scale", human.m_Scale, allocator);
    return Blob(std::move(data), allocator);
}

// The avatar skeleton is the human skeleton, node for node.
rapidjson::Value AvatarJson(const std::vector<Bone>& bones, const HumanDescriptionRecords& records, Allocator& allocator)
{
    const uint32_t count = uint32_t(bones.size());
    // Node i of one skeleton is node i of the other, so the maps in both directions read 0, 1, 2
    // and so on.
    const auto sameNode = [](uint32_t i) { return rapidjson::Value(int32_t(i)); };
    rapidjson::Value avatar(rapidjson::kObjectType);
    avatar.AddMember("m_AvatarSkeleton", SkeletonJson(*records.skeleton, allocator), allocator);
    // The reference pose is also the default pose. It is serialized afresh for each member,
    // because a rapidjson value moves into the place it is added to.
    avatar.AddMember("m_AvatarSkeletonPose", PoseJson(*records.local, allocator), allocator);
    avatar.AddMember("m_DefaultPose", PoseJson(*records.local, allocator), allocator);
    // These hashes cover the bare names, unlike m_ID in the skeleton, which hashes paths: Spine
    // here, Hips/Spine there.
    avatar.AddMember("m_SkeletonNameIDArray", ArrayOf(count, allocator, [&](uint32_t i) {
        return rapidjson::Value(kinemo::NameHash(bones[i].name));
    }), allocator);
    avatar.AddMember("m_Human", HumanJson(records, allocator), allocator);
    avatar.AddMember("m_HumanSkeletonIndexArray", ArrayOf(count, allocator, sameNode), allocator);
    avatar.AddMember("m_HumanSkeletonReverseIndexArray", ArrayOf(count, allocator, sameNode), allocator);
    return avatar;
}

// Pairs the hash of each path with its text, so a hash can be turned back into a path. Node 0 is
// left out; its path is empty.
rapidjson::Value PathTable(const std::vector<Bone>& bones, Allocator& allocator)
{
    rapidjson::Value table(rapidjson::kArrayType);
    for (size_t i = 1; i < bones.size(); ++i)
    {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("first", kinemo::NameHash(bones[i].path), allocator);
        // Passing the allocator makes rapidjson copy the text, which is needed because the bones
        // are gone once BuildAvatar returns.
        entry.AddMember("second", rapidjson::Value(bones[i].path.c_str(), allocator), allocator);
        table.PushBack(entry, allocator);
    }
    return table;
}

// The object must have a "humanoid" member, since operator[] asserts on a missing one. Bones and
// human are completed before the object is touched, so a malformed description leaves it
// unchanged.
bool BuildAvatar(rapidjson::Value& object, Allocator& allocator, std::string& error)
{
    std::vector<Bone> bones;
    HumanDescriptionRecords records;
    if (!ReadBones(object["humanoid"], bones, error) || !BuildHuman(bones, records, error))
        return false;
    rapidjson::Value* found = FieldsOf(object, allocator);
    if (found == nullptr)
        return Fail(error, "\"fields\" must be an object");
    SetField(*found, "m_Avatar", AvatarJson(bones, records, allocator), allocator);
    SetField(*found, "m_TOS", PathTable(bones, allocator), allocator);
    // Removal comes last because rapidjson fills the gap with the object's last member, after
    // which the found pointer may refer to something else.
    object.RemoveMember("humanoid");
    return true;
}
}

bool AddHumanoidAvatars(rapidjson::Document& document, std::string& error)
{
    return DescriptionEdits::DeriveObjectsWith(document, "humanoid", error, &BuildAvatar);
}
