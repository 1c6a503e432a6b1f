#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/GfxDevice/PassProgramSet.h"
#include "Runtime/Shaders/Glazework/FloatVal.h"
#include "Runtime/Shaders/Glazework/ReadWriteSpinLock.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

class GfxDevice;
class Shader;
class ShaderPropertySheet;
struct ShaderPassContext;
struct VertexChannelBinding;

namespace Glazework
{
class Pass;
class Program;
class SubProgram;

// The stage slots of a pass (slot 0 is unused).
enum ProgramStage : int32_t
{
    kProgramStageVertex = 1,
    kProgramStageFragment = 2,
    kProgramStageGeometry = 3,
    kProgramStageHull = 4,
    kProgramStageDomain = 5,
    kProgramStageCount = kPassProgramSlotCount,
};
using StageVariants = SubProgram* [kProgramStageCount];

// The device's render-state objects for one state key.
struct StateObjectSet
{
    uint32_t stateKey = 0;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    const DeviceStencilState* stencil = nullptr;
};

// What the device can blend; a pass whose blending needs more is unsupported.
struct BlendCapabilities
{
    bool colorFactors = true;
    bool separateAlpha = true;
    bool subtract = true;
    bool minMax = false;
    bool logicOps = false;
    bool advanced = false;
};
// The capabilities of the device in use.
BlendCapabilities GetDeviceBlendCapabilities();

// The render state and GPU programs of a normal pass. Each render-state number is a constant or
// a material property; the device takes four immutable state objects made from them, cached per
// state key (the material's hash of the properties the state reads).
class PassState
{
public:
    enum BlendValue
    {
        kSrcFactor, kDstFactor, kSrcAlphaFactor, kDstAlphaFactor, kBlendOp, kAlphaBlendOp, kColorMask, kAlphaToMask,
        kBlendValueCount
    };
    enum DepthValue { kDepthWrite, kDepthCompare, kDepthValueCount };
    enum RasterValue { kCull, kDepthBiasUnits, kDepthBiasSlope, kRasterValueCount };
    // Two masks, then three groups of four: both faces, front faces, back faces.
    enum StencilValue
    {
        kStencilReadMask, kStencilWriteMask, kStencilGroups,
        kStencilCompare = 0, kStencilPassOp = 1, kStencilFailOp = 2, kStencilDepthFailOp = 3, kStencilGroupSize = 4,
        kStencilBothFaces = 0, kStencilFrontFaces = 1, kStencilBackFaces = 2,
        kStencilValueCount = kStencilGroups + 3 * kStencilGroupSize
    };

    PassState();
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

    // Render state.
    // Fills stateProperties and perDraw from the values that read properties; adds new ids to
    // the shader's list.
    void CollectStateProperties(const ShaderPropertySheet* defaults, dynamic_array<int32_t>& shaderStateProperties);
    // Creates the set for the key unless one exists; true when it created one.
    bool EnsureStateObjects(uint32_t stateKey, const ShaderPropertySheet* first, const ShaderPropertySheet* second);
    void CreateStateObjects(GfxDevice& device, const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                            StateObjectSet& set) const;
    // The descriptions the values resolve to against two sheets.
    BlendStateDescriptor ResolveBlend(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const;
    DepthStateDescriptor ResolveDepth(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const;
    RasterStateDescriptor ResolveRaster(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const;
    StencilStateDescriptor ResolveStencil(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const;
    bool IsBlendSupported(const BlendCapabilities& capabilities) const;

    // Programs.
    // Stores a usable program in the stage slot (with a reference); an unusable one marks the
    // pass state unsupported.
    void SetProgram(int32_t stage, Program* program);
    // Drops the variants whose keyword sets some program excluded.
    void RemoveUnsupportedVariants();
    bool UsesShadowKeywords() const;
    // One variant per stage for the context's keywords; when the device keeps rejecting them,
    // the error shader's variants, and the shader is scheduled for repair.
    void ChooseSubPrograms(const Shader* shader, StageVariants& out, const ShaderPassContext& context);

    // Hands the chosen programs and the state objects to the device; the vertex variant's
    // channel binding, or null.
    const VertexChannelBinding* Apply(uint32_t stateKey, const ShaderPropertySheet* materialSheet,
                                      const ShaderPassContext& context, const Shader* shader, StageVariants* outVariants);

    dynamic_array<StateObjectSet> stateObjects = dynamic_array<StateObjectSet>(kMemDynamicArray);
    FloatVal stencilRef;
    Program* programs[kProgramStageCount] = {};
    bool unsupported = false;
    dynamic_array<int32_t> stateProperties = dynamic_array<int32_t>(kMemDynamicArray);
    bool perDraw = false;
    FloatVal blend[kBlendValueCount];
    FloatVal depth[kDepthValueCount];
    FloatVal raster[kRasterValueCount];
    FloatVal stencil[kStencilValueCount];
    int32_t lightMode = 0;
    int32_t gpuProgramID = -1;
    dynamic_array<ShaderKeywordSet> unsupportedKeywordSets = dynamic_array<ShaderKeywordSet>(kMemDynamicArray);
    ReadWriteSpinLock lock;

private:
    // The set for the key, the load-time set when the key has none.
    const StateObjectSet& FindStateObjects(uint32_t stateKey) const;
    void CollectUnsupportedSets();
    bool HasUnsupportedVariant();
    void UseErrorShaderVariants(StageVariants& out) const;
    void SetDevicePrograms(GfxDevice& device, const StageVariants& variants, const ShaderPropertySheet* materialSheet,
                           const ShaderPassContext& context) const;
};

// The hash of the current values of the listed properties (0 for an empty list).
uint32_t ComputeStateKey(const dynamic_array<int32_t>& properties, const ShaderPropertySheet* materialSheet,
                         const ShaderPropertySheet* globalSheet);
// Sets the set's objects on the device; the stencil state only where the context allows it,
// else only the reference.
void ApplyStateObjects(GfxDevice& device, const ShaderPassContext& context, const ShaderPropertySheet* materialSheet,
                       const StateObjectSet& set, FloatVal stencilReference);
}
