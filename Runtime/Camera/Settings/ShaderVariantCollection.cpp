#include "Runtime/Camera/Settings/ShaderVariantCollection.h"

#include <cstring>

#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// Position, normal, colour, two texture coordinates and the tangent: 60 bytes a vertex.
PredefinedVertexFormat g_WarmUpVertexFormat(159);
constexpr uint32_t kWarmUpStride = 60;
constexpr uint32_t kWarmUpVertexCount = 3;
constexpr int32_t kLastWarmableLightMode = 12;
constexpr float kWarmUpNear = -1.0f;
constexpr float kWarmUpFar = 100.0f;

// The first pass of the light mode in the first sub-shader within the LOD limit that has one; the
// walk stops there even when that pass cannot be drawn with (a grab pass).
Glazework::Pass* FindWarmUpPass(const Glazework::ParsedShader& parsed, int32_t lightMode)
{
    const int32_t maximumLOD = GetGlobalMaximumShaderLOD();
    for (const Glazework::SubShader* subShader : parsed.subShaders)
    {
        if (subShader->lod > maximumLOD || subShader->GetPassCount() == 0)
            continue;
        for (Glazework::Pass* pass : subShader->passes)
            if (pass->GetLightMode() == lightMode)
                return pass;
    }
    return nullptr;
}

// Opens a frame for the warm-up when none is open, and closes what it opened.
class WarmUpFrame
{
public:
    explicit WarmUpFrame(GfxDevice& device) : m_Device(device), m_Opened(!device.IsInsideFrame())
    {
        if (m_Opened)
            device.BeginFrame();
    }
    ~WarmUpFrame()
    {
        if (m_Opened)
            m_Device.EndFrame();
    }
    WarmUpFrame(const WarmUpFrame&) = delete;
    WarmUpFrame& operator=(const WarmUpFrame&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Opened;
};

// One invisible triangle of zero vertices in the format's layout, drawn with the pass just applied.
void DrawWarmUpTriangle(DynamicVBO& vbo, MeshVertexFormat& format, uint32_t stride, const VertexChannelBinding& binding)
{
    DynamicVBOChunkHandle chunk;
    if (!vbo.BeginChunk(stride, kWarmUpVertexCount, 0, kPrimitiveTriangles, chunk))
        return;
    std::memset(chunk.vertexData, 0, stride * kWarmUpVertexCount);
    vbo.EndChunk(chunk, kWarmUpVertexCount, 0);
    vbo.DrawChunk(chunk, binding.sourceMask, format.GetChannelMask(), format.GetVertexDeclaration(binding.sourceMask), nullptr, 0);
}

// A software rasteriser compiles a program's code again for each vertex layout it is drawn with, so
// the pass is also drawn with the layouts a mesh filled from scripts has for exactly the pass's
// channels (in one stream, in channel order): its colours as bytes and as floats. A pass that reads
// no channel has no such layout.
void DrawWithMeshLayouts(DynamicVBO& vbo, const VertexChannelBinding& binding)
{
    MeshVertexFormatManager* formatManager = MeshVertexFormatManager::Get();
    if (formatManager == nullptr)
        return;
    ChannelFormatTable formats = kDefaultChannelFormats;
    const bool readsColour = (binding.sourceMask & ChannelBit(kVertexChannelColor)) != 0;
    for (const ChannelFormat colour : {kDefaultChannelFormats[kVertexChannelColor], ChannelFormat {kChannelFormatFloat, 4}})
    {
        formats[kVertexChannelColor] = colour;
        ChannelInfo channels[kVertexChannelCount] = {};
        const uint32_t stride = BuildChannelLayout(binding.sourceMask, formats, channels);
        if (stride == 0)
            return;
        DrawWarmUpTriangle(vbo, formatManager->GetFormat(channels), stride, binding);
        if (!readsColour)
            return;
    }
}
}

QUORL_IMPLEMENT_OBJECT_CLASS(ShaderVariantCollection)
QUORL_IMPLEMENT_TRANSFER(ShaderVariantCollection)

void ShaderVariantCollection::Add(const Shader& shader, const Variant& variant)
{
    m_Shaders[PPtr<Shader>(shader.GetInstanceID())].variants.push_back(variant);
}

int ShaderVariantCollection::WarmUp()
{
    if (m_WarmedUp)
        return 0;
    m_WarmedUp = true;
    if (m_Shaders.empty())
        return 0;
    GfxDevice& device = GetMainGfxDevice();
    if (device.GetRenderer() == kGfxRendererNone)
        return 0;
    WarmUpFrame frame(device);
    DynamicVBO& vbo = device.GetDynamicVBO();
    MeshVertexFormat* format = g_WarmUpVertexFormat.GetFormat();
    if (format == nullptr)
        return 0;
    ScopedDeviceMatrices matrices(device);
    LoadUnitOrthoProjection(0, device, kWarmUpNear, kWarmUpFar);
    ShaderPassContext context(kMemTempAlloc);
    context.Assign(GetGlobalShaderPassContext());
    int drawn = 0;
    for (const auto& [shaderReference, shaderVariants] : m_Shaders)
    {
        const Shader* shader = shaderReference.Get();
        const Glazework::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
        if (parsed == nullptr)
            continue;
        ShaderPropertySheet* defaults = shader->CreatePropertySheetWithDefaults(kMemTempAlloc);
        for (const Variant& variant : shaderVariants.variants)
        {
            Glazework::Pass* pass = variant.passLightMode <= kLastWarmableLightMode ? FindWarmUpPass(*parsed, variant.passLightMode) : nullptr;
            if (pass == nullptr || pass->GetKind() != Glazework::kPassNormal)
                continue;
            context.keywords.ParseFromString(variant.keywords);
            const VertexChannelBinding* binding = pass->Apply(0, defaults, context, shader, 0, nullptr, nullptr);
            if (binding == nullptr)
                continue;
            DrawWarmUpTriangle(vbo, *format, kWarmUpStride, *binding);
            DrawWithMeshLayouts(vbo, *binding);
            ++drawn;
        }
        defaults->Release();
    }
    return drawn;
}
