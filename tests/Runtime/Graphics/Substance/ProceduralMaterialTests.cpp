/*
 * Follows a procedural material from its load step through requests, linking, generation and
 * upload, and checks its stored form and its references. Much of it is observed from outside: the
 * pending count on the material, the commands waiting in the system's posted queue and the uploads
 * recorded by the device. Tests that look at the queue do so before any wait, because a wait
 * empties it, and tests that need a linked handle or finished textures call WaitForCompletion
 * first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProceduralMaterialFixture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/Fixtures/StoredObject.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "TestSupport/ConsoleCapture.h"

using namespace SubstanceTest;

namespace
{
using ProceduralMaterialTest = ProceduralMaterialFixture;

// Counts only commands still waiting in the posted queue; those the system has already taken are
// not seen.
int CountPosted(const SubstanceSystem& system, int32_t kind)
{
    int count = 0;
    for (const SubstanceCommand& command : system.PostedQueue().Commands())
        count += command.kind == kind;
    return count;
}
}

TEST_F(ProceduralMaterialTest, LoadingBehaviourDecidesTheRequestAtLoad)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    // A GenerateAtLoad material is broken without textures or without a package, while
    // BakeAndDiscard does without a package. Of the working ones, only the two modes that generate
    // at load leave a request pending.
    struct Case
    {
        int32_t behavior;
        bool package;
        int textures;
        bool broken;
        int pending;
    } cases[] = {
        {kSubstanceGenerateAtLoad, true, 0, true, 0},        {kSubstanceGenerateAtLoad, false, 1, true, 0},
        {kSubstanceBakeAndDiscard, false, 1, false, 0},      {kSubstanceBakedKeepSource, true, 1, false, 0},
        {kSubstanceNoGenerationAtLoadCached, true, 1, false, 0}, {kSubstanceGenerateAtLoad, true, 1, false, 1},
        {kSubstanceGenerateAtLoadCached, true, 1, false, 1},
    };
    for (const Case& c : cases)
    {
        // A new system for each case starts with an empty queue; otherwise commands from earlier
        // cases would be counted again.
        SubstanceSystem::Destroy();
        SubstanceSystem::Create();
        ProceduralMaterial& material = MakeMaterial(c.package ? &archive : nullptr, "Bricks", c.behavior, c.textures);
        material.OnPostLoad(0);
        const std::string label = std::to_string(c.behavior) + "/" + std::to_string(c.package) + "/" + std::to_string(c.textures);
        EXPECT_EQ(material.IsBroken(), c.broken) << label;
        EXPECT_EQ(material.GetPendingGenerations(), c.pending) << label;
        EXPECT_EQ(CountPosted(*GetSubstanceSystem(), kSubstanceAddPendingLink), c.pending) << label;
    }
}

TEST_F(ProceduralMaterialTest, AClonedMaterialMakesItsOwnTexturesAtItsFirstRequest)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& source = MakeMaterial(&archive, "Bricks", kSubstanceGenerateAtLoad);
    // Set on the source so that the check below can show the clone dropping it.
    source.GetData().m_Flags |= kProceduralFixedAtLink;
    source.OnPostLoad(0);
    // The source is linked and generated before it is cloned, so a null handle on the copy means
    // the handle was not shared.
    GetSubstanceSystem()->WaitForCompletion(nullptr);

    Material* instance = Material::GetInstanceForRenderer(&source, 1234, true);
    ASSERT_EQ(instance->GetClassID(), ProceduralMaterial::kClassID);
    // The cast relies on the class check above, since the function returns a plain Material.
    auto& copy = static_cast<ProceduralMaterial&>(*instance);
    EXPECT_STREQ(copy.GetName(), "Bricks (Instance)");
    const uint32_t flags = copy.GetData().m_Flags;
    EXPECT_NE(flags & kProceduralNeedsOwnTextures, 0u);
    EXPECT_NE(flags & kProceduralKeepLinkedData, 0u);
    EXPECT_EQ(flags & kProceduralFixedAtLink, 0u);
    EXPECT_EQ(copy.GetSubstanceHandle(), nullptr);
    EXPECT_EQ(copy.GetTextures(), source.GetTextures()) << "the source's textures until the first request";

    // This first request is what replaces the shared textures, so the copy's output cannot
    // overwrite the source's pixels.
    copy.RequestGeneration();
    GetSubstanceSystem()->WaitForCompletion(nullptr);
    EXPECT_NE(copy.GetTextures()[0], source.GetTextures()[0]);
    EXPECT_STREQ(TextureOf(copy).GetName(), "Bricks Checker (Clone)");
    EXPECT_STREQ(TextureOf(source).GetName(), "Bricks Checker");
    EXPECT_EQ(TextureOf(copy).GetDescription().uploadState, ProceduralTexture::kGeneratedOutputUploaded);
    EXPECT_EQ(copy.GetPendingGenerations(), 0);
    // The clone and its texture did not come from Make, so TearDown does not know them. The
    // texture goes first because it is found through the copy.
    DestroyObjectByInstanceID(TextureOf(copy).GetInstanceID());
    DestroyObjectByInstanceID(copy.GetInstanceID());
}

TEST_F(ProceduralMaterialTest, AnInputSetWhileItsWorkIsProcessingKeepsItsValue)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Bricks", kSubstanceGenerateAtLoad);
    material.OnPostLoad(0);
    ProceduralMaterialData record;
    // The snapshot is taken while the seed is still 0, standing for work that began before the
    // change.
    record.CopyFromMaterial(material);
    const float seed[4] = {7, 0, 0, 0};
    material.SetInputVector("$randomseed", seed);
    // Applying the snapshot must not put the old 0 back over the 7 set in between.
    material.ApplyProcessedData(record);
    EXPECT_EQ(material.FindInput("$randomseed")->value.scalar[0], 7.0f);
}

TEST_F(ProceduralMaterialTest, ARandomSeedFixedAtLinkDropsTheLinkOnceAndRelinks)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Bricks", kSubstanceGenerateAtLoad);
    material.GetData().m_Flags |= kProceduralFixedAtLink;
    material.OnPostLoad(0);
    SubstanceSystem& system = *GetSubstanceSystem();
    system.WaitForCompletion(nullptr);
    ASSERT_NE(material.GetSubstanceHandle(), nullptr);

    const float seed[4] = {3, 0, 0, 0};
    material.SetInputVector("$randomseed", seed);
    // A link made with the seed fixed cannot take a new one, so the handle is dropped, the flag is
    // cleared and one new link is posted.
    EXPECT_EQ(material.GetSubstanceHandle(), nullptr);
    EXPECT_EQ(material.GetData().m_Flags & kProceduralFixedAtLink, 0u);
    // Exactly 1, as the command posted at load was consumed by the wait.
    EXPECT_EQ(CountPosted(system, kSubstanceAddPendingLink), 1);
    system.WaitForCompletion(nullptr);
    ASSERT_NE(material.GetSubstanceHandle(), nullptr);

    const float again[4] = {4, 0, 0, 0};
    material.SetInputVector("$randomseed", again);
    // With the flag gone, the seed is an ordinary input of the new link: the handle stays and the
    // input is marked as changed.
    EXPECT_NE(material.GetSubstanceHandle(), nullptr) << "later changes only mark the input";
    EXPECT_NE(material.FindInput("$randomseed")->flags & kSubstanceInputChanged, 0u);
}

TEST_F(ProceduralMaterialTest, BakeAndDiscardTakesNoInputsWhilePlaying)
{
    ProceduralMaterial& material = MakeMaterial(nullptr, "Baked", kSubstanceBakeAndDiscard);
    material.OnPostLoad(0);
    ConsoleCapture console;
    const float seed[4] = {9, 0, 0, 0};
    material.SetInputVector("$randomseed", seed);
    // Still the 0 that MakeMaterial gave it, so the refused call left the value alone.
    EXPECT_EQ(material.FindInput("$randomseed")->value.scalar[0], 0.0f);
    EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr(
                                     "ProceduralMaterial Baked is in 'BakeAndDiscard' mode and its inputs cannot be set.")));
    material.RequestGeneration();
    // The request is dropped too, leaving nothing for a later frame to pick up.
    EXPECT_EQ(material.GetPendingGenerations(), 0);
}

TEST_F(ProceduralMaterialTest, AFrozenMaterialIsNotQueued)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Ice", kSubstanceNoGenerationAtLoad);
    material.OnPostLoad(0);
    // The flag is set by hand after loading, so the test needs no real freeze.
    material.GetData().m_Flags |= kProceduralFrozen;
    ConsoleCapture console;
    GetSubstanceSystem()->QueueSubstance(material, false);
    // This loading mode posts nothing at load, so any second command would have come from the
    // refused call.
    EXPECT_EQ(GetSubstanceSystem()->PostedQueue().Size(), 1u) << "only the start command";
    EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr(
                                     "ProceduralMaterial Ice has been frozen with FreezeAndReleaseSourceData() and "
                                     "QueueSubstance() cannot be used anymore.")));
}

TEST_F(ProceduralMaterialTest, ReloadingTexturesGeneratesTheOutputsAgain)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Bricks", kSubstanceGenerateAtLoad);
    material.OnPostLoad(0);
    GetSubstanceSystem()->WaitForCompletion(nullptr);
    // Taken after the first generation, so only uploads caused by the reload can raise it.
    const size_t uploads = device->uploads.size();
    // There is no wait after this call, so the reload itself has to bring the outputs back before
    // it returns.
    Texture::ReloadAllTextures(true, true, false);
    EXPECT_EQ(TextureOf(material).GetDescription().uploadState, ProceduralTexture::kGeneratedOutputUploaded);
    EXPECT_GT(device->uploads.size(), uploads);
    EXPECT_EQ(material.GetPendingGenerations(), 0);
}

TEST_F(ProceduralMaterialTest, ReferenceVisitsReachTexturesPackageAndInputTexturesAndRemapThem)
{
    // Remaps every reference it is shown to the id + 1000, remembering the ids it saw.
    struct Remapper : GenerateIDFunctor
    {
        std::vector<InstanceID> seen;
        InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags) override
        {
            seen.push_back(id);
            // Id 0 means no reference and has to stay 0, or empty references would start pointing
            // at object 1000.
            return id == 0 ? 0 : id + 1000;
        }
    } remapper;
    SubstanceArchive& archive = MakeArchive({"checker"});
    Texture2D& picture = Make<Texture2D>("Picture");
    ProceduralMaterial& material = MakeMaterial(&archive, "Framed", kSubstanceNoGenerationAtLoad);
    SubstanceInput image = MakeSubstanceInput("picture", 3, ProceduralKit::kInputImage, 2, 0);
    image.value.texture = PPtr<Texture2D>(picture.GetInstanceID());
    material.GetData().m_Inputs.push_back(image);
    const InstanceID texture = material.GetTextures()[0].GetInstanceID();
    ReferenceRemapTransfer transfer(kTransferNoOptions, true);
    transfer.SetGenerateIDFunctor(&remapper);
    material.VirtualTransfer(transfer);
    for (InstanceID id : {texture, archive.GetInstanceID(), picture.GetInstanceID()})
        EXPECT_EQ(std::count(remapper.seen.begin(), remapper.seen.end(), id), 1) << id;
    EXPECT_EQ(material.GetTextures()[0].GetInstanceID(), texture + 1000);
    EXPECT_EQ(material.GetSubstancePackage().GetInstanceID(), archive.GetInstanceID() + 1000);
    EXPECT_EQ(material.FindInput("picture")->value.texture.GetInstanceID(), picture.GetInstanceID() + 1000);
    // Points the material at its real texture again before TearDown destroys it.
    material.GetTextures()[0] = PPtr<ProceduralTexture>(texture);
}

TEST_F(ProceduralMaterialTest, StoredFormRoundTripsAndOldDataIsUpgraded)
{
    ProceduralMaterial& material = MakeMaterial(nullptr, "Stone", kSubstanceGenerateAtLoadCached);
    material.GetData().m_Flags = kProceduralAnimated | kProceduralCacheDisabled;
    // An empty prototype name is replaced by the material's own name when it is stored, in memory
    // as well as in the data.
    material.GetData().m_PrototypeName = "";
    material.GetData().m_Inputs[0].flags = 0x16;
    const storedobject::StoredObject stored = storedobject::Store(material);
    EXPECT_EQ(material.GetData().m_Flags, kProceduralAnimated) << "the writer drops the cache-off bit in memory";
    EXPECT_EQ(material.GetData().m_PrototypeName, "Stone");

    ProceduralMaterial& read = Make<ProceduralMaterial>("");
    ASSERT_TRUE(storedobject::ReadPlain(read, stored));
    EXPECT_EQ(read.GetLoadingBehavior(), kSubstanceGenerateAtLoadCached);
    // Reading adds the dirty flags to the stored ones, so a loaded material counts as wholly
    // changed.
    EXPECT_EQ(read.GetData().m_Flags, kProceduralAnimated | kProceduralAllDirty);
    EXPECT_EQ(read.GetData().m_PrototypeName, "Stone");
    ASSERT_EQ(read.GetData().m_Inputs.size(), 2u);
    // Stored from 0x16 and read back as 0x1A: bits 0x10 and 0x02 survive, 0x04 is gone and 0x08 is
    // set.
    EXPECT_EQ(read.GetData().m_Inputs[0].flags, 0x1Au);
    EXPECT_EQ(read.GetData().m_Inputs[0].name, "$outputsize");
    EXPECT_EQ(read.GetTextures(), material.GetTextures());

    // Early data: one size, the loading behaviour in the flags, no mipmap setting.
    const storedobject::StoredObject early = storedobject::StoreFields("ProceduralMaterial", [](auto& transfer) {
        // The version makes the reader take its upgrade path; without it the fields would be read
        // as current data.
        transfer.SetVersion(2);
        EngineString name("Old");
        transfer.Transfer(name, "m_Name");
        int32_t maximumSize = 10;
        uint32_t flags = 0x20001;
        EngineString prototype;
        transfer.Transfer(maximumSize, "m_MaximumSize");
        transfer.Transfer(flags, "m_Flags");
        transfer.Transfer(prototype, "m_PrototypeName");
    });
    ProceduralMaterial& old = Make<ProceduralMaterial>("");
    ASSERT_TRUE(storedobject::ReadChecked(old, early));
    EXPECT_EQ(old.GetLoadingBehavior(), kSubstanceGenerateAtLoad);
    // Only the dirty flags are left, so no bit of the old 0x20001 is carried over once the loading
    // behaviour has been taken out.
    EXPECT_EQ(old.GetData().m_Flags, kProceduralAllDirty);
    EXPECT_EQ(old.GetData().m_PrototypeName, "Old");
    // The single old size of 10 fills both the width and the height.
    EXPECT_EQ(old.GetWidth(), 10);
    EXPECT_EQ(old.GetHeight(), 10);
    // The early data has no such field, and its absence reads as on.
    EXPECT_TRUE(old.GetGenerateMipmaps());
}

TEST_F(ProceduralMaterialTest, AnimationSendsTimeAtTheUpdateRateOrWhenTimeGoesBack)
{
    SubstanceArchive& archive = MakeArchive({"checker"});
    ProceduralMaterial& material = MakeMaterial(&archive, "Lava", kSubstanceNoGenerationAtLoad);
    material.GetData().m_Inputs.push_back(MakeSubstanceInput("$time", 5, ProceduralKit::kInputFloat1, 2, 0));
    material.OnPostLoad(0);
    // The steps below are built around this rate in milliseconds, so a new default needs new
    // times.
    ASSERT_EQ(material.GetAnimationUpdateRate(), 42);
    struct Step
    {
        float time;
        float sent;
        int pending;
    } steps[] = {{1.0f, 1.0f, 1}, {1.03f, 1.0f, 1}, {1.05f, 1.05f, 1}, {0.9f, 0.9f, 1}};
    for (const Step& step : steps)
    {
        material.UpdateAnimation(step.time);
        // Exact comparison works because the input holds the very time passed in, with no
        // arithmetic on it.
        EXPECT_EQ(material.FindInput("$time")->value.scalar[0], step.sent) << step.time;
        // Requests made before the link are merged into the waiting one.
        EXPECT_EQ(material.GetPendingGenerations(), step.pending) << step.time;
    }
    EXPECT_NE(material.GetData().m_Flags & kProceduralGenerationRequested, 0u) << "asked for while playing";
    // Three times were sent but only one link was posted, the same merging seen in the pending
    // count.
    EXPECT_EQ(CountPosted(*GetSubstanceSystem(), kSubstanceAddPendingLink), 1);
}
