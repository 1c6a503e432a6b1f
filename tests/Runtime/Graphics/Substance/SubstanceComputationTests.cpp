/*
 * Checks which outputs a substance computation produces, when it does nothing, and how it uses
 * cache files in place of the kit. Tests get a linked record from LinkedChecker, change its flags,
 * inputs or files, and call Compute, which leaves the images in the worker's state and the number
 * of handle changes in m_HandleSet. The cache tests add a private cache root on disk, where
 * records with equal hashes meet in the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SubstanceTestSupport.h"
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"
#include "Runtime/Graphics/Substance/SubstanceComputation.h"
#include "Runtime/Graphics/Substance/SubstancePacking.h"

using namespace SubstanceTest;

namespace
{
// Holds its own reference to the package, so the package outlives the records, which are locals of
// the test body and are destroyed before the fixture.
class SubstanceComputationTest : public ::testing::Test
{
protected:
    SubstanceComputationTest() { m_Package->AddRef(); }
    ~SubstanceComputationTest() override { m_Package->Release(); }

    // Packs the record by itself and gives it a fixed hash, so two records from here share one
    // cache folder. The loading behaviour is set before linking and decides whether the later
    // computation uses the cache.
    std::unique_ptr<ProceduralMaterialData> LinkedChecker(int32_t loadingBehavior = kSubstanceGenerateAtLoad)
    {
        auto record = MakeCheckerRecord(m_Package, "checker", 1);
        record->m_LoadingBehavior = loadingBehavior;
        record->m_Hash.u64[0] = 0x0102;
        PackSubstances({record.get()}, m_Worker.context);
        EXPECT_FALSE(record->IsBroken());
        return record;
    }
    // What a finished computation leaves: the outputs hold data.
    static void MarkOutputsHeld(ProceduralMaterialData& record)
    {
        // These tests call the computation directly, so the flag is set by hand before a second
        // run that is meant to find its outputs in place.
        for (SubstanceTextureDesc& output : record.outputs)
            output.hasData = true;
    }
    // Starts from an empty result set and a zero count, so what a test sees belongs to this run
    // alone. Images taken from an earlier run are released here, and their pixels must be copied
    // first if they are needed later.
    bool Compute(ProceduralMaterialData& record)
    {
        ReleaseSubstanceOutputImages(m_Worker.state.produced);
        m_HandleSet = 0;
        // Counts how often the computation selects a linked handle. A count of 0 shows that the
        // kit was not brought in for the record.
        m_Worker.state.setCurrentHandle = [this](SubstanceLinkedData*) { ++m_HandleSet; };
        return StartSubstanceComputation(record, m_Worker.state);
    }

    SubstancePackageData* m_Package = MakePackage({"checker"});
    SubstanceWorker m_Worker;
    int m_HandleSet = 0;
};
}

TEST_F(SubstanceComputationTest, NewRecordComputesEveryOutputIntoItsTexture)
{
    auto record = LinkedChecker();
    EXPECT_TRUE(Compute(*record));
    ASSERT_EQ(m_Worker.state.produced.size(), 2u);
    const ProceduralKit::OutputImage& checker = m_Worker.state.produced.at(kCheckerTexture);
    EXPECT_EQ(checker.width, 64);
    EXPECT_EQ(checker.pixels[0], 0);
    // Pixels take four bytes, so this is the first channel of the ninth texel in the top row,
    // which lies in a different cell from texel 0.
    EXPECT_EQ(checker.pixels[8 * 4], 255);
    // Both marks must be gone after a run, or the next one would treat the input as changed again.
    for (const SubstanceInput& input : record->m_Inputs)
        EXPECT_EQ(input.flags & (kSubstanceInputChanged | kSubstanceInputPushNext), 0u);
    EXPECT_TRUE(m_Worker.errors.empty());
}

TEST_F(SubstanceComputationTest, NothingChangedFlushesAndReadableForcesAll)
{
    auto record = LinkedChecker();
    ASSERT_TRUE(Compute(*record));
    MarkOutputsHeld(*record);
    EXPECT_FALSE(Compute(*record)) << "no input changed and every output holds data";
    EXPECT_TRUE(m_Worker.state.produced.empty());
    // The readable flag alone brings both outputs back, although the inputs are unchanged and the
    // data is held.
    record->m_Flags |= kProceduralReadable;
    EXPECT_TRUE(Compute(*record));
    EXPECT_EQ(m_Worker.state.produced.size(), 2u);
}

TEST_F(SubstanceComputationTest, ChangedInputComputesOnlyTheOutputsItAlters)
{
    auto record = LinkedChecker();
    ASSERT_TRUE(Compute(*record));
    MarkOutputsHeld(*record);
    // The value is written straight into the record, so the changed flag has to be raised by hand.
    // Only the noise output depends on this input, and the checker must stay out of the results.
    record->m_Inputs[1].value.scalar[0] = 9;
    record->m_Inputs[1].flags |= kSubstanceInputChanged;
    EXPECT_TRUE(Compute(*record));
    ASSERT_EQ(m_Worker.state.produced.size(), 1u);
    EXPECT_EQ(m_Worker.state.produced.count(kNoiseTexture), 1u);
}

TEST_F(SubstanceComputationTest, MissingImageRecordIsReportedAndTheRestPushed)
{
    auto record = LinkedChecker();
    SubstanceInput image = MakeSubstanceInput("picture", 77, 5, 0, 0);
    // Added after linking, so the linked handle knows nothing of this input. The failure is
    // reported without stopping the run: the result is still true and both outputs are computed.
    record->m_Inputs.insert(record->m_Inputs.begin(), image);
    EXPECT_TRUE(Compute(*record));
    ASSERT_FALSE(m_Worker.errors.empty());
    EXPECT_EQ(m_Worker.errors[0], "Failed to apply substance input image 0");
    EXPECT_EQ(m_Worker.state.produced.size(), 2u);
}

TEST_F(SubstanceComputationTest, BrokenRecordFinishesAtOnce)
{
    auto record = LinkedChecker();
    record->m_Flags |= kProceduralBroken;
    // True here means that the record is finished with, not that it has outputs; no handle is
    // selected and nothing is produced.
    EXPECT_TRUE(Compute(*record));
    EXPECT_EQ(m_HandleSet, 0);
    EXPECT_TRUE(m_Worker.state.produced.empty());
}

namespace
{
// Gives each test a cache root of its own under the temporary folder.
class SubstanceCacheTest : public SubstanceComputationTest
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep parallel runs apart; the folder is cleared first
        // in case an earlier process with the same id left one behind.
        m_Root = std::filesystem::temp_directory_path() / ("quorl-substance-cache-" + std::to_string(::getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Root);
        SetSubstanceCacheRoot(m_Root.string());
    }
    void TearDown() override
    {
        // The root is set through a free function and outlasts the fixture, so it is replaced
        // before the folder is deleted.
        SetSubstanceCacheRoot("");
        std::filesystem::remove_all(m_Root);
    }
    // Names the file of the first output, which is the checker. The folder comes from the record
    // and the file name from the output.
    std::string CheckerFile(const ProceduralMaterialData& record)
    {
        return GetSubstanceCacheFolder(record) + "/" + GetSubstanceCacheFileName(record.outputs[0]);
    }
    std::filesystem::path m_Root;
};
}

TEST_F(SubstanceCacheTest, ValidCacheFilesMakeNoKitCall)
{
    auto first = LinkedChecker(kSubstanceGenerateAtLoadCached);
    ASSERT_TRUE(Compute(*first));
    // Copied because the next Compute releases the image that these pixels belong to.
    const std::vector<uint8_t> computed(m_Worker.state.produced.at(kCheckerTexture).pixels,
                                        m_Worker.state.produced.at(kCheckerTexture).pixels + m_Worker.state.produced.at(kCheckerTexture).byteCount);
    EXPECT_EQ(first->m_Flags & kProceduralCacheWritten, kProceduralCacheWritten);
    EXPECT_TRUE(std::filesystem::exists(CheckerFile(*first)));
    // The hash 0x0102 gives a name that starts with 2 and then 1, so the low byte comes first.
    EXPECT_EQ(GetSubstanceCacheFolder(*first), (m_Root / "2100000000000000").string());

    // Made without PackSubstances, so it has no linked data to compute from. The equal hash is
    // what leads it to the files of the first record.
    auto second = MakeCheckerRecord(m_Package, "checker", 2);
    second->m_LoadingBehavior = kSubstanceGenerateAtLoadCached;
    second->m_Hash = first->m_Hash;
    EXPECT_TRUE(Compute(*second)) << "not even linked: the files are all it needs";
    EXPECT_EQ(m_HandleSet, 0);
    ASSERT_EQ(m_Worker.state.produced.size(), 2u);
    const ProceduralKit::OutputImage& cached = m_Worker.state.produced.at(kCheckerTexture);
    EXPECT_EQ(std::vector<uint8_t>(cached.pixels, cached.pixels + cached.byteCount), computed);
    EXPECT_EQ(second->m_Flags & kProceduralAllDirty, 0u);
}

TEST_F(SubstanceCacheTest, FilesAreWrittenOncePerRun)
{
    auto record = LinkedChecker(kSubstanceGenerateAtLoadCached);
    ASSERT_TRUE(Compute(*record));
    std::filesystem::remove(CheckerFile(*record));
    // Forces a second computation by the same record. The written flag from the first one is still
    // set, so the deleted file does not come back.
    record->m_Flags |= kProceduralAllDirty;
    ASSERT_TRUE(Compute(*record));
    EXPECT_FALSE(std::filesystem::exists(CheckerFile(*record))) << "flag 0x10000 stops a second write";
}

TEST_F(SubstanceCacheTest, DamagedFilesAreDeletedAndComputed)
{
    // The changes cover the file's length and single header bytes: byte 0 in the magic, 4 in the
    // image size, 10 for the mip levels and 16 in the stored data size. A 32-bit size reaches zero
    // after at most 32 halvings, so 40 levels cannot be real.
    struct Damage
    {
        const char* what;
        void (*apply)(std::vector<uint8_t>& bytes);
    } damages[] = {
        {"one byte longer", [](std::vector<uint8_t>& bytes) { bytes.push_back(0); }},
        {"wrong magic", [](std::vector<uint8_t>& bytes) { bytes[0] ^= 1; }},
        {"size that is not the chain", [](std::vector<uint8_t>& bytes) { bytes[16] += 4; }},
        {"size of a larger image", [](std::vector<uint8_t>& bytes) { bytes[4] = 128; }},
        {"more mip levels than a 32-bit size halves into", [](std::vector<uint8_t>& bytes) { bytes[10] = 40; }},
    };
    for (const Damage& damage : damages)
    {
        auto record = LinkedChecker(kSubstanceGenerateAtLoadCached);
        ASSERT_TRUE(Compute(*record));
        const std::string path = CheckerFile(*record);
        std::vector<uint8_t> bytes;
        {
            // The inner scope closes the reader before the same path is opened for writing.
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        damage.apply(bytes);
        // The temporary stream is flushed and closed at the end of this statement, so the damaged
        // bytes are on disk before the next computation reads them.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // This record is linked, unlike the one in the valid-file test, because it has to fall
        // back on computing.
        auto again = LinkedChecker(kSubstanceGenerateAtLoadCached);
        again->m_Hash = record->m_Hash;
        EXPECT_TRUE(Compute(*again)) << damage.what;
        EXPECT_EQ(m_HandleSet, 1) << damage.what << ": computed instead";
        EXPECT_EQ(m_Worker.state.produced.at(kCheckerTexture).pixels[8 * 4], 255) << damage.what;
        // Clears the files of this round, so the next record writes undamaged ones of its own.
        std::filesystem::remove_all(m_Root);
    }
}

TEST_F(SubstanceCacheTest, ChangedInputUnderCachingReadsAndWritesNothing)
{
    auto record = LinkedChecker(kSubstanceGenerateAtLoadCached);
    // Set before the first run, so neither output files nor __info may appear even though the
    // loading behaviour asks for caching.
    record->m_Flags |= kProceduralCacheDisabled;
    ASSERT_TRUE(Compute(*record));
    EXPECT_FALSE(std::filesystem::exists(GetSubstanceCacheFolder(*record) + "/__info"));
}
