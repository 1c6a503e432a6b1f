/*
 * Turns GLSL text into a linked GL program and prepares what applying values to it needs. The
 * constructor splits the text into stages; Build patches them, binds the attributes and either
 * loads a cached binary or compiles and links. Both ways end in ReadLinkedStages, which reads
 * patch size and geometry input. Reflection then fills the layout from which BuildShadow sizes its
 * storage, so this order is fixed. An empty entry in GlslStageTexts stands for a stage that is not
 * compiled.
 */
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlProgramBinaryCache.h"

namespace
{
constexpr uint32_t kShadowUnset = 0x7FC00000u;  // a quiet NaN: never equal to a sent value

const char* ShaderNameOrUnknown(const GpuProgramParameters& parameters)
{
    return parameters.GetShaderName().empty() ? "<unknown>" : parameters.GetShaderName().c_str();
}

bool IsNoShader(uint32_t name)
{
    return name == 0 || name == kGlNoObject;
}

// GL_GEOMETRY_INPUT_TYPE as the engine's topology; -1 for one the engine cannot draw.
int32_t TopologyOfGeometryInput(int32_t type)
{
    // Adjacency inputs such as GL_LINES_ADJACENCY end up at -1, which makes ReadLinkedStages give
    // up the program.
    switch (type)
    {
        case GL_POINTS: return kPrimitivePoints;
        case GL_LINES: return kPrimitiveLines;
        case GL_LINE_STRIP: return kPrimitiveLineStrip;
        case GL_TRIANGLES: return kPrimitiveTriangles;
        case GL_TRIANGLE_STRIP: return kPrimitiveTriangleStrip;
        default: return -1;
    }
}
} // namespace

std::string PatchedGlslStageSource(GlslStageSlot slot, const std::string& source)
{
    const GlesCaps& gles = GetDeviceCapabilities().gles;
    if (slot == kGlslSlotVertex && gles.isAdreno && gles.level == kGlContextLevelES30)
        return InsertAfterGlslHeader(source, "#define QUORL_ADRENO_ES3 1\n");
    // GLSL ES has no default float precision in fragment shaders, so one that declares none would
    // fail to compile. Desktop levels and shaders with their own highp or mediump statement pass
    // unchanged.
    if (slot != kGlslSlotFragment || !IsEsLevel(gles.level) || source.find("precision highp float") != std::string::npos ||
        source.find("precision mediump float") != std::string::npos)
        return source;
    return InsertAfterGlslHeader(source, gles.hasHighpFragment ? "precision highp float;\n" : "precision mediump float;\n");
}

GlslGpuProgramGLES::GlslGpuProgramGLES(int32_t, const uint8_t* data, size_t size, GpuProgramParameters& parameters,
                                       GfxDevice& device)
{
    m_ObjectKind = kGpuProgramObjectGlsl;
    if (size == 0)
        return;
    // Assumed until the last line, so each early return below leaves the program marked
    // unsupported. Empty data has returned already and leaves the flag at its initial value.
    m_NotSupported = true;
    const GlslStageSources sources = SplitGlslStages(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!Build(sources, parameters.GetOrCreateChannelBinding()))
    {
        PrintConsole("Note: Creation of internal variant of shader '%s' failed.\n", ShaderNameOrUnknown(parameters));
        return;
    }
    GpuProgramParameterLayout& layout = parameters.GetOrCreateLayout();
    MakeCurrent(device);
    ReflectGlslProgram(m_Program, layout, parameters.GetUsedNames());
    for (const ProgramConstantBuffer& buffer : layout.constantBuffers)
        device.UpdateConstantBuffer(buffer.nameId, uint32_t(buffer.size), nullptr);
    BuildShadow(layout);
    // The program stays linked in this case and is deleted by the destructor; only the flag tells
    // that it is not to be used.
    if (int32_t(layout.textures.size()) > GetDeviceCapabilities().maxTextureUnits)
    {
        PrintConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                     ShaderNameOrUnknown(parameters));
        return;
    }
    m_NotSupported = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    if (CurrentGlApi == nullptr)
        return;
    for (uint32_t& shader : m_Shaders)
        if (!IsNoShader(shader))
            CurrentGlApi->DeleteShader(shader);
    if (m_Program != 0)
        CurrentGlApi->DeleteProgram(m_Program);
}

