/*
 * Turns a pass's render-state numbers into device state objects and binds them. Each number is
 * resolved from a constant or a property, clamped into a descriptor field and handed to the
 * device, giving one StateObjectSet per state key. CollectStateProperties must run first, because
 * its id list is what ComputeStateKey hashes and its perDraw flag tells Apply whether cached sets
 * can be used. EnsureStateObjects then adds sets, and the first one added doubles as the fallback
 * for unknown keys and as the source for the blend support check.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Core/Hash/MurmurHash.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Shaders/Glazework/PassState.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertyLookup.h"

namespace Glazework
{
namespace
{
constexpr uint32_t kStateKeySeed = 0x9747b28c;
// Up to 496 values (1984 bytes) are hashed from the stack; longer lists use a temporary heap
// buffer.
constexpr size_t kStackStateKeyWords = 496;

float ResolveValue(FloatVal value, const ShaderPropertySheet* first, const ShaderPropertySheet* second)
{
    // Constants return before the device is touched; only property references need the lookup
    // through the built-in state and the two sheets.
    if (value.IsConstant())
        return value.val;
    ShaderValueLocation location;
    return *GetShaderFloat(GetMainGfxDevice().GetBuiltinState(), first, second, value.ref, location).data;
}

// Towards zero, saturating; NaN reads as 0.
int32_t Truncate(float value)
{
    // NaN and out-of-range values are handled before the cast, because converting them to int32_t
    // is undefined behaviour in C++.
    if (std::isnan(value))
        return 0;
    // The bound is 2 to the power 31, which a float holds exactly; the largest int32_t,
    // 2147483647, has no exact float form.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

uint8_t TruncateInto(float value, int32_t highest)
{
    // Clamping comes before the narrowing, so 2.9 gives 2, -1 gives 0 and 12 with a highest of 10
    // gives 10. The highest value must itself fit in 8 bits.
    return uint8_t(std::clamp(Truncate(value), 0, highest));
}

// Inclusive upper limits for the clamped descriptor fields. A material value above its limit
// becomes the limit instead of an invalid number.
constexpr int32_t kHighestBlendFactor = 10;
constexpr int32_t kHighestBlendOp = 35;
constexpr int32_t kHighestColorMask = 15;
constexpr int32_t kHighestCompare = 8;
constexpr int32_t kHighestCull = 2;
constexpr int32_t kHighestStencilOp = 7;
constexpr int32_t kCompareAlways = 8;
// The logic and advanced bands adjoin: 5 to 20, then 21 to 35. The advanced band ends at
// kHighestBlendOp, so an oversized operation such as 40 clamps to 35 and counts as advanced.
constexpr int32_t kFirstLogicBlendOp = 5;
constexpr int32_t kLastLogicBlendOp = 20;
constexpr int32_t kFirstAdvancedBlendOp = 21;
constexpr int32_t kLastAdvancedBlendOp = 35;

bool IsAdvanced(int32_t op)
{
    return op >= kFirstAdvancedBlendOp && op <= kLastAdvancedBlendOp;
}

bool IsSubtract(int32_t op)
{
    return op == 1 || op == 2;
}

bool IsMinMax(int32_t op)
{
    return op == 3 || op == 4;
}

bool IsBuiltinName(int32_t name)
{
    // Tests a tag bit in the id; the unsigned cast keeps the bit test independent of the id's
    // sign.
    return (uint32_t(name) & kBuiltinTexturePropertyTag) != 0;
}
}

BlendCapabilities GetDeviceBlendCapabilities()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Only two fields come from the device. The others keep the struct's defaults, so logicOps
    // stays false and IsBlendSupported turns down colour operations 5 to 20.
    BlendCapabilities blend;
    blend.minMax = caps.hasBlendMinMax;
    blend.advanced = caps.hasBlendAdvanced;
    return blend;
}

BlendStateDescriptor PassState::ResolveBlend(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const
{
    auto value = [&](int index) { return ResolveValue(blend[index], first, second); };
    BlendStateDescriptor description;
    description.srcColorFactor = TruncateInto(value(kSrcFactor), kHighestBlendFactor);
    description.dstColorFactor = TruncateInto(value(kDstFactor), kHighestBlendFactor);
    description.srcAlphaFactor = TruncateInto(value(kSrcAlphaFactor), kHighestBlendFactor);
    description.dstAlphaFactor = TruncateInto(value(kDstAlphaFactor), kHighestBlendFactor);
    description.colorBlendOp = TruncateInto(value(kBlendOp), kHighestBlendOp);
    description.alphaBlendOp = TruncateInto(value(kAlphaBlendOp), kHighestBlendOp);
    description.colorWriteMask = TruncateInto(value(kColorMask), kHighestColorMask);
    // Anything but zero switches it on, even 0.5, since the value is compared without truncation.
    description.alphaToCoverage = value(kAlphaToMask) != 0.0f;
    return description;
}

DepthStateDescriptor PassState::ResolveDepth(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const
{
    DepthStateDescriptor description;
    description.depthWrite = ResolveValue(depth[kDepthWrite], first, second) != 0.0f;
    description.compareFunction = TruncateInto(ResolveValue(depth[kDepthCompare], first, second), kHighestCompare);
    return description;
}

RasterStateDescriptor PassState::ResolveRaster(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const
{
    RasterStateDescriptor description;
    description.cullMode = CullMode(TruncateInto(ResolveValue(raster[kCull], first, second), kHighestCull));
    // The constant bias is a whole number, so 1.9 becomes 1 and -1.9 becomes -1; the slope bias
    // below keeps its fraction.
    description.depthBias = Truncate(ResolveValue(raster[kDepthBiasUnits], first, second));
    description.slopeScaledDepthBias = ResolveValue(raster[kDepthBiasSlope], first, second);
    return description;
}

StencilStateDescriptor PassState::ResolveStencil(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const
{
    auto group = [&](int faces) { return &stencil[kStencilGroups + faces * kStencilGroupSize]; };
    auto isDefault = [](const FloatVal* values) {
        // A group is default only when its values are constants. A compare read from a property
        // makes the group count as set even if it currently resolves to 8, so the outcome doesn't
        // hinge on a material's present value.
        return values[kStencilCompare].IsConstant() && values[kStencilCompare].val == float(kCompareAlways) &&
               std::all_of(values + kStencilPassOp, values + kStencilGroupSize,
                           [](FloatVal op) { return op.IsConstant() && op.val == 0.0f; });
    };
    auto resolveFace = [&](const FloatVal* values, StencilFaceDescriptor& face) {
        face.compareFunction = TruncateInto(ResolveValue(values[kStencilCompare], first, second), kHighestCompare);
        face.passOp = TruncateInto(ResolveValue(values[kStencilPassOp], first, second), kHighestStencilOp);
        face.failOp = TruncateInto(ResolveValue(values[kStencilFailOp], first, second), kHighestStencilOp);
        face.depthFailOp = TruncateInto(ResolveValue(values[kStencilDepthFailOp], first, second), kHighestStencilOp);
    };

    StencilStateDescriptor description;
    // The masks keep their low 8 bits instead of being clamped: 255 stays 255, 256 becomes 0 and
    // -1 becomes 255.
    description.readMask = uint8_t(Truncate(ResolveValue(stencil[kStencilReadMask], first, second)));
    description.writeMask = uint8_t(Truncate(ResolveValue(stencil[kStencilWriteMask], first, second)));
    const FloatVal* front = group(kStencilFrontFaces);
    const FloatVal* back = group(kStencilBackFaces);
    const FloatVal* bothFaces = group(kStencilBothFaces);
    // A default both-faces group leaves the separate front and back groups in force. Otherwise it
    // replaces one or both of them, whatever they held.
    if (!isDefault(bothFaces))
    {
        // The both-faces group serves the faces that culling leaves drawn.
        switch (ResolveRaster(first, second).cullMode)
        {
            // With front faces culled only the back group is replaced, and the front group keeps
            // its own values. With culling off, one group drives both faces.
            case kCullFront: back = bothFaces; break;
            case kCullBack: front = bothFaces; break;
            default: front = back = bothFaces; break;
        }
    }
    // A face whose group is default keeps the descriptor's initial values. One non-default face is
    // enough to enable the stencil test for the whole state.
    if (!isDefault(front))
    {
        resolveFace(front, description.front);
        description.enabled = true;
    }
    if (!isDefault(back))
    {
        resolveFace(back, description.back);
        description.enabled = true;
    }
    return description;
}

void PassState::CreateStateObjects(GfxDevice& device, const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                                   StateObjectSet& set) const
{
    // The sheets are searched in the order given, for each of the four objects alike, so the
    // objects in one set agree with each other.
    set.blend = device.CreateBlendState(ResolveBlend(first, second));
    set.depth = device.CreateDepthState(ResolveDepth(first, second));
    set.raster = device.CreateRasterState(ResolveRaster(first, second));
    set.stencil = device.CreateStencilState(ResolveStencil(first, second));
}

bool PassState::EnsureStateObjects(uint32_t stateKey, const ShaderPropertySheet* first, const ShaderPropertySheet* second)
{
    // Keys are compared, not descriptors: two keys whose values resolve to the same state still
    // get a set each.
    for (const StateObjectSet& set : stateObjects)
        if (set.stateKey == stateKey)
            return false;
    // New sets go to the end, which keeps the first one at index 0, where FindStateObjects and
    // IsBlendSupported expect it.
    StateObjectSet& set = stateObjects.emplace_back();
    CreateStateObjects(GetMainGfxDevice(), first, second, set);
    set.stateKey = stateKey;
    return true;
}

const StateObjectSet& PassState::FindStateObjects(uint32_t stateKey) const
{
    for (const StateObjectSet& set : stateObjects)
        if (set.stateKey == stateKey)
            return set;
    // Needs at least one set; Apply takes its per-draw route when the list is empty and so never
    // gets here without one.
    return stateObjects[0];
}

void PassState::CollectStateProperties(const ShaderPropertySheet* defaults, dynamic_array<int32_t>& shaderStateProperties)
{
    // Starting afresh lets the method run again on the same pass. The shader's list is only added
    // to, since other passes may have put ids there.
    stateProperties.clear();
    perDraw = false;
    // The order of this table fixes the order of the ids and with it the hash. stencilRef is left
    // out because ApplyStateObjects resolves it at each draw and no state object holds it.
    const FloatVal* const values[] = {
        &blend[kSrcFactor], &blend[kDstFactor], &blend[kSrcAlphaFactor], &blend[kDstAlphaFactor],
        &blend[kColorMask], &blend[kAlphaToMask], &blend[kBlendOp], &blend[kAlphaBlendOp],
        &depth[kDepthWrite], &depth[kDepthCompare],
        &raster[kCull], &raster[kDepthBiasUnits], &raster[kDepthBiasSlope],
    };
    auto collect = [&](const FloatVal& value) {
        // Constants can't change, and built-in ids are left out too: they neither enter the key
        // nor set perDraw.
        if (value.IsConstant() || IsBuiltinName(value.ref))
            return;
        // A property read by several values is listed once, at its first use, so it is hashed
        // once.
        if (std::find(stateProperties.begin(), stateProperties.end(), value.ref) == stateProperties.end())
            stateProperties.push_back(value.ref);
        // A property without a float default in the sheet makes the pass build its state objects
        // for each draw instead of picking them by key.
        if (defaults == nullptr || defaults->FindPropertyInRange(value.ref, ShaderPropertySheet::kRangeFloat) < 0)
            perDraw = true;
    };
    for (const FloatVal* value : values)
        collect(*value);
    for (const FloatVal& value : stencil)
        collect(value);
    for (int32_t id : stateProperties)
        if (std::find(shaderStateProperties.begin(), shaderStateProperties.end(), id) == shaderStateProperties.end())
            shaderStateProperties.push_back(id);
}

bool PassState::IsBlendSupported(const BlendCapabilities& capabilities) const
{
    if (unsupported)
        return false;
    // Before any set exists the blend values are resolved without sheets; afterwards the
    // descriptor stored with the first blend object answers. Property-driven blending is thus
    // judged by that one set, not by each material.
    const BlendStateDescriptor description =
        stateObjects.empty() ? ResolveBlend(nullptr, nullptr) : stateObjects[0].blend->descriptor;
    const int32_t src = description.srcColorFactor;
    const int32_t dst = description.dstColorFactor;
    const int32_t op = description.colorBlendOp;
    const int32_t alphaOp = description.alphaBlendOp;
    const bool usesColorFactors = dst == 4 || dst == 2 || src == 3 || src == 6;
    if (usesColorFactors && !capabilities.colorFactors)
        return false;
    // Alpha counts as separate when any factor or the operation differs from colour. Colour
    // factors 5 and 10 with alpha factors 1 and 10 need the capability; 5 and 10 for both do not.
    const bool separateAlpha = src != description.srcAlphaFactor || dst != description.dstAlphaFactor || op != alphaOp;
    if (separateAlpha && !capabilities.separateAlpha)
        return false;
    if ((IsSubtract(op) || IsSubtract(alphaOp)) && !capabilities.subtract)
        return false;
    if ((IsMinMax(op) || IsMinMax(alphaOp)) && !capabilities.minMax)
        return false;
    if (op >= kFirstLogicBlendOp && op <= kLastLogicBlendOp && !capabilities.logicOps)
        return false;
    // An advanced operation has to be the same for colour and alpha: 21 with 21 passes on a
    // capable device, 21 with 0 fails.
    if (IsAdvanced(op) && (!capabilities.advanced || alphaOp != op))
        return false;
    // Catches the reverse case, an advanced alpha operation beside an ordinary colour one, such as
    // 0 with 21.
    return !IsAdvanced(alphaOp) || alphaOp == op;
}

uint32_t ComputeStateKey(const dynamic_array<int32_t>& properties, const ShaderPropertySheet* materialSheet,
                         const ShaderPropertySheet* globalSheet)
{
    if (properties.empty())
        return 0;
    uint32_t stackWords[kStackStateKeyWords];
    dynamic_array<uint32_t> heapWords(kMemTempAlloc);
    uint32_t* words = stackWords;
    if (properties.size() > kStackStateKeyWords)
    {
        heapWords.resize_uninitialized(properties.size());
        words = heapWords.data();
    }
    for (size_t i = 0; i < properties.size(); ++i)
    {
        const float value = ResolveValue(FloatVal::Property(properties[i]), materialSheet, globalSheet);
        // The raw float bits are hashed, so no precision is lost, but 0.0 and -0.0 give different
        // keys. The id order matters as well, so a key is meaningful only for the list it was made
        // from.
        std::memcpy(&words[i], &value, sizeof(uint32_t));
    }
    return MurmurHash2A(words, properties.size() * sizeof(uint32_t), kStateKeySeed);
}

void ApplyStateObjects(GfxDevice& device, const ShaderPassContext& context, const ShaderPropertySheet* materialSheet,
                       const StateObjectSet& set, FloatVal stencilReference)
{
    device.SetBlendState(set.blend);
    device.SetDepthState(set.depth);
    device.SetRasterState(set.raster);
    // Resolved at each call, so materials that differ only in the reference can share a state set.
    // The material's sheet is passed ahead of the context's properties.
    const int32_t reference = Truncate(ResolveValue(stencilReference, materialSheet, &context.properties));
    if (context.flagA)
        device.SetStencilState(set.stencil, reference);
    else
        device.SetStencilReference(reference);
}
}
