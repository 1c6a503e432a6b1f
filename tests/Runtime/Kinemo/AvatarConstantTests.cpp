/*
 * Checks the constant data of an avatar through its life: written and read back in both byte
 * orders, upgraded from older versions, created and destroyed with a counting allocator, and
 * validated. A shared fixture builds the avatars in an arena, and the tests change single fields
 * before they write or validate them. The index arrays that link the avatar skeleton to the human
 * and root motion skeletons are the centre of it. They must match the node counts of the skeletons
 * they join, which the conversions have to restore and the validation has to enforce.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Animator/AvatarFixture.h"
#include "Runtime/Kinemo/AvatarConstant.h"
#include "TestSupport/ObjectStreams.h"

using namespace kinemo;
using kinemotest::RecordingAllocator;

namespace
{
// Reads in the machine's byte order. memcpy allows any offset, but four bytes must follow it in
// the vector.
uint32_t ReadWord(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t word;
    std::memcpy(&word, bytes.data() + offset, sizeof(word));
    return word;
}

// Run on the result of the native and of the swapped reader, so both must yield the same avatar. A
// failed ASSERT leaves only this helper, not the calling test.
void ExpectFixtureAvatar(const AvatarConstant& avatar)
{
    ASSERT_FALSE(avatar.m_AvatarSkeleton.IsNull());
    const skeleton::Skeleton& chain = *avatar.m_AvatarSkeleton;
    ASSERT_EQ(chain.m_NodeCount, 3u);
    EXPECT_EQ(chain.m_Node[2].m_ParentId, 1);
    EXPECT_EQ(chain.m_ID[1], avatarfixture::kNodeIds[1]);
    ASSERT_EQ(avatar.m_AvatarSkeletonPose->m_Count, 3u);
    EXPECT_EQ(avatar.m_AvatarSkeletonPose->m_X[2].t, math::float3(0, 2, 0));
    ASSERT_TRUE(IsHumanAvatar(avatar));
    const human::Human& human = *avatar.m_Human;
    EXPECT_EQ(human.m_HumanBoneIndex[human::kSpine], 1);
    EXPECT_EQ(human.m_Scale, 1.5f);
    // -1 marks a bone that has no node.
    EXPECT_EQ(human.m_LeftHand->m_HandBoneIndex[14], -1);
    // The human skeleton has two nodes, standing for avatar nodes 1 and 2. The reverse array has
    // an entry for each avatar node and undoes the mapping: node 0 has no counterpart and holds
    // -1, node 2 leads back to human node 1.
    ASSERT_EQ(avatar.m_HumanSkeletonIndexCount, 2u);
    EXPECT_EQ(avatar.m_HumanSkeletonIndexArray[0], 1);
    EXPECT_EQ(avatar.m_HumanSkeletonIndexArray[1], 2);
    ASSERT_EQ(avatar.m_HumanSkeletonReverseIndexCount, 3u);
    EXPECT_EQ(avatar.m_HumanSkeletonReverseIndexArray[0], -1);
    EXPECT_EQ(avatar.m_HumanSkeletonReverseIndexArray[2], 1);
    // An empty text means that no fault was found.
    EXPECT_EQ(FindAvatarConstantFault(avatar), "");
}

TEST(AvatarConstant, RoundTripsInBothByteOrdersWithTheNodeCountTwice)
{
    memory::ChainedAllocator arena;
    // The avatar lives in the arena's memory and is not destroyed on its own, so the arena has to
    // outlast its use.
    AvatarConstant* avatar = avatarfixture::MakeAvatar(arena, true);
    const std::vector<uint8_t> bytes = objectstreams::WriteRecord(*avatar, &arena);
    // The skeleton leads: its node count, three nodes of two ints, then the count again.
    EXPECT_EQ(ReadWord(bytes, 0), 3u);
    EXPECT_EQ(ReadWord(bytes, 4 + 3 * 8), 3u);

    memory::ChainedAllocator readArena;
    AvatarConstant native;
    ASSERT_TRUE(objectstreams::ReadRecord<StreamReadTransfer>(native, bytes, &readArena));
    ExpectFixtureAvatar(native);
    // Writing the avatar again must give the same bytes, which also covers fields the helper does
    // not look at.
    EXPECT_EQ(objectstreams::WriteRecord(native, &readArena), bytes);

    // The type tree describes the record's fields, so the bytes can be turned into big-endian form
    // for the swapped reader.
    const TypeTree tree = objectstreams::BuildRecordTree(*avatar);
    const std::vector<uint8_t> big = objectstreams::ReencodeBigEndian(tree, bytes.data(), bytes.size());
    AvatarConstant swapped;
    ASSERT_TRUE(objectstreams::ReadRecord<SwappedStreamReadTransfer>(swapped, big, &readArena));
    ExpectFixtureAvatar(swapped);
}

TEST(AvatarConstant, GenericAvatarWritesADefaultHumanAndStaysGeneric)
{
    memory::ChainedAllocator arena;
    AvatarConstant* avatar = avatarfixture::MakeAvatar(arena, false);
    ASSERT_TRUE(avatar->m_Human.IsNull());
    const std::vector<uint8_t> bytes = objectstreams::WriteRecord(*avatar, &arena);
    AvatarConstant read;
    ASSERT_TRUE(objectstreams::ReadRecord<StreamReadTransfer>(read, bytes, &arena));
    // Reading leaves a human object although none was there before writing. A null check therefore
    // no longer tells a generic avatar; the empty human skeleton does.
    ASSERT_FALSE(read.m_Human.IsNull());
    EXPECT_EQ(read.m_Human->m_Skeleton->m_NodeCount, 0u);
    EXPECT_EQ(read.m_Human->m_HumanBoneIndex[0], -1);
    EXPECT_FALSE(IsHumanAvatar(read));
    EXPECT_EQ(FindAvatarConstantFault(read), "");
}

// Reads the avatar's bytes as data of an older version.
void ReadAsVersion(AvatarConstant& avatar, memory::ChainedAllocator& arena, int16_t version, AvatarConstant& out)
{
    // Only the version in the type tree changes; the bytes keep the current layout. This suits
    // conversions that fill in missing data, not ones that expect differently laid out fields.
    TypeTree tree = objectstreams::BuildRecordTree(avatar);
    tree.GetNode(0).m_Version = version;
    const std::vector<uint8_t> bytes = objectstreams::WriteRecord(avatar, &arena);
    ASSERT_TRUE(objectstreams::ReadRecordChecked(out, tree, bytes, &arena));
}

TEST(AvatarConstant, VersionOneGainsTheRootMotionSkeletonWhenItHasARootMotionBone)
{
    memory::ChainedAllocator arena;
    AvatarConstant* withBone = avatarfixture::MakeAvatar(arena, false);
    // Node 2 is the last of the three; having any root motion bone is what sets this conversion
    // off.
    withBone->m_RootMotionBoneIndex = 2;
    AvatarConstant converted;
    ReadAsVersion(*withBone, arena, 1, converted);
    ASSERT_FALSE(converted.m_RootMotionSkeleton.IsNull());
    // Written data always holds a root motion skeleton; the conversion replaces it with a copy of
    // the avatar skeleton, mapped node for node.
    ASSERT_EQ(converted.m_RootMotionSkeleton->m_NodeCount, 3u);
    EXPECT_EQ(converted.m_RootMotionSkeleton->m_ID[2], avatarfixture::kNodeIds[2]);
    ASSERT_EQ(converted.m_RootMotionSkeletonIndexCount, 3u);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(converted.m_RootMotionSkeletonIndexArray[i], i);
    EXPECT_EQ(converted.m_RootMotionSkeletonPose->m_X[1].t, math::float3(0, 1, 0));
    EXPECT_EQ(FindAvatarConstantFault(converted), "");

    AvatarConstant* withoutBone = avatarfixture::MakeAvatar(arena, false);
    AvatarConstant untouched;
    ReadAsVersion(*withoutBone, arena, 1, untouched);
    // Without a bone the skeleton that was read stays, present but with no nodes and no index
    // array.
    EXPECT_EQ(untouched.m_RootMotionSkeleton->m_NodeCount, 0u);
    EXPECT_EQ(untouched.m_RootMotionSkeletonIndexCount, 0u);
}

TEST(AvatarConstant, VersionTwoHumanoidDataGainsTheReverseIndexArray)
{
    // Version 3 is the counterpart: its array is just as empty but must stay so, which shows that
    // the version decides and not the missing array.
    for (int16_t version : {2, 3})
    {
        SCOPED_TRACE(version);
        memory::ChainedAllocator arena;
        AvatarConstant* avatar = avatarfixture::MakeAvatar(arena, true);
        // Count and pointer are cleared together, because a count without an array behind it would
        // make the writer read through null.
        avatar->m_HumanSkeletonReverseIndexCount = 0;
        avatar->m_HumanSkeletonReverseIndexArray = nullptr;
        AvatarConstant read;
        ReadAsVersion(*avatar, arena, version, read);
        if (version == 3)
        {
            EXPECT_EQ(read.m_HumanSkeletonReverseIndexCount, 0u);
            continue;
        }
        ASSERT_EQ(read.m_HumanSkeletonReverseIndexCount, 3u);
        // Rebuilt by inverting the index array {1, 2}: entry 1 becomes 0, entry 2 becomes 1, and
        // avatar node 0, which the array does not name, gets -1.
        EXPECT_EQ(read.m_HumanSkeletonReverseIndexArray[0], -1);
        EXPECT_EQ(read.m_HumanSkeletonReverseIndexArray[1], 0);
        EXPECT_EQ(read.m_HumanSkeletonReverseIndexArray[2], 1);
    }
}

TEST(AvatarConstant, HumanDefaults)
{
    const human::Human human;
    // Bone masses are shares of a total of 82.5, so together they make 1. The eyes and the jaw
    // weigh nothing.
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[human::kHips], 12.0f / 82.5f);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[human::kChest], 24.0f / 82.5f);
    float total = 0.0f;
    for (float mass : human.m_HumanBoneMass)
        total += mass;
    EXPECT_NEAR(total, 1.0f, 1e-6f);
    for (size_t bone : {human::kLeftEye, human::kRightEye, human::kJaw})
        EXPECT_EQ(human.m_HumanBoneMass[bone], 0.0f);
    EXPECT_EQ(human.m_HumanBoneIndex[human::kJaw], -1);
    EXPECT_EQ(human.m_ColliderIndex[0], -1);
    EXPECT_EQ(human.m_ArmTwist, 0.5f);
    EXPECT_EQ(human.m_LegStretch, 0.05f);
    // A default human exists but its skeleton has no nodes, so it does not count as having one.
    EXPECT_FALSE(human::HasHumanSkeleton(&human));
}

TEST(AvatarConstant, CreateAndDestroyUseOnlyTheGivenAllocator)
{
    memory::ChainedAllocator arena;
    AvatarConstant* humanoid = avatarfixture::MakeAvatar(arena, true);
    AvatarConstant* withRootMotion = avatarfixture::MakeAvatar(arena, false, 1);
    struct Case
    {
        const char* name;
        skeleton::Skeleton* skeleton;
        human::Human* human;
        skeleton::Skeleton* rootMotionSkeleton;
        int32_t rootMotionBone;
        // One block for the avatar itself, two more for a humanoid's index and reverse index
        // arrays, and one more for the root motion index array. The skeletons and the human come
        // from the caller and are not allocated again.
        size_t allocations;
    } cases[] = {
        {"generic, no root motion bone", humanoid->m_AvatarSkeleton.Get(), nullptr, nullptr, -1, 1},
        {"everything null", nullptr, nullptr, nullptr, -1, 1},
        {"humanoid", humanoid->m_AvatarSkeleton.Get(), humanoid->m_Human.Get(), nullptr, -1, 3},
        {"root motion bone", withRootMotion->m_AvatarSkeleton.Get(), nullptr, withRootMotion->m_RootMotionSkeleton.Get(), 1, 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        RecordingAllocator allocator;
        AvatarConstant* avatar =
            CreateAvatarConstant(test.skeleton, nullptr, nullptr, test.human, test.rootMotionSkeleton, test.rootMotionBone, math::xform(), allocator);
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(allocator.GetAllocationCount(), test.allocations);
        // The first allocation is the avatar.
        EXPECT_EQ(allocator.GetAlignments()[0], 16u);
        EXPECT_EQ(avatar->m_RootMotionBoneIndex, test.rootMotionBone);
        if (test.rootMotionSkeleton != nullptr)
        {
            EXPECT_EQ(avatar->m_RootMotionSkeletonIndexArray[1], 1);
        }
        DestroyAvatarConstant(avatar, allocator);
        // Running dry at every step gives back what was taken.
        for (size_t budget = 0; budget < test.allocations; ++budget)
        {
            // The budget is the number of allocations that succeed. Running it from 0 to one below
            // the full count makes creation fail once at each of its steps, and the result must be
            // null each time.
            RecordingAllocator dry(budget);
            EXPECT_EQ(CreateAvatarConstant(test.skeleton, nullptr, nullptr, test.human, test.rootMotionSkeleton, test.rootMotionBone,
                                           math::xform(), dry),
                      nullptr);
        }
    }
    RecordingAllocator none;
    // Destroying null is allowed and does nothing.
    DestroyAvatarConstant(nullptr, none);
}

TEST(AvatarConstant, ValidationRefusesEachBrokenIndex)
{
    struct Case
    {
        const char* name;
        // Spoils one field of an otherwise sound avatar. Bad values sit close to the limit where
        // they can: the avatar skeleton has three nodes, so 3 is the first index past it, and the
        // human skeleton has two, so 2 is.
        void (*breakIt)(AvatarConstant&);
    } cases[] = {
        {"parent after its child", [](AvatarConstant& a) { a.m_AvatarSkeleton->m_Node[1].m_ParentId = 2; }},
        {"axes past the skeleton's", [](AvatarConstant& a) { a.m_AvatarSkeleton->m_Node[1].m_AxesId = 5; }},
        {"pose shorter than the skeleton", [](AvatarConstant& a) { a.m_DefaultPose->m_Count = 2; }},
        {"human bone past the human skeleton", [](AvatarConstant& a) { a.m_Human->m_HumanBoneIndex[human::kHead] = 2; }},
        {"human bone below -1", [](AvatarConstant& a) { a.m_Human->m_HumanBoneIndex[human::kHead] = -7; }},
        {"finger past the human skeleton", [](AvatarConstant& a) { a.m_Human->m_RightHand->m_HandBoneIndex[3] = 9; }},
        {"collider that is not there", [](AvatarConstant& a) { a.m_Human->m_ColliderIndex[0] = 0; }},
        {"human index past the avatar skeleton", [](AvatarConstant& a) { a.m_HumanSkeletonIndexArray[1] = 3; }},
        {"human index array of another length", [](AvatarConstant& a) { a.m_HumanSkeletonIndexCount = 1; }},
        {"reverse index past the human skeleton", [](AvatarConstant& a) { a.m_HumanSkeletonReverseIndexArray[0] = 2; }},
        {"reverse index array of another length", [](AvatarConstant& a) { a.m_HumanSkeletonReverseIndexCount = 2; }},
        {"human skeleton out of order", [](AvatarConstant& a) { a.m_Human->m_Skeleton->m_Node[0].m_ParentId = 1; }},
        {"root motion bone past the skeleton", [](AvatarConstant& a) { a.m_RootMotionBoneIndex = 3; }},
        {"root motion index past the avatar skeleton", [](AvatarConstant& a) { a.m_RootMotionSkeletonIndexArray[0] = 3; }},
        {"root motion index array of another length", [](AvatarConstant& a) { a.m_RootMotionSkeletonIndexCount = 1; }},
        {"node names missing", [](AvatarConstant& a) { a.m_SkeletonNameIDCount = 4; }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        memory::ChainedAllocator arena;
        // The case's name chooses the fixture: names containing "root motion" get a generic avatar
        // with root motion bone 1, the others a humanoid without one. A new case that touches root
        // motion data needs those words in its name, or the arrays it changes are not there.
        const bool rootMotion = std::string(test.name).find("root motion") != std::string::npos;
        AvatarConstant* avatar = avatarfixture::MakeAvatar(arena, !rootMotion, rootMotion ? 1 : -1);
        // The avatar must be without fault beforehand, so that the fault found below can only come
        // from breakIt.
        ASSERT_EQ(FindAvatarConstantFault(*avatar), "");
        test.breakIt(*avatar);
        EXPECT_NE(FindAvatarConstantFault(*avatar), "");
    }
}
}
