#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
class FastPropertyNameTest : public ::testing::Test
{
protected:
    void SetUp() override { FastPropertyNameTable::Create(); }
    void TearDown() override { FastPropertyNameTable::Destroy(); }
};

// Names of one length and shape differ in few bits, which a CRC keeps apart; scrambled ones
// collide as often as chance says.
std::string GeneratedName(int i)
{
    char text[32];
    std::snprintf(text, sizeof(text), "_P%x_%x", uint32_t(i) * 2654435761u, uint32_t(i) % 977u);
    return text;
}

TEST_F(FastPropertyNameTest, SameTextOneIdAndCaseMatters)
{
    int32_t first = FastPropertyName::GetOrCreateID("_CaseColour");
    EXPECT_EQ(first, FastPropertyName::GetOrCreateID("_CaseColour"));
    int32_t lower = FastPropertyName::GetOrCreateID("_casecolour");
    EXPECT_NE(first, lower);
    EXPECT_EQ(lower, first + 1);
    EXPECT_STREQ("_CaseColour", FastPropertyName::GetName(first));
    EXPECT_STREQ("_casecolour", FastPropertyName::GetName(lower));
}

TEST_F(FastPropertyNameTest, BuiltinNamesCarryTheirGroupAndUseNoSequentialId)
{
    int32_t before = FastPropertyName::GetOrCreateID("_Before");
    int32_t builtinIndex = -1;
    ASSERT_TRUE(FindVectorParam("quorl_LightColor0", builtinIndex));
    int32_t vector = FastPropertyName::GetOrCreateID("quorl_LightColor0");
    EXPECT_EQ(int32_t(0x40000000u | uint32_t(builtinIndex)), vector);
    EXPECT_EQ(before + 1, FastPropertyName::GetOrCreateID("_After"));
    EXPECT_STREQ("quorl_LightColor0", FastPropertyName::GetName(vector));

    ASSERT_TRUE(FindMatrixParam("quorl_MatrixV", builtinIndex));
    EXPECT_EQ(int32_t(0x80000000u | uint32_t(builtinIndex)), FastPropertyName::GetOrCreateID("quorl_MatrixV"));
    ASSERT_TRUE(FindTextureParam("white", builtinIndex));
    EXPECT_EQ(int32_t(0xC0000000u | uint32_t(builtinIndex)), FastPropertyName::GetOrCreateID("white"));
}

TEST_F(FastPropertyNameTest, UnknownIdsReadAsNonInit)
{
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(-1));
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(5000));
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(int32_t(0x40000000u | kBuiltinVectorCount)));
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(int32_t(0x80000000u | kBuiltinMatrixCount)));
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(int32_t(0xC0000000u | kBuiltinTextureCount)));
}

TEST_F(FastPropertyNameTest, FindByNameHashReturnsTheLaterNameOfACollidingPair)
{
    // Among 100000 names some pairs share their 28-bit hash; take the first found.
    std::vector<std::pair<uint32_t, int>> hashes;
    hashes.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        hashes.emplace_back(FastPropertyName::HashOfName(GeneratedName(i).c_str()), i);
    std::sort(hashes.begin(), hashes.end());
    auto pair = std::adjacent_find(hashes.begin(), hashes.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; });
    ASSERT_NE(hashes.end(), pair);
    std::string earlier = std::min(GeneratedName(pair[0].second), GeneratedName(pair[1].second));
    std::string later = std::max(GeneratedName(pair[0].second), GeneratedName(pair[1].second));
    uint32_t hash = FastPropertyName::HashOfName(later.c_str());
    int32_t laterId = FastPropertyName::GetOrCreateID(later.c_str());
    FastPropertyName::GetOrCreateID(earlier.c_str());
    int32_t found = 0;
    FastPropertyName::FindByNameHash(found, hash);
    EXPECT_EQ(laterId, found);

    FastPropertyName::FindByNameHash(found, FastPropertyName::HashOfName("_NeverRegistered"));
    EXPECT_EQ(-1, found);
}

