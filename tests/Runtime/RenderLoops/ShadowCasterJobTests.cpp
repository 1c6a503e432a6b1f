/*
 * Runs the shadow-caster job against a null graphics device that logs state calls, then compares
 * the whole log with an expected list, so a missing, extra or reordered call fails a test. The
 * fixture installs the recording device as the main one and builds a header for a directional
 * light. A test fills in the cascades and, where needed, the casters before RenderShadowCasterJob
 * runs once over the header and the scratch data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/RenderNodes/BaseRenderer.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/RenderLoops/ShadowCasterCulling.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"
#include "Runtime/RenderLoops/ShadowMapRendering.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace shadowcasterjob
{
// Writes down the viewport, scissor and bias calls a shadow-caster job makes.
class StateRecordingDevice : public GfxDeviceNull
{
public:
    void SetViewport(const GfxRectInt& rect) override
    {
        GfxDeviceNull::SetViewport(rect);
        calls.push_back("viewport " + Describe(rect));
    }
    void SetScissorRect(const GfxRectInt& rect) override
    {
        GfxDeviceNull::SetScissorRect(rect);
        calls.push_back("scissor " + Describe(rect));
    }
    void DisableScissor() override
    {
        GfxDeviceNull::DisableScissor();
        calls.push_back("no scissor");
    }
    void SetGlobalDepthBias(float bias, float slopeBias) override
    {
        GfxDeviceNull::SetGlobalDepthBias(bias, slopeBias);
        // The values are left out of the log, so the tests fix where the bias is set without
        // depending on its numbers.
        calls.push_back("depth bias");
    }
    void SetForceCullMode(int32_t mode) override
    {
        GfxDeviceNull::SetForceCullMode(mode);
        calls.push_back("cull " + std::to_string(mode));
    }

    // Grows in call order for the life of the device. SetUp makes a new device for each test, so
    // no entries carry over.
    std::vector<std::string> calls;

private:
    static std::string Describe(const GfxRectInt& rect)
    {
        return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" + std::to_string(rect.height);
    }
};

class ShadowCasterJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = QUORL_NEW(StateRecordingDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
        SharedLightData* light = SharedLightData::Create(kMemVertexData);
        header = QUORL_NEW(ShadowMapJobHeader, kMemTempJobAlloc, *light, MinMaxAABB(), ShadowCullData());
        light->Release();
        header->lightType = kLightDirectional;
        scratch.device = device;
    }
    void TearDown() override
    {
        header->Release();
        DestroyMainGfxDevice();
    }

    // A directional map of the cascades, laid out in cells of 32 x 32 texels, without casters.
    void DrawCascadesWithoutCasters(int count, int columns, int rows)
    {
        header->cascadeCount = count;
        header->cascadeColumns = columns;
        header->cascadeRows = rows;
        header->cascadeWidth = 32;
        header->cascadeHeight = 32;
        // Only the first count entries are marked; later ones keep their flag. A test that needs a
        // gap has to set the flags itself.
        for (int k = 0; k < count; ++k)
            header->cascades[k].valid = true;
        RenderShadowCasterJob(&scratch, header);
    }

    StateRecordingDevice* device = nullptr;
    ShadowMapJobHeader* header = nullptr;
    ShadowMapJobHeaderScratch scratch;
};

// Binding the map (here the 64 x 64 back buffer) sets its whole viewport first.
TEST_F(ShadowCasterJobTest, TwoCascadesDrawSideBySideWithoutAScissor)
{
    DrawCascadesWithoutCasters(2, 2, 1);
    EXPECT_EQ(device->calls, (std::vector<std::string> {"viewport 0,0 64x64", "viewport 0,0 32x32", "viewport 32,0 32x32"}))
        << "no scissor, and empty cascades touch neither the depth bias nor the culling";
}

TEST_F(ShadowCasterJobTest, OneCascadeIsScissoredOneTexelInside)
{
    DrawCascadesWithoutCasters(1, 1, 1);
    // The scissor takes one texel from each side: origin 0 + 1 and size 32 - 2 = 30.
    EXPECT_EQ(device->calls, (std::vector<std::string> {"viewport 0,0 64x64", "viewport 0,0 32x32", "scissor 1,1 30x30", "no scissor"}));
}

TEST_F(ShadowCasterJobTest, FourCascadesFillTwoRowsAndSkipAnInvalidOne)
{
    // Index 2 would be column 0 of row 1, at 0,32. Leaving it out does not move index 3, which
    // keeps column 1 of row 1 at 32,32. The helper would mark all four as valid, so the layout is
    // set by hand here.
    header->cascades[2].valid = false;
    header->cascadeCount = 4;
    header->cascadeColumns = 2;
    header->cascadeRows = 2;
    header->cascadeWidth = 32;
    header->cascadeHeight = 32;
    header->cascades[0].valid = header->cascades[1].valid = header->cascades[3].valid = true;
    RenderShadowCasterJob(&scratch, header);
    EXPECT_EQ(device->calls, (std::vector<std::string> {"viewport 0,0 64x64", "viewport 0,0 32x32", "viewport 32,0 32x32", "viewport 32,32 32x32"}));
}

// Casters of three materials, the middle one two-sided (its key sorts it after the others): culling
// is forced off when the two-sided caster's material is applied and back to -1 once the map is
// drawn, around the depth bias of the drawing.
TEST_F(ShadowCasterJobTest, ATwoSidedCasterTurnsCullingOffUntilTheCastersAreDrawn)
{
    // A shader without parsed form: the casters' passes are not drawn, their materials still switch.
    Shader shader(kMemBaseObject, kCreateObjectDefault);
    SharedMaterialData materials[3];
    const AABB bounds(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    const uint32_t castShadows[3] = {1, 2, 1};
    for (int i = 0; i < 3; ++i)
    {
        materials[i].owner = 10 + 2 * i;
        // The size before growing is the index of the node added next.
        const int32_t node = header->nodes.GetSize();
        header->nodes.GetNodes().resize_initialized(size_t(node) + 1, RenderNode());
        header->nodes.GetNode(node).rendererData.flags.SetField(RendererFlags::kCastShadowsMask, RendererFlags::kCastShadowsShift, castShadows[i]);
        header->casterPasses.push_back(ShadowCasterPass{0, 0, &shader, &materials[i], nullptr, 0});
        // The caster keeps the address of bounds, as its pass keeps those of the shader and
        // material, so these are declared outside the loop and outlive the drawing. The last two
        // numbers, i and i + 1, bracket the one pass pushed just above.
        scratch.casters.push_back(ShadowCaster{node, &bounds, 0.0f, 1u, i, i + 1});
    }
    DrawCascadesWithoutCasters(1, 1, 1);
    // The two casters with value 1 log no cull call, so the single cull 0 belongs to the middle
    // one.
    EXPECT_EQ(device->calls, (std::vector<std::string> {"viewport 0,0 64x64", "viewport 0,0 32x32", "scissor 1,1 30x30", "depth bias", "cull 0",
                                                        "depth bias", "cull -1", "no scissor"}));
}
}
