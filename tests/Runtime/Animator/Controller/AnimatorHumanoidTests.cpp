/*
 * Drives a humanoid animator frame by frame on a sixteen-node walker built in memory, then checks
 * the resulting transforms, matrices and logged messages. Avatar, clip and controller are
 * assembled as JSON text, read into objects by the fixture and played through Play and Frame. One
 * frame advances the state machines, evaluates the pose and writes it out, so a pose can be read
 * back only after Frame has run. A second fixture adds a skinned mesh and an installed animation
 * module to follow bone matrices from the animator to deformed vertices. The tests refer to bones
 * by their index in the walker table, which the node list mirrors.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Animator/KinemoAnimation.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/AnimatorSkinning.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Kinemo/GenericBindingNames.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobBatchDispatcher.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/SkinJob.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "TestSupport/StoredObjects.h"

namespace
{
// A small humanoid whose avatar skeleton is its human skeleton: a root, the hips 1 m up, spine,
// head, arms along x and legs down, no joint frames (muscles turn bones about their own axes).
struct WalkerBone
{
    // Names joined along the parent chain give the path whose hash identifies the node in the
    // avatar's skeleton. The bare name is hashed as well, for the name array.
    const char* name;
    // Index into the same table, -1 for the root. A parent has to stand before its children,
    // because SetUp looks up nodes[parent] while it is still filling the list.
    int parent;
    // Offset from the parent in metres. Summed up the chain it gives the default height: the head
    // stands at 1 + 0.5 + 0.5 = 2 m.
    float x, y, z;
};
// The position in this table is the node index used throughout: 1 is the hips, 10 the left upper
// arm, 13 the right upper arm. Reordering rows breaks the parent column, the human bone map and
// the literal indices in the tests.
constexpr WalkerBone kWalkerBones[] = {
    { "", -1, 0, 0, 0 },
    { "Hips", 0, 0, 1, 0 },
    { "Spine", 1, 0, 0.5f, 0 },
    { "Head", 2, 0, 0.5f, 0 },
    { "LeftUpperLeg", 1, -0.1f, -0.05f, 0 },
    { "LeftLowerLeg", 4, 0, -0.45f, 0 },
    { "LeftFoot", 5, 0, -0.42f, 0 },
    { "RightUpperLeg", 1, 0.1f, -0.05f, 0 },
    { "RightLowerLeg", 7, 0, -0.45f, 0 },
    { "RightFoot", 8, 0, -0.42f, 0 },
    { "LeftUpperArm", 2, -0.2f, 0.4f, 0 },
    { "LeftLowerArm", 10, -0.3f, 0, 0 },
    { "LeftHand", 11, -0.25f, 0, 0 },
    { "RightUpperArm", 2, 0.2f, 0.4f, 0 },
    { "RightLowerArm", 13, 0.3f, 0, 0 },
    { "RightHand", 14, 0.25f, 0, 0 },
};
constexpr int kWalkerNodeCount = int(std::size(kWalkerBones));
// Human bones in their order (hips, legs, feet, spine, chest, neck, head, shoulders, arms, hands,
// the rest) to walker nodes.
constexpr int kWalkerHumanBones[] = { 1, 4, 7, 5, 8, 6, 9, 2, -1, -1, 3, -1, -1, 10, 13, 11, 14, 12, 15, -1, -1, -1, -1, -1 };

// Builds the path recursively from the root down, leaving out the root's own name. Node 10 gives
// "Hips/Spine/LeftUpperArm", and node 1 gives "Hips" without a leading slash because its parent's
// path is empty.
std::string WalkerPath(int node)
{
    // Covers the root and also its parent index -1, so the table is never read at a negative
    // index.
    if (node <= 0)
        return "";
    const std::string parent = WalkerPath(kWalkerBones[node].parent);
    return parent.empty() ? kWalkerBones[node].name : parent + "/" + kWalkerBones[node].name;
}

// Calls item for 0 to count - 1 in order and joins the results with commas. A count of zero gives
// "[]", and strings that need quotes must bring their own.
std::string JoinJson(int count, const std::function<std::string(int)>& item)
{
    std::string json = "[";
    for (int i = 0; i < count; ++i)
        json += (i == 0 ? "" : ", ") + item(i);
    return json + "]";
}

// Writes one skeleton and one pose into both the avatar and its human part. As the two skeletons
// are the same, the index arrays between them are plain identities.
std::string WalkerAvatarFields()
{
    // Parents and path hashes are parallel arrays, both in table order. An axes id of -1 on each
    // node is what leaves the bones without joint frames.
    const std::string skeleton = R"({"data": {"m_Node": )" + JoinJson(kWalkerNodeCount, [](int i) {
        return R"({"m_ParentId": )" + std::to_string(kWalkerBones[i].parent) + R"(, "m_AxesId": -1})";
    }) + R"(, "m_ID": )" + JoinJson(kWalkerNodeCount, [](int i) { return std::to_string(kinemo::NameHash(WalkerPath(i))); }) + "}}";
    // The default pose has no rotation and unit scale throughout, so a bone's local rotation after
    // a frame is entirely the work of the muscles or of IK. That is why the tests can compare turn
    // angles with zero.
    const std::string pose = R"({"data": {"m_X": )" + JoinJson(kWalkerNodeCount, [](int i) {
        const WalkerBone& b = kWalkerBones[i];
        return R"({"t": {"x": )" + std::to_string(b.x) + R"(, "y": )" + std::to_string(b.y) + R"(, "z": )" + std::to_string(b.z) +
               R"(}, "q": {"x": 0, "y": 0, "z": 0, "w": 1}, "s": {"x": 1, "y": 1, "z": 1}})";
    }) + "}}";
    // Yields [0, 1, ..., 15]: avatar node i is human node i, in both directions.
    const std::string identity = JoinJson(kWalkerNodeCount, [](int i) { return std::to_string(i); });
    // The scale of 1.25 converts human units to metres: a body height of 0.8 becomes 0.8 * 1.25 =
    // 1 m, the height of the hips. The skeleton ids hash whole paths, while the name array hashes
    // bare names such as "Head"; the two agree just for the root and the hips, whose path is their
    // name.
    return R"({"m_Name": "Walker", "m_AvatarSize": 8192, "m_Avatar": {"m_AvatarSkeleton": )" + skeleton + R"(, "m_AvatarSkeletonPose": )" +
           pose + R"(, "m_Human": {"data": {"m_RootX": {"t": {"x": 0, "y": 1, "z": 0}, "q": {"x": 0, "y": 0, "z": 0, "w": 1},
           "s": {"x": 1, "y": 1, "z": 1}}, "m_Skeleton": )" + skeleton + R"(, "m_SkeletonPose": )" + pose + R"(, "m_HumanBoneIndex": )" +
           JoinJson(int(std::size(kWalkerHumanBones)), [](int i) { return std::to_string(kWalkerHumanBones[i]); }) +
           R"(, "m_Scale": 1.25}}, "m_HumanSkeletonIndexArray": )" + identity + R"(, "m_HumanSkeletonReverseIndexArray": )" + identity +
           R"(, "m_SkeletonNameIDArray": )" +
           JoinJson(kWalkerNodeCount, [](int i) { return std::to_string(kinemo::NameHash(kWalkerBones[i].name)); }) + R"(}, "m_TOS": []})";
}

// Muscle curves are bound to the animator by the name of their slot.
constexpr int kRootTX = 7, kRootTY = 8, kRootQW = 13, kLeftArmDownUp = 78, kRightArmDownUp = 87;

// A humanoid clip of constant muscle curves (slot, value), and a position curve on the hips. The
// body's height is baked into the pose.
// A muscle curve from one value at time 0 to another at time 1.
struct MuscleRamp
{
    // A negative slot means that the clip has no ramp and its dense part stays empty.
    int slot = -1;
    // The two samples of the dense curve, one second apart.
    float from = 0.0f, to = 0.0f;
};

// Numbers the curves with the ramp first and the constants after it, and keeps index array,
// bindings and values in that same order. With a ramp on slot 7 and muscles on 8 and 13, index[7]
// = 0, index[8] = 1, index[13] = 2 and the constants are the values of 8 and 13. Slots must lie in
// 0 to 154. Extra text must start with its own comma, so at least one muscle has to come before
// it.
std::string MuscleClip(const std::vector<std::pair<int, float>>& muscles, bool hipsPositionCurve, const std::string& extraBindings = "",
                       const std::string& extraConstants = "", MuscleRamp ramp = {})
{
    // One entry for each slot; -1 marks a slot that no curve drives.
    std::vector<int> index(155, -1);
    std::string bindings, constants;
    // Serves both as a flag and as the number of curves that stand before the constant ones.
    const int dense = ramp.slot >= 0 ? 1 : 0;
    if (dense != 0)
    {
        // The ramp takes curve 0, since dense curves are numbered ahead of constant ones; its
        // binding therefore has to be the first in the list too.
        index[ramp.slot] = 0;
        bindings = controllertest::Binding(0, kinemo::GetBindingNameID(uint32_t(ramp.slot)), Animator::kClassID, 8);
    }
    for (size_t c = 0; c < muscles.size(); ++c)
    {
        // Shifted by one when a ramp occupies curve 0.
        index[muscles[c].first] = int(c) + dense;
        // The comma depends on c + dense, because a ramp may already have put a binding in the
        // list.
        bindings += (c + dense == 0 ? "" : ", ") +
                    controllertest::Binding(0, kinemo::GetBindingNameID(uint32_t(muscles[c].first)), Animator::kClassID, 8);
        // Here c alone decides the comma: the ramp's values go to the sample array, so the
        // constants still start empty.
        constants += (c == 0 ? "" : ", ") + std::to_string(muscles[c].second);
    }
    if (hipsPositionCurve)
    {
        // One position binding covers three curves, so it is matched by three constants, x, y and
        // z. It gets no entry in the index array, which holds muscle slots only.
        bindings += ", " + controllertest::Binding(kinemo::NameHash("Hips"), 1, kClassIDTransform);
        constants += ", 5, 5, 5";
    }
    // Appended last, so that a caller's bindings and values stay aligned with each other behind
    // the muscles and the hips curve.
    bindings += extraBindings;
    constants += extraConstants;
    // At one sample a second, the ramp's two frames fall at 0 and 1 s, the length of the clip.
    // Without a ramp the frame count, the curve count and the sample array are all empty.
    return R"({"m_Name": "Muscles", "m_Legacy": false, "m_MuscleClipSize": 4096, "m_MuscleClip": {"m_StopTime": 1, "m_LoopTime": true, "m_LoopBlendPositionY": true,
               "m_StartX": {"t": {"x": 0, "y": 0.8, "z": 0}, "q": {"x": 0, "y": 0, "z": 0, "w": 1}, "s": {"x": 1, "y": 1, "z": 1}},
               "m_IndexArray": )" + JoinJson(155, [&](int i) { return std::to_string(index[i]); }) + R"(, "m_Clip": {"data": {
               "m_StreamedClip": {"curveCount": 0}, "m_DenseClip": {"m_FrameCount": )" + std::to_string(2 * dense) +
           R"(, "m_CurveCount": )" + std::to_string(dense) + R"(, "m_SampleRate": 1, "m_BeginTime": 0, "m_SampleArray": [)" +
           (dense != 0 ? std::to_string(ramp.from) + ", " + std::to_string(ramp.to) : std::string()) + R"(]},
               "m_ConstantClip": {"data": [)" + constants + R"(]}}}},
           "m_ClipBindingConstant": {"genericBindings": [)" + bindings + "]}}";
}

// One state playing clip 0 on each layer; ikLayers[i] says whether layer i asks for an IK pass.
std::string LayeredController(const std::string& clips, const std::vector<bool>& ikLayers)
{
    // The length of ikLayers sets the number of layers; each one gets a state machine of its own.
    const int layers = int(ikLayers.size());
    // Layer i points at state machine i with full weight and all body mask bits set, so layers
    // differ in just their index, their name and their IK flag.
    const std::string layerArray = JoinJson(layers, [&](int i) {
        return R"({"data": {"m_StateMachineIndex": )" + std::to_string(i) + R"(, "m_StateMachineMotionSetIndex": 0,
            "m_BodyMask": {"word0": 4294967295, "word1": 4294967295, "word2": 4294967295}, "m_SkeletonMask": {"data": {"m_Data": []}},
            "m_Binding": "#Layer)" + std::to_string(i) + R"(", "m_DefaultWeight": 1, "m_IKPass": )" + (ikLayers[i] ? "true" : "false") + "}}";
    });
    // The machines are identical: a single default state, without transitions, whose blend tree
    // has one node for clip 0. The clip list passed in must therefore hold at least one clip.
    const std::string machines = JoinJson(layers, [](int) {
        return R"({"data": {"m_StateConstantArray": [{"data": {"m_TransitionConstantArray": [], "m_BlendTreeConstantIndexArray": [0],
            "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [{"data": {"m_ClipID": 0, "m_Duration": 1}}]}}],
            "m_NameID": "#Pose", "m_PathID": "#Layer.Pose", "m_FullPathID": "#Layer.Pose", "m_Speed": 1, "m_Loop": true,
            "m_WriteDefaultValues": true, "m_IKOnFeet": false}}], "m_DefaultState": 0, "m_MotionSetCount": 1}})";
    });
    return R"({"m_Name": "Walker Controller", "m_ControllerSize": 8192, "m_Controller": {"m_LayerArray": )" + layerArray +
           R"(, "m_StateMachineArray": )" + machines + R"(, "m_Values": {"data": {"m_ValueArray": []}}, "m_DefaultValues": {"data": {}}},
           "m_TOS": [], "m_AnimationClips": )" + clips + R"(, "m_StateMachineBehaviours": [], "m_MultiThreadedStateMachine": false})";
}

// Holds the walker's transforms, its animator, the avatar and a probe that records callbacks. A
// test calls Play to choose clip and layers, then Frame once for each step it wants to see.
class AnimatorHumanoid : public controllertest::ControllerTest
{
protected:
    // Builds the hierarchy first, then puts the animator and the probe on the root object,
    // activates that object and finally loads the avatar and hands it to the animator. No
    // controller is set here; that is left to Play.
    void SetUp() override
    {
        ControllerTest::SetUp();
        DirectorManager::Create();
        root = &MakeNode("Walker", nullptr);
        nodes.push_back(root);
        // Starts at 1 because the root was made above. Each parent is already in the list when its
        // child asks for it.
        for (int i = 1; i < kWalkerNodeCount; ++i)
        {
            nodes.push_back(&MakeNode(kWalkerBones[i].name, nodes[kWalkerBones[i].parent]));
            nodes.back()->SetLocalPosition(Vector3f(kWalkerBones[i].x, kWalkerBones[i].y, kWalkerBones[i].z));
        }
        animator = static_cast<Animator*>(Object::Produce(Animator::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        root->GetGameObject().AddComponentInternal(animator);
        // Sits on the animator's own game object, where it receives the IK callbacks that the
        // tests count or hook.
        probe = static_cast<ControllerUserProbe*>(
            Object::Produce(ControllerUserProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        root->GetGameObject().AddComponentInternal(probe);
        root->GetGameObject().Activate();
        // The avatar is filled from stored text in the way a loaded object would be, so OnPostLoad
        // has to follow the read before the avatar is used.
        const StoredObject stored = DescribeStored("Avatar", WalkerAvatarFields());
        avatar = static_cast<Avatar*>(Object::Produce(kClassIDAvatar, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        EXPECT_TRUE(ReadStored(*avatar, stored));
        avatar->OnPostLoad(0);
        // A fatal check: without a human avatar none of the tests below would mean anything.
        ASSERT_TRUE(avatar->IsHuman());
        animator->SetAvatar(avatar);
    }
    // Takes things down from the users to the used: components first, then the nodes, then the
    // avatar and the director manager. Pointers a test has already freed must have been cleared or
    // taken out of the node list, or they would be freed twice.
    void TearDown() override
    {
        Object::DestroyAndFree(animator);
        Object::DestroyAndFree(probe);
        // Goes backwards so that children, which come later in the list, are destroyed before
        // their parents.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        {
            // Fetched before the transform is destroyed, since the transform is the way to reach
            // it.
            GameObject* gameObject = &(*it)->GetGameObject();
            Object::DestroyAndFree(*it);
            Object::DestroyAndFree(gameObject);
        }
        if (avatar != nullptr)
            Object::DestroyAndFree(avatar);
        DirectorManager::Destroy();
        ControllerTest::TearDown();
    }
    // Makes a game object with a transform under the given parent, or a free-standing one for
    // null. It neither activates the object nor adds it to the node list; the caller must add it
    // for TearDown to free it.
    Transform& MakeNode(const char* name, Transform* parent)
    {
        auto* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        auto* transform = static_cast<Transform*>(Object::Produce(kClassIDTransform, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(parent, false);
        return *transform;
    }
    // Loads the clip and sets a fresh controller in which every layer plays it. By default there
    // is one layer without an IK pass. It may be called again within a test to swap the clip.
    void Play(const std::string& clipFields, const std::vector<bool>& ikLayers = { false })
    {
        AnimationClip& clip = LoadClip(clipFields);
        animator->SetRuntimeAnimatorController(&LoadController(LayeredController(controllertest::ClipReferences({ &clip }), ikLayers)));
    }
    // Runs one frame by hand, in a fixed order: state machines, evaluation, then writing to the
    // transforms. The first step is skipped while the animator has no controller playable.
    void Frame(float deltaTime)
    {
        if (AnimatorControllerPlayable* playable = animator->GetControllerPlayable())
            playable->UpdateStateMachines(deltaTime);
        animator->UpdateAndEvaluate(deltaTime);
        animator->WriteEvaluatedValues();
    }
    // Follows the node list, so its indices shift if a test erases an entry from the middle.
    Transform& Bone(int node) { return *nodes[node]; }

    Transform* root = nullptr;
    // Mirrors the walker table index for index. Nodes a test adds go to the end, which keeps the
    // table's indices valid, and TearDown frees whatever is still listed.
    std::vector<Transform*> nodes;
    Animator* animator = nullptr;
    ControllerUserProbe* probe = nullptr;
    // Owned by the fixture even when the animator no longer uses it. Null once a test has
    // destroyed it.
    Avatar* avatar = nullptr;
};

// Returns the rotation's angle in radians, whatever its axis. The absolute value treats q and -q
// as the same rotation, and the clamp keeps a w that rounds above 1 from making acos return NaN. A
// w of 0.7071 gives about 1.57, a quarter turn.
float TurnAngle(const Quaternionf& q)
{
    return 2.0f * std::acos(std::min(1.0f, std::fabs(q.w)));
}
}

TEST_F(AnimatorHumanoid, AMuscleCurveTurnsItsBoneAndLeavesTheOthersInTheirDefaultPose)
{
    Play(MuscleClip({ { kRootTY, 0.8f }, { kRootQW, 1.0f }, { kLeftArmDownUp, 0.6f } }, false));
    Frame(0.1f);
    ASSERT_TRUE(animator->IsBound());
    ASSERT_TRUE(animator->IsHumanoid());
    // Half a radian, about 29 degrees, is far above rounding noise, so the muscle value of 0.6
    // must really have turned the arm.
    EXPECT_GT(TurnAngle(Bone(10).GetLocalRotation()), 0.5f);
    for (int node : { 11, 13, 14, 4, 5, 7, 8 })
        EXPECT_LT(TurnAngle(Bone(node).GetLocalRotation()), 1e-4f) << kWalkerBones[node].name;
    // The body's root stands 0.8 human units (1 m on this avatar) up, baked into the pose.
    EXPECT_NEAR(Bone(1).GetLocalPosition().y, 1.0f, 0.05f);
    // Compared exactly: a muscle turns its bone and must not shift it.
    EXPECT_EQ(Bone(10).GetLocalPosition(), Vector3f(-0.2f, 0.4f, 0.0f));
}

TEST_F(AnimatorHumanoid, TheOppositeMuscleValueTurnsTheBoneTheOtherWay)
{
    Play(MuscleClip({ { kRootQW, 1.0f }, { kRightArmDownUp, 0.6f } }, false));
    Frame(0.1f);
    // Copied before the second clip plays, because the next frame overwrites the bone.
    const Quaternionf up = Bone(13).GetLocalRotation();
    Play(MuscleClip({ { kRootQW, 1.0f }, { kRightArmDownUp, -0.6f } }, false));
    Frame(0.1f);
    const Quaternionf down = Bone(13).GetLocalRotation();
    // Equal and opposite muscle values have to give equal angles here; the direction is tested
    // separately.
    EXPECT_NEAR(TurnAngle(up), TurnAngle(down), 1e-4f);
    // A quaternion's vector part is the axis times the sine of half the angle, so turns about
    // opposite axes give a negative dot product.
    EXPECT_LT(up.x * down.x + up.y * down.y + up.z * down.z, 0.0f);
}

TEST_F(AnimatorHumanoid, GenericCurvesDoNotReachHumanBones)
{
    // The clip also carries a position curve that would put the hips at (5, 5, 5).
    Play(MuscleClip({ { kRootQW, 1.0f } }, true));
    Frame(0.1f);
    ASSERT_TRUE(animator->IsBound());
    EXPECT_NE(Bone(1).GetLocalPosition(), Vector3f(5.0f, 5.0f, 5.0f));
}

TEST_F(AnimatorHumanoid, OnlyTheLayerThatAsksForItGetsAnIKPass)
{
    // Both layers play the same clip; just layer 1 asks for IK.
    Play(MuscleClip({ { kRootQW, 1.0f } }, false), { false, true });
    Frame(0.1f);
    Frame(0.1f);
    // The number is the layer's index. Two frames leave exactly two entries, so layer 0 added
    // none.
    EXPECT_EQ(probe->received, (std::vector<std::string> { "OnAnimatorIK 1", "OnAnimatorIK 1" }));
}

namespace
{
// The walker's nodes of its right arm and its head.
constexpr int kRightUpperArmNode = 13, kRightHandNode = 15, kLeftHandNode = 12, kHeadNode = 3;
// Stands upright at the default height with no limb muscles driven. It is initialised with the
// program's statics, outside any fixture, so nothing that MuscleClip calls may depend on what
// SetUp creates.
const std::string kStanding = MuscleClip({ { kRootTY, 0.8f }, { kRootQW, 1.0f } }, false);
constexpr const char* kRefusedOutsideThePass = "IK goals and the look-at are taken only by a humanoid Animator's IK pass";

float Distance(const Vector3f& a, const Vector3f& b)
{
    return Magnitude(a - b);
}
}

TEST_F(AnimatorHumanoid, AHandGoalIsReachedAtFullWeightAndAtZeroWeightTheHandKeepsItsAnimatedPose)
{
    // Goals are in the world: the walker stands turned and away from the origin.
    root->SetLocalPosition(Vector3f(1.0f, 0.0f, 2.0f));
    // A quarter turn about y: with y = w = 0.7071 the angle is 2 * acos(0.7071) = 90 degrees. A
    // goal wrongly taken in the walker's own space would then miss.
    root->SetLocalRotation(Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    Play(kStanding, { true });
    Frame(0.1f);
    // Recorded before any goal is given, as the reference for the zero weight case and for the
    // untouched left hand.
    const Vector3f animatedRight = Bone(kRightHandNode).GetWorldPosition(), animatedLeft = Bone(kLeftHandNode).GetWorldPosition();
    // Up, forward and in toward the body from the level arm (the walker faces +x): 0.41 from the
    // shoulder, well within its 0.55, so the elbow folds. The twist then spread over the arm's
    // bones, which have no joint frames, must keep them on their directions.
    const Vector3f goal = Bone(kRightUpperArmNode).GetWorldPosition() + Vector3f(0.25f, 0.25f, 0.2f);
    // Makes sure the test cannot pass by standing still. The level arm points along -z here, so
    // goal and hand differ by (0.25, 0.25, 0.75), about 0.83 m.
    ASSERT_GT(Distance(goal, animatedRight), 0.3f);
    struct Case
    {
        float weight;
        Vector3f expected;
        float tolerance;
    };
    // The zero weight comes between two full ones, to show that a reached goal leaves nothing
    // behind in the next frame and that the goal can be taken up again.
    for (const Case& c : { Case { 1.0f, goal, 0.01f }, Case { 0.0f, animatedRight, 1e-5f }, Case { 1.0f, goal, 0.01f } })
    {
        // Replaced for each case. It refers to the loop's c, so it is good just for the Frame call
        // in the same round.
        probe->onAnimatorIK = [&](int) {
            // At zero weight the goal position is still handed over, so it is the weight alone
            // that keeps the hand in place.
            animator->SetIKPositionWeight(Animator::kRightHandGoal, c.weight);
            animator->SetIKPosition(Animator::kRightHandGoal, goal);
        };
        Frame(0.1f);
        EXPECT_LT(Distance(Bone(kRightHandNode).GetWorldPosition(), c.expected), c.tolerance) << c.weight;
        // The other hand's limb is no goal's: it keeps the animated pose.
        EXPECT_LT(Distance(Bone(kLeftHandNode).GetWorldPosition(), animatedLeft), 1e-5f) << c.weight;
    }
    // All goals were set from within the callback, so none may have been refused.
    EXPECT_EQ(controllertest::CountLoggedContaining(kRefusedOutsideThePass), 0);
}

TEST_F(AnimatorHumanoid, ARotationGoalTurnsTheHandToItsWorldRotation)
{
    root->SetLocalRotation(Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    Play(kStanding, { true });
    Frame(0.1f);
    // A quarter turn about the world's x axis, whatever the walker's heading.
    const Quaternionf goal(0.7071068f, 0.0f, 0.0f, 0.7071068f);
    // The hand starts with the walker's heading, whose dot product with the goal is 0.7071 *
    // 0.7071 = 0.5, clearly a different rotation.
    ASSERT_LT(std::fabs(Dot(Bone(kRightHandNode).GetWorldRotation(), goal)), 0.9f);
    probe->onAnimatorIK = [&](int) {
        animator->SetIKRotationWeight(Animator::kRightHandGoal, 1.0f);
        animator->SetIKRotation(Animator::kRightHandGoal, goal);
    };
    Frame(0.1f);
    // The sign is dropped because q and -q are one rotation. A dot product of 0.9999 allows a
    // remaining angle of about 1.6 degrees.
    EXPECT_GT(std::fabs(Dot(Bone(kRightHandNode).GetWorldRotation(), goal)), 0.9999f);
}

TEST_F(AnimatorHumanoid, ALookAtTargetTurnsTheHeadToFaceIt)
{
    Play(kStanding, { true });
    Frame(0.1f);
    // The walker's head has no joint frame: it looks along its own -y, down at first.
    const Vector3f target = Bone(kHeadNode).GetWorldPosition() + Vector3f(0.0f, 0.0f, 2.0f);
    // The cosine between the head's looking direction and the direction to the target: 1 when
    // facing it, 0 at a right angle. The direction is worked out anew on each call, as the frame
    // may have moved the head.
    const auto facing = [&] {
        const Vector3f toTarget = Normalize(target - Bone(kHeadNode).GetWorldPosition());
        return Dot(Normalize(Bone(kHeadNode).TransformDirection(Vector3f(0.0f, -1.0f, 0.0f))), toTarget);
    };
    // Looking down while the target lies straight ahead: (0, -1, 0) and (0, 0, 1) are
    // perpendicular.
    EXPECT_NEAR(facing(), 0.0f, 1e-4f);
    probe->onAnimatorIK = [&](int) {
        animator->SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
        animator->SetLookAtPosition(target);
    };
    Frame(0.1f);
    // A cosine of 0.999 leaves about 2.6 degrees between the head and the target.
    EXPECT_GT(facing(), 0.999f);
}

TEST_F(AnimatorHumanoid, GoalsOutsideTheIKPassAndBadGoalsAreRefusedAndLeaveThePose)
{
    Play(kStanding, { true });
    Frame(0.1f);
    const Vector3f animated = Bone(kRightHandNode).GetWorldPosition();
    const Vector3f reachable = Bone(kRightUpperArmNode).GetWorldPosition() + Vector3f(0.25f, 0.25f, 0.2f);
    // Before the frame: the pass that would take them has not begun.
    animator->SetIKPositionWeight(Animator::kRightHandGoal, 1.0f);
    animator->SetIKPosition(Animator::kRightHandGoal, reachable);
    animator->SetLookAtWeight(1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    Frame(0.1f);
    // Each of the three calls above logs its own refusal.
    EXPECT_EQ(controllertest::CountLoggedContaining(kRefusedOutsideThePass), 3);
    // Refused goals are not kept for the pass that follows; the hand stays where the clip puts it.
    EXPECT_LT(Distance(Bone(kRightHandNode).GetWorldPosition(), animated), 1e-5f);
    // Inside it: no such goal, and goals nowhere in space; the last sound goal stands.
    const float nan = std::nanf("");
    // Goals 7 and -1 lie outside the range on either side. The reachable position is set before
    // the NaN one, so that the later refusal can be seen to leave it in force.
    probe->onAnimatorIK = [&](int) {
        animator->SetIKPositionWeight(7, 1.0f);
        animator->SetIKPosition(-1, reachable);
        animator->SetIKPositionWeight(Animator::kRightHandGoal, 1.0f);
        animator->SetIKPosition(Animator::kRightHandGoal, reachable);
        animator->SetIKPosition(Animator::kRightHandGoal, Vector3f(nan, 0.0f, 0.0f));
        // A quaternion of all zeros describes no rotation, and it is refused with the same message
        // as the NaN and infinite values although its components are finite.
        animator->SetIKRotation(Animator::kRightHandGoal, Quaternionf(0.0f, 0.0f, 0.0f, 0.0f));
        animator->SetLookAtPosition(Vector3f(0.0f, INFINITY, 0.0f));
    };
    Frame(0.1f);
    EXPECT_EQ(controllertest::CountLoggedContaining("7 is no IK goal"), 1);
    EXPECT_EQ(controllertest::CountLoggedContaining("-1 is no IK goal"), 1);
    // One for the NaN position, one for the zero rotation and one for the infinite look-at target.
    EXPECT_EQ(controllertest::CountLoggedContaining("is not a finite value"), 3);
    // A NaN let into one bone would spread to its children through their world transforms, so all
    // nodes are looked at.
    for (Transform* bone : nodes)
    {
        const Vector3f p = bone->GetWorldPosition();
        const Quaternionf q = bone->GetWorldRotation();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) && std::isfinite(q.w));
    }
    EXPECT_LT(Distance(Bone(kRightHandNode).GetWorldPosition(), reachable), 0.01f);
}

TEST_F(AnimatorHumanoid, AGenericAnimatorGetsNoIKPass)
{
    // Taken away before the first frame, so the animator binds without an avatar. The fixture
    // still owns it and frees it later.
    animator->SetAvatar(nullptr);
    // The layer does ask for IK, so an empty record can only come from the animator not being
    // humanoid.
    Play(MuscleClip({ { kRootQW, 1.0f } }, true), { true });
    Frame(0.1f);
    ASSERT_TRUE(animator->IsBound());
    EXPECT_FALSE(animator->IsHumanoid());
    EXPECT_TRUE(probe->received.empty());
    // Without an avatar nothing is a human bone, so the generic curve reaches the hips.
    EXPECT_EQ(Bone(1).GetLocalPosition(), Vector3f(5.0f, 5.0f, 5.0f));
}

TEST_F(AnimatorHumanoid, AFloatCurveReachesItsPropertyUntilTheTargetIsDestroyed)
{
    // The head's active state, as a float curve: 0 switches it off.
    const std::string active = ", " + controllertest::Binding(kinemo::NameHash("Hips/Spine/Head"), kinemo::NameHash("m_IsActive"), kClassIDGameObject);
    // Switched on first, so that finding it inactive afterwards is the curve's doing.
    Bone(3).GetGameObject().Activate();
    // The binding and its value 0 are both appended at the end of their lists, which is what pairs
    // them.
    Play(MuscleClip({ { kRootQW, 1.0f } }, false, active, ", 0"));
    Frame(0.1f);
    EXPECT_FALSE(Bone(3).GetGameObject().IsActive());
    // A target that goes away is forgotten: later frames write past it.
    GameObject* head = &Bone(3).GetGameObject();
    // Transform first, then the game object through the pointer taken above, as in TearDown.
    Object::DestroyAndFree(nodes[3]);
    Object::DestroyAndFree(head);
    // Keeps TearDown from freeing the head again. From here on Bone(3) is a different bone, since
    // all later entries have moved down by one.
    nodes.erase(nodes.begin() + 3);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(animator->IsBound());
}

TEST_F(AnimatorHumanoid, AFlattenedHierarchyBindsFloatCurvesThroughItsSkeletonNodes)
{
    // Flattened, the head's node is answered by the root's child named "Head", not by the nested
    // transform at the node's path; a curve on a path that is no node binds nothing.
    Transform& exposedHead = MakeNode("Head", root);
    // Added at the end, so the walker's own indices stay as they were; TearDown then frees it
    // before its parent.
    nodes.push_back(&exposedHead);
    Transform& prop = MakeNode("Prop", &Bone(1));
    nodes.push_back(&prop);
    for (Transform* transform : { &exposedHead, &Bone(3), &prop })
        transform->GetGameObject().Activate();
    // Produces one more active-state binding with its leading comma; each needs a 0 among the
    // extra constants.
    const auto deactivate = [](const char* path) {
        return ", " + controllertest::Binding(kinemo::NameHash(path), kinemo::NameHash("m_IsActive"), kClassIDGameObject);
    };
    // Set before the first frame, so that binding already sees a flattened hierarchy.
    animator->SetHasTransformHierarchy(false);
    Play(MuscleClip({ { kRootQW, 1.0f } }, false, deactivate("Hips/Spine/Head") + deactivate("Hips/Prop"), ", 0, 0"));
    Frame(0.1f);
    // Just the exposed head goes dark. The nested head has the right path but is not what the node
    // resolves to, and "Hips/Prop" is the path of a real transform but of no avatar node.
    EXPECT_FALSE(exposedHead.GetGameObject().IsActive());
    EXPECT_TRUE(Bone(3).GetGameObject().IsActive());
    EXPECT_TRUE(prop.GetGameObject().IsActive());
}

TEST_F(AnimatorHumanoid, BonesMapOntoAFlattenedSkeletonOnly)
{
    // The first two are paths of walker nodes 1 and 2; the third is a path the avatar does not
    // have.
    const uint32_t bones[] = { kinemo::NameHash("Hips"), kinemo::NameHash("Hips/Spine"), kinemo::NameHash("Hips/Tail") };
    uint16_t nodes[3] = {};
    // With real bone transforms there is nothing to map: the call returns false, and the next line
    // shows that it does so without logging.
    EXPECT_FALSE(MapBonesToSkeleton(*animator, bones, 2, nodes));
    EXPECT_EQ(controllertest::CountLoggedContaining("do not match"), 0);
    animator->SetHasTransformHierarchy(false);
    // No clip is playing here, so the mapping needs the avatar alone and no bound controller.
    EXPECT_TRUE(MapBonesToSkeleton(*animator, bones, 2, nodes));
    EXPECT_EQ(nodes[0], 1);
    EXPECT_EQ(nodes[1], 2);
    const uint32_t missingSecond[] = { bones[0], bones[2] };
    EXPECT_FALSE(MapBonesToSkeleton(*animator, missingSecond, 2, nodes));
    EXPECT_EQ(nodes[0], 1);
    // An unknown bone gets 0xFFFF while the known one keeps its index, so on false the output is
    // partly filled and must not be used as a map.
    EXPECT_EQ(nodes[1], 0xFFFF);
    EXPECT_EQ(controllertest::CountLoggedContaining("The input bones do not match the skeleton of the Avatar(Walker)."), 1);
}

namespace
{
// A skinning job of two bones (hips, left upper arm) of the walker, run at once.
std::vector<Matrix4x4f> RunSkinning(Animator& animator, bool useGlobalMatrices)
{
    // Static, so the array the job points at lasts beyond the call.
    static const uint16_t bones[] = { 1, 10 };
    std::vector<Matrix4x4f> output(2);
    // A new record for every run, handed to the job function and not touched here again.
    auto* job = QUORL_NEW(AnimatorSkinningJob, kMemTempJobAlloc);
    job->animator = &animator;
    job->boneNodes = bones;
    job->boneCount = 2;
    job->useGlobalMatrices = useGlobalMatrices;
    // Borrowed from the vector, which must not be resized until the job has run.
    job->output = output.data();
    RunAnimatorSkinningJob(job);
    return output;
}

// Takes the last column, where these matrices keep their translation.
Vector3f Translation(const Matrix4x4f& m)
{
    return Vector3f(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
}
}

TEST_F(AnimatorHumanoid, SkinningSeesTheBonesFromTheMeshRootWithoutItsScale)
{
    animator->SetHasTransformHierarchy(false);
    // Moves the walker off the origin, so that world matrices and root-relative ones differ by a
    // known (2, 0, 0).
    root->SetLocalPosition(Vector3f(2.0f, 0.0f, 0.0f));
    Play(MuscleClip({ { kRootTY, 0.8f }, { kRootQW, 1.0f }, { kLeftArmDownUp, 0.6f } }, false));
    Frame(0.1f);
    const std::vector<Matrix4x4f> global = RunSkinning(*animator, true);
    // The hips stand about 1 m above the walker, which stands 2 m along x.
    EXPECT_NEAR(Translation(global[0]).x, 2.0f, 0.05f);
    EXPECT_NEAR(Translation(global[0]).y, 1.0f, 0.05f);
    EXPECT_EQ(global[0].Get(3, 3), 1.0f);
    // The same pose seen from the root: hips at about (2, 1, 0) in the world come out at about (0,
    // 1, 0).
    const std::vector<Matrix4x4f> fromRoot = RunSkinning(*animator, false);
    for (int bone = 0; bone < 2; ++bone)
    {
        const Vector3f moved = Translation(global[bone]) - Vector3f(2.0f, 0.0f, 0.0f);
        EXPECT_NEAR(Translation(fromRoot[bone]).x, moved.x, 1e-5f) << bone;
        EXPECT_NEAR(Translation(fromRoot[bone]).y, moved.y, 1e-5f) << bone;
        // The root is neither turned nor scaled at this point, so the 3x3 parts must agree and
        // just the translation differs.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(fromRoot[bone].Get(r, c), global[bone].Get(r, c), 1e-5f) << bone;
    }
    // A root of zero scale keeps its position and loses its frame: every bone is seen from there.
    root->SetLocalScale(Vector3f(0.0f, 0.0f, 0.0f));
    Frame(0.1f);
    const std::vector<Matrix4x4f> collapsed = RunSkinning(*animator, false);
    // The hips were 1 m up before; seen from a root of zero scale they fall onto its origin.
    EXPECT_NEAR(Translation(collapsed[0]).x, 0.0f, 1e-5f);
    EXPECT_NEAR(Translation(collapsed[0]).y, 0.0f, 1e-5f);
}

TEST_F(AnimatorHumanoid, SkinningWithoutAnAnimatedPoseLogsAndWritesIdentities)
{
    // The hierarchy is left unflattened here, and in that state the skinning job finds no animated
    // pose to work from.
    Play(MuscleClip({ { kRootQW, 1.0f } }, false));
    Frame(0.1f);
    const std::vector<Matrix4x4f> output = RunSkinning(*animator, false);
    EXPECT_EQ(controllertest::CountLoggedContaining("no animated pose. thread failure."), 1);
    // Identities are written for every requested bone, so a caller that ignores the logged message
    // still reads defined matrices.
    for (const Matrix4x4f& m : output)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m[i], Matrix4x4f::Identity()[i]);
}

TEST_F(AnimatorHumanoid, TheAnimationModuleMapsBonesAndChainsSkinningBehindTheAnimatorsFence)
{
    // Remembered before the engine's module replaces it and put back at the end, so that other
    // tests find what they had.
    IAnimation* const previous = GetKinemoAnimationModule();
    InitializeAnimationModule();
    IAnimation* module = GetKinemoAnimationModule();
    ASSERT_NE(module, nullptr);
    animator->SetHasTransformHierarchy(false);
    const uint32_t bones[] = { kinemo::NameHash("Hips"), kinemo::NameHash("Hips/Spine/LeftUpperArm") };
    uint16_t nodes[2] = {};
    EXPECT_TRUE(module->MapBonesToSkeleton(*animator, bones, 2, nodes));
    EXPECT_EQ(nodes[0], 1);
    EXPECT_EQ(nodes[1], 10);
    Play(MuscleClip({ { kRootTY, 0.8f }, { kRootQW, 1.0f }, { kLeftArmDownUp, 0.6f } }, false));
    Frame(0.1f);

    // As the skinned mesh renderer schedules it on a worker: behind the fence, then as the fence.
    CreateWorkerJobQueue(1);
    // Initialising the module registers this function with the renderer; after the cleanup below
    // it is null again.
    const JobFunction skinning = SkinnedMeshRenderer::GetAnimatorSkinningJob();
    ASSERT_NE(skinning, nullptr);
    JobSetHandle* fence = module->GetAnimatorJobFence(*animator);
    // The module hands out the animator's own handle, not a copy, so assigning through the pointer
    // changes what the animator waits for.
    ASSERT_EQ(fence, &animator->GetJobFence());
    std::vector<Matrix4x4f> scheduled(2);
    auto* job = QUORL_NEW(AnimatorSkinningJob, kMemTempJobAlloc);
    job->animator = animator;
    // Points at a local array, as the output does; both stay valid because the job is waited for
    // before the test ends.
    job->boneNodes = nodes;
    job->boneCount = 2;
    job->useGlobalMatrices = true;
    job->output = scheduled.data();
    JobSetHandle handle;
    // The job may start only once the work already behind the fence is done. Making its handle the
    // new fence then holds later animator work back until the matrices are written.
    SubmitJobAfter(handle, skinning, job, *fence);
    *fence = handle;
    // Needed before the queue is destroyed and before the output is read.
    WaitForJobSet(*fence);
    DestroyWorkerJobQueue();
    // Runs the same bones on this thread; the results must match exactly, as the inputs are the
    // same.
    const std::vector<Matrix4x4f> direct = RunSkinning(*animator, true);
    for (int bone = 0; bone < 2; ++bone)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(scheduled[bone][i], direct[bone][i]) << bone;

    CleanupAnimationModule();
    EXPECT_EQ(GetKinemoAnimationModule(), nullptr);
    EXPECT_EQ(SkinnedMeshRenderer::GetAnimatorSkinningJob(), nullptr);
    SetKinemoAnimationModule(previous);
}

TEST_F(AnimatorHumanoid, BodyMotionMovesTheCharacterOnlyWithRootMotionApplied)
{
    // The body walks 1 human unit along x over the clip's second.
    const std::string walking = MuscleClip({ { kRootTY, 0.8f }, { kRootQW, 1.0f } }, false, "", "", { kRootTX, 0.0f, 1.0f });
    for (const bool apply : { false, true })
    {
        // Put back to the origin, since the result is compared with an absolute position.
        root->SetLocalPosition(Vector3f(0.0f, 0.0f, 0.0f));
        animator->SetApplyRootMotion(apply);
        Play(walking);
        // Four steps reach 0.4 s, well short of the clip's end, so looping does not enter into the
        // result of 0.4 * 1 * 1.25 = 0.5 m.
        for (int frame = 0; frame < 4; ++frame)
            Frame(0.1f);
        const Vector3f at = root->GetLocalPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        // Four frames of 0.1 s at 1 human unit a second, on a human 1.25 times the normal one.
        EXPECT_NEAR(at.x, apply ? 0.5f : 0.0f, 1e-4f) << apply;
        const Animator::RootMotion& motion = animator->GetRootMotion();
        // The velocity is reported in both cases; the setting decides just whether the transform
        // moves.
        EXPECT_GT(motion.velocity.x, 0.0f) << apply;
    }
}

TEST_F(AnimatorHumanoid, DeletingTheAvatarDropsTheBindingsAtOnceAndTheNextUpdateBindsWithoutIt)
{
    Play(MuscleClip({ { kRootQW, 1.0f }, { kLeftArmDownUp, 0.6f } }, false));
    Frame(0.1f);
    ASSERT_TRUE(animator->IsHumanoid());
    Object::DestroyAndFree(avatar);
    // Tells TearDown that the avatar is already gone.
    avatar = nullptr;
    // The bindings go with the avatar itself, before any further update, so nothing can go on
    // using its skeleton.
    EXPECT_FALSE(animator->IsBound());
    EXPECT_EQ(animator->GetAvatarOutput(), nullptr);
    // This frame binds again from the controller alone, as a generic animator.
    Frame(0.1f);
    EXPECT_TRUE(animator->IsBound());
    EXPECT_FALSE(animator->IsHumanoid());
}

namespace
{
// The animation module of the engine for one test, then whatever was installed before.
class ScopedAnimationModule
{
public:
    // The member is initialised before the body runs, so the old module is saved before the new
    // one replaces it.
    ScopedAnimationModule() : m_Previous(GetKinemoAnimationModule()) { InitializeAnimationModule(); }
    // Cleanup leaves no module installed, so the previous one has to be set after it and not
    // before.
    ~ScopedAnimationModule()
    {
        CleanupAnimationModule();
        SetKinemoAnimationModule(m_Previous);
    }
    // A copy would clean up and restore a second time.
    ScopedAnimationModule(const ScopedAnimationModule&) = delete;
    ScopedAnimationModule& operator=(const ScopedAnimationModule&) = delete;

private:
    IAnimation* m_Previous;
};

// Two vertices, one at the hips and one halfway along the left upper arm, each on its own bone;
// the bones are named by their skeleton paths and bound where the avatar's default pose puts them.
Mesh& MakeHipsAndArmMesh(const std::vector<std::string>& bonePaths)
{
    auto& mesh = *static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    SharedMeshData& data = mesh.GetWritableSharedData();
    // Both vertices start with full weight on bone 0; the next line moves the second one to bone
    // 1.
    data.skin.resize_initialized(2, BoneInfluence {{1, 0, 0, 0}, {0, 0, 0, 0}});
    data.skin[1].boneIndex[0] = 1;
    // The shoulder stands at x = -0.2 and y = 1 + 0.5 + 0.4 = 1.9. Half of the 0.3 m upper arm
    // further out is x = -0.35.
    const Vector3f positions[2] = {{0.0f, 1.0f, 0.0f}, {-0.35f, 1.9f, 0.0f}};
    mesh.AssignPositions(positions, 2);
    // A triangle needs three indices, so with two vertices the second is used twice.
    const uint32_t points[3] = {0, 1, 1};
    EXPECT_TRUE(mesh.AssignSubMeshIndices(points, 3, 0, kPrimitiveTriangles, 0));
    data.bindPoses.resize_initialized(2, Matrix4x4f::Identity());
    // Each bind pose undoes its bone's default position. The arm vertex thus becomes (-0.35 + 0.2,
    // 1.9 - 1.9, 0) = (-0.15, 0, 0) in the bone's own space.
    data.bindPoses[0].SetTranslate(Vector3f(0.0f, -1.0f, 0.0f));
    data.bindPoses[1].SetTranslate(Vector3f(0.2f, -1.9f, 0.0f));
    // In the order of the bind poses: hash i names the bone that bind pose i belongs to.
    for (const std::string& path : bonePaths)
        mesh.GetBoneNameHashes().push_back(kinemo::NameHash(path));
    // Comes after the weights and bind poses have been written, so that nothing derived from
    // earlier contents is kept.
    mesh.ResetDerivedSkinData();
    return mesh;
}

// Expects the position at the start of each vertex. The copy avoids reading a vector through a
// byte pointer that may not be aligned for it.
Vector3f PositionAt(const std::vector<uint8_t>& vertices, int index, int stride)
{
    Vector3f position;
    std::memcpy(&position, vertices.data() + size_t(index) * size_t(stride), sizeof(position));
    return position;
}
}

// Adds a renderer for the two-bone mesh on the animator's own object. The renderer is given no
// bone transforms, so its bones have to come from the name hashes in the mesh.
class AnimatorSkinnedMesh : public AnimatorHumanoid
{
protected:
    void SetUp() override
    {
        AnimatorHumanoid::SetUp();
        mesh = &MakeHipsAndArmMesh({ "Hips", "Hips/Spine/LeftUpperArm" });
        renderer = static_cast<SkinnedMeshRenderer*>(
            Object::Produce(SkinnedMeshRenderer::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        root->GetGameObject().AddComponentInternal(renderer);
        renderer->SetMesh(mesh->GetInstanceID());
    }
    // Renderer before mesh, because it uses the mesh, and both before the walker they hang on.
    void TearDown() override
    {
        if (renderer != nullptr)
            Object::DestroyAndFree(renderer);
        Object::DestroyAndFree(mesh);
        AnimatorHumanoid::TearDown();
    }

    // A member, so the module is installed before SetUp runs and removed after TearDown; renderer
    // and animator live wholly within its time.
    ScopedAnimationModule module;
    Mesh* mesh = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(AnimatorSkinnedMesh, EmptyBonesSkinFromTheFlattenedSkeletonBehindTheAnimatorsFence)
{
    animator->SetHasTransformHierarchy(false);
    Play(MuscleClip({ { kRootTY, 0.8f }, { kRootQW, 1.0f }, { kLeftArmDownUp, 0.6f } }, false));
    Frame(0.1f);
    renderer->BuildSkeletonBoneIndices();
    ASSERT_EQ(renderer->GetSkeletonAnimator(), animator);
    EXPECT_EQ(renderer->GetSkeletonBoneIndices().size(), 2u);
    EXPECT_EQ(renderer->GetSkeletonBoneIndices()[0], 1);
    EXPECT_EQ(renderer->GetSkeletonBoneIndices()[1], 10);
    // The renderer sits on the animator's object, so its skeleton root is node 0.
    EXPECT_EQ(renderer->GetSkeletonRootIndex(), 0);

    // What the module makes of the skeleton with the bind poses, on this thread.
    std::vector<Matrix4x4f> expected(2);
    // Gives the reference result, computed at once without the fence or a worker.
    RunAnimatorSkinningJob(renderer->BuildSkinMatricesJobRecord(expected.data(), 2, true, false));

    CreateWorkerJobQueue(1);
    SkinJob* job = nullptr;
    {
        // Confined to this block, so the batch is gone before the mesh is deformed below.
        JobBatchDispatcher batch;
        job = renderer->PrepareSkinJob(SkinnedMeshRenderer::kSkinNoOutputBuffer, &batch);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->boneCount, 2);
        // The animator's later work waits for these matrices.
        const JobSetHandle& fence = animator->GetJobFence();
        // Set and version together identify a job, so equal values mean that the matrices job has
        // become the animator's fence.
        EXPECT_EQ(fence.set, job->skinMatricesJob.set);
        EXPECT_EQ(fence.version, job->skinMatricesJob.version);
        EXPECT_EQ(renderer->GetSkinMatricesJob().set, fence.set);
    }
    std::vector<uint8_t> skinned(size_t(job->vertexCount) * size_t(job->outputStride));
    // The job was prepared without an output buffer, so the test supplies one, sized by the job's
    // own vertex count and stride.
    job->output = skinned.data();
    DeformSkinnedMesh(*job);
    // Read before FreeSkinJob, since the matrices are reached through the job.
    for (int bone = 0; bone < 2; ++bone)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(job->skinMatrices[bone][i], expected[bone][i]) << bone;
    FreeSkinJob(job);
    // The fence must be through before its worker queue goes away.
    WaitForJobSet(animator->GetJobFence());
    DestroyWorkerJobQueue();

    // The hips vertex stays with the hips; the arm vertex turned with the raised arm.
    const Vector3f hips = PositionAt(skinned, 0, 12);
    EXPECT_NEAR(hips.x, 0.0f, 0.05f);
    EXPECT_NEAR(hips.y, 1.0f, 0.05f);
    const Vector3f arm = PositionAt(skinned, 1, 12);
    EXPECT_GT(Magnitude(arm - Vector3f(-0.35f, 1.9f, 0.0f)), 0.05f);
    // A turn about the shoulder keeps the vertex's distance from it: 0.35 - 0.2 = 0.15 m. Any
    // shift of the hips is subtracted first.
    EXPECT_NEAR(Magnitude(arm - Vector3f(-0.2f, 1.9f, 0.0f) - (hips - Vector3f(0.0f, 1.0f, 0.0f))), 0.15f, 0.01f);

    // Unbinding the animator drops the map; the next preparation builds it again.
    animator->Teardown();
    EXPECT_EQ(renderer->GetSkeletonAnimator(), nullptr);
    EXPECT_TRUE(renderer->GetSkeletonBoneIndices().empty());
    // Binds the animator again, without which there would be no skeleton to map to.
    Frame(0.1f);
    // No explicit build this time: preparing the job finds the map empty and makes it anew.
    job = renderer->PrepareSkinJob(SkinnedMeshRenderer::kSkinNoOutputBuffer);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->boneCount, 2);
    EXPECT_EQ(renderer->GetSkeletonAnimator(), animator);
    FreeSkinJob(job);
}

TEST_F(AnimatorSkinnedMesh, EmptyBonesGiveTheSkeletonsWorldMatricesForBounds)
{
    animator->SetHasTransformHierarchy(false);
    root->SetLocalPosition(Vector3f(2.0f, 0.0f, 0.0f));
    Play(MuscleClip({ { kRootTY, 0.8f }, { kRootQW, 1.0f }, { kLeftArmDownUp, 0.6f } }, false));
    Frame(0.1f);
    Matrix4x4f world[2];
    ASSERT_TRUE(renderer->GetBoneWorldMatrices(world, 2));
    // The walker's 2 m along x are included, so these are world matrices and not ones seen from
    // the root.
    EXPECT_NEAR(world[0].Get(0, 3), 2.0f, 0.05f);
    EXPECT_NEAR(world[0].Get(1, 3), 1.0f, 0.05f);
    MinMaxAABB box;
    ASSERT_TRUE(renderer->CalculateRootRelativeBoneBounds(box));
    // The lowest point is the hips vertex at 1 m; the arm vertex, 0.15 m from a shoulder at 1.9 m,
    // cannot drop below about 1.75.
    EXPECT_NEAR(box.m_Min.y, 1.0f, 0.05f);
}

TEST_F(AnimatorSkinnedMesh, BonesThatDoNotMapLeaveTheBindPose)
{
    // Real bone transforms: nothing to map, silently.
    renderer->BuildSkeletonBoneIndices();
    EXPECT_EQ(renderer->GetSkeletonAnimator(), nullptr);
    EXPECT_EQ(controllertest::CountLoggedContaining("do not match"), 0);
    SkinJob* job = renderer->PrepareSkinJob(SkinnedMeshRenderer::kSkinNoOutputBuffer);
    ASSERT_NE(job, nullptr);
    // A job is still made, but with no bones, so the mesh keeps its bind pose.
    EXPECT_EQ(job->boneCount, 0);
    FreeSkinJob(job);

    // One name hash fewer than bind poses.
    animator->SetHasTransformHierarchy(false);
    // Leaves one hash against two bind poses, which is refused before any lookup in the avatar.
    mesh->GetBoneNameHashes().pop_back();
    renderer->BuildSkeletonBoneIndices();
    EXPECT_EQ(controllertest::CountLoggedContaining("Bones do not match bindpose."), 1);
    EXPECT_TRUE(renderer->GetSkeletonBoneIndices().empty());

    // A bone the avatar does not have.
    mesh->GetBoneNameHashes().push_back(kinemo::NameHash("Hips/Tail"));
    // The counts match again, so this time it is the unknown path "Hips/Tail" that makes the
    // mapping fail.
    renderer->BuildSkeletonBoneIndices();
    EXPECT_EQ(controllertest::CountLoggedContaining("The input bones do not match the skeleton of the Avatar(Walker)."), 1);
    EXPECT_TRUE(renderer->GetSkeletonBoneIndices().empty());
    EXPECT_EQ(renderer->GetSkeletonAnimator(), nullptr);
}

TEST_F(AnimatorSkinnedMesh, ARendererBelowTheAnimatorFindsItsRootByItsPath)
{
    animator->SetHasTransformHierarchy(false);
    // The fixture's renderer sits on the root; a new one under the spine takes its place, and
    // TearDown will free that one.
    Object::DestroyAndFree(renderer);
    renderer = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    Bone(2).GetGameObject().AddComponentInternal(renderer);
    renderer->SetMesh(mesh->GetInstanceID());
    renderer->BuildSkeletonBoneIndices();
    // The animator is found on an ancestor, two levels above the renderer's object.
    ASSERT_EQ(renderer->GetSkeletonAnimator(), animator);
    // "Hips/Spine" from the animator's transform.
    EXPECT_EQ(renderer->GetSkeletonRootIndex(), 2);
    // The mesh's own root bone name wins over the path.
    mesh->SetRootBoneNameHash(kinemo::NameHash("Hips/Spine/Head"));
    renderer->BuildSkeletonBoneIndices();
    // Node 3 is the head, as named by the mesh, although the renderer still sits on the spine.
    EXPECT_EQ(renderer->GetSkeletonRootIndex(), 3);
    // A destroyed renderer leaves nothing behind on the animator.
    Object::DestroyAndFree(renderer);
    // Keeps TearDown from destroying it twice.
    renderer = nullptr;
    // Unbinding makes the animator drop the maps of its renderers, so it would stumble here over
    // one that was destroyed but still registered.
    animator->Teardown();
}

TEST_F(AnimatorSkinnedMesh, TheRootsChildrenExposeTheFlattenedSkeletonByNameOrByTheirMeshsRootBone)
{
    // "Hips" is a node by its name; the arm mesh's child names none, but its mesh's root bone does.
    Transform& arm = MakeNode("Arm Mesh", root);
    nodes.push_back(&arm);
    auto* armRenderer = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    arm.GetGameObject().AddComponentInternal(armRenderer);
    // Set before the first frame binds. The child's own name matches no node, so this hash is its
    // one link to the skeleton.
    mesh->SetRootBoneNameHash(kinemo::NameHash("Hips/Spine/LeftUpperArm"));
    armRenderer->SetMesh(mesh->GetInstanceID());
    // A deliberately wrong position: finding the hips at their place afterwards shows that the
    // frame wrote them.
    Bone(1).SetLocalPosition(Vector3f(5.0f, 5.0f, 5.0f));
    animator->SetHasTransformHierarchy(false);
    Play(MuscleClip({ { kRootTY, 0.8f }, { kRootQW, 1.0f }, { kLeftArmDownUp, 0.6f } }, false));
    Frame(0.1f);
    // Hips and arm object are both direct children of the root, so their local positions can be
    // subtracted directly.
    const Vector3f hips = Bone(1).GetLocalPosition();
    EXPECT_NEAR(hips.x, 0.0f, 0.05f);
    EXPECT_NEAR(hips.y, 1.0f, 0.05f);
    // The shoulder stands 0.9 m above the hips and 0.2 m to the side, turned by the raised arm.
    const Vector3f shoulder = arm.GetLocalPosition() - hips;
    EXPECT_NEAR(shoulder.x, -0.2f, 1e-3f);
    EXPECT_NEAR(shoulder.y, 0.9f, 1e-3f);
    EXPECT_GT(TurnAngle(arm.GetLocalRotation()), 0.5f);
    // A destroyed exposed transform is forgotten: later frames write past it.
    Object::DestroyAndFree(armRenderer);
    GameObject* armObject = &arm.GetGameObject();
    nodes.pop_back();
    Object::DestroyAndFree(&arm);
    Object::DestroyAndFree(armObject);
    Frame(0.1f);
    EXPECT_TRUE(animator->IsBound());
}