namespace
{
// The text a stage is compiled from on this device, for every stage that is compiled; false (with
// its message) when the vertex stage reads textures the device cannot sample there.
bool PrepareGlslStages(const GlslStageSources& sources, GlslStageTexts& texts)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const std::string& vertex = sources.stages[kGlslSlotVertex];
    if (!caps.gles.hasVertexTextureUnits &&
        (vertex.find("texture2D") != std::string::npos || vertex.find("tex2D") != std::string::npos))
    {
        PostLogMessage("GLES20: vprog textures are used, but not supported.\n", 0, __FILE__, __LINE__, kLogModeError);
        return false;
    }
    texts[kGlslSlotVertex] = PatchedGlslStageSource(kGlslSlotVertex, vertex);
    const std::string& fragment = sources.stages[kGlslSlotFragment];
    if (!fragment.empty())
        texts[kGlslSlotFragment] = PatchedGlslStageSource(kGlslSlotFragment, fragment);
    // Indexed by slot, so the order must follow the slot numbers. Vertex and fragment were handled
    // above and the loop does not look at them. An unsupported stage keeps an empty text, and the
    // program is linked without it.
    const bool supported[kGlslSlotCount] = { false, false, caps.gles.hasGeometryShader, caps.gles.hasTessellationShader,
                                             caps.gles.hasTessellationShader };
    for (int slot : { kGlslSlotGeometry, kGlslSlotHull, kGlslSlotDomain })
        if (supported[slot])
            texts[slot] = sources.stages[slot];
    return true;
}

GlShaderStage ShaderStageOfSlot(int slot)
{
    switch (slot)
    {
        case kGlslSlotFragment: return kGlShaderFragment;
        case kGlslSlotGeometry: return kGlShaderGeometry;
        case kGlslSlotHull: return kGlShaderTessControl;
        case kGlslSlotDomain: return kGlShaderTessEvaluation;
        default: return kGlShaderVertex;
    }
}

// What the program is linked from, as one text: each compiled stage's slot and source.
std::string ProgramText(const GlslStageTexts& texts)
{
    // This text identifies the program to the binary cache. The slot lines make the same source in
    // another stage give another text: A in slot 0 and B in slot 1 give "#slot 0", A, "#slot 1",
    // B.
    std::string text;
    for (int slot = 0; slot < kGlslSlotCount; ++slot)
        if (!texts[slot].empty())
            text += "#slot " + std::to_string(slot) + "\n" + texts[slot];
    return text;
}
}

bool GlslGpuProgramGLES::Build(const GlslStageSources& sources, VertexChannelBinding& binding)
{
    GlslStageTexts texts;
    if (!PrepareGlslStages(sources, texts))
        return false;
    GlApi& api = *CurrentGlApi;
    m_Program = api.CreateProgram();
    // Done before linking, since GL applies attribute locations only at the next link.
    if (!BindGlslVertexAttributes(sources.stages[kGlslSlotVertex], m_Program, binding))
    {
        api.DeleteProgram(m_Program);
        m_Program = 0;
        return false;
    }
    const GlProgramBinaryCache& cache = GlProgramBinaryCache::ForCurrentContext();
    const std::string text = cache.IsEnabled() ? ProgramText(texts) : std::string();
    // A hit skips compiling and linking, so no shader objects are made. That is why
    // ReadLinkedStages takes its facts from the texts and the program, not from m_Shaders.
    if (cache.IsEnabled() && cache.Load(api, text, m_Program))
        return ReadLinkedStages(texts);
    if (!CompileStages(texts) || !LinkStages())
        return false;
    // Stored before ReadLinkedStages, which may delete the program. One rejected there is rejected
    // again when it comes from the cache.
    cache.Store(api, text, m_Program);
    return ReadLinkedStages(texts);
}

