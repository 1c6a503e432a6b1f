/*
 * Drives the substance system as a whole, from a loaded material through linking and computing to
 * the texture upload on the test device. Loading or RequestGeneration posts work and raises the
 * material's pending count; WaitForCompletion or repeated frames carry it through, after which the
 * uploads and states can be read. Other tests cover merged requests, progress, animated materials,
 * the budget record and the command queue's storage. An image input is followed from its source
 * texture to the generated output.
 */
#include <gtest/gtest.h>

#include "ProceduralMaterialFixture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Serialize/Loading/LoadingProceduralHooks.h"

using namespace SubstanceTest;

namespace
{
using SubstanceSystemTest = ProceduralMaterialFixture;
}

TEST_F(SubstanceSystemTest, LinksComputesAndUploadsTheOutputsOfALoadedMaterial)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Bricks", kSubstanceGenerateAtLoad, 2);
    material.OnPostLoad(0);
    // Loading only posts the request, so the count stays at 1 until the system has been run.
    EXPECT_EQ(material.GetPendingGenerations(), 1);
    GetSubstanceSystem()->WaitForCompletion(nullptr);
    EXPECT_FALSE(GetSubstanceSystem()->IsProcessing());
    EXPECT_EQ(material.GetPendingGenerations(), 0);
    EXPECT_NE(material.GetSubstanceHandle(), nullptr);
    const std::vector<uint8_t>* checker = LastUpload(TextureOf(material, 0));
    ASSERT_NE(checker, nullptr);
    // Checked before the pixels are read, and fatal, so that a short upload is not read past its
    // end.
    ASSERT_EQ(checker->size(), ProceduralKit::RGBA8ChainSize(64, 64, 0));
    EXPECT_EQ((*checker)[0], 0);
    // Byte 32 starts the ninth texel of the first row, in the cell next to the one that holds
    // texel 0.
    EXPECT_EQ((*checker)[8 * 4], 255);
    EXPECT_EQ(TextureOf(material, 0).GetDescription().uploadState, ProceduralTexture::kGeneratedOutputUploaded);
    EXPECT_EQ(TextureOf(material, 1).GetDescription().uploadState, ProceduralTexture::kGeneratedOutputUploaded);
}

// Each material uploads one texture, so the upload count of a frame equals the number of results
// it applied: 45 materials give 40 and then 5. The fence may be posted only in the frame that
// applies the last of them.
TEST_F(SubstanceSystemTest, ResultsOfFortyMaterialsAFrameWithTheFenceAfterTheLast)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    std::vector<ProceduralMaterial*> materials = LoadCheckerMaterials(archive, 45);
    SubstanceSystem& system = *GetSubstanceSystem();
    struct Frame
    {
        size_t uploads;
        bool fencePosted;
        // Lets the recorded frames be compared with the expected ones as whole vectors.
        bool operator==(const Frame&) const = default;
    };
    std::vector<Frame> frames;
    while (system.IsProcessing())
    {
        const size_t before = device->uploads.size();
        RunFrame(system);
        const bool fence = std::any_of(system.PostedQueue().Commands().begin(), system.PostedQueue().Commands().end(),
                                       [](const SubstanceCommand& command) { return command.kind == kSubstanceFence; });
        // Frames that pass while work is still being linked or computed upload nothing and are not
        // recorded, so the result does not depend on timing.
        if (device->uploads.size() != before)
            frames.push_back({device->uploads.size() - before, fence});
    }
    EXPECT_EQ(frames, (std::vector<Frame>{{40, false}, {5, true}}));
    // The smallest InstanceIDs go first.
    EXPECT_EQ(TextureOf(*materials.back()).GetDescription().uploadState, ProceduralTexture::kGeneratedOutputUploaded);
    for (ProceduralMaterial* material : materials)
        EXPECT_EQ(material->GetPendingGenerations(), 0) << material->GetName();
}

TEST_F(SubstanceSystemTest, LoadersSeeGenerationInFlightAndResourceLoadsWaitForIt)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Bricks", kSubstanceGenerateAtLoad);
    material.OnPostLoad(0);
    EXPECT_TRUE(IsProceduralGenerationInFlight());
    WaitForProceduralTextures();
    EXPECT_FALSE(IsProceduralGenerationInFlight());
    EXPECT_EQ(TextureOf(material).GetDescription().uploadState, ProceduralTexture::kGeneratedOutputUploaded);
    // Leaves a request open when the system is destroyed. Both loading hooks must then treat
    // generation as finished, and the wait below must return instead of hanging.
    material.RequestGeneration();
    SubstanceSystem::Destroy();
    EXPECT_FALSE(IsProceduralGenerationInFlight()) << "without a system nothing is in flight";
    WaitForProceduralTextures();
}