// Callers keep ids in function statics across engine restarts: a rebuilt table interning the
// names in another order still gives each its first id.
TEST(FastPropertyNameRestart, ATableCreatedAgainGivesEveryNameItsEarlierId)
{
    FastPropertyNameTable::Create();
    const int32_t first = FastPropertyName::GetOrCreateID("_RestartFirst");
    const int32_t second = FastPropertyName::GetOrCreateID("_RestartSecond");
    FastPropertyNameTable::Destroy();

    FastPropertyNameTable::Create();
    EXPECT_EQ(second, FastPropertyName::GetOrCreateID("_RestartSecond"));
    EXPECT_STREQ("_RestartFirst", FastPropertyName::GetName(first));
    EXPECT_EQ(first, FastPropertyName::GetOrCreateID("_RestartFirst"));
    const int32_t added = FastPropertyName::GetOrCreateID("_RestartAdded");
    EXPECT_NE(added, first);
    EXPECT_NE(added, second);
    FastPropertyNameTable::Destroy();
}

TEST(FastPropertyNameHash, IsTheLow28BitsOfTheCrc32)
{
    // CRC-32 of "123456789" is 0xCBF43926.
    EXPECT_EQ(0x0BF43926u, FastPropertyName::HashOfName("123456789"));
}

TEST(FastPropertyNameStartup, QueuedRegistrationsAreFilledInOrderBeyondFiveHundred)
{
    ASSERT_FALSE(FastPropertyNameTable::Exists());
    // The queue keeps pointers to both, so they live as long as the process.
    static std::deque<std::string> names;
    static int32_t ids[600];
    int queuedBefore = FastPropertyNameTable::GetQueuedCount();
    for (int i = 0; i < 600; ++i)
    {
        names.push_back("_Queued" + std::to_string(i));
        ids[i] = -7;
        FastPropertyName::Init(ids[i], names.back().c_str());
    }
    EXPECT_EQ(queuedBefore + 600, FastPropertyNameTable::GetQueuedCount());
    EXPECT_EQ(-7, ids[599]);

    FastPropertyNameTable::Create();
    for (int i = 0; i < 600; ++i)
    {
        EXPECT_STREQ(names[size_t(i)].c_str(), FastPropertyName::GetName(ids[i]));
        if (i > 0)
        {
            EXPECT_EQ(ids[i - 1] + 1, ids[i]);
        }
    }
    FastPropertyNameTable::Destroy();
}
}

namespace
{
// What a caller that asks before start-up does: its answer lives in its own frame.
int32_t AskBeforeTheTableExists(const char* name)
{
    return FastPropertyName::GetOrCreateID(name);
}
}

// Under AddressSanitizer a queued pointer into a finished frame is a stack-use-after-return as the
// table is created; here the queue must simply not grow.
TEST(FastPropertyNameStartup, AnIdAskedForBeforeTheTableExistsIsMinusOneAndQueuesNothing)
{
    ASSERT_FALSE(FastPropertyNameTable::Exists());
    const int queuedBefore = FastPropertyNameTable::GetQueuedCount();
    EXPECT_EQ(-1, AskBeforeTheTableExists("_AskedEarly"));
    EXPECT_EQ(queuedBefore, FastPropertyNameTable::GetQueuedCount());

    FastPropertyNameTable::Create();
    const int32_t id = FastPropertyName::GetOrCreateID("_AskedEarly");
    EXPECT_NE(-1, id);
    EXPECT_STREQ("_AskedEarly", FastPropertyName::GetName(id));
    FastPropertyNameTable::Destroy();
}

TEST(FastPropertyNameStartup, CreatingTheTableFillsTheQueueOnceAndEmptiesIt)
{
    ASSERT_FALSE(FastPropertyNameTable::Exists());
    static int32_t id = -7;
    FastPropertyName::Init(id, "_QueuedOnce");
    FastPropertyNameTable::Create();
    EXPECT_EQ(0, FastPropertyNameTable::GetQueuedCount());
    const int32_t filled = id;
    EXPECT_STREQ("_QueuedOnce", FastPropertyName::GetName(filled));
    FastPropertyNameTable::Destroy();

    // The storage may belong to something else by now: a restart must not write through it again.
    id = -7;
    FastPropertyNameTable::Create();
    EXPECT_EQ(-7, id);
    EXPECT_EQ(filled, FastPropertyName::GetOrCreateID("_QueuedOnce"));
    FastPropertyNameTable::Destroy();
}
