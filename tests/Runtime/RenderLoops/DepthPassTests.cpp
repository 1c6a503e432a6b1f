/*
 * Pins the bit layout of the 64-bit depth pass sort key, mostly one field at a time, then checks
 * that the highest field outranks the rest.
 */
#include <gtest/gtest.h>

#include "Runtime/RenderLoops/DepthPass.h"

namespace depthpasstests
{
struct DepthKeyCase
{
    DepthPassKeyFields fields;
    uint64_t expected;
};

// Fields: slot, mesh, material id, view depth, secondary mesh, sub-shader.
TEST(DepthPassSortKeyTest, EachFieldLandsInItsBitsCutToItsWidth)
{
    // The material id loses its lowest bit before the cut to five bits: 63 gives 31, while 64
    // gives 32, which is cut to 0. The view depth keeps the top ten bits of its float pattern,
    // sign included, so 1.0f gives 0xFE.
    const DepthKeyCase cases[] = {
        {{0, 0, 0, 0.0f, 0, 0}, 0},
        {{3, 0, 0, 0.0f, 0, 0}, uint64_t(3) << 16},
        {{17, 0, 0, 0.0f, 0, 0}, uint64_t(1) << 16},
        {{0, 0x12345, 0, 0.0f, 0, 0}, uint64_t(0x2345) << 20},
        {{0, 0, 63, 0.0f, 0, 0}, uint64_t(31) << 36},
        {{0, 0, 64, 0.0f, 0, 0}, 0},
        {{0, 0, 0, 1.0f, 0, 0}, uint64_t(0x3F800000u >> 22) << 41},
        {{0, 0, 0, -2.0f, 0, 0}, uint64_t(0xC0000000u >> 22) << 41},
        {{0, 0, 0, 0.0f, 0x1FF, 0}, uint64_t(0xFF) << 51},
        {{0, 0, 0, 0.0f, 0, 33}, uint64_t(1) << 59},
        {{5, 7, 10, 1.0f, 2, 3}, (uint64_t(5) << 16) | (uint64_t(7) << 20) | (uint64_t(5) << 36) | (uint64_t(0xFE) << 41) |
                                     (uint64_t(2) << 51) | (uint64_t(3) << 59)},
    };
    for (const DepthKeyCase& c : cases)
        EXPECT_EQ(DepthPassSortKey(c.fields), c.expected) << std::hex << c.expected;
}

TEST(DepthPassSortKeyTest, TheSubShaderOrdersBeforeEverythingElse)
{
    // Sub-shader 1 sets bit 59, above the bits of the other fields.
    EXPECT_LT(DepthPassSortKey({15, 0xFFFF, 0x3E, -1e30f, 0xFF, 0}), DepthPassSortKey({0, 0, 0, 0.0f, 0, 1}));
}
}
