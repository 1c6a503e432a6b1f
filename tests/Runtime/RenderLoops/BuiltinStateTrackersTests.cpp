/*
 * Drives the trackers that write per-object shader values during batching and checks what reaches
 * a recording device. A tracker is reset with Begin and then given one object after another with
 * Update; its values collect in the batch's device sheet until Apply hands them over. The tests
 * therefore flush between updates, with Draw or Writes, so that each write shows up as an entry of
 * its own. Recorded writes accumulate for the length of a test, and most expectations are on their
 * number or on the latest entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RecordingSheetDevice.h"
#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/RenderLoops/BuiltinStateTrackers.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// A batching context on a recording device; every step hands what the trackers wrote to the device.
class BuiltinStateTrackersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Device = QUORL_NEW(RecordingSheetDevice, kMemGfxDevice);
        // The fixture keeps only a plain pointer for reading the records; the device is torn down
        // through DestroyMainGfxDevice.
        SetMainGfxDevice(m_Device);
        m_Batch = std::make_unique<BatchRenderer>(GetGlobalShaderPassContext(), m_Nodes, false);
    }
    void TearDown() override
    {
        // The batch goes first because it was set up while this device was the main one and its
        // sheet writes to it.
        m_Batch.reset();
        DestroyMainGfxDevice();
    }

    // What a draw does to the per-draw values: hands them to the device.
    void Draw() { m_Batch->GetDeviceSheet().Apply(); }

    // Flushes before reading, so a call also acts as a draw: whatever is pending becomes a
    // recorded write, and later updates can no longer replace it. The result holds all writes of
    // that name since SetUp, oldest first.
    std::vector<Vector4f> Writes(const char* name)
    {
        m_Batch->GetDeviceSheet().Apply();
        return m_Device->WritesOf(FastPropertyName(name).index);
    }

    static RenderNode LightmappedNode(const Vector4f& scaleOffset)
    {
        RenderNode node;
        // A default node counts as unlit in these tests; index 0 is a real lightmap and makes the
        // scale and offset matter.
        node.rendererData.lightmapIndex = 0;
        node.rendererData.lightmapScaleOffset = scaleOffset;
        return node;
    }

    RecordingSheetDevice* m_Device = nullptr;
    RenderNodeQueue m_Nodes{kMemTempJobAlloc};
    std::unique_ptr<BatchRenderer> m_Batch;
};

// EXPECT_FLOAT_EQ accepts a difference of up to 4 units in the last place, so computed components
// need not match bit for bit.
void ExpectVector(const Vector4f& actual, const Vector4f& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}
}

TEST_F(BuiltinStateTrackersTest, LightmapScaleOffsetWritesTheIdentityOncePerRunOfUnlitObjects)
{
    LightmapSTTracker tracker;
    tracker.Begin(*m_Batch);
    const RenderNode unlit;
    tracker.Update(*m_Batch, unlit);
    // Begin and the first unlit object together leave a single write. The call also flushes it, so
    // the lightmapped values below cannot overwrite it in the sheet.
    ASSERT_EQ(Writes("quorl_LightmapST").size(), 1u);

    tracker.Update(*m_Batch, LightmappedNode(Vector4f(0.5f, 0.5f, 0.25f, 0.0f)));
    Draw();
    tracker.Update(*m_Batch, unlit);
    Draw();
    // The second unlit object in a row adds nothing, so the three writes are identity, lightmap,
    // identity.
    tracker.Update(*m_Batch, unlit);
    const std::vector<Vector4f> writes = Writes("quorl_LightmapST");
    ASSERT_EQ(writes.size(), 3u);
    ExpectVector(writes[1], Vector4f(0.5f, 0.5f, 0.25f, 0.0f));
    ExpectVector(writes[2], Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Writes("quorl_DynamicLightmapST").size(), 3u);
}

TEST_F(BuiltinStateTrackersTest, LODFadeIsRewrittenOnlyWhenItsSixteenthOrSignChanges)
{
    // In sixteenths, 0.49 is 7.84 and 0.51 is 8.16, so the step crosses 8 and is written, while
    // 0.5000005 is 8.000008 and stays in the same step as 0.5. Going from 0.5 to -0.5 keeps the
    // magnitude but flips the sign, which also counts as a change.
    const struct
    {
        float from;
        float to;
        bool written;
    } cases[] = {{0.49f, 0.51f, true}, {0.50f, 0.5000005f, false}, {0.5f, -0.5f, true}, {-0.5f, -0.5000005f, false},
                 {-0.5f, -0.6f, true}, {0.3f, 0.0f, true}};
    for (const auto& c : cases)
    {
        // A new tracker for each case, so no fade remembered from the previous case can suppress a
        // write.
        LODFadeTracker tracker;
        tracker.Begin(*m_Batch);
        tracker.Update(*m_Batch, c.from);
        // The device keeps the writes of earlier cases, so only the difference counts. Reading the
        // size here also flushes the first fade; otherwise the second would merge with it.
        const size_t before = Writes("quorl_LODFade").size();
        tracker.Update(*m_Batch, c.to);
        EXPECT_EQ(Writes("quorl_LODFade").size() - before, c.written ? 1u : 0u) << c.from << " -> " << c.to;
    }
    // The second component is the fade in sixteenths and stops at 15/16 = 0.9375 even for a full
    // fade of 1.
    ExpectVector(LODFadeTracker::ComputeFadeVector(1.0f), Vector4f(1.0f, 0.9375f, 0.0f, 0.0f));
    ExpectVector(LODFadeTracker::ComputeFadeVector(-0.5f), Vector4f(0.5f, 0.5f, 0.0f, 0.0f));
}

TEST_F(BuiltinStateTrackersTest, EqualHarmonicsOfConsecutiveObjectsAreWrittenOnce)
{
    SHTracker tracker;
    tracker.Begin(*m_Batch);
    SphericalHarmonicsL2 harmonics;
    harmonics.AddAmbientLight(ColorRGBAf(0.2f, 0.3f, 0.4f, 1.0f));
    tracker.Update(*m_Batch, harmonics);
    Draw();
    // The first values have already been flushed, so a repeated write would appear as a second
    // entry.
    tracker.Update(*m_Batch, harmonics);
    Draw();
    // The reset of Begin is replaced by the first object's values before anything is drawn.
    Vector4f vectors[kSHBuiltinVectorCount];
    SHToBuiltinVectors(harmonics, vectors);
    const std::vector<Vector4f> writes = Writes("quorl_SHAr");
    ASSERT_EQ(writes.size(), 1u);
    ExpectVector(writes[0], vectors[0]);
    EXPECT_EQ(Writes("quorl_SHC").size(), 1u);
}

TEST(SHBuiltinVectorsTest, SevenVectorsOfAKnownCoefficientSet)
{
    SphericalHarmonicsL2 harmonics;
    // Each coefficient holds its position counted from 1, so an expected number tells which
    // coefficient it came from.
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        harmonics.sh[i] = float(i + 1);
    Vector4f vectors[kSHBuiltinVectorCount];
    SHToBuiltinVectors(harmonics, vectors);
    // Red holds 1..9, green 10..18, blue 19..27.
    ExpectVector(vectors[0], Vector4f(4.0f, 2.0f, 3.0f, 1.0f - 7.0f));
    // The linear vectors take the 4th, 2nd and 3rd coefficients of a channel, then the 1st minus
    // the 7th; for green that is 13, 11, 12 and 10 - 16 = -6.
    ExpectVector(vectors[1], Vector4f(13.0f, 11.0f, 12.0f, 10.0f - 16.0f));
    ExpectVector(vectors[2], Vector4f(22.0f, 20.0f, 21.0f, 19.0f - 25.0f));
    // The quadratic vectors take the 5th, 6th and 8th coefficients as they are and three times the
    // 7th: 3 * 7 = 21 for red, 3 * 16 = 48 for green, 3 * 25 = 75 for blue.
    ExpectVector(vectors[3], Vector4f(5.0f, 6.0f, 21.0f, 8.0f));
    ExpectVector(vectors[4], Vector4f(14.0f, 15.0f, 48.0f, 17.0f));
    ExpectVector(vectors[5], Vector4f(23.0f, 24.0f, 75.0f, 26.0f));
    // The last vector gathers the 9th coefficient of each channel, with 1 in w.
    ExpectVector(vectors[6], Vector4f(9.0f, 18.0f, 27.0f, 1.0f));
}

TEST_F(BuiltinStateTrackersTest, ReflectionProbesAreWrittenWhenTheBlendChangesWithTheFactorInTheFirstBoxMinimum)
{
    ReflectionProbeBlend first;
    // The box is given as centre and half-size, so its minimum is (0, 1, 2) and its maximum (2, 3,
    // 4).
    first.entries[0].box = AABB(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(1.0f, 1.0f, 1.0f));
    first.entries[0].textureId = 7;
    first.entries[0].hdrDecode = Vector4f(2.0f, 1.0f, 0.0f, 0.0f);
    first.entries[0].position = Vector3f(1.0f, 2.0f, 3.0f);
    first.entries[0].boxProjection = 1.0f;
    first.entries[1].box = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    first.entries[1].textureId = 9;
    first.blendFactor = 0.25f;

    ReflectionProbeTracker tracker;
    tracker.Begin(*m_Batch, ReflectionProbeBlend());
    // Flushes the empty blend written by Begin, which is why the first probe's minimum is entry 1
    // and the repeated update leaves the count at 2.
    Draw();
    tracker.Update(*m_Batch, first);
    Draw();
    tracker.Update(*m_Batch, first);
    const std::vector<Vector4f> minimums = Writes("quorl_SpecCube0_BoxMin");
    ASSERT_EQ(minimums.size(), 2u);
    ExpectVector(minimums[1], Vector4f(0.0f, 1.0f, 2.0f, 0.25f));
    ExpectVector(Writes("quorl_SpecCube0_BoxMax").back(), Vector4f(2.0f, 3.0f, 4.0f, 1.0f));
    ExpectVector(Writes("quorl_SpecCube0_ProbePosition").back(), Vector4f(1.0f, 2.0f, 3.0f, 1.0f));
    ExpectVector(Writes("quorl_SpecCube0_HDR").back(), Vector4f(2.0f, 1.0f, 0.0f, 0.0f));
    ExpectVector(Writes("quorl_SpecCube1_BoxMin").back(), Vector4f(-2.0f, -2.0f, -2.0f, 1.0f));
    ExpectVector(Writes("quorl_SpecCube1_BoxMax").back(), Vector4f(2.0f, 2.0f, 2.0f, 1.0f));

    const BuiltinShaderState& builtins = m_Device->GetBuiltinState();
    int32_t cube0 = -1, cube1 = -1;
    // Asserted because the slots index the texture array below and would still be -1 if a name
    // were not found.
    ASSERT_TRUE(FindTextureParam("quorl_SpecCube0", cube0) && FindTextureParam("quorl_SpecCube1", cube1));
    EXPECT_EQ(builtins.textures[cube0].textureId, 7);
    EXPECT_EQ(builtins.textures[cube0].dimension, kTexDimCube);
    EXPECT_EQ(builtins.textures[cube1].textureId, 9);

    // Boxes and textures stay the same; a new factor alone is enough to have the values written
    // again.
    first.blendFactor = 0.5f;
    tracker.Update(*m_Batch, first);
    ExpectVector(Writes("quorl_SpecCube0_BoxMin").back(), Vector4f(0.0f, 1.0f, 2.0f, 0.5f));
}

TEST_F(BuiltinStateTrackersTest, ProbeVolumesAreWrittenWhenTheVolumeChangesAndAFlatOneHasUnitSize)
{
    std::vector<ProbeVolumeData> volumes(2);
    // With half-sizes (2, 4, 0.5) the minimum is (-1, -2, 2.5) and the size (4, 8, 1), whose
    // inverse is (0.25, 0.125, 1).
    volumes[0].bounds = AABB(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(2.0f, 4.0f, 0.5f));
    volumes[0].flag = 0.0f;
    // A size of zero has no inverse, so 1 is expected on each axis instead.
    volumes[1].bounds = AABB(Vector3f(5.0f, 5.0f, 5.0f), Vector3f(0.0f, 0.0f, 0.0f));
    ProbeVolumeTracker tracker;
    tracker.Begin(*m_Batch);
    // Begin writes the values for having no volume: unit inverse size and a 0 in the first
    // parameter, which becomes 1 once a volume applies.
    ExpectVector(Writes("quorl_ProbeVolumeSizeInv").back(), Vector4f(1.0f, 1.0f, 1.0f, 0.0f));
    ExpectVector(Writes("quorl_ProbeVolumeParams").back(), Vector4f(0.0f, 1.0f, 0.0f, 0.0f));

    tracker.Update(*m_Batch, 0, volumes);
    tracker.Update(*m_Batch, 0, volumes);
    EXPECT_EQ(Writes("quorl_ProbeVolumeMin").size(), 2u) << "the same volume again writes nothing";
    ExpectVector(Writes("quorl_ProbeVolumeMin").back(), Vector4f(-1.0f, -2.0f, 2.5f, 0.0f));
    ExpectVector(Writes("quorl_ProbeVolumeSizeInv").back(), Vector4f(0.25f, 0.125f, 1.0f, 0.0f));
    ExpectVector(Writes("quorl_ProbeVolumeParams").back(), Vector4f(1.0f, 0.0f, 0.0f, 0.0f));

    tracker.Update(*m_Batch, 1, volumes);
    ExpectVector(Writes("quorl_ProbeVolumeSizeInv").back(), Vector4f(1.0f, 1.0f, 1.0f, 0.0f));
    // An index that names neither of the two volumes brings back the parameters of Begin. The four
    // writes are Begin, volume 0, volume 1 and this one.
    tracker.Update(*m_Batch, 0xFFFF, volumes);
    ExpectVector(Writes("quorl_ProbeVolumeParams").back(), Vector4f(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Writes("quorl_ProbeVolumeParams").size(), 4u);
}