bool GlslGpuProgramGLES::CompileStages(const GlslStageTexts& texts)
{
    GlApi& api = *CurrentGlApi;
    for (int slot = 0; slot < kGlslSlotCount; ++slot)
        if (!texts[slot].empty())
            m_Shaders[slot] = api.CompileShader(ShaderStageOfSlot(slot), texts[slot].c_str());
    bool compiled = true;
    for (uint32_t& shader : m_Shaders)
        if (shader != 0 && !api.CheckShader(shader))
        {
            // Zeroed so that the destructor passes over the name; the loop goes on so that every
            // compiled stage is checked.
            shader = 0;
            compiled = false;
        }
    return compiled;
}

bool GlslGpuProgramGLES::LinkStages()
{
    GlApi& api = *CurrentGlApi;
    for (uint32_t shader : m_Shaders)
        if (shader != 0)
            api.glAttachShader(m_Program, shader);
    api.LinkProgram(m_Program);
    if (!api.CheckProgram(m_Program))
    {
        m_Program = 0;
        return false;
    }
    return true;
}

bool GlslGpuProgramGLES::ReadLinkedStages(const GlslStageTexts& texts)
{
    GlApi& api = *CurrentGlApi;
    m_StagePresent[kGlslSlotVertex] = m_StagePresent[kGlslSlotFragment] = true;
    for (int slot : { kGlslSlotGeometry, kGlslSlotHull, kGlslSlotDomain })
        m_StagePresent[slot] = !texts[slot].empty();
    // The control stage's output count becomes the patch size that MakeCurrent sets.
    if (m_StagePresent[kGlslSlotHull])
        api.glGetProgramiv(m_Program, GL_TESS_CONTROL_OUTPUT_VERTICES, &m_PatchVertexCount);
    if (!m_StagePresent[kGlslSlotGeometry])
        return true;
    GLint inputType = 0;
    api.glGetProgramiv(m_Program, GL_GEOMETRY_INPUT_TYPE, &inputType);
    m_GeometryInputTopology = TopologyOfGeometryInput(inputType);
    if (m_GeometryInputTopology >= 0)
        return true;
    PostLogMessage("GLSL shader program has a geometry shader with unsupported primitive input type", 0, __FILE__,
                   __LINE__, kLogModeError | kLogModeDontExtractStacktrace);
    // The link succeeded, so the program exists and has to be deleted before its name is dropped.
    api.DeleteProgram(m_Program);
    m_Program = 0;
    return false;
}

void GlslGpuProgramGLES::MakeCurrent(GfxDevice& device) const
{
    GlApi& api = *CurrentGlApi;
    api.UseProgram(m_Program, HasTessellation());
    if (HasTessellation() && GetDeviceCapabilities().gles.hasTessellationShader)
        api.SetPatchVertices(uint32_t(m_PatchVertexCount));
    // Uniform values belong to the program object, so the matrices this one holds may be out of
    // date after another was in use; the marks report them as changed.
    device.MarkTransformDirty(kWorldMatrixDirty | kViewMatrixDirty | kProjectionMatrixDirty);
}

// Restores the program alone; unlike MakeCurrent, it leaves the patch size and the transform marks
// as they are.
void GlslGpuProgramGLES::Rebind() const
{
    CurrentGlApi->UseProgram(m_Program, HasTessellation());
}

void GlslGpuProgramGLES::BuildShadow(const GpuProgramParameterLayout& layout)
{
    int32_t words = 0;
    // The group order, globals and then each constant buffer, must equal the one ApplyPackedValues
    // walks, because a value finds its offset by running number. Offsets are appended without
    // clearing, so this may run only once per object.
    auto addGroup = [&](const ProgramValueGroup& group) {
        for (const ProgramValueParam& value : group.values)
        {
            m_ShadowOffsets.push_back(words);
            // A non-array value has arraySize 0 and counts as one element. With one row each, a
            // vec4, a float[3] and a vec2 get offsets 0, 4 and 7, and words ends at 9.
            words += value.columnCount * std::max(value.arraySize, 1) * value.rowCount;
        }
    };
    addGroup(layout.globals);
    for (const ProgramConstantBuffer& buffer : layout.constantBuffers)
        addGroup(buffer.members);
    // The fill differs from ordinary values, so the first one applied to a uniform gets past the
    // comparison and reaches GL.
    m_ShadowValues.resize_initialized(size_t(words), kShadowUnset);
}
