/*
 * Queries a linked GL program for its active resources and writes them into a
 * GpuProgramParameterLayout. The passes build on each other: uniform blocks and counter buffer
 * bindings come first, the uniform pass looks up those bindings and parks atomic counters in
 * ReflectionState by name, and the storage-buffer pass joins the counters to buffers of the same
 * name. Sampler units are also assigned here, with glUniform1i, which writes to the current
 * program. Block and compute queries run only when the device capabilities report support.
 */
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
constexpr GLsizei kMaxNameLength = 1024;

// How one GL uniform type is recorded. dataType, rows and columns carry meaning for kValue and
// kMatrix, dimension for kTexture; fields a kind does not use stay 0.
struct UniformShape
{
    enum Kind { kNone, kValue, kMatrix, kTexture, kImage, kCounter } kind;
    int32_t dataType;
    int32_t rows;
    int32_t columns;
    int32_t dimension;
};

// Vectors count as one row, so a vec3 gives rows 1 and columns 3. A type without a case becomes
// kNone, and ReflectUniform then adds nothing to the layout for it.
UniformShape ShapeOf(GLenum type)
{
    switch (type)
    {
        case GL_FLOAT: return { UniformShape::kValue, kProgramValueFloat, 1, 1, 0 };
        case GL_FLOAT_VEC2: return { UniformShape::kValue, kProgramValueFloat, 1, 2, 0 };
        case GL_FLOAT_VEC3: return { UniformShape::kValue, kProgramValueFloat, 1, 3, 0 };
        case GL_FLOAT_VEC4: return { UniformShape::kValue, kProgramValueFloat, 1, 4, 0 };
        case GL_INT: return { UniformShape::kValue, kProgramValueInt, 1, 1, 0 };
        case GL_INT_VEC2: return { UniformShape::kValue, kProgramValueInt, 1, 2, 0 };
        case GL_INT_VEC3: return { UniformShape::kValue, kProgramValueInt, 1, 3, 0 };
        case GL_INT_VEC4: return { UniformShape::kValue, kProgramValueInt, 1, 4, 0 };
        case GL_UNSIGNED_INT: return { UniformShape::kValue, kProgramValueUInt, 1, 1, 0 };
        case GL_UNSIGNED_INT_VEC2: return { UniformShape::kValue, kProgramValueUInt, 1, 2, 0 };
        case GL_UNSIGNED_INT_VEC3: return { UniformShape::kValue, kProgramValueUInt, 1, 3, 0 };
        case GL_UNSIGNED_INT_VEC4: return { UniformShape::kValue, kProgramValueUInt, 1, 4, 0 };
        case GL_BOOL: return { UniformShape::kValue, kProgramValueBool, 1, 1, 0 };
        case GL_BOOL_VEC2: return { UniformShape::kValue, kProgramValueBool, 1, 2, 0 };
        case GL_BOOL_VEC3: return { UniformShape::kValue, kProgramValueBool, 1, 3, 0 };
        case GL_BOOL_VEC4: return { UniformShape::kValue, kProgramValueBool, 1, 4, 0 };
        case GL_FLOAT_MAT3: return { UniformShape::kMatrix, kProgramValueFloat, 3, 3, 0 };
        case GL_FLOAT_MAT4: return { UniformShape::kMatrix, kProgramValueFloat, 4, 4, 0 };
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW:
        case GL_INT_SAMPLER_2D: return { UniformShape::kTexture, 0, 0, 0, kTexDim2D };
        case GL_SAMPLER_3D:
        case GL_INT_SAMPLER_3D: return { UniformShape::kTexture, 0, 0, 0, kTexDim3D };
        case GL_SAMPLER_CUBE:
        case GL_SAMPLER_CUBE_SHADOW:
        case GL_INT_SAMPLER_CUBE: return { UniformShape::kTexture, 0, 0, 0, kTexDimCube };
        case GL_SAMPLER_2D_ARRAY: return { UniformShape::kTexture, 0, 0, 0, kTexDim2DArray };
        case GL_IMAGE_2D:
        case GL_IMAGE_3D:
        case GL_IMAGE_CUBE:
        case GL_IMAGE_2D_ARRAY:
        case GL_INT_IMAGE_2D:
        case GL_INT_IMAGE_3D:
        case GL_INT_IMAGE_CUBE:
        case GL_INT_IMAGE_2D_ARRAY:
        case GL_UNSIGNED_INT_IMAGE_2D:
        case GL_UNSIGNED_INT_IMAGE_3D:
        case GL_UNSIGNED_INT_IMAGE_CUBE:
        case GL_UNSIGNED_INT_IMAGE_2D_ARRAY: return { UniformShape::kImage, 0, 0, 0, 0 };
        case GL_UNSIGNED_INT_ATOMIC_COUNTER: return { UniformShape::kCounter, 0, 0, 0, 0 };
        default: return { UniformShape::kNone, 0, 0, 0, 0 };
    }
}

