/*
 * Small transform trees are scored against skeletons, by hashed paths through
 * CountSkeletonPathMatches or by hashed child names through CountChildNameMatches. FindAvatarRoot
 * then has to return the transform that fits best, or null when nothing matches. The path counts
 * start at node 0 with CrcInit(), so a candidate's own name stays out of the hashes.
 */
#include <vector>

#include <gtest/gtest.h>

#include "AvatarFixture.h"
#include "AvatarTestSupport.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Kinemo/NameHash.h"

namespace
{
using avatartest::AvatarTest;

// Skeleton: a root with child A, which has child B.
struct ChainSkeleton
{
    // Members initialise in declaration order, so the arena and the IDs must stand before the
    // skeleton built from them.
    kinemo::memory::ChainedAllocator arena;
    const uint32_t ids[3] = {kinemo::NameHash(""), kinemo::NameHash("A"), kinemo::NameHash("A/B")};
    // Holds the last path part alone: node 2 is "A/B" in ids but "B" here.
    const uint32_t names[3] = {kinemo::NameHash(""), kinemo::NameHash("A"), kinemo::NameHash("B")};
    kinemo::skeleton::Skeleton* skeleton = avatarfixture::MakeChain(arena, ids, 3);
};

TEST_F(AvatarTest, SkeletonMatchesScoreEachFoundNode)
{
    ChainSkeleton chain;
    Transform& top = MakeNode("Top");
    Transform& full = MakeNode("Full", &top);
    Transform& a = MakeNode("A", &full);
    MakeNode("B", &a);
    Transform& partial = MakeNode("Partial", &top);
    MakeNode("A", &partial);
    Transform& leaf = MakeNode("Leaf", &top);

    struct Case
    {
        const char* name;
        Transform* candidate;
        int byPath;
    } cases[] = {{"A and B below", &full, 2}, {"only A below", &partial, 1}, {"no children", &leaf, 0}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CountSkeletonPathMatches(*test.candidate, *chain.skeleton, 0, CrcInit()), test.byPath);
    }
    EXPECT_EQ(CountChildNameMatches(leaf, 3, chain.names), 0);
    // By path Top scores 0, as its own children are Full, Partial and Leaf; Full wins with 2 over
    // Partial's 1.
    EXPECT_EQ(FindAvatarRoot(*chain.skeleton, chain.names, top, true), &full);
}

TEST_F(AvatarTest, EqualScoresKeepTheFirstInPreOrder)
{
    ChainSkeleton chain;
    Transform& top = MakeNode("Top");
    Transform& first = MakeNode("First", &top);
    MakeNode("A", &first);
    Transform& second = MakeNode("Second", &top);
    MakeNode("A", &second);
    EXPECT_EQ(FindAvatarRoot(*chain.skeleton, chain.names, top, true), &first);
    EXPECT_EQ(FindAvatarRoot(*chain.skeleton, chain.names, top, false), &first);
    // Nothing to match: no root.
    Transform& alone = MakeNode("Alone");
    EXPECT_EQ(FindAvatarRoot(*chain.skeleton, chain.names, alone, true), nullptr);
}

TEST_F(AvatarTest, NameMatchingCountsDuplicateNamesTwice)
{
    // The one child A counts for both A entries, giving 2; B and C find no partner. Cut to its
    // first entry, the list gives 1.
    const uint32_t names[3] = {kinemo::NameHash("A"), kinemo::NameHash("A"), kinemo::NameHash("C")};
    Transform& top = MakeNode("Top");
    MakeNode("A", &top);
    MakeNode("B", &top);
    EXPECT_EQ(CountChildNameMatches(top, 3, names), 2);
    EXPECT_EQ(CountChildNameMatches(top, 1, names), 1);
}

TEST_F(AvatarTest, SiblingsOfOneNameMatchInTurn)
{
    // Two skeleton nodes with one path under the root match two equally named children.
    kinemo::memory::ChainedAllocator arena;
    const uint32_t ids[3] = {kinemo::NameHash(""), kinemo::NameHash("A"), kinemo::NameHash("A")};
    kinemo::skeleton::Skeleton* skeleton = avatarfixture::MakeChain(arena, ids, 3);
    // MakeChain hangs node 2 under node 1; moved under the root, both nodes have the path "A".
    skeleton->m_Node[2].m_ParentId = 0;
    Transform& top = MakeNode("Top");
    MakeNode("A", &top);
    MakeNode("A", &top);
    EXPECT_EQ(CountSkeletonPathMatches(top, *skeleton, 0, CrcInit()), 2);
}

TEST(AvatarRootSearch, PathHashContinuesTheRegister)
{
    // From the empty path a name hashes alone; from any other register "/" comes first.
    EXPECT_EQ(kinemo::ContinuePathHash(CrcInit(), '/', "A"), CrcUpdate(CrcInit(), "A", 1));
    // The register stays unfinalized while the path grows; CrcFinalize comes once, after the last
    // name.
    const uint32_t parent = kinemo::ContinuePathHash(CrcInit(), '/', "Hips");
    EXPECT_EQ(CrcFinalize(kinemo::ContinuePathHash(parent, '/', "Spine")), kinemo::NameHash("Hips/Spine"));
}
}
