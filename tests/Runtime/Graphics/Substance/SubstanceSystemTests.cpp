#include <gtest/gtest.h>

#include "SubstanceTestSupport.h"
#include "Runtime/Graphics/Substance/SubstanceSystem.h"

using namespace SubstanceTest;

namespace
{
// Stands in for the materials: keeps each owner's latest data and what reached its textures.
class SubstanceSystemTest : public ::testing::Test
{
protected:
    SubstanceSystemTest()
    {
        m_Package->AddRef();
        SubstanceMaterialHooks hooks;
        hooks.applyProcessedData = [this](const ProceduralMaterialData& record) {
            m_Materials[record.owner] = record;
            return true;
        };
        hooks.applyOutput = [this](InstanceID texture, const ProceduralKit::OutputImage& image) {
            m_Uploaded[texture].assign(image.pixels, image.pixels + image.byteCount);
            m_UploadFrames[texture] = m_Frame;
            return true;
        };
        hooks.resultsApplied = [](InstanceID) { return true; };
        hooks.lowerPendingGenerations = [this](InstanceID material) { ++m_Lowered[material]; };
        hooks.queueMaterial = [this](InstanceID material, bool synchronous) {
            if (!synchronous)
                m_System.QueueComputation(new ProceduralMaterialData(m_Materials[material]));
        };
        hooks.isPlaying = [] { return true; };
        m_System.SetMaterialHooks(hooks);
    }
    ~SubstanceSystemTest() override { m_Package->Release(); }

    void QueueCheckers(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto record = MakeCheckerRecord(m_Package, "checker", 100 + i, 1000 + 10 * i);
            record->outputs.pop_back();
            m_System.QueueLink(record.release());
        }
    }
    void RunFrames()
    {
        for (m_Frame = 0; m_System.IsProcessing(); ++m_Frame)
        {
            m_System.Update(false);
            std::this_thread::yield();
        }
    }

    SubstancePackageData* m_Package = MakePackage({"checker"});
    SubstanceSystem m_System;
    std::map<InstanceID, ProceduralMaterialData> m_Materials;
    std::map<InstanceID, std::vector<uint8_t>> m_Uploaded;
    std::map<InstanceID, int> m_UploadFrames;
    std::map<InstanceID, int> m_Lowered;
    int m_Frame = 0;
};
}

TEST_F(SubstanceSystemTest, LinksComputesAndUploadsOnTheMainThread)
{
    QueueCheckers(1);
    m_System.WaitForCompletion();
    EXPECT_FALSE(m_System.IsProcessing());
    ASSERT_EQ(m_Uploaded.count(1000), 1u);
    const std::vector<uint8_t>& pixels = m_Uploaded[1000];
    ASSERT_EQ(pixels.size(), ProceduralKit::RGBA8ChainSize(64, 64, 0));
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[8 * 4], 255);
    EXPECT_NE(m_Materials[100].GetLinkedData(), nullptr);
}

TEST_F(SubstanceSystemTest, ResultsOfFortyMaterialsAFrameWithTheFenceAfterTheLast)
{
    QueueCheckers(45);
    RunFrames();
    ASSERT_EQ(m_UploadFrames.size(), 45u);
    std::map<int, int> materialsPerFrame;
    for (const auto& [texture, frame] : m_UploadFrames)
        ++materialsPerFrame[frame];
    for (const auto& [frame, count] : materialsPerFrame)
        EXPECT_LE(count, SubstanceSystem::kMaterialsPerFrame) << frame;
    EXPECT_GE(materialsPerFrame.size(), 2u);
    // The smallest InstanceIDs go first.
    EXPECT_LE(m_UploadFrames[1000], m_UploadFrames[1000 + 10 * 44]);
}

TEST_F(SubstanceSystemTest, TwoRequestsBeforeAnUpdateAreMerged)
{
    QueueCheckers(1);
    m_System.WaitForCompletion();
    const size_t before = m_System.PostedQueue().Size();
    m_System.QueueComputation(new ProceduralMaterialData(m_Materials[100]));
    m_System.QueueComputation(new ProceduralMaterialData(m_Materials[100]));
    EXPECT_EQ(m_System.PostedQueue().Size(), before + 1);
    EXPECT_EQ(m_Lowered[100], 1);
    m_System.WaitForCompletion();
}

TEST(SubstanceBudgetRecord, ProcessorSlotsAndBudgetBytes)
{
    SubstanceSystem system;
    SubstancePackageData* package = MakePackage({"checker"});
    package->AddRef();
    auto record = MakeCheckerRecord(package, "checker", 1);
    struct Case
    {
        int32_t use;
        int processors;
        int usedSlots;
    } cases[] = {{0, 6, 32}, {1, 6, 1}, {2, 6, 3}, {2, 1, 1}, {2, -4, 1}};
    SubstanceLinkedData* linked = SubstanceLinkedData::CreateCopy(reinterpret_cast<const uint8_t*>("x"), 1);
    linked->AddRef();
    for (const Case& c : cases)
    {
        system.SetProcessorUse(c.use);
        const ProceduralKit::BudgetRecord budget = system.BuildBudgetRecord(true, *linked, c.processors);
        for (int slot = 0; slot < 32; ++slot)
            EXPECT_EQ(budget[4 + slot], slot < c.usedSlots ? 9 : 1) << c.use << "/" << c.processors << " slot " << slot;
    }
    EXPECT_EQ(system.BuildBudgetRecord(true, *linked, 4)[75], 0x04) << "64 MiB for the current handle";
    EXPECT_EQ(system.BuildBudgetRecord(false, *linked, 4)[72], 1) << "1 byte for the others";
    linked->Release();
    package->Release();
}

TEST(SubstanceCommandQueueTest, LetsGoOfItsStorageAfterABurst)
{
    for (size_t count : {32u, 33u})
    {
        SubstanceCommandQueue queue;
        for (size_t i = 0; i < count; ++i)
            queue.Append(SubstanceCommand{});
        queue.Reset();
        EXPECT_TRUE(queue.Empty());
        EXPECT_EQ(queue.Capacity() == 0, count > SubstanceCommandQueue::kKeptCapacity) << count;
    }
}
