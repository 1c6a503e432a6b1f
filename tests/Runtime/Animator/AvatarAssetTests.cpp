/*
 * Checks the avatar asset from stored bytes to deletion. Most tests describe a humanoid avatar as
 * JSON fields, sometimes with one field replaced, turn them into stored bytes, read those into a
 * new avatar and compare the result with the expected walker. Others cover a fresh avatar, the
 * repair of older data, the rejection of damaged data and the notices sent to linked users. Log
 * messages are counted, so an extra warning fails a test as well.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AvatarTestSupport.h"
#include "Runtime/Serialize/Blob/BlobWriteTransfer.h"
#include "TestSupport/ObjectStreams.h"
#include "TestSupport/StoredObjects.h"

namespace
{
using avatartest::AvatarTest;

// The fields with one field's JSON value (a number, string or bracketed list) replaced.
std::string WithField(std::string fields, const std::string& name, const std::string& value)
{
    // The quotes are part of the search, so "m_Skeleton" cannot match inside a longer field name.
    // The first occurrence is the one replaced.
    const size_t at = fields.find("\"" + name + "\": ");
    EXPECT_NE(at, std::string::npos) << name;
    // The 4 covers two quotes, the colon and the space: for m_TOS the value starts 9 characters
    // after the opening quote.
    const size_t start = at + name.size() + 4;
    size_t end = start;
    // Brackets are counted so that commas inside a list do not end the value. In "[0, 2]," the
    // comma is met at depth 1 and passed, and the "]" brings the depth to 0 and stops the loop. A
    // plain number stops at the comma after it, or at the brace that closes the enclosing object.
    for (int depth = 0; end < fields.size(); ++end)
    {
        const char c = fields[end];
        depth += c == '[' || c == '{' ? 1 : c == ']' || c == '}' ? -1 : 0;
        if (depth < 0 || (depth == 0 && (c == ',' || c == ']')))
            break;
    }
    // The loop stops on a list's closing bracket, which belongs to the value and has to be
    // replaced with it. A comma or brace stays in the text.
    if (end < fields.size() && fields[end] == ']')
        ++end;
    return fields.replace(start, end - start, value);
}

void ExpectWalker(const Avatar& avatar)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so callers that go on
    // to use the constant check it again.
    ASSERT_NE(avatar.GetAvatarConstant(), nullptr);
    EXPECT_TRUE(avatar.IsHuman());
    const kinemo::AvatarConstant& constant = *avatar.GetAvatarConstant();
    EXPECT_EQ(constant.m_AvatarSkeleton->m_NodeCount, 3u);
    EXPECT_EQ(constant.m_AvatarSkeletonPose->m_X[2].t, kinemo::math::float3(0, 0.5f, 0));
    EXPECT_EQ(constant.m_Human->m_Scale, 1.25f);
    // The indices chain: the spine bone is node 1 of the human skeleton, entry 1 of the index
    // array maps that to node 2 of the avatar skeleton, and pose 2 above is its transform. A bone
    // the avatar lacks has -1.
    EXPECT_EQ(constant.m_Human->m_HumanBoneIndex[kinemo::human::kSpine], 1);
    EXPECT_EQ(constant.m_Human->m_HumanBoneIndex[kinemo::human::kJaw], -1);
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray[1], 2);
    EXPECT_EQ(avatar.GetNameOfHash(2351022798u), "Hips/Spine");
    EXPECT_EQ(avatar.GetNameOfHash(7u), "");
}

TEST_F(AvatarTest, AFreshAvatarHasNoConstant)
{
    Avatar& avatar = MakeAvatar();
    EXPECT_EQ(avatar.GetAvatarConstant(), nullptr);
    EXPECT_FALSE(avatar.IsHuman());
    // The consistency check also has to cope with an avatar that has no constant, and must not
    // create one.
    avatar.CheckConsistency();
    EXPECT_EQ(avatar.GetAvatarConstant(), nullptr);
    EXPECT_EQ(avatar.GetClassID(), 90);
}

TEST_F(AvatarTest, BuiltFromJsonReadsBackInEveryReader)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const StoredObject stored = DescribeStored("Avatar", avatartest::HumanoidAvatarFields(), bigEndian);
        Avatar& checked = MakeAvatar();
        // This read is guided by the stored type tree; the stream read below gets the bytes alone
        // and relies on their layout matching the class exactly.
        ASSERT_TRUE(objectstreams::ReadChecked(checked, stored.tree, stored.bytes.data(), stored.bytes.size(), bigEndian));
        ExpectWalker(checked);
        Avatar& streamed = MakeAvatar();
        ASSERT_TRUE(bigEndian ? objectstreams::ReadWith<SwappedStreamReadTransfer>(streamed, stored.bytes.data(), stored.bytes.size())
                              : objectstreams::ReadWith<StreamReadTransfer>(streamed, stored.bytes.data(), stored.bytes.size()));
        ExpectWalker(streamed);
        // The builder stored the blob's exact size: the whole blob landed in the one block that
        // size reserved, and filled it.
        ASSERT_NE(streamed.GetAvatarConstant(), nullptr);
        EXPECT_EQ(streamed.GetAvatarSize(), MeasureBlob(*streamed.GetAvatarConstant()));
        EXPECT_EQ(streamed.GetAllocator().GetBlockCount(), 1u);
        EXPECT_EQ(streamed.GetAllocator().GetTailCapacity(), streamed.GetAvatarSize());
        // The writer produces native byte order, so its output can equal only the little-endian
        // bytes.
        if (!bigEndian)
        {
            const dynamic_array<uint8_t> written = objectstreams::WriteNative(streamed);
            EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), stored.bytes);
        }
    }
    // The walker's human has only hips and spine: each of the four reads says so once, and nothing else is logged.
    EXPECT_EQ(avatartest::CountLoggedContaining("Avatar 'Walker' lacks a body bone its humanoid poses need"), 4);
    EXPECT_EQ(avatartest::Logged().size(), 4u);
}

TEST_F(AvatarTest, FormerSkeletonFieldNamesStillRead)
{
    StoredObject stored = DescribeStored("Avatar", avatartest::HumanoidAvatarFields());
    // Only the names in the type tree change, the bytes stay as they are, so the reader has to
    // match the former names to the present fields.
    RenameStoredField(stored.tree, "m_AvatarSkeleton", "m_Skeleton");
    RenameStoredField(stored.tree, "m_AvatarSkeletonPose", "m_SkeletonPose");
    Avatar& avatar = MakeAvatar();
    ASSERT_TRUE(ReadStored(avatar, stored));
    ExpectWalker(avatar);
}

TEST_F(AvatarTest, NameTableKeepsTheFirstOfEqualKeysAndStoresEmptyAsCountZero)
{
    const std::string fields = WithField(avatartest::HumanoidAvatarFields(), "m_TOS", R"([{"first": 5, "second": "first"}, {"first": 5, "second": "second"}])");
    Avatar& avatar = MakeAvatar();
    ASSERT_TRUE(ReadStored(avatar, DescribeStored("Avatar", fields)));
    EXPECT_EQ(avatar.GetHashNames().size(), 1u);
    EXPECT_EQ(avatar.GetNameOfHash(5), "first");

    Avatar& empty = MakeAvatar();
    const dynamic_array<uint8_t> written = objectstreams::WriteNative(empty);
    ASSERT_GE(written.size(), 4u);
    // The name table's count is taken from the last four bytes. Combining them with OR gives 0
    // only when each is 0, whatever the byte order.
    EXPECT_EQ(written[written.size() - 4] | written[written.size() - 3] | written[written.size() - 2] | written[written.size() - 1], 0);
    Avatar& readBack = MakeAvatar();
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(readBack, written.data(), written.size()));
    EXPECT_TRUE(readBack.GetHashNames().empty());
}

TEST_F(AvatarTest, ConsistencyGivesOlderHumanoidDataItsHumanIndexArray)
{
    const std::string fields = WithField(avatartest::HumanoidAvatarFields(), "m_HumanSkeletonIndexArray", "[]");
    Avatar& avatar = MakeAvatar();
    ASSERT_TRUE(ReadStored(avatar, DescribeStored("Avatar", fields)));
    ASSERT_NE(avatar.GetAvatarConstant(), nullptr);
    // Reading alone leaves the array empty; it is the consistency check that fills it.
    EXPECT_EQ(avatar.GetAvatarConstant()->m_HumanSkeletonIndexCount, 0u);
    avatar.CheckConsistency();
    const kinemo::AvatarConstant& constant = *avatar.GetAvatarConstant();
    ASSERT_EQ(constant.m_HumanSkeletonIndexCount, 2u);
    // The two human nodes, hips and spine, are nodes 1 and 2 of the avatar skeleton, whose node 0
    // is the root.
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray[0], 1);
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray[1], 2);
}

TEST_F(AvatarTest, ADamagedConstantIsDroppedWithOneError)
{
    const struct
    {
        const char* field;
        const char* value;
    } cases[] = {
        {"m_HumanSkeletonIndexArray", "[1, 3]"},
        {"m_HumanSkeletonReverseIndexArray", "[-1, 0, 2]"},
        {"m_HumanBoneIndex", "[0, 2]"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.field);
        // The log is shared by all cases, so it is emptied to count this case's messages alone.
        avatartest::Logged().clear();
        Avatar& avatar = MakeAvatar();
        // The read itself succeeds: damage costs the avatar its constant, not the whole object.
        ASSERT_TRUE(ReadStored(avatar, DescribeStored("Avatar", WithField(avatartest::HumanoidAvatarFields(), test.field, test.value))));
        EXPECT_EQ(avatar.GetAvatarConstant(), nullptr);
        EXPECT_FALSE(avatar.IsHuman());
        EXPECT_EQ(avatartest::Logged().size(), 1u);
        EXPECT_EQ(avatartest::CountLoggedContaining("Avatar 'Walker' is damaged"), 1);
    }
}

TEST_F(AvatarTest, DeletingTellsEveryUserLastLinkedFirstWhileTheConstantLives)
{
    Avatar* avatar = &MakeAvatar();
    // This test destroys the avatar itself, so it is taken off the fixture's list at once, while
    // it is still the last entry; otherwise it would be destroyed twice.
    m_Made.pop_back();
    ASSERT_TRUE(ReadStored(*avatar, DescribeStored("Avatar", avatartest::HumanoidAvatarFields())));
    std::vector<AvatarUserProbe*> probes;
    for (int tag = 1; tag <= 3; ++tag)
    {
        probes.push_back(&MakeProbe(tag));
        avatar->GetDependents().LinkSingle(probes.back()->link);
    }
    // Users are told after a load as well as at deletion, in the same order.
    avatar->OnPostLoad(3);
    EXPECT_EQ(avatartest::DeliveryJournal(), (std::vector<int>{3, 2, 1}));
    avatartest::DeliveryJournal().clear();
    Object::DestroyAndFree(avatar);
    EXPECT_EQ(avatartest::DeliveryJournal(), (std::vector<int>{3, 2, 1}));
    // Three notices from the post-load and three from the deletion: even during deletion each user
    // still finds the constant in place.
    EXPECT_EQ(avatartest::ConstantsSeen(), (std::vector<bool>{true, true, true, true, true, true}));
    for (AvatarUserProbe* probe : probes)
        EXPECT_EQ(probe->link.GetList(), nullptr);
}
}