// Where an atomic counter lives: the binding point of its buffer and its byte offset in that
// buffer. ReflectStorageBuffers uses -1 for both when a block has no counter.
struct CounterRecord
{
    int32_t binding;
    int32_t offset;
};

// What the uniform pass leaves for the storage-buffer pass.
struct ReflectionState
{
    uint32_t program;
    GpuProgramParameterLayout& layout;
    SortedIntSet& usedNames;
    // Filled by ReflectUniform; ReflectStorageBuffers removes entries as it matches them, so what
    // is left belongs to no storage block and is not listed twice.
    std::map<int32_t, CounterRecord> counters;  // by name id
};

void ReflectUniformBlocks(ReflectionState& state)
{
    GlApi& api = *CurrentGlApi;
    state.layout.constantBuffers.clear();
    GLint blockCount = 0;
    api.glGetProgramiv(state.program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    for (GLint block = 0; block < blockCount; ++block)
    {
        char name[kMaxNameLength] = {};
        GLint size = 0;
        api.glGetActiveUniformBlockName(state.program, GLuint(block), kMaxNameLength, nullptr, name);
        api.glGetActiveUniformBlockiv(state.program, GLuint(block), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        state.layout.AddConstantBuffer(name, size, block);
        // Binding point and block index are made equal, so the index given to AddConstantBuffer
        // also names the binding point.
        api.glUniformBlockBinding(state.program, GLuint(block), GLuint(block));
    }
}

void ReflectCounterBufferBindings(ReflectionState& state)
{
    GlApi& api = *CurrentGlApi;
    GLint count = 0;
    api.glGetProgramInterfaceiv(state.program, GL_ATOMIC_COUNTER_BUFFER, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i)
    {
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        api.glGetProgramResourceiv(state.program, GL_ATOMIC_COUNTER_BUFFER, GLuint(i), 1, &property, 1, nullptr, &binding);
        // Pushed in GL's index order, so with a list that starts empty, entry i is the binding of
        // counter buffer i. ReflectUniform relies on that when it indexes the list.
        state.layout.counterBufferBindings.push_back(binding);
    }
}

// Cuts "[0]" from an array's name; false (with its message) for an array GL names otherwise.
bool NormaliseUniformName(std::string& name, GLint& arraySize)
{
    // The size test keeps at least one character after the cut: "_Colors[0]" becomes "_Colors".
    const bool endsInZero = name.size() >= 4 && name.ends_with("[0]");
    if (endsInZero || arraySize > 1)
    {
        if (!endsInZero)
        {
            PostLogMessage(FormatString("GLSL: unsupported array parameter '%s'", name.c_str()).c_str(), 0, __FILE__,
                           __LINE__, kLogModeError);
            return false;
        }
        name.resize(name.size() - 3);
        return true;
    }
    // GL reports size 1 for a plain uniform, and 0 marks it as no array. An array of one element,
    // such as "_Colors[0]", has left through the branch above and keeps its 1.
    arraySize = 0;
    // The prefix goes so that the uniform is listed under the name behind it:
    // "hlslcc_zcmp_ShadowMap" becomes "_ShadowMap".
    if (name.starts_with("hlslcc_zcmp"))
        name.erase(0, std::char_traits<char>::length("hlslcc_zcmp"));
    return true;
}

void ReflectUniform(ReflectionState& state, GLuint index)
{
    GlApi& api = *CurrentGlApi;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    char rawName[kMaxNameLength] = {};
    GLint arraySize = 0;
    GLenum type = 0;
    api.glGetActiveUniform(state.program, index, kMaxNameLength, nullptr, &arraySize, &type, rawName);
    std::string name(rawName);
    if (name.starts_with("gl_"))
        return;
    // Asked with the raw name, as GL would not know one whose prefix has been cut.
    GLint location = api.glGetUniformLocation(state.program, rawName);
    GLint bufferIndex = -1;
    // Members of uniform blocks and atomic counters have no location. For them location becomes a
    // byte offset and bufferIndex the block or counter buffer it counts from; bufferIndex stays -1
    // for a uniform with its own location. Example: a vec4 behind one mat4 in std140 block 2 gives
    // location 64 and bufferIndex 2.
    if (location == -1 && caps.gles.hasUniformBuffer)
    {
        api.glGetActiveUniformsiv(state.program, 1, &index, GL_UNIFORM_OFFSET, &location);
        api.glGetActiveUniformsiv(state.program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &bufferIndex);
        if (bufferIndex < 0 && caps.hasCompute)
            api.glGetActiveUniformsiv(state.program, 1, &index, GL_ATOMIC_COUNTER_BUFFER_INDEX, &bufferIndex);
    }
    if (!NormaliseUniformName(name, arraySize))
        return;

    const UniformShape shape = ShapeOf(type);
    GpuProgramParameterLayout& layout = state.layout;
    switch (shape.kind)
    {
        case UniformShape::kValue:
            layout.AddValueParam(name.c_str(), location, arraySize, shape.dataType, shape.columns, bufferIndex,
                                 &state.usedNames);
            break;
        case UniformShape::kMatrix:
            layout.AddMatrixParam(name.c_str(), location, arraySize, shape.dataType, shape.rows, shape.columns,
                                  bufferIndex, &state.usedNames);
            break;
        case UniformShape::kTexture:
        {
            // The next unit is the count of textures so far, so in a layout that starts without
            // textures the samplers get 0, 1, 2 in GL's order. glUniform1i stores the choice in
            // the program itself.
            const int32_t unit = int32_t(layout.textures.size());
            api.glUniform1i(location, unit);
            layout.AddTextureParam(name.c_str(), unit, -1, shape.dimension, &state.usedNames);
            break;
        }
        case UniformShape::kImage:
        {
            GLint unit = 0;
            // Image units are read, not assigned: GL ES fixes them by the binding in the shader
            // source.
            api.glGetUniformiv(state.program, location, &unit);
            layout.AddImageParam(name.c_str(), unit);
            break;
        }
        case UniformShape::kCounter:
            // A counter belongs to the buffer named before the suffix. "_counter" has 8
            // characters, so a length of at least 9 leaves a name: "_Particles_counter" is filed
            // under "_Particles". location holds the counter's byte offset here.
            if (caps.hasCompute && name.size() >= 9 && name.ends_with("_counter") && bufferIndex >= 0 &&
                size_t(bufferIndex) < layout.counterBufferBindings.size())
            {
                name.resize(name.size() - 8);
                state.counters[FastPropertyName::GetOrCreateID(name.c_str())] =
                    CounterRecord { layout.counterBufferBindings[size_t(bufferIndex)], location };
            }
            break;
        case UniformShape::kNone: break;
    }
}

void ReflectStorageBuffers(ReflectionState& state)
{
    GlApi& api = *CurrentGlApi;
    GLint blockCount = 0;
    api.glGetProgramInterfaceiv(state.program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blockCount);
    struct StorageBlock
    {
        std::string name;
        int32_t counterBinding;
        int32_t counterOffset;
    };
    // Ordered by binding, so buffers reach the layout from the lowest binding up rather than in
    // GL's order. Blocks that share a binding leave one entry, the last one read.
    std::map<int32_t, StorageBlock> byBinding;
    for (GLint block = 0; block < blockCount; ++block)
    {
        char name[kMaxNameLength] = {};
        api.glGetProgramResourceName(state.program, GL_SHADER_STORAGE_BLOCK, GLuint(block), kMaxNameLength, nullptr, name);
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        api.glGetProgramResourceiv(state.program, GL_SHADER_STORAGE_BLOCK, GLuint(block), 1, &property, 1, nullptr, &binding);
        CounterRecord counter { -1, -1 };
        const auto found = state.counters.find(FastPropertyName::GetOrCreateID(name));
        if (found != state.counters.end())
        {
            counter = found->second;
            state.counters.erase(found);
        }
        byBinding[binding] = StorageBlock { name, counter.binding, counter.offset };
    }
    for (const auto& [binding, block] : byBinding)
        state.layout.AddBufferParam(block.name.c_str(), binding, &state.usedNames, block.counterBinding,
                                    block.counterOffset);
    // Counters whose name matched no active storage block still get an entry, with buffer binding
    // -1.
    for (const auto& [nameId, counter] : state.counters)
        state.layout.AddBufferParam(FastPropertyName::GetName(nameId), -1, &state.usedNames, counter.binding,
                                    counter.offset);
}
} // namespace

void ReflectGlslProgram(uint32_t program, GpuProgramParameterLayout& layout, SortedIntSet& usedNames)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    ReflectionState state { program, layout, usedNames, {} };
    if (caps.gles.hasUniformBuffer)
        ReflectUniformBlocks(state);
    // Has to precede the uniform loop: a counter is dropped when its buffer index finds no entry
    // in counterBufferBindings.
    if (caps.hasCompute)
        ReflectCounterBufferBindings(state);
    GLint uniformCount = 0;
    CurrentGlApi->glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint i = 0; i < uniformCount; ++i)
        ReflectUniform(state, GLuint(i));
    if (caps.hasCompute)
        ReflectStorageBuffers(state);
    layout.Finalize();
}
