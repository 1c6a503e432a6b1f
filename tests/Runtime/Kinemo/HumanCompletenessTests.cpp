/*
 * Starts from a human that counts as complete, changes one thing per case and checks whether
 * IsHumanComplete still accepts it. The cases share one skeleton, to which the humans only point,
 * while the human itself is built anew for each case so that no change carries over.
 */
#include <functional>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/Human.h"

using namespace kinemo;

TEST(HumanCompleteness, RequiresTheFifteenReadBonesInsideTheSkeletonAndSomeMass)
{
    kinemotest::RecordingAllocator allocator;
    // With 20 nodes the valid indices are 0 to 19, so the case that puts the head at 20 is the
    // first one out of range.
    skeleton::Skeleton* nodes = skeleton::CreateSkeleton(20, 0, allocator);
    ASSERT_NE(nodes, nullptr);
    const auto completeHuman = [nodes] {
        human::Human human;
        human.m_Skeleton = nodes;
        // Each body bone gets the node of the same number. Bones after kRightHand and the masses
        // keep their defaults.
        for (int32_t bone = 0; bone <= int32_t(human::kRightHand); ++bone)
            human.m_HumanBoneIndex[bone] = bone;
        return human;
    };
    const struct
    {
        const char* name;
        std::function<void(human::Human&)> change;
        bool complete;
    } cases[] = {
        {"every body bone", [](human::Human&) {}, true},
        {"no chest, neck, shoulders, eyes, toes or jaw",
         [](human::Human& h) {
             // An index of -1 means the human has no such bone.
             for (const human::HumanBone bone : {human::kChest, human::kNeck, human::kLeftShoulder, human::kRightShoulder})
                 h.m_HumanBoneIndex[bone] = -1;
         },
         true},
        {"no left lower arm", [](human::Human& h) { h.m_HumanBoneIndex[human::kLeftLowerArm] = -1; }, false},
        {"no hips", [](human::Human& h) { h.m_HumanBoneIndex[human::kHips] = -1; }, false},
        {"head past the skeleton", [](human::Human& h) { h.m_HumanBoneIndex[human::kHead] = 20; }, false},
        {"no mass", [](human::Human& h) { std::fill(std::begin(h.m_HumanBoneMass), std::end(h.m_HumanBoneMass), 0.0f); }, false},
        {"no skeleton", [](human::Human& h) { h.m_Skeleton = nullptr; }, false},
    };
    for (const auto& c : cases)
    {
        human::Human human = completeHuman();
        c.change(human);
        EXPECT_EQ(human::IsHumanComplete(human), c.complete) << c.name;
    }
    // Released after the loop, since the humans in it point to this skeleton.
    skeleton::DestroySkeleton(nodes, allocator);
}