TEST_F(SubstanceSystemTest, TwoRequestsBeforeAnUpdateAreMerged)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Bricks", kSubstanceGenerateAtLoad);
    material.OnPostLoad(0);
    SubstanceSystem& system = *GetSubstanceSystem();
    // Finishes the generation from loading, so the counts below come only from the two requests.
    system.WaitForCompletion(nullptr);
    // The queue may already hold commands at this point, so the test measures growth, not the
    // total size.
    const size_t before = system.PostedQueue().Size();
    material.RequestGeneration();
    material.RequestGeneration();
    EXPECT_EQ(system.PostedQueue().Size(), before + 1);
    // Two requests raise the count to 2 and the merge takes one back, since one completion will
    // answer both. Without that step the count would never return to 0.
    EXPECT_EQ(material.GetPendingGenerations(), 1) << "raised twice, lowered once for the merged request";
    system.WaitForCompletion(nullptr);
    EXPECT_EQ(material.GetPendingGenerations(), 0);
}

TEST_F(SubstanceSystemTest, WaitingWithNoLinkToCountWritesCompleteProgress)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    MakeMaterial(&archive, "Bricks", kSubstanceGenerateAtLoad).OnPostLoad(0);
    // Starts at a value that is not valid progress, so the final 1 must have been written by the
    // wait.
    float written = -1;
    SubstanceProgress progress;
    progress.output = &written;
    GetSubstanceSystem()->WaitForCompletion(&progress);
    EXPECT_EQ(written, 1.0f);
}

TEST_F(SubstanceSystemTest, AnimatedMaterialsAreListedOnceAndLeaveWhenDestroyed)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Lava", kSubstanceNoGenerationAtLoad);
    // Set before loading, so that the material is already animated when OnPostLoad runs.
    material.GetData().m_Flags |= kProceduralAnimated;
    material.OnPostLoad(0);
    SubstanceSystem& system = *GetSubstanceSystem();
    // Adds the material once more after loading; the list must still hold a single entry.
    system.AddAnimatedMaterial(material);
    EXPECT_EQ(system.GetAnimatedMaterials(), std::vector<InstanceID>{material.GetInstanceID()});
    // The list holds ids, not pointers, so destroying the material has to remove its entry.
    DestroyObjectByInstanceID(material.GetInstanceID());
    EXPECT_TRUE(system.GetAnimatedMaterials().empty());
}

TEST(SubstanceBudgetRecord, ProcessorSlotsAndBudgetBytes)
{
    SubstanceSystem system;
    SubstancePackageData* package = MakePackage({"checker"});
    package->AddRef();
    auto record = MakeCheckerRecord(package, "checker", 1);
    // Use 0 takes all 32 slots, 1 takes one, and 2 takes half the processors: 6 gives 3. Half of 1
    // rounds down to 0 and is raised to 1, and a negative count gives 1 as well.
    struct Case
    {
        int32_t use;
        int processors;
        int usedSlots;
    } cases[] = {{0, 6, 32}, {1, 6, 1}, {2, 6, 3}, {2, 1, 1}, {2, -4, 1}};
    SubstanceLinkedData* linked = SubstanceLinkedData::CreateCopy(reinterpret_cast<const uint8_t*>("x"), 1);
    // Takes the test's own reference, which is given back by the Release at the end.
    linked->AddRef();
    for (const Case& c : cases)
    {
        system.SetProcessorUse(c.use);
        const ProceduralKit::BudgetRecord budget = system.BuildBudgetRecord(true, *linked, c.processors);
        // The slots occupy entries 4 to 35 of the record, with 9 in a used slot and 1 in an unused
        // one.
        for (int slot = 0; slot < 32; ++slot)
            EXPECT_EQ(budget[4 + slot], slot < c.usedSlots ? 9 : 1) << c.use << "/" << c.processors << " slot " << slot;
    }
    // The memory size is stored low byte first in entries 72 to 75. 64 MiB is 0x04000000, so its
    // only non-zero byte is in entry 75, while a size of 1 shows up in entry 72.
    EXPECT_EQ(system.BuildBudgetRecord(true, *linked, 4)[75], 0x04) << "64 MiB for the current handle";
    EXPECT_EQ(system.BuildBudgetRecord(false, *linked, 4)[72], 1) << "1 byte for the others";
    linked->Release();
    package->Release();
}

