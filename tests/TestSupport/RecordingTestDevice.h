/*
 * Stands in for a graphics device in tests: its overrides append what they receive to public
 * vectors or overwrite public fields, which a test then reads directly. Buffers, vertex
 * declarations and state objects are owned here in private containers, and callers get plain
 * pointers that stay valid while the device lives. GPU programs differ: they go to the caller and
 * the device keeps no pointer to them. Nothing in the class clears the records, so a test
 * interested in one phase compares sizes or clears the vectors itself.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

// A GPU program of the recording device: its support and kind are the test's to set.
class FakeGpuProgram : public GpuProgram
{
public:
    // The parameter hides the member of the same name, so inside the body "code" would mean the
    // moved-from string.
    FakeGpuProgram(std::string code, bool supported, GpuProgramObjectKind kind) : code(std::move(code))
    {
        m_NotSupported = !supported;
        m_ObjectKind = kind;
    }
    // Changes the answer after creation, when the start of the code text has already decided it
    // once.
    void SetSupported(bool supported) { m_NotSupported = !supported; }

    std::string code;
};

// A device for tests of device-facing code: draws nothing and records the calls it receives
// (texture parameters, uploads with a copy of their bytes, deletes and names; programs, state
// objects and bindings).
// The renderer kind is the constructor's; capabilities are the process's DeviceCapabilities,
// which tests set and restore. State objects are shared per description, as on real devices.
// GPU programs are FakeGpuPrograms; a program whose code begins with "unsupported" reports
// itself unsupported.
class RecordingTestDevice : public GfxDeviceNull
{
public:
    struct TextureParams
    {
        GpuTextureId id;
        TextureDimension dimension;
        int32_t filterMode;
        int32_t wrapMode;
        int32_t anisoLevel;
        float mipBias;
        bool hasMipMap;
        int32_t colorSpace;
        int32_t compareMode;
    };
    // One binding of a pass's programs: through packed values or a property sheet.
    struct ShaderBinding
    {
        GpuProgram* program;
        // Kept as a pointer, not copied: a test reading through it sees the values of that moment,
        // and the owner must still be alive.
        const GpuProgramParameters* parameters;
        bool packed;
        // Meaningful only when packed is true; a binding through a property sheet records false
        // whatever sheet came with it.
        bool hasValues;
    };

    using GfxDeviceNull::GfxDeviceNull;
    // The dynamic VBO and default streams go while the overrides below still run.
    ~RecordingTestDevice() override
    {
        // Derived members are destroyed before the base destructor runs, and virtual calls from
        // there no longer reach this class, so a buffer deleted that late would miss
        // DeleteBuffer's count.
        DestroyDynamicVBO();
        ReleaseDeviceResources();
    }

    void SetTextureParams(GpuTextureId id, TextureDimension dimension, int32_t filterMode, int32_t wrapMode, int32_t anisoLevel,
                          float mipBias, bool hasMipMap, int32_t colorSpace, int32_t compareMode) override
    {
        // Filled by position: the arguments must keep the order of the struct's fields, since
        // swapping two neighbouring integers would still compile.
        textureParams.push_back({id, dimension, filterMode, wrapMode, anisoLevel, mipBias, hasMipMap, colorSpace, compareMode});
    }

    struct TextureUpload
    {
        GpuTextureId id;
        TextureDimension dimension;
        int32_t width;
        int32_t height;
        // 1 for a 2D texture, 6 for a cube, the layer count for an array and the real depth for a
        // 3D texture.
        int32_t depth;
        int32_t format;
        int32_t mipCount;
        uint32_t flags;
        std::vector<uint8_t> bytes;
    };

    void UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t flags, int32_t) override
    {
        uploads.push_back({id, dimension, width, height, 1, format, mipCount, flags, {data, data + dataSize}});
    }
    void UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size, int32_t format,
                           int32_t mipCount, uint32_t flags, int32_t) override
    {
        // elementSize covers one face, so six times as much is copied: faces of 1024 bytes record
        // 6144.
        uploads.push_back({id, kTexDimCube, size, size, 6, format, mipCount, flags, {data, data + elementSize * 6}});
    }
    void UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t width, int32_t height, int32_t depth,
                         int32_t format, int32_t mipCount, uint32_t flags) override
    {
        uploads.push_back({id, kTexDim3D, width, height, depth, format, mipCount, flags, {data, data + dataSize}});
    }
    void UploadTexture2DArray(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t width, int32_t height,
                              int32_t layerCount, int32_t format, int32_t mipCount, uint32_t flags, int32_t) override
    {
        // Here too the size is per element: 3 layers of 1024 bytes record 3072.
        uploads.push_back({id, kTexDim2DArray, width, height, layerCount, format, mipCount, flags,
                           {data, data + elementSize * size_t(layerCount)}});
    }
    struct SubUpload
    {
        GpuTextureId id;
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
        int32_t format;
        std::vector<uint8_t> bytes;
    };
    void UploadTextureSubData2D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t format, int32_t) override
    {
        // The two unnamed integers are not recorded, so calls that differ only in those look the
        // same to a test.
        subUploads.push_back({id, x, y, width, height, format, {data, data + dataSize}});
    }
    // Earlier uploads of the id stay recorded, and deleting an id twice lists it twice.
    void DeleteTexture(GpuTextureId id) override { deletedTextures.push_back(id); }
    void SetTextureName(GpuTextureId id, const char* name) override { textureNames.push_back({id, name}); }

    std::vector<TextureParams> textureParams;
    std::vector<TextureUpload> uploads;
    std::vector<SubUpload> subUploads;
    std::vector<GpuTextureId> deletedTextures;
    std::vector<std::pair<GpuTextureId, std::string>> textureNames;

    // Programs.
    void SetPacksParameterValues(bool packs) { m_IsThreadable = packs; }
    GpuProgram* CreateGpuProgram(int32_t, const uint8_t* data, size_t size, GpuProgramParameters& parameters) override
    {
        ++createdProgramCount;
        std::string code(reinterpret_cast<const char*>(data), size);
        // Searching backwards from position 0 can match only at the very start: "unsupported vs"
        // gives 0 and is refused, while "vs unsupported" gives npos and counts as supported.
        const bool supported = code.rfind("unsupported", 0) != 0;
        // The code text is not parsed for names; the test lists them beforehand and they appear in
        // the caller's parameters as if the program used them.
        for (int32_t name : usedNamesOfNewPrograms)
            parameters.GetUsedNames().Insert(name);
        // The support flag must be worked out before this line, because the text is moved into the
        // program here.
        return QUORL_NEW(FakeGpuProgram, kMemGfxDevice, std::move(code), supported, programKindOfNewPrograms);
    }
    void SetShadersMainThread(GpuProgram* program, const GpuProgramParameters* parameters, const ShaderPropertySheet*) override
    {
        shaderBindings.push_back({program, parameters, false, false});
    }
    void SetShadersThreadable(GpuProgram* program, const GpuProgramParameters* parameters, const uint8_t* values) override
    {
        // Only whether values were given is noted; the packed bytes themselves are not copied.
        shaderBindings.push_back({program, parameters, true, values != nullptr});
    }

    // State objects.
    const DeviceBlendState* CreateBlendState(const BlendStateDescriptor& descriptor) override
    {
        return Shared(m_BlendStates, descriptor);
    }
    const DeviceDepthState* CreateDepthState(const DepthStateDescriptor& descriptor) override
    {
        return Shared(m_DepthStates, descriptor);
    }
    const DeviceStencilState* CreateStencilState(const StencilStateDescriptor& descriptor) override
    {
        return Shared(m_StencilStates, descriptor);
    }
    const DeviceRasterState* CreateRasterState(const RasterStateDescriptor& descriptor) override
    {
        return Shared(m_RasterStates, descriptor);
    }
    // The four state setters keep just the latest binding, so null means either never bound or
    // last bound to null.
    void SetBlendState(const DeviceBlendState* state) override { blendState = state; }
    void SetRasterState(const DeviceRasterState* state) override { rasterState = state; }
    void SetDepthState(const DeviceDepthState* state) override { depthState = state; }
    void SetStencilState(const DeviceStencilState* state, int32_t reference) override
    {
        stencilState = state;
        stencilReference = reference;
        // Counts every call, even one repeating the same state and reference, so redundant sets
        // show up.
        ++stencilStateSets;
    }
    // Counts distinct descriptions, not create calls: two equal blend states and one raster state
    // give 2.
    size_t GetStateObjectCount() const
    {
        return m_BlendStates.size() + m_DepthStates.size() + m_StencilStates.size() + m_RasterStates.size();
    }

    int32_t createdProgramCount = 0;
    // Read at the moment of creation, as are the used names below; changing either leaves existing
    // programs as they are.
    GpuProgramObjectKind programKindOfNewPrograms = kGpuProgramObjectNone;
    std::vector<int32_t> usedNamesOfNewPrograms;
    std::vector<ShaderBinding> shaderBindings;
    const DeviceBlendState* blendState = nullptr;
    const DeviceRasterState* rasterState = nullptr;
    const DeviceDepthState* depthState = nullptr;
    const DeviceStencilState* stencilState = nullptr;
    // Starts at -1 so that a recorded reference of 0 can be told from no call at all.
    int32_t stencilReference = -1;
    int32_t stencilStateSets = 0;

    // Buffers: every buffer stays allocated until the device goes, so tests can look at deleted
    // ones (and count deletions).
    class TestBuffer : public GfxBuffer
    {
    public:
        using GfxBuffer::GfxBuffer;
        std::vector<uint8_t> bytes;
        std::string name;
        int32_t updateCount = 0;
        int32_t usage = 0;
        int32_t mode = 0;
        uint32_t flags = 0;
        int32_t mapCount = 0;
        uint32_t lastBytesWritten = 0;
        // DeleteBuffer only raises this, so a value above 1 reveals a buffer deleted twice.
        int32_t deleteCount = 0;
    };
    GfxBuffer* CreateIndexBuffer() override { return NewTestBuffer(kGfxBufferKindIndex); }
    GfxBuffer* CreateVertexBuffer() override { return NewTestBuffer(kGfxBufferKindVertex); }
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t mode, uint32_t size, const void* data, uint32_t flags) override
    {
        // The cast is unchecked: the buffer must come from this device's CreateIndexBuffer or
        // CreateVertexBuffer.
        TestBuffer& recorded = *static_cast<TestBuffer*>(buffer);
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        // Null data still sizes the buffer, filled with zeros, so that BeginBufferWrite has room
        // to hand out. Either branch replaces the old contents and may move the storage, which
        // ends the use of pointers from earlier writes.
        if (bytes != nullptr)
            recorded.bytes.assign(bytes, bytes + size);
        else
            recorded.bytes.assign(size, 0);
        recorded.SetBufferSize(size);
        recorded.usage = usage;
        recorded.mode = mode;
        recorded.flags = flags;
        ++recorded.updateCount;
    }
    void* BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size) override
    {
        TestBuffer& recorded = *static_cast<TestBuffer*>(buffer);
        // After an update of 256 bytes, offset 192 with size 64 just fits; size 65 returns null
        // and is not counted as a map.
        if (offset + size > recorded.bytes.size())
            return nullptr;
        ++recorded.mapCount;
        // Points straight into the recorded bytes, so writes show at once and EndBufferWrite has
        // nothing to copy.
        return recorded.bytes.data() + offset;
    }
    void EndBufferWrite(GfxBuffer* buffer, uint32_t bytesWritten) override
    {
        static_cast<TestBuffer*>(buffer)->lastBytesWritten = bytesWritten;
    }
    void DeleteBuffer(GfxBuffer* buffer) override
    {
        if (buffer != nullptr)
            ++static_cast<TestBuffer*>(buffer)->deleteCount;
    }
    void SetBufferName(GfxBuffer* buffer, const char* name) override { static_cast<TestBuffer*>(buffer)->name = name; }
    size_t GetCreatedBufferCount() const { return m_Buffers.size(); }
    // Tests for a zero count instead of subtracting deletions, so a buffer deleted twice is left
    // out once.
    size_t GetLiveBufferCount() const
    {
        size_t live = 0;
        for (const std::unique_ptr<TestBuffer>& buffer : m_Buffers)
            live += buffer->deleteCount == 0 ? 1 : 0;
        return live;
    }

    // Declarations: one per layout, keeping the layout it was made for.
    struct TestDeclaration : VertexDeclaration
    {
        explicit TestDeclaration(const VertexChannelLayout& layout) : layout(layout) {}
        VertexChannelLayout layout;
    };
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override
    {
        // Looking up a new layout inserts an empty pointer, filled just below; an equal layout
        // later finds the same declaration, so tests can compare pointers.
        std::unique_ptr<TestDeclaration>& declaration = m_Declarations[layout];
        if (!declaration)
            declaration = std::make_unique<TestDeclaration>(layout);
        return declaration.get();
    }

    // Draws as DrawBuffers received them.
    struct DrawCall
    {
        GfxBuffer* indexBuffer;
        std::vector<VertexStreamSource> streams;
        std::vector<DrawBuffersRange> ranges;
        VertexDeclaration* declaration;
        uint32_t channelMask;
    };
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     uint32_t channelMask) override
    {
        // Streams and ranges are copied, so the caller's arrays may be temporary; the buffers and
        // declaration are kept as pointers.
        draws.push_back({indexBuffer, {streams, streams + streamCount}, {ranges, ranges + rangeCount}, declaration, channelMask});
    }
    std::vector<DrawCall> draws;

    // Whether a hull program counts as bound (tessellation).
    bool IsShaderStageActive(ShaderStage stage) const override { return stage == kShaderStageHull && hullStageActive; }
    // Affects the hull stage alone; every other stage reports inactive.
    bool hullStageActive = false;

private:
    GfxBuffer* NewTestBuffer(GfxBufferKind kind)
    {
        // Each buffer has its own allocation, so pointers already handed out survive the vector
        // growing.
        m_Buffers.push_back(std::make_unique<TestBuffer>(kind));
        return m_Buffers.back().get();
    }

    std::vector<std::unique_ptr<TestBuffer>> m_Buffers;
    std::map<VertexChannelLayout, std::unique_ptr<TestDeclaration>> m_Declarations;

    template<class State, class Descriptor>
    static const State* Shared(std::map<Descriptor, std::unique_ptr<State>>& states, const Descriptor& descriptor)
    {
        std::unique_ptr<State>& state = states[descriptor];
        // The braces build the state from its description first, because make_unique initializes
        // with parentheses, which do not fill a plain aggregate before C++20.
        if (!state)
            state = std::make_unique<State>(State { descriptor });
        return state.get();
    }

    // As map keys the descriptors need an ordering that covers every field that matters: two that
    // compare equivalent share one state object.
    std::map<BlendStateDescriptor, std::unique_ptr<DeviceBlendState>> m_BlendStates;
    std::map<DepthStateDescriptor, std::unique_ptr<DeviceDepthState>> m_DepthStates;
    std::map<StencilStateDescriptor, std::unique_ptr<DeviceStencilState>> m_StencilStates;
    std::map<RasterStateDescriptor, std::unique_ptr<DeviceRasterState>> m_RasterStates;
};
