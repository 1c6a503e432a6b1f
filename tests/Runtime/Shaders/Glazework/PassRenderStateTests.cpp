/*
 * Checks how a pass turns constants and property values into blend, depth, raster and stencil
 * state. Values are looked up in the material first and then in the context's sheet, cut to whole
 * numbers and limited to what the field can hold. State objects are kept per key computed from
 * those values, with a load-time set as the fallback, unless a property is undeclared and has to
 * be resolved at each draw. The remaining tests cover when the stencil state is set and which
 * blend modes a device can run.
 */
#include "tests/Runtime/Shaders/Glazework/GlazeworkTestSupport.h"

namespace glazeworktest
{
class PassRenderStateTest : public GlazeworkTest
{
protected:
    // The groups lie one after another in a single array, so the group for a face choice starts at
    // faces times the group size. The pointer leads into the fixture's own state.
    FloatVal* StencilGroup(int faces) { return &state.stencil[PassState::kStencilGroups + faces * PassState::kStencilGroupSize]; }
    void SetStencilGroup(int faces, float compare, float passOp)
    {
        StencilGroup(faces)[PassState::kStencilCompare] = FloatVal::Constant(compare);
        StencilGroup(faces)[PassState::kStencilPassOp] = FloatVal::Constant(passOp);
    }

