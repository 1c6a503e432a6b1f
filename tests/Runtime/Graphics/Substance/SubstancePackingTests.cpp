/*
 * Checks how records are linked: which share linked data, how their UIDs are kept apart, and what
 * a broken package does to the rest of a call. Tests build records over small packages, hand them
 * to PackSubstances with the worker's context, and read the result back from the records. Records
 * passed in one call are linked together, while a later call starts a new link unless the package
 * kept the data.
 */
#include <gtest/gtest.h>

#include "SubstanceTestSupport.h"
#include "Runtime/Graphics/Substance/SubstancePacking.h"

using namespace SubstanceTest;

namespace
{
class SubstancePackingTest : public ::testing::Test
{
protected:
    SubstanceWorker m_Worker;
};
}

TEST_F(SubstancePackingTest, SameGraphTwiceGetsItsOwnLinkedUids)
{
    SubstancePackageData* package = MakePackage({"checker"});
    auto first = MakeCheckerRecord(package, "checker", 1);
    // Same package and same graph as the first record, so their UIDs would clash in the shared
    // handle if they were not renumbered.
    auto second = MakeCheckerRecord(package, "checker", 2, 2001);
    PackSubstances({first.get(), second.get()}, m_Worker.context);
    // Fatal, because the checks below follow the linked data pointer, which a broken record may
    // not have.
    ASSERT_FALSE(first->IsBroken());
    ASSERT_FALSE(second->IsBroken());
    ASSERT_NE(first->GetLinkedData(), nullptr);
    EXPECT_EQ(first->GetLinkedData(), second->GetLinkedData()) << "linked together";
    EXPECT_EQ(first->GetLinkedData()->GetUserCount(), 2);
    EXPECT_NE(first->outputs[0].preReformatUid, second->outputs[0].preReformatUid) << "renumbered through the callback";
    EXPECT_NE(first->m_Inputs[0].linkedUid, second->m_Inputs[0].linkedUid);
    EXPECT_NE(first->m_Inputs[0].internalIndex, second->m_Inputs[0].internalIndex);
    EXPECT_EQ(first->m_Flags & kProceduralLinkedUser, kProceduralLinkedUser);
    EXPECT_FALSE(package->pushed) << "packing state is reset";
}

TEST_F(SubstancePackingTest, TwoGraphsOfOnePackageArePushedOnce)
{
    SubstancePackageData* package = MakePackage({"a", "b"});
    auto first = MakeCheckerRecord(package, "a", 1);
    // The UIDs of graph b begin one kGraphUidStep higher, so the record is built with that offset
    // to match its graph.
    auto second = MakeCheckerRecord(package, "b", 2, 2001, kGraphUidStep);
    PackSubstances({first.get(), second.get()}, m_Worker.context);
    EXPECT_FALSE(first->IsBroken());
    EXPECT_FALSE(second->IsBroken());
    // A second push would have renumbered b's UIDs.
    EXPECT_EQ(second->outputs[0].preReformatUid, kGraphUidStep + ProceduralKitTest::kCheckerUid);
    EXPECT_EQ(second->m_Inputs[0].linkedUid, kGraphUidStep + ProceduralKitTest::kOutputSizeUid);
}

TEST_F(SubstancePackingTest, KeptLinkedDataIsSavedOnceAndReused)
{
    SubstancePackageData* package = MakePackage({"checker"});
    auto first = MakeCheckerRecord(package, "checker", 1);
    // Asks for the linked data to stay with the package, where it is then found by the graph's
    // name. A second record with the same flag gets the same bytes in a later call.
    first->m_Flags |= kProceduralKeepLinkedData;
    PackSubstances({first.get()}, m_Worker.context);
    ASSERT_NE(first->GetLinkedData(), nullptr);
    EXPECT_TRUE(first->GetLinkedData()->IsPackageOwned());
    EXPECT_TRUE(HasLinkedData(*package, "checker"));
    auto second = MakeCheckerRecord(package, "checker", 2);
    second->m_Flags |= kProceduralKeepLinkedData;
    PackSubstances({second.get()}, m_Worker.context);
    ASSERT_NE(second->GetLinkedData(), nullptr);
    EXPECT_EQ(second->GetLinkedData()->GetBytes(), first->GetLinkedData()->GetBytes());
}

TEST_F(SubstancePackingTest, FixedInputsAbsentFromTheHandleAreNoError)
{
    SubstancePackageData* package = MakePackage({"checker"});
    auto record = MakeCheckerRecord(package, "checker", 1);
    // Inputs fixed at link time are built into the result and have no place in the handle. Their
    // index becomes the all-ones value, and the record still counts as linked.
    record->m_Flags |= kProceduralFixedAtLink;
    PackSubstances({record.get()}, m_Worker.context);
    EXPECT_FALSE(record->IsBroken());
    EXPECT_EQ(record->m_Inputs[0].internalIndex, static_cast<uint32_t>(-1));
}

TEST_F(SubstancePackingTest, BrokenPackagesBreakOnlyTheirMaterialAndNextCallPushesAfresh)
{
    // Must exist before packing starts, so that the error message is captured.
    ConsoleCapture console;
    // Four bytes that do not form a package, so the push fails for this material while the other
    // one in the same call still links.
    auto* broken = new SubstancePackageData({1, 2, 3, 4});
    SubstancePackageData* package = MakePackage({"checker"});
    auto bad = MakeCheckerRecord(broken, "checker", 1);
    auto good = MakeCheckerRecord(package, "checker", 2, 2001);
    PackSubstances({bad.get(), good.get()}, m_Worker.context);
    EXPECT_TRUE(bad->IsBroken());
    EXPECT_FALSE(good->IsBroken());
    EXPECT_TRUE(ConsoleHas(console, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)"));
    auto again = MakeCheckerRecord(package, "checker", 3, 3001);
    PackSubstances({again.get()}, m_Worker.context);
    EXPECT_FALSE(again->IsBroken());
    // The earlier record is still alive and holds its linked data, so a different address really
    // means a separate link.
    EXPECT_NE(again->GetLinkedData(), good->GetLinkedData());
}

// Levels 0 to 2 double from 64 MiB to 256 MiB. Levels 3 and 4 leave that pattern and give 0 and 1
// byte, so the result must not be assumed to grow with the level.
TEST(SubstanceMemoryBudget, LevelsGiveTheirBytes)
{
    EXPECT_EQ(GetSubstanceMemoryBudget(0), 0x4000000u);
    EXPECT_EQ(GetSubstanceMemoryBudget(1), 0x8000000u);
    EXPECT_EQ(GetSubstanceMemoryBudget(2), 0x10000000u);
    EXPECT_EQ(GetSubstanceMemoryBudget(3), 0u);
    EXPECT_EQ(GetSubstanceMemoryBudget(4), 1u);
}
