/*
 * Checks the order in which reflection probes are drawn, where a true result puts the first
 * argument ahead: rising importance, then falling box size.
 */
#include <gtest/gtest.h>

#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/RenderLoops/DeferredReflections.h"

namespace
{
ReflectionProbeRecord Probe(int32_t importance, float size)
{
    ReflectionProbeRecord probe;
    probe.importance = importance;
    probe.boxSize = Vector3f(size, size, size);
    return probe;
}

TEST(DeferredReflections, ProbesDrawByImportanceThenLargestFirst)
{
    const ReflectionProbeRecord small = Probe(1, 2.0f), large = Probe(1, 8.0f), important = Probe(2, 1.0f);
    EXPECT_TRUE(CompareReflectionProbes(&large, &small)) << "of equal importance the larger is drawn first";
    EXPECT_FALSE(CompareReflectionProbes(&small, &large));
    // Importance outranks size: 1 goes ahead of 2 although its box is 8 wide against 1.
    EXPECT_TRUE(CompareReflectionProbes(&large, &important)) << "the more important probe is drawn last";
    EXPECT_TRUE(CompareReflectionProbes(&small, nullptr)) << "a missing probe counts importance 1 and no size";
    EXPECT_FALSE(CompareReflectionProbes(nullptr, &small));
}
}
