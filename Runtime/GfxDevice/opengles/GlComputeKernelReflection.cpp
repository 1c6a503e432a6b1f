/*
 * Fills a compute kernel's resource tables from the reflection of its linked GL program.
 * ResolveComputeProgramResources reflects the program into a layout and hands that layout to one
 * reader per resource group. A first resolve clears the texture, sampler, buffer and image lists
 * and appends what was found. An update keeps those lists and rewrites their bindings by name id.
 * Each texture is appended together with a sampler at the same index, and later edits rely on that
 * pairing.
 */
#include <algorithm>

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlComputeBuffer.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/ComputeKernelResources.h"
#include "Runtime/GfxDevice/SortedIntSet.h"

namespace
{
// The compute uniform setters take float, signed and unsigned values; booleans are set as ints.
int32_t ComputeValueType(int32_t dataType)
{
    switch (dataType)
    {
        case kProgramValueFloat: return 0;
        case kProgramValueUInt: return 2;
        default: return 1;
    }
}

ComputeKernelValue KernelValueOf(const ProgramValueParam& param)
{
    ComputeUniformDesc desc;
    desc.type = ComputeValueType(param.dataType);
    desc.location = param.index;
    // A reflected size of 0 or less still describes one element.
    desc.arraySize = std::max(param.arraySize, 1);
    desc.rows = param.rowCount;
    desc.columns = param.columnCount;
    return ComputeKernelValue { param.nameId, desc, param.isMatrix != 0 };
}

void ReadKernelConstantBuffers(const GpuProgramParameterLayout& layout, ComputeKernelResources& resources,
                               ComputeKernelConstantBuffers& constantBuffers)
{
    for (const ProgramConstantBuffer& block : layout.constantBuffers)
    {
        ComputeKernelConstantBufferDesc& desc = constantBuffers.FindOrAdd(block.nameId, block.size);
        // Members are added only while the entry has none, so resolving a second kernel that gets
        // the same entry does not append them twice.
        if (desc.members.empty())
            for (const ProgramValueParam& member : block.members.values)
                desc.members.push_back(KernelValueOf(member));
        resources.constantBuffers.push_back(ComputeKernelConstantBufferBinding { block.nameId, block.bindIndex });
    }
}

// The result points into the vector, so it is valid only until that vector grows or loses an
// element.
template<class Entry>
Entry* FindKernelEntry(std::vector<Entry>& entries, int32_t nameId)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [nameId](const Entry& e) { return e.nameId == nameId; });
    return found != entries.end() ? &*found : nullptr;
}

// On update a name is looked up among the buffers first and then among the images, where only the
// unit changes; a name in neither list is ignored.
void ReadKernelBuffers(const GpuProgramParameterLayout& layout, ComputeKernelResources& resources, bool update)
{
    for (const ProgramBufferParam& param : layout.buffers)
    {
        const ComputeKernelBuffer reflected { param.nameId, param.binding, param.counterBinding, param.counterOffset };
        if (!update)
            resources.buffers.push_back(reflected);
        else if (ComputeKernelBuffer* buffer = FindKernelEntry(resources.buffers, param.nameId))
            *buffer = reflected;
        else if (ComputeKernelImage* image = FindKernelEntry(resources.images, param.nameId))
            image->unit = param.binding;
    }
}

// Null tells the update that the program no longer has a texture of this name.
const ProgramTextureParam* FindReflectedTexture(const GpuProgramParameterLayout& layout, int32_t nameId)
{
    for (const ProgramTextureParam& texture : layout.textures)
        if (texture.nameId == nameId)
            return &texture;
    return nullptr;
}

void ReadKernelTextures(const GpuProgramParameterLayout& layout, ComputeKernelResources& resources, bool update)
{
    if (!update)
    {
        for (const ProgramTextureParam& texture : layout.textures)
        {
            resources.textures.push_back(ComputeKernelTexture { texture.nameId, texture.textureUnit });
            resources.samplers.push_back(ComputeKernelSampler { ComputeKernelSampler::kNoBuiltinSampler, texture.textureUnit });
        }
        return;
    }
    // From the back, so that removing an entry keeps the indices still to visit.
    for (size_t i = resources.textures.size(); i-- > 0;)
    {
        const ProgramTextureParam* reflected = FindReflectedTexture(layout, resources.textures[i].nameId);
        if (reflected == nullptr)
        {
            resources.textures.erase(resources.textures.begin() + std::ptrdiff_t(i));
            // The sampler goes with its texture, or later pairs would shift apart: removing index
            // 1 of three moves index 2 to 1 in both lists. The bound check covers a sampler list
            // shorter than the texture list.
            if (i < resources.samplers.size())
                resources.samplers.erase(resources.samplers.begin() + std::ptrdiff_t(i));
            continue;
        }
        resources.textures[i].unit = reflected->textureUnit;
        if (i < resources.samplers.size())
            resources.samplers[i].unit = reflected->textureUnit;
    }
}

// Unlike textures, images the layout does not list stay in place on update and keep their unit.
void ReadKernelImages(const GpuProgramParameterLayout& layout, ComputeKernelResources& resources, bool update)
{
    for (const ProgramImageParam& param : layout.images)
    {
        if (!update)
            resources.images.push_back(ComputeKernelImage { param.nameId, param.imageUnit });
        else if (ComputeKernelImage* image = FindKernelEntry(resources.images, param.nameId))
            image->unit = param.imageUnit;
    }
}
} // namespace

void GfxDeviceGLES::ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelResources& resources,
                                                   ComputeKernelConstantBuffers& constantBuffers,
                                                   ComputeKernelUniforms& uniforms, bool update)
{
    if (program == nullptr)
        return;
    if (!update)
    {
        resources.textures.clear();
        resources.samplers.clear();
        resources.buffers.clear();
        resources.images.clear();
    }
    // Cleared on updates too, because the constant buffer reader appends its bindings in both
    // modes.
    resources.constantBuffers.clear();

    const uint32_t name = static_cast<GlComputeProgram*>(program)->name;
    m_Api.UseProgram(name, false);
    GpuProgramParameterLayout layout;
    SortedIntSet usedNames;
    ReflectGlslProgram(name, layout, usedNames);

    // GL writes three integers here, the group size in x, y and z, so the destination must have
    // room for three.
    m_Api.glGetProgramiv(name, GL_COMPUTE_WORK_GROUP_SIZE, resources.threadGroupSize);
    for (const ProgramValueParam& value : layout.globals.values)
        uniforms.values.push_back(KernelValueOf(value));
    ReadKernelConstantBuffers(layout, resources, constantBuffers);
    ReadKernelBuffers(layout, resources, update);
    ReadKernelTextures(layout, resources, update);
    ReadKernelImages(layout, resources, update);
}