    PassState state;
    ShaderPropertySheet material;
};

TEST_F(PassRenderStateTest, PropertyValuesAreTruncatedAndLimited)
{
    state.blend[PassState::kSrcFactor] = FloatVal::Property(Id("_Src"));
    state.blend[PassState::kDstFactor] = FloatVal::Property(Id("_Dst"));
    state.blend[PassState::kColorMask] = FloatVal::Property(Id("_Mask"));
    state.stencil[PassState::kStencilReadMask] = FloatVal::Property(Id("_ReadMask"));
    state.raster[PassState::kDepthBiasUnits] = FloatVal::Property(Id("_Bias"));
    material.SetFloat(Id("_Src"), 12.7f);
    material.SetFloat(Id("_Dst"), -3.0f);
    material.SetFloat(Id("_Mask"), 31.0f);
    material.SetFloat(Id("_ReadMask"), 256.0f);
    material.SetFloat(Id("_Bias"), -2.9f);
    const BlendStateDescriptor blend = state.ResolveBlend(&material, nullptr);
    // 12.7 is cut to 12 and then limited to 10, the highest factor. -3 is raised to 0, and a mask
    // of 31 comes out as 15.
    EXPECT_EQ(10, blend.srcColorFactor);
    EXPECT_EQ(0, blend.dstColorFactor);
    EXPECT_EQ(15u, blend.colorWriteMask);
    // 256 is 0x100, and only its low eight bits survive, which are zero. Limiting it to the top of
    // the range would have given 255 instead.
    EXPECT_EQ(0, state.ResolveStencil(&material, nullptr).readMask);
    // The cut goes towards zero, so -2.9 becomes -2 and not -3. Unlike the blend factors, a bias
    // may stay negative.
    EXPECT_EQ(-2, state.ResolveRaster(&material, nullptr).depthBias);
    // Absent from both sheets: 0.
    EXPECT_EQ(0, state.ResolveBlend(nullptr, nullptr).srcColorFactor);
}

TEST_F(PassRenderStateTest, TheBothFacesStencilGroupServesTheFacesCullingLeaves)
{
    SetStencilGroup(PassState::kStencilBothFaces, 3.0f, 2.0f);
    SetStencilGroup(PassState::kStencilFrontFaces, 5.0f, 1.0f);
    SetStencilGroup(PassState::kStencilBackFaces, 6.0f, 7.0f);
    const struct
    {
        float cull;
        uint8_t frontCompare;
        uint8_t backCompare;
    } cases[] = { { 0.0f, 3, 3 }, { 1.0f, 5, 3 }, { 2.0f, 3, 6 } };
    // With cull 0 both faces are drawn and both use the shared group's compare 3, although each
    // has a group of its own. With cull 1 the front is culled and takes its own 5, while the back
    // uses 3. With cull 2 the roles swap: the front uses 3 and the back its own 6.
    for (const auto& c : cases)
    {
        state.raster[PassState::kCull] = FloatVal::Property(Id("_Cull"));
        material.SetFloat(Id("_Cull"), c.cull);
        const StencilStateDescriptor stencil = state.ResolveStencil(&material, nullptr);
        EXPECT_TRUE(stencil.enabled);
        EXPECT_EQ(c.frontCompare, stencil.front.compareFunction) << c.cull;
        EXPECT_EQ(c.backCompare, stencil.back.compareFunction) << c.cull;
    }
}

TEST_F(PassRenderStateTest, AFrontGroupAloneEnablesTheStencilAndLeavesTheBackAtItsDefaults)
{
    SetStencilGroup(PassState::kStencilFrontFaces, 3.0f, 9.0f);
    const StencilStateDescriptor stencil = state.ResolveStencil(nullptr, nullptr);
    EXPECT_TRUE(stencil.enabled);
    EXPECT_EQ(3, stencil.front.compareFunction);
    // The pass operation 9 is limited to 7, the highest value.
    EXPECT_EQ(7, stencil.front.passOp);
    EXPECT_EQ(StencilFaceDescriptor {}, stencil.back);
    // A state with no stencil group set leaves the stencil disabled.
    EXPECT_FALSE(PassState().ResolveStencil(nullptr, nullptr).enabled);
}

TEST_F(PassRenderStateTest, EqualPropertyValuesShareOneSetAndAnUnknownKeyDrawsWithTheLoadTimeSet)
{
    Pass* pass = MakeDrawablePass();
    PassState& passState = pass->state;
    passState.blend[PassState::kSrcFactor] = FloatVal::Property(Id("_SrcBlend"));
    ShaderPropertySheet defaults;
    defaults.SetFloat(Id("_SrcBlend"), 1.0f);
    dynamic_array<int32_t> shaderList(kMemDynamicArray);
    // The defaults declare _SrcBlend, so it joins stateProperties and its value takes part in the
    // key.
    passState.CollectStateProperties(&defaults, shaderList);
    ShaderPropertySheet first, second, third;
    first.SetFloat(Id("_SrcBlend"), 5.0f);
    second.SetFloat(Id("_SrcBlend"), 5.0f);
    third.SetFloat(Id("_SrcBlend"), 1.0f);
    const uint32_t key = ComputeStateKey(passState.stateProperties, &first, nullptr);
    // The key depends on the values and not on which sheet holds them: first and second both say 5
    // and share a key, while third says 1.
    EXPECT_EQ(key, ComputeStateKey(passState.stateProperties, &second, nullptr));
    EXPECT_NE(key, ComputeStateKey(passState.stateProperties, &third, nullptr));
    EXPECT_TRUE(passState.EnsureStateObjects(key, &first, nullptr));
    // False means the key already had a set, so nothing was added. The two sets are the load-time
    // one and the one for value 5.
    EXPECT_FALSE(passState.EnsureStateObjects(key, &second, nullptr));
    EXPECT_EQ(2u, passState.stateObjects.size());

    pass->Apply(key, &second, context, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(5, device->blendState->descriptor.srcColorFactor);
    // No set was ever ensured for the third material's key, so Apply falls back to entry 0 and
    // creates nothing.
    pass->Apply(ComputeStateKey(passState.stateProperties, &third, nullptr), &third, context, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(passState.stateObjects[0].blend, device->blendState);
    pass->Release();
}

TEST_F(PassRenderStateTest, AnUndeclaredPropertyIsResolvedAtEveryDraw)
{
    Pass* pass = MakeDrawablePass();
    pass->state.depth[PassState::kDepthCompare] = FloatVal::Property(Id("_ZTest"));
    ShaderPropertySheet defaults;
    dynamic_array<int32_t> shaderList(kMemDynamicArray);
    // The defaults are empty, so _ZTest counts as undeclared: the state turns to per-draw
    // resolving, yet the id is still reported in the shader's list.
    pass->state.CollectStateProperties(&defaults, shaderList);
    EXPECT_TRUE(pass->state.perDraw);
    EXPECT_EQ(std::vector<int32_t>(shaderList.begin(), shaderList.end()), (std::vector<int32_t> { Id("_ZTest") }));

    // The material has no _ZTest yet, so the context's 3 is used. Once the material sets 6, its
    // value wins over the context's.
    context.properties.SetFloat(Id("_ZTest"), 3.0f);
    pass->Apply(0, &material, context, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(3, device->depthState->descriptor.compareFunction);
    material.SetFloat(Id("_ZTest"), 6.0f);
    pass->Apply(0, &material, context, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(6, device->depthState->descriptor.compareFunction);
    // Key 0 was passed both times and the depth state still followed the values. Per-draw states
    // are not added to stateObjects.
    EXPECT_EQ(1u, pass->state.stateObjects.size());
    pass->Release();
}

TEST_F(PassRenderStateTest, TheStencilStateIsSetOnlyWhereTheContextAllowsIt)
{
    Pass* pass = MakeDrawablePass();
    pass->state.stencilRef = FloatVal::Property(Id("_Ref"));
    material.SetFloat(Id("_Ref"), 7.9f);
    pass->Apply(0, &material, context, nullptr, 0, nullptr, nullptr);
    // The reference is cut to a whole number like other state values: 7.9 becomes 7.
    EXPECT_EQ(7, device->stencilReference);
    EXPECT_EQ(1, device->stencilStateSets);
    context.flagA = false;
    material.SetFloat(Id("_Ref"), 3.0f);
    pass->Apply(0, &material, context, nullptr, 0, nullptr, nullptr);
    // With flagA off the count of stencil state calls stays at 1, but the new reference 3 can
    // still be read from the device.
    EXPECT_EQ(1, device->stencilStateSets);
    EXPECT_EQ(3, device->GetStencilReference());
    pass->Release();
}

TEST_F(PassRenderStateTest, BlendSupportFollowsTheDeviceCapabilities)
{
    const BlendCapabilities full { true, true, true, true, true, true };
    // Takes a pointer to a member and returns a copy of the full set with just that capability
    // off, so a failing row can be traced to one missing feature.
    auto without = [&](bool BlendCapabilities::*capability) {
        BlendCapabilities lacking = full;
        lacking.*capability = false;
        return lacking;
    };
    const struct
    {
        float src, dst, srcAlpha, dstAlpha, op, alphaOp;
        BlendCapabilities capabilities;
        bool supported;
    } cases[] = {
        { 1, 0, 1, 0, 0, 0, BlendCapabilities {}, true },
        { 3, 0, 3, 0, 0, 0, without(&BlendCapabilities::colorFactors), false },
        { 1, 2, 1, 2, 0, 0, without(&BlendCapabilities::colorFactors), false },
        { 5, 10, 1, 0, 0, 0, without(&BlendCapabilities::separateAlpha), false },
        { 5, 10, 1, 0, 0, 0, full, true },
        { 1, 1, 1, 1, 0, 2, without(&BlendCapabilities::subtract), false },
        { 1, 1, 1, 1, 4, 4, without(&BlendCapabilities::minMax), false },
        { 1, 1, 1, 1, 7, 0, without(&BlendCapabilities::logicOps), false },
        { 1, 1, 1, 1, 21, 0, full, false },
        { 1, 1, 1, 1, 21, 21, full, true },
        { 1, 1, 1, 1, 21, 21, without(&BlendCapabilities::advanced), false },
        { 1, 1, 1, 1, 0, 22, full, false },
    };
    // Factors 1 and 0 with operation 0 need no capability at all. Factors 5, 10 against 1, 0
    // differ between colour and alpha and need separateAlpha. Operation 21 is accepted only when
    // colour and alpha both use it and the device has advanced; 22 for alpha alone fails even with
    // everything on.
    for (const auto& c : cases)
    {
        PassState blended;
        // The values are stored by index, so their order here must match the first six entries of
        // the blend array.
        const float values[] = { c.src, c.dst, c.srcAlpha, c.dstAlpha, c.op, c.alphaOp };
        for (int i = 0; i < 6; ++i)
            blended.blend[i] = FloatVal::Constant(values[i]);
        blended.EnsureStateObjects(0, nullptr, nullptr);
        EXPECT_EQ(c.supported, blended.IsBlendSupported(c.capabilities)) << c.src << " " << c.dst << " " << c.op << " " << c.alphaOp;
    }
    PassState unsupported;
    // The flag alone is enough to refuse, even on a device with every capability.
    unsupported.unsupported = true;
    EXPECT_FALSE(unsupported.IsBlendSupported(full));
}
}