TEST(SubstanceCommandQueueTest, LetsGoOfItsStorageAfterABurst)
{
    // A burst larger than kKeptCapacity must give its memory back on Reset; up to that number the
    // storage is kept for the next frame.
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

namespace
{
constexpr uint32_t kPictureInputUid = 3;
constexpr uint32_t kPictureOutputUid = 20;

// A graph whose one output is its image input, 4x4.
SubstanceArchive& MakePicturePackage(SubstanceArchive& archive)
{
    using namespace ProceduralKitTest;
    ProceduralKit::Graph graph;
    // Keeps the graph name used by the other tests, because the test below changes the material's
    // inputs but not the name it looks up.
    graph.prototypeName = "checker";
    InputValue size{};
    // Sizes are powers of two, so 2 and 2 make an image of 4 x 4 texels.
    size.i[0] = size.i[1] = 2;
    graph.inputs.push_back(MakeInput(kOutputSizeUid, ProceduralKit::kInputInteger2, "$outputsize", size));
    graph.inputs.push_back(MakeInput(kPictureInputUid, ProceduralKit::kInputImage, "picture", InputValue{}));
    ProceduralKit::Node picture;
    picture.op = ProceduralKit::kNodeImage;
    // The node refers to its input by UID, not by its position in the graph's list.
    picture.args[0] = kPictureInputUid;
    graph.outputs.push_back(ProceduralKit::PackageOutput{kPictureOutputUid, 1, {picture}});
    ProceduralKit::Package package;
    package.graphs.push_back(graph);
    archive.SetPackageBytes(ProceduralKit::WritePackage(package));
    return archive;
}
}

// Runs once with a texture and once with id 0. The texture is stored bottom row first and the
// output starts at the top, so stored row 3, with red 3 * 60 = 180, must come out first. Rows are
// 16 bytes long, which puts the last output row at byte 48.
TEST_F(SubstanceSystemTest, AnImageInputComputesFromItsTextureTopRowFirstOrRedWithoutOne)
{
    Texture2D& picture = Make<Texture2D>("Picture");
    ASSERT_TRUE(picture.InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 1));
    // Stored bottom row first: row y is (y * 60, 0, 0, 255).
    uint8_t* pixels = picture.GetCPUData()->GetData();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            uint8_t* texel = pixels + (y * 4 + x) * 4;
            texel[0] = uint8_t(y * 60);
            texel[1] = 0;
            texel[2] = 0;
            texel[3] = 255;
        }
    for (InstanceID texture : {picture.GetInstanceID(), InstanceID(0)})
    {
        // Each pass builds a new archive and material, so no linked data or output from the first
        // pass can reach the second.
        SubstanceArchive& archive = MakePicturePackage(Make<SubstanceArchive>("Pictures"));
        ProceduralMaterial& material = MakeMaterial(&archive, "Framed", kSubstanceGenerateAtLoad);
        ProceduralMaterialData& data = material.GetData();
        // Drops the last input that came with the material, which the picture graph does not have;
        // input 0, the output size, is kept and set to match the graph.
        data.m_Inputs.pop_back();
        data.m_Inputs[0].value.scalar[0] = data.m_Inputs[0].value.scalar[1] = 2;
        data.m_Inputs[0].alteredTexturesUID = {kPictureOutputUid};
        SubstanceInput image = MakeSubstanceInput("picture", kPictureInputUid, ProceduralKit::kInputImage, 1, 0);
        image.type = kSubstanceInputTypeTexture;
        image.value.texture = PPtr<Texture2D>(texture);
        image.alteredTexturesUID = {kPictureOutputUid};
        data.m_Inputs.push_back(image);
        // The output's UID belongs in the upper 32 bits of the texture UID, while
        // alteredTexturesUID takes it unshifted.
        TextureOf(material).GetDescription().m_SubstanceTextureUID = uint64_t(kPictureOutputUid) << 32;
        material.OnPostLoad(0);
        GetSubstanceSystem()->WaitForCompletion(nullptr);
        const std::vector<uint8_t>* output = LastUpload(TextureOf(material));
        ASSERT_NE(output, nullptr);
        ASSERT_GE(output->size(), 4u * 4 * 4);
        if (texture != 0)
        {
            EXPECT_EQ((*output)[0], 180) << "the texture's top row comes first";
            EXPECT_EQ((*output)[3 * 16], 0);
        }
        else
        {
            // With no texture the input counts as solid red, so the first and last rows are equal.
            EXPECT_EQ((*output)[0], 255) << "opaque red";
            EXPECT_EQ((*output)[3 * 16], 255);
            EXPECT_EQ((*output)[3 * 16 + 1], 0);
        }
    }
}
