/*
 * Checks how deferred lighting turns layers, object lighting and light modes into stencil values.
 * A table gives excluded layers their bits, objects write a reference built with that table, and a
 * light pass compares a read mask that holds the layer bits with a reference that lacks them, so a
 * pixel with one of those bits set fails the test.
 */
#include <gtest/gtest.h>

#include "Runtime/RenderLoops/DeferredLighting.h"
#include "Runtime/RenderLoops/DeferredLightStencil.h"

namespace
{
// The unsigned one keeps the shift for layer 31 defined.
constexpr uint32_t kLayer(int layer)
{
    return 1u << layer;
}

TEST(DeferredLightStencil, TheFirstFourExcludedLayersGetBitsThreeToZeroAndAFifthNone)
{
    LayerStencilBits table;
    // Bits are handed out in ascending layer order from bit 3 down, so layer 2 is worth 8 and
    // layer 20 is worth 1.
    ComputeLayerStencilBits(table, kLayer(2) | kLayer(8) | kLayer(9) | kLayer(20) | kLayer(31));
    EXPECT_EQ(table.count, 4);
    EXPECT_EQ(table.bitPerLayer[2], 3);
    EXPECT_EQ(table.bitPerLayer[8], 2);
    EXPECT_EQ(table.bitPerLayer[9], 1);
    EXPECT_EQ(table.bitPerLayer[20], 0);
    EXPECT_EQ(table.bitPerLayer[31], -1) << "a fifth excluded layer is lit by every light";
    EXPECT_EQ(table.bitPerLayer[0], -1);

    EXPECT_EQ(LightCullingMaskToStencilBits(~0u, table), 0u) << "a light of every layer tests no layer bit";
    EXPECT_EQ(LightCullingMaskToStencilBits(~kLayer(8), table), 4u);
    // Layer 31 has no bit to test, so layer 2 alone counts: 1 << 3 is 8.
    EXPECT_EQ(LightCullingMaskToStencilBits(~(kLayer(2) | kLayer(31)), table), 8u);
    EXPECT_EQ(LightCullingMaskToStencilBits(0, table), 15u);
}

TEST(DeferredLightStencil, ObjectsWriteNonBackgroundWithTheirLightmapDistanceAndLayerBits)
{
    LayerStencilBits table;
    ComputeLayerStencilBits(table, kLayer(8));
    // 128 is in each reference here; 64 goes away when the first flag is set, and 32 comes with
    // the second.
    EXPECT_EQ(ObjectStencilReference(false, false, 0, table), 128u + 64u);
    EXPECT_EQ(ObjectStencilReference(true, false, 0, table), 128u);
    EXPECT_EQ(ObjectStencilReference(true, true, 0, table), 128u + 32u);
    EXPECT_EQ(ObjectStencilReference(false, false, 8, table), 128u + 64u + 8u);
}

TEST(DeferredLightStencil, EachLightModeTestsThePixelsItMayLightOnce)
{
    struct Case
    {
        DeferredLightMode mode;
        int pass;
        LightPassStencil expected;
    };
    const Case cases[] = {
        {kDeferredLightRealtime, 0, {128 | 4, 128}},
        // Mixed lights light only objects neither lightmapped nor probe-lit.
        {kDeferredLightMixed, 0, {192 | 4, 192}},
        // Baked lights: pass 0 the objects neither lightmapped nor probe-lit, pass 1 the others.
        {kDeferredLightBaked, 0, {192 | 4, 192}},
        {kDeferredLightBaked, 1, {192 | 4, 128}},
    };
    for (const Case& c : cases)
    {
        const LightPassStencil stencil = GetLightPassStencil(c.mode, c.pass, 4);
        EXPECT_EQ(stencil.readMask, c.expected.readMask) << c.mode << " pass " << c.pass;
        EXPECT_EQ(stencil.reference, c.expected.reference) << c.mode << " pass " << c.pass;
    }
    EXPECT_EQ(GetLightPassCount(kDeferredLightBaked), 2);
    EXPECT_EQ(GetLightPassCount(kDeferredLightMixed), 1);
    // Every stencil value a drawn pixel can hold passes exactly one baked pass.
    for (uint32_t value = 128; value < 256; value += 32)
    {
        int passes = 0;
        for (int pass = 0; pass < 2; ++pass)
        {
            const LightPassStencil s = GetLightPassStencil(kDeferredLightBaked, pass, 0);
            passes += (value & s.readMask) == s.reference ? 1 : 0;
        }
        EXPECT_EQ(passes, 1) << value;
    }
}
}
