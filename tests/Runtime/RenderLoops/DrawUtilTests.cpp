/*
 * Checks direct and indirect procedural draws against the device features they need: a refused
 * draw logs one message and adds no draw call, an accepted one adds to the frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Runtime/GfxDevice/ImmediateDrawingDevice.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/RenderLoops/DrawUtil.h"

namespace
{
class DrawProceduralTest : public ::testing::Test
{
protected:
    // The capabilities outlive a single test, so each one starts from the reset state and leaves
    // none of its changes behind.
    void SetUp() override { GetDeviceCapabilities().Reset(); }
    void TearDown() override { GetDeviceCapabilities().Reset(); }

    MainImmediateDrawingDevice device;
    LogRecorder log;
};
}

TEST_F(DrawProceduralTest, OneInstanceNeedsNoInstancingAndCountsItsVertices)
{
    DrawProcedural(kPrimitiveTriangles, 6, 2);
    EXPECT_EQ(log.Get(), (std::vector<std::string> { "Can't do instanced Graphics.DrawProcedural" }));
    EXPECT_EQ(device->GetFrameStats().drawCalls, 0);
    DrawProcedural(kPrimitiveTriangles, 6, 1);
    const GfxDeviceStats& stats = device->GetFrameStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.vertices, 6);
    EXPECT_EQ(stats.primitives, 6);
    GetDeviceCapabilities().hasInstancing = true;
    DrawProcedural(kPrimitiveTriangles, 6, 3);
    // The counts add up and the reference stays live: 6 from the single draw plus 6 * 3 for the
    // instances is 24.
    EXPECT_EQ(stats.vertices, 24);
}

TEST_F(DrawProceduralTest, IndirectDrawsNeedInstancingComputeAndABuffer)
{
    GetDeviceCapabilities().hasInstancing = true;
    // Instancing is on and the buffer is nonzero, so the missing compute support alone refuses
    // this draw.
    DrawProceduralIndirect(kPrimitiveTriangles, 5, 0);
    GetDeviceCapabilities().hasCompute = true;
    DrawProceduralIndirect(kPrimitiveTriangles, 0, 0);
    EXPECT_EQ(log.Get(), (std::vector<std::string> { "Can't do indirect Graphics.DrawProcedural",
                                                     "Graphics.DrawProcedural with invalid buffer" }));
    EXPECT_EQ(device->GetFrameStats().drawCalls, 0);
    DrawProceduralIndirect(kPrimitiveTriangles, 5, 16);
    EXPECT_EQ(device->GetFrameStats().drawCalls, 1);
    EXPECT_EQ(device->GetFrameStats().vertices, 1);
}
