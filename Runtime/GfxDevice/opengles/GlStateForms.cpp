/*
 * Translates the engine's blend and stencil descriptors into structs holding the matching GL
 * enums. Each result starts zeroed, keeps a copy of its descriptor and gets its GL values field by
 * field through the translation functions. The functions share no state, so equal descriptors give
 * equal contents but separate objects.
 */
#include "Runtime/GfxDevice/opengles/GlStateForms.h"

#include "Runtime/GfxDevice/opengles/GlTranslation.h"

namespace
{
constexpr uint8_t kFirstAdvancedBlendOp = 21;

// Returns flag bits rather than a number, so the colour and alpha results can be combined with OR:
// operation 3 for colour and 21 for alpha give 1 | 2 = 3.
uint8_t EquationClass(uint8_t operation)
{
    if (operation == 3 || operation == 4)
        return 1;
    return operation >= kFirstAdvancedBlendOp ? 2 : 0;
}

// Blend, compare and stencil enums fit in 16 bits, GL_FUNC_ADD being 0x8006 for example; a larger
// value would lose its upper half.
uint16_t Gl(uint32_t value)
{
    return static_cast<uint16_t>(value);
}
} // namespace

GlBlendState TranslateBlendState(const BlendStateDescriptor& descriptor)
{
    GlBlendState state{};
    state.descriptor = descriptor;
    state.srcColorFactor = Gl(GlBlendFactor(descriptor.srcColorFactor));
    state.dstColorFactor = Gl(GlBlendFactor(descriptor.dstColorFactor));
    state.srcAlphaFactor = Gl(GlBlendFactor(descriptor.srcAlphaFactor));
    state.dstAlphaFactor = Gl(GlBlendFactor(descriptor.dstAlphaFactor));
    state.colorEquation = Gl(GlBlendEquation(descriptor.colorBlendOp));
    state.alphaEquation = Gl(GlBlendEquation(descriptor.alphaBlendOp));
    state.equationClass = EquationClass(descriptor.colorBlendOp) | EquationClass(descriptor.alphaBlendOp);
    return state;
}

GlStencilState TranslateStencilState(const StencilStateDescriptor& descriptor)
{
    GlStencilState state{};
    state.descriptor = descriptor;
    state.frontFunction = Gl(GlCompareFunction(descriptor.front.compareFunction));
    state.frontPass = Gl(GlStencilOperation(descriptor.front.passOp));
    state.frontFail = Gl(GlStencilOperation(descriptor.front.failOp));
    state.frontDepthFail = Gl(GlStencilOperation(descriptor.front.depthFailOp));
    state.backFunction = Gl(GlCompareFunction(descriptor.back.compareFunction));
    state.backPass = Gl(GlStencilOperation(descriptor.back.passOp));
    state.backFail = Gl(GlStencilOperation(descriptor.back.failOp));
    state.backDepthFail = Gl(GlStencilOperation(descriptor.back.depthFailOp));
    return state;
}
