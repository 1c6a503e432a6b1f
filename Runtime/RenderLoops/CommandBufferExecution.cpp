/*
 * Decodes a byte stream of rendering commands in two walks. The prepare walk resolves instance IDs
 * to pointers, takes temporary textures and material references, appends render nodes for renderer
 * and mesh draws, and writes the results back into the payloads. The execute walk reads those
 * fields and does the device work, so a buffer has to be prepared first, and executed with the
 * same node queue, since draws store an index into it. Temporaries and material references stay on
 * the buffer until ReleaseCommandBufferResources, which belongs after execution. A reduced
 * execution applies global shader values and resolves targets without binding them.
 */
#include "Runtime/RenderLoops/CommandBufferExecution.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/RenderLoops/ClearActiveRenderTarget.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/RenderLoops/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/MeshRenderNodeDraw.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/RenderLoops/ShadowSamplingSwitches.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
using Type = RenderCommandType;

// One past the last valid command, so a message about the first command cannot seem to name a real
// predecessor.
constexpr int32_t kPreviousAtStart = int32_t(RenderCommandType::kCount);
constexpr int kMaxColorTargets = 8;
// Where a render-target id names the texture active as colour target 0.
constexpr int32_t kCurrentTargetType = kBuiltinRenderTextureCurrentTarget;
// A target id with this name refers to no temporary; unless its type is a built-in one, the
// texture prepared from its instance ID is used.
constexpr int32_t kNoTemporaryName = -1;
// Draws carry a serialized property block after their fixed fields.
constexpr size_t kDrawFixedSize = 104;
// The int32 block size sits at a different offset in the two draw layouts, but both fixed parts
// end at byte 104, where the block's own bytes begin.
constexpr size_t kDrawMeshBlockSizeOffset = 76;
constexpr size_t kDrawProceduralBlockSizeOffset = 84;
// The transform kind of the draws placed by a command's own matrix.
constexpr int32_t kCommandDrawTransformKind = 1;
// Room for the per-node data of the draws of one buffer.
constexpr uint32_t kNodeDataPageSize = 32 * 1024;

template<class T>
T ReadField(const uint8_t* payload, size_t offset)
{
    // The bytes are copied instead of read through a cast pointer, because a field may lie at an
    // address that is not aligned for T. A matrix after a 4-byte name is one such field.
    T value;
    std::memcpy(&value, payload + offset, sizeof(T));
    return value;
}

template<class T>
void WriteField(uint8_t* payload, size_t offset, T value)
{
    std::memcpy(payload + offset, &value, sizeof(T));
}

size_t RoundUp(size_t value, size_t multiple)
{
    // Integer division drops the remainder after the addition: 13 to a multiple of 4 gives 16 / 4
    // * 4 = 16, while 12 gives 15 / 4 * 4 = 12. The multiple must not be zero.
    return (value + multiple - 1) / multiple * multiple;
}

template<class... Args>
void PostCommandBufferMessage(const char* format, Args... args)
{
    // The first call writes nothing and returns the length without the terminator. The second
    // passes size() + 1 because the string also owns the byte after its last character, where the
    // terminator goes.
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(size_t(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    PostLogMessageOnce(text.c_str(), kLogModeError);
}

// Tells whether a payload starts on a multiple of 8 or right after the 4-byte command type.
// Commands that get pointers written into them are all in the aligned group. The answer has to
// agree with the code that wrote the stream, because one wrong case shifts the reading of that
// command and of those after it.
bool HasAlignedPayload(Type type)
{
    switch (type)
    {
        case Type::kClearRenderTarget:
        case Type::kReleaseTemporaryRT:
        case Type::kSetGlobalFloat:
        case Type::kSetGlobalVector:
        case Type::kSetGlobalMatrix:
        case Type::kSetGlobalFloatArray:
        case Type::kSetGlobalVectorArray:
        case Type::kSetGlobalMatrixArray:
            return false;
        default:
            return true;
    }
}

// Payload sizes of the commands without a variable part; 0 for the others.
constexpr size_t kFixedPayloadSizes[] = {40, 0, 0, 0, 32, 272, 64, 28, 40, 4, 8, 20, 68, 24, 0, 0, 0, 24, 16};

size_t ArrayElementSize(Type type)
{
    // Matrix size is the fallback, so this is meant for the three array commands only; PayloadSize
    // checks the type before calling.
    return type == Type::kSetGlobalFloatArray ? 4 : type == Type::kSetGlobalVectorArray ? 16 : 64;
}

struct Command
{
    Type type;
    uint8_t* payload;
};

// Steps through a buffer's commands, checking each lies inside the data before handing it out.
class CommandWalker
{
public:
    // The walker keeps a reference, so the buffer has to outlive it, and its data must not be
    // reallocated while a handed-out payload pointer is in use.
    explicit CommandWalker(const RenderingCommandBuffer& buffer) : m_Buffer(buffer) {}

    // False at the end of the data, or after a command that is unknown or runs past the end.
    bool Next(Command& command)
    {
        const size_t start = RoundUp(m_Position, 4);
        // Fewer than four bytes left is the normal end and is silent, while the two failures below
        // log. After a failure the walk cannot go on, since the start of the next command is known
        // only from the size of this one.
        if (start + sizeof(int32_t) > m_Buffer.GetSize())
            return false;
        uint8_t* data = m_Buffer.GetData();
        const int32_t type = ReadField<int32_t>(data, start);
        if (type < 0 || type >= int32_t(Type::kCount))
        {
            PostCommandBufferMessage("Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s", type, m_Previous,
                                     m_Buffer.name.c_str());
            return false;
        }
        command.type = Type(type);
        // For an aligned command whose type is at byte 16 the payload starts at RoundUp(20, 8) =
        // 24; with the type at byte 12 it starts at 16 with no gap.
        const size_t payload = HasAlignedPayload(command.type) ? RoundUp(start + 4, 8) : start + 4;
        const size_t size = PayloadSize(command.type, payload);
        // This check precedes handing out the pointer, so the field reads and writes of the
        // callers need no bounds checks of their own.
        if (size == 0 || payload + size > m_Buffer.GetSize())
        {
            PostCommandBufferMessage("RenderingCommandBuffer: command %d runs past the end of the data in %s", type, m_Buffer.name.c_str());
            return false;
        }
        command.payload = data + payload;
        m_Position = payload + size;
        m_Previous = type;
        return true;
    }

private:
    // The command's payload size read from its own fields; 0 when even those do not fit or are negative.
    size_t PayloadSize(Type type, size_t payload) const
    {
        // Zero in the table means the size depends on the payload, so it must not be taken for an
        // empty command. The table is indexed by command type and has to follow the order of the
        // enum.
        const size_t fixed = kFixedPayloadSizes[size_t(type)];
        if (fixed != 0)
            return fixed;
        const uint8_t* data = m_Buffer.GetData() + payload;
        if (type == Type::kSetGlobalFloatArray || type == Type::kSetGlobalVectorArray || type == Type::kSetGlobalMatrixArray)
        {
            // The name and the count have to fit before the count can be read.
            if (payload + 8 > m_Buffer.GetSize())
                return 0;
            const int32_t count = ReadField<int32_t>(data, 4);
            // Three vectors take 8 + 3 * 16 = 56 bytes. An empty array still takes 8, which keeps
            // it apart from the 0 that reports failure.
            return count < 0 ? 0 : 8 + size_t(count) * ArrayElementSize(type);
        }
        // The whole fixed part is checked first, because the block size read next lies inside it.
        if (payload + kDrawFixedSize > m_Buffer.GetSize())
            return 0;
        const int32_t blockSize =
            ReadField<int32_t>(data, type == Type::kDrawMesh ? kDrawMeshBlockSizeOffset : kDrawProceduralBlockSizeOffset);
        // The block is padded to 4 bytes: a size of 10 gives 104 + 12 = 116. The unpadded size
        // stays in the payload for DrawPropertyBlock.
        return blockSize < 0 ? 0 : kDrawFixedSize + RoundUp(size_t(blockSize), 4);
    }

    const RenderingCommandBuffer& m_Buffer;
    size_t m_Position = 0;
    int32_t m_Previous = kPreviousAtStart;
};

int32_t DepthFormatForBits(int32_t bits)
{
    // Zero and negative values give no depth, 1 to 16 the 16-bit format, and anything above, such
    // as 17 or 32, the 24-bit one.
    return bits <= 0 ? kDepthFormatNone : bits <= 16 ? kDepthFormat16 : kDepthFormat24;
}

RenderTexture* FindTemporary(const RenderingCommandBuffer& buffer, int32_t nameID)
{
    // The search runs in the order the temporaries were taken, so when a name occurs twice the
    // earlier texture is returned.
    for (const RenderingCommandBuffer::Temporary& temporary : buffer.temporaries)
        if (temporary.nameID == nameID)
            return temporary.texture;
    return nullptr;
}

// Field offsets of the commands the walks read.
namespace layout
{
constexpr size_t kRenderTargetTexture = 24;
// The arrays hold eight entries each and adjoin: IDs from 4 to 36, types to 68, names to 100, then
// the depth ID, type and name up to 112. The prepared pointers take 8 bytes each, from 128 to 192,
// where the depth pointer follows.
constexpr size_t kMultipleColorIDs = 4, kMultipleColorTypes = 36, kMultipleColorNames = 68, kMultipleDepthID = 100;
constexpr size_t kMultipleMip = 112, kMultipleColorTextures = 128, kMultipleDepthTexture = 192;
constexpr size_t kBlitDestinationID = 12, kBlitMaterial = 24, kBlitPass = 28, kBlitSource = 32, kBlitDestination = 40;
constexpr size_t kBlitShader = 48, kBlitSharedData = 56;
constexpr size_t kGlobalTextureID = 4, kGlobalTexture = 16;
constexpr size_t kShadowSamplingTexture = 16;
constexpr size_t kDrawRendererMaterial = 4, kDrawRendererSubMesh = 8, kDrawRendererPass = 10, kDrawRendererShader = 16;
constexpr size_t kDrawRendererSharedData = 24, kDrawRendererNode = 32;
constexpr size_t kDrawMatrix = 0, kDrawMeshID = 64, kDrawMeshMaterial = 68, kDrawMeshSubMesh = 72, kDrawMeshPass = 74;
constexpr size_t kDrawMeshShader = 80, kDrawMeshSharedData = 88, kDrawMeshNode = 96;
constexpr size_t kProceduralMaterial = 64, kProceduralPass = 68, kProceduralTopology = 72, kProceduralCount = 76;
constexpr size_t kProceduralInstances = 80, kProceduralShader = 88, kProceduralSharedData = 96;
constexpr size_t kDrawPropertyBlock = 104;
}

void ClearDrawPreparation(Type type, uint8_t* payload)
{
    // Unresolved draws hold null in every prepared field, so execution never reads a previous
    // frame's pointers.
    const size_t shader = type == Type::kDrawRenderer ? 16 : type == Type::kDrawMesh ? 80 : 88;
    // The shared data follows the shader pointer by 8 bytes and the node index by 16; for a mesh
    // draw these are 80, 88 and 96.
    WriteField<void*>(payload, shader, nullptr);
    WriteField<void*>(payload, shader + 8, nullptr);
    // Procedural draws have no node. Their shader is at 88, so a write 16 bytes further on would
    // land at 104, on the property block.
    if (type == Type::kDrawRenderer || type == Type::kDrawMesh)
        WriteField<int32_t>(payload, shader + 16, -1);
}

// The material's shader (the error shader for a material without one) and its shared data,
// acquired for the buffer; false, with nothing acquired, when either is missing.
bool AcquireDrawMaterial(RenderingCommandBuffer& buffer, Material* material, Shader*& shader, SharedMaterialData*& shared)
{
    if (material == nullptr)
        return false;
    shader = material->GetShader() != nullptr ? material->GetShader() : GetErrorShader();
    shared = material->AcquireSharedData();
    if (shader == nullptr || shared == nullptr)
    {
        // The reference was already taken when only the shader is missing, and nothing else would
        // give it back.
        if (shared != nullptr)
            shared->Release();
        return false;
    }
    // From here the buffer owns the reference. It keeps the shared data alive between preparing
    // and executing, and ReleaseCommandBufferResources drops it.
    buffer.acquiredMaterials.push_back(shared);
    return true;
}

// A new node at the end of the queue, default-initialised.
int32_t AppendNode(RenderNodeQueue& queue)
{
    // The size before growing is the new node's index: a queue of 5 nodes returns 5.
    const int32_t nodeIndex = queue.GetSize();
    queue.GetNodes().resize_initialized(size_t(nodeIndex) + 1, RenderNode());
    return nodeIndex;
}

// The renderer's node appended to the queue, its material resolved and acquired.
void PrepareDrawRenderer(RenderingCommandBuffer& buffer, uint8_t* payload, RenderNodeQueue* queue, PageCursor* cursor)
{
    Renderer* renderer = PPtr<Renderer>(ReadField<int32_t>(payload, 0)).Get();
    Material* material = PPtr<Material>(ReadField<int32_t>(payload, layout::kDrawRendererMaterial)).Get();
    Shader* shader = nullptr;
    SharedMaterialData* shared = nullptr;
    // The acquisition is last in the condition, so a missing renderer or queue returns without
    // having taken a material reference.
    if (renderer == nullptr || queue == nullptr || !AcquireDrawMaterial(buffer, material, shader, shared))
        return;
    Camera* camera = GetCameraRegistryIfExists() != nullptr ? GetCameraRegistry().GetCurrentCamera() : nullptr;
    // Without a registry or a current camera the callbacks get an identity view matrix. They run
    // before the renderer fills its node.
    renderer->InvokeTypeCallbacks(camera, camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f::Identity());
    const RenderNodeFlattening record{renderer, 0.0f, uint32_t(AppendNode(*queue)), cursor};
    const int filled = renderer->FillRenderNode(*queue, record);
    // The payload still holds its cleared fields here, so the draw is skipped later. The material
    // reference is already on the buffer and is released with the others.
    if (filled < 0)
        return;
    WriteField(payload, layout::kDrawRendererShader, shader);
    WriteField(payload, layout::kDrawRendererSharedData, shared);
    WriteField<int32_t>(payload, layout::kDrawRendererNode, filled);
}

// A node of its own for the mesh: at the command's matrix, drawn by the mesh-node callbacks,
// without materials (the command's material is applied by the execution).
void PrepareDrawMesh(RenderingCommandBuffer& buffer, uint8_t* payload, RenderNodeQueue* queue, PageCursor* cursor)
{
    Mesh* mesh = PPtr<Mesh>(ReadField<int32_t>(payload, layout::kDrawMeshID)).Get();
    Material* material = PPtr<Material>(ReadField<int32_t>(payload, layout::kDrawMeshMaterial)).Get();
    Shader* shader = nullptr;
    SharedMaterialData* shared = nullptr;
    if (mesh == nullptr || queue == nullptr || !AcquireDrawMaterial(buffer, material, shader, shared))
        return;
    // Pending changes are uploaded before the node takes the mesh's data and render ID below.
    if (MeshRenderer::HasPendingDeviceChanges(mesh))
        mesh->UploadToDevice();
    // The cursor cannot be null here: PrepareCommandBuffer creates one whenever there is a queue,
    // and a missing queue has already returned.
    auto* data = static_cast<MeshRenderNodeData*>(AllocateNodeData(*cursor, sizeof(MeshRenderNodeData)));
    if (data == nullptr)
        return;
    data->Init(*mesh, nullptr, kInstanceIDNone, nullptr, nullptr);
    const int32_t nodeIndex = AppendNode(*queue);
    // The reference is taken after the append, since growing the queue may move its nodes.
    RenderNode& node = queue->GetNode(nodeIndex);
    // Only the type bits are replaced, by 1; the node's other flags stay as they were.
    node.rendererData.flags.Set((node.rendererData.flags.Get() & ~RendererFlags::kTypeMask) | 1u);
    node.rendererData.worldMatrix = ReadField<Matrix4x4f>(payload, layout::kDrawMatrix);
    node.rendererData.scaleKind = kCommandDrawTransformKind;
    node.meshID = mesh->GetRenderId();
    // The data and the two callbacks go together: the mesh callbacks are given this node and find
    // its data here, so replacing one means checking the others.
    node.customData = data;
    node.draw = &DrawMeshNode;
    node.cleanup = &CleanupMeshNode;
    // The results are written last, so every early return above leaves the null pointers and the
    // -1 that make execution skip the draw.
    WriteField(payload, layout::kDrawMeshShader, shader);
    WriteField(payload, layout::kDrawMeshSharedData, shared);
    WriteField<int32_t>(payload, layout::kDrawMeshNode, nodeIndex);
}

// Needs no queue, because a procedural draw has no node; such draws therefore run even in a buffer
// prepared without one.
void PrepareDrawProcedural(RenderingCommandBuffer& buffer, uint8_t* payload)
{
    Shader* shader = nullptr;
    SharedMaterialData* shared = nullptr;
    if (!AcquireDrawMaterial(buffer, PPtr<Material>(ReadField<int32_t>(payload, layout::kProceduralMaterial)).Get(), shader, shared))
        return;
    WriteField(payload, layout::kProceduralShader, shader);
    WriteField(payload, layout::kProceduralSharedData, shared);
}

void PrepareBlit(RenderingCommandBuffer& buffer, uint8_t* payload)
{
    Texture* source = PPtr<Texture>(ReadField<int32_t>(payload, 0)).Get();
    const int32_t sourceType = ReadField<int32_t>(payload, 4);
    // The current target is left unresolved, because the texture active now need not be the one
    // active when the blit runs; RunBlit looks it up then. A temporary source must have been
    // requested earlier in the stream, since the walk adds temporaries in command order.
    if (source == nullptr && sourceType != kCurrentTargetType)
    {
        RenderTexture* target = nullptr;
        ResolveRenderTarget(buffer, sourceType, ReadField<int32_t>(payload, 8), "Blit source", target);
        source = target;
    }
    Material* material = PPtr<Material>(ReadField<int32_t>(payload, layout::kBlitMaterial)).Get();
    // The source is set on the material before its shared data is acquired, so that the data is
    // taken with the texture already in place.
    if (source != nullptr && material != nullptr)
        SetBlitMainTexture(*material, source);
    // Without a material the shared data stays null, and RunBlit chooses the plain copy.
    SharedMaterialData* shared = material != nullptr ? material->AcquireSharedData() : nullptr;
    if (shared != nullptr)
        buffer.acquiredMaterials.push_back(shared);
    WriteField(payload, layout::kBlitSource, source);
    WriteField(payload, layout::kBlitDestination, PPtr<RenderTexture>(ReadField<int32_t>(payload, layout::kBlitDestinationID)).Get());
    WriteField(payload, layout::kBlitShader, material != nullptr ? material->GetShader() : nullptr);
    WriteField(payload, layout::kBlitSharedData, shared);
}

void PrepareTemporary(RenderingCommandBuffer& buffer, const uint8_t* payload)
{
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(
        ReadField<int32_t>(payload, 4), ReadField<int32_t>(payload, 8), DepthFormatForBits(ReadField<int32_t>(payload, 16)),
        ReadField<int32_t>(payload, 12), 0, ReadField<int32_t>(payload, 24), 0, ReadField<int32_t>(payload, 28));
    // A failed request adds no entry, so later commands using the name find nothing and report it.
    if (texture == nullptr)
        return;
    texture->SetFilterMode(ReadField<int32_t>(payload, 20));
    // The entry makes the name known to the later commands of this same walk and records the
    // texture for release.
    buffer.temporaries.push_back({ReadField<int32_t>(payload, 0), texture});
}

void PrepareCommand(RenderingCommandBuffer& buffer, const Command& command, RenderNodeQueue* queue, PageCursor* cursor)
{
    uint8_t* payload = command.payload;
    switch (command.type)
    {
        case Type::kDrawRenderer:
            // Clearing comes before preparing because a buffer can be prepared repeatedly in
            // place, and the preparation may return early without writing anything.
            ClearDrawPreparation(command.type, payload);
            PrepareDrawRenderer(buffer, payload, queue, cursor);
            break;
        case Type::kDrawMesh:
            ClearDrawPreparation(command.type, payload);
            PrepareDrawMesh(buffer, payload, queue, cursor);
            break;
        case Type::kDrawProcedural:
        case Type::kDrawProceduralIndirect:
            ClearDrawPreparation(command.type, payload);
            PrepareDrawProcedural(buffer, payload);
            break;
        case Type::kSetRenderTarget:
            WriteField(payload, layout::kRenderTargetTexture, PPtr<RenderTexture>(ReadField<int32_t>(payload, 0)).Get());
            break;
        case Type::kSetRenderTargetMultiple:
            // All eight slots are filled whatever the command's count is; the count is applied
            // when the targets are set.
            for (int i = 0; i < kMaxColorTargets; ++i)
                WriteField(payload, layout::kMultipleColorTextures + 8 * size_t(i),
                           PPtr<RenderTexture>(ReadField<int32_t>(payload, layout::kMultipleColorIDs + 4 * size_t(i))).Get());
            WriteField(payload, layout::kMultipleDepthTexture, PPtr<RenderTexture>(ReadField<int32_t>(payload, layout::kMultipleDepthID)).Get());
            break;
        case Type::kBlit:
            PrepareBlit(buffer, payload);
            break;
        case Type::kGetTemporaryRT:
            PrepareTemporary(buffer, payload);
            break;
        case Type::kSetGlobalTexture:
            WriteField(payload, layout::kGlobalTexture, PPtr<Texture>(ReadField<int32_t>(payload, layout::kGlobalTextureID)).Get());
            break;
        case Type::kSetShadowSamplingMode:
            WriteField(payload, layout::kShadowSamplingTexture, PPtr<RenderTexture>(ReadField<int32_t>(payload, 0)).Get());
            break;
        // The other commands carry their values inline or need nothing resolved in advance.
        default:
            break;
    }
}

// The texture of a command's render-target id whose prepared texture sits at `prepared`.
bool ResolvePreparedTarget(const RenderingCommandBuffer& buffer, const uint8_t* payload, size_t id, size_t prepared,
                           const char* operation, RenderTexture*& texture)
{
    // A target id is three ints: instance ID, type and name. For a blit destination at 12, the
    // type is at 16 and the name at 20. The prepared texture goes in as the starting value and
    // survives only when neither the type nor the name selects another.
    texture = ReadField<RenderTexture*>(payload, prepared);
    return ResolveRenderTarget(buffer, ReadField<int32_t>(payload, id + 4), ReadField<int32_t>(payload, id + 8), operation, texture);
}

// Global values, temporaries as global textures and global textures: what both executions apply.
bool ApplyGlobalCommand(const RenderingCommandBuffer& buffer, const Command& command, ShaderPassContext& context)
{
    const uint8_t* payload = command.payload;
    ShaderPropertySheet& globals = context.properties;
    // Read before the command is known to be a global one. Each payload has at least four bytes,
    // and the value is ignored where it is not a property name.
    const int32_t name = ReadField<int32_t>(payload, 0);
    switch (command.type)
    {
        case Type::kGetTemporaryRT:
            if (RenderTexture* texture = FindTemporary(buffer, name))
                globals.SetTexture(name, texture);
            else
                ResolveRenderTarget(buffer, 0, name, "Temporary Render Target", texture);
            return true;
        case Type::kSetGlobalFloat:
            globals.SetFloat(name, ReadField<float>(payload, 4));
            return true;
        case Type::kSetGlobalVector:
            globals.SetVector(name, ReadField<Vector4f>(payload, 4));
            return true;
        case Type::kSetGlobalMatrix:
            globals.SetMatrix(name, ReadField<Matrix4x4f>(payload, 4));
            return true;
        case Type::kSetGlobalFloatArray:
            // The elements begin after the name and the count. The walker has already checked that
            // count times element size lies within the data.
            globals.SetArray(name, ShaderPropertySheet::kRangeFloat, payload + 8, 4, ReadField<int32_t>(payload, 4));
            return true;
        case Type::kSetGlobalVectorArray:
            globals.SetArray(name, ShaderPropertySheet::kRangeVector, payload + 8, 16, ReadField<int32_t>(payload, 4));
            return true;
        case Type::kSetGlobalMatrixArray:
            globals.SetArray(name, ShaderPropertySheet::kRangeMatrix, payload + 8, 64, ReadField<int32_t>(payload, 4));
            return true;
        case Type::kSetGlobalTexture:
        {
            Texture* texture = ReadField<Texture*>(payload, layout::kGlobalTexture);
            RenderTexture* target = nullptr;
            const int32_t builtinType = ReadField<int32_t>(payload, 8);
            const int32_t nameID = ReadField<int32_t>(payload, 12);
            const bool byInstance = builtinType < kCurrentTargetType || builtinType >= kBuiltinRenderTextureSlotCount;
            // The prepared texture is bound directly here, even when null, because it can be any
            // kind of texture, while ResolveRenderTarget deals only in render textures.
            if (byInstance && nameID == kNoTemporaryName)
                globals.SetTexture(name, texture);
            else if (ResolveRenderTarget(buffer, builtinType, nameID, "SetRenderTarget", target))
                globals.SetTexture(name, target);
            return true;
        }
        // False means the command is not a global one, which ExecuteCommandBufferGlobals uses to
        // go on to target resolution.
        default:
            return false;
    }
}

// The active colour targets and depth surface, put back after commands that changed them.
class ActiveTargetsRestorer
{
public:
    explicit ActiveTargetsRestorer(GfxDevice& device) : m_Device(device)
    {
        // The count is limited to the size of the arrays. The capture has to happen before the
        // first command runs, or a target set by the buffer itself would be put back.
        m_Count = std::min(device.GetActiveRenderSurfaceCount(), kMaxColorTargets);
        for (int i = 0; i < m_Count; ++i)
        {
            m_Colors[i] = device.GetActiveRenderColorSurface(i);
            m_Textures[i] = RenderTexture::FindBySurface(m_Colors[i]);
        }
        m_Depth = device.GetActiveRenderDepthSurface();
    }
    ~ActiveTargetsRestorer()
    {
        // Nothing is bound again when no command reported a change, or when there was no colour
        // target to begin with.
        if (changed && m_Count > 0)
            RenderTexture::SetActiveSurfaces(m_Count, m_Colors, m_Depth, m_Textures, 0, -1, 0, 0);
    }
    ActiveTargetsRestorer(const ActiveTargetsRestorer&) = delete;
    ActiveTargetsRestorer& operator=(const ActiveTargetsRestorer&) = delete;

    // Set with |= over the commands, so one change is enough and a later command cannot take it
    // back.
    bool changed = false;

private:
    GfxDevice& m_Device;
    int m_Count = 0;
    RenderSurfaceRef* m_Colors[kMaxColorTargets] = {};
    RenderTexture* m_Textures[kMaxColorTargets] = {};
    RenderSurfaceRef* m_Depth = nullptr;
};

bool SetMultipleTargets(const RenderingCommandBuffer& buffer, const uint8_t* payload, GfxDevice& device)
{
    // A count of 12 becomes 8 and -1 becomes 0, which keeps the loop within both arrays.
    const int count = std::clamp(ReadField<int32_t>(payload, 0), 0, kMaxColorTargets);
    RenderSurfaceRef* colors[kMaxColorTargets] = {};
    RenderTexture* textures[kMaxColorTargets] = {};
    for (int i = 0; i < count; ++i)
    {
        // A reference to the array slot, so that resolving and the check below update the entry
        // passed to SetActiveSurfaces.
        RenderTexture*& texture = textures[i];
        texture = ReadField<RenderTexture*>(payload, layout::kMultipleColorTextures + 8 * size_t(i));
        // Nothing is bound until the last statement, so a failure at any slot leaves the targets
        // as they were.
        if (!ResolveRenderTarget(buffer, ReadField<int32_t>(payload, layout::kMultipleColorTypes + 4 * size_t(i)),
                                 ReadField<int32_t>(payload, layout::kMultipleColorNames + 4 * size_t(i)), "SetRenderTarget color buffer", texture))
            return false;
        // A null texture stands for the back buffer, and one that GetCreatedOrNull turns into null
        // falls back to it as well. The depth surface below follows the same rule.
        texture = texture != nullptr ? RenderTexture::GetCreatedOrNull(texture) : nullptr;
        colors[i] = texture != nullptr ? texture->GetColorSurface() : device.GetBackBufferColorSurface();
    }
    RenderTexture* depthTexture = nullptr;
    if (!ResolvePreparedTarget(buffer, payload, layout::kMultipleDepthID, layout::kMultipleDepthTexture, "SetRenderTarget depth buffer",
                               depthTexture))
        return false;
    depthTexture = depthTexture != nullptr ? RenderTexture::GetCreatedOrNull(depthTexture) : nullptr;
    RenderSurfaceRef* depth = depthTexture != nullptr ? depthTexture->GetDepthSurface() : device.GetBackBufferDepthSurface();
    const size_t mip = layout::kMultipleMip;
    return RenderTexture::SetActiveSurfaces(count, colors, depth, textures, ReadField<int32_t>(payload, mip),
                                            ReadField<int32_t>(payload, mip + 4), ReadField<int32_t>(payload, mip + 8), 0);
}

bool RunBlit(const RenderingCommandBuffer& buffer, const uint8_t* payload, ShaderPassContext& context)
{
    Texture* source = ReadField<Texture*>(payload, layout::kBlitSource);
    // This is the case PrepareBlit left open: only now is the active target the one the earlier
    // commands have set.
    if (source == nullptr && ReadField<int32_t>(payload, 4) == kCurrentTargetType)
    {
        RenderTexture* active = nullptr;
        if (!ResolveRenderTarget(buffer, kCurrentTargetType, ReadField<int32_t>(payload, 8), "Blit source", active))
            return false;
        source = active;
    }
    RenderTexture* destination = nullptr;
    if (!ResolvePreparedTarget(buffer, payload, layout::kBlitDestinationID, layout::kBlitDestination, "Blit destination", destination))
        return false;
    const SharedMaterialData* prepared = ReadField<SharedMaterialData*>(payload, layout::kBlitSharedData);
    const Shader* shader = ReadField<Shader*>(payload, layout::kBlitShader);
    // The material is looked up again only for its name. It may be gone since preparing, while the
    // shared data is still held by the buffer, hence the empty name as a fallback.
    const Material* material = PPtr<Material>(ReadField<int32_t>(payload, layout::kBlitMaterial)).Get();
    if (prepared != nullptr && shader != nullptr)
        BlitWithShaderPasses(context, source, destination, *prepared, *shader, material != nullptr ? material->GetName() : "",
                             ReadField<int16_t>(payload, layout::kBlitPass), true, -1);
    else
        BlitCopy(context, source, destination);
    // Both branches report a target change, so the saved targets are put back after the buffer
    // whichever way the blit was drawn.
    return true;
}

// What a prepared draw applies: its shader and material, and the pass asked for (-1: all).
struct PreparedDraw
{
    const Shader* shader;
    const SharedMaterialData* shared;
    int32_t pass;
    const char* command;
};

PreparedDraw ReadPreparedDraw(const uint8_t* payload, size_t shader, size_t pass, bool widePass, const char* command)
{
    // Renderer and mesh draws store the pass in 16 bits, procedural draws in 32. A 32-bit read at
    // the mesh's offset 74 would also take in two bytes of the block size at 76.
    return PreparedDraw{ReadField<Shader*>(payload, shader), ReadField<SharedMaterialData*>(payload, shader + 8),
                        widePass ? ReadField<int32_t>(payload, pass) : ReadField<int16_t>(payload, pass), command};
}

// Applies each pass of the shader's active sub-shader (or the one asked for) with the material and
// hands every applied pass to the draw. Nothing for an unprepared draw; a pass index outside the
// sub-shader logs once.
template<class Draw>
void ApplyDrawPasses(const PreparedDraw& draw, ShaderPassContext& context, Draw&& drawWith)
{
    const Glazework::ParsedShader* parsed = draw.shader != nullptr ? draw.shader->GetParsedForm() : nullptr;
    const int32_t subShaderIndex = draw.shader != nullptr ? draw.shader->GetActiveSubShaderIndex() : -1;
    // An unprepared draw has a null shader, which gives no parsed form and index -1, so it ends
    // here without a message.
    if (draw.shared == nullptr || parsed == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= parsed->subShaders.size())
        return;
    const Glazework::SubShader& subShader = *parsed->subShaders[size_t(subShaderIndex)];
    // With three passes, -1 to 2 are accepted; 3 and -2 are logged.
    if (draw.pass >= subShader.GetPassCount() || draw.pass < -1)
    {
        PostCommandBufferMessage("RenderingCommandBuffer: invalid pass index %i in %s", draw.pass, draw.command);
        return;
    }
    // For three passes, -1 gives the range 0 to 3 and pass 2 gives 2 to 3, with the end excluded.
    const int32_t first = draw.pass < 0 ? 0 : draw.pass;
    const int32_t end = draw.pass < 0 ? subShader.GetPassCount() : draw.pass + 1;
    // A pass that returns no binding is skipped, and the loop goes on with the next one.
    for (int32_t index = first; index < end; ++index)
        if (const VertexChannelBinding* applied = draw.shared->ApplyPassWithKeywords(context, draw.shader, *subShader.passes[size_t(index)], index))
            drawWith(*applied);
}

// The draw's serialized property block as a sheet viewing the command's bytes (empty when the
// block is empty or malformed).
class DrawPropertyBlock
{
public:
    DrawPropertyBlock(const uint8_t* payload, size_t sizeOffset) : m_Block(kMemTempAlloc), m_Empty(kMemTempAlloc)
    {
        const int32_t size = ReadField<int32_t>(payload, sizeOffset);
        // A size of zero or less is not read at all. The walker has already checked that a
        // positive size fits in the data.
        m_Valid = size > 0 && m_Block.ReadFlat(payload + layout::kDrawPropertyBlock, size_t(size));
    }
    // A separate empty sheet is returned on failure, so values from a block that was only partly
    // read are not used.
    const ShaderPropertySheet& Get() const { return m_Valid ? m_Block : m_Empty; }

private:
    ShaderPropertySheet m_Block;
    ShaderPropertySheet m_Empty;
    bool m_Valid = false;
};

void DrawPreparedRenderer(const uint8_t* payload, ShaderPassContext& context, RenderNodeQueue* queue)
{
    const int32_t nodeIndex = ReadField<int32_t>(payload, layout::kDrawRendererNode);
    // The index is -1 when preparing failed or had no queue; it must not reach GetNode.
    if (queue == nullptr || nodeIndex < 0)
        return;
    const RenderNode& node = queue->GetNode(nodeIndex);
    // The matrix is set once, before the first pass, and serves all the passes of the draw.
    SetDeviceWorldMatrixAndType(node);
    const int16_t subMesh = ReadField<int16_t>(payload, layout::kDrawRendererSubMesh);
    ApplyDrawPasses(ReadPreparedDraw(payload, layout::kDrawRendererShader, layout::kDrawRendererPass, false, "DrawRenderer"), context,
                    [&](const VertexChannelBinding& applied) {
                        if (node.draw != nullptr)
                            node.draw(*queue, nodeIndex, applied, subMesh);
                    });
}

void DrawPreparedMesh(const uint8_t* payload, ShaderPassContext& context, RenderNodeQueue* queue, GfxDevice& device)
{
    const DrawPropertyBlock block(payload, kDrawMeshBlockSizeOffset);
    const int32_t nodeIndex = ReadField<int32_t>(payload, layout::kDrawMeshNode);
    if (queue == nullptr || nodeIndex < 0)
        return;
    SetDeviceWorldMatrixAndType(queue->GetNode(nodeIndex));
    const int16_t subMesh = ReadField<int16_t>(payload, layout::kDrawMeshSubMesh);
    ApplyDrawPasses(ReadPreparedDraw(payload, layout::kDrawMeshShader, layout::kDrawMeshPass, false, "DrawMesh"), context,
                    [&](const VertexChannelBinding& applied) {
                        // Done inside the callback because it has to follow each applied pass: the
                        // command's own values are then the last ones set before the draw.
                        device.SetShaderPropertiesCopied(block.Get());
                        DrawMeshNode(*queue, nodeIndex, applied, subMesh);
                    });
}

void DrawPreparedProcedural(const uint8_t* payload, ShaderPassContext& context, GfxDevice& device, bool indirect)
{
    const DrawPropertyBlock block(payload, kDrawProceduralBlockSizeOffset);
    const PreparedDraw draw = ReadPreparedDraw(payload, layout::kProceduralShader, layout::kProceduralPass, true,
                                               indirect ? "DrawProceduralIndirect" : "DrawProcedural");
    // Returns before the world matrix is touched, so an unprepared draw leaves the device as it
    // was.
    if (draw.shared == nullptr)
        return;
    device.SetWorldMatrixAndType(ReadField<Matrix4x4f>(payload, layout::kDrawMatrix), kCommandDrawTransformKind);
    const GfxPrimitiveType topology = GfxPrimitiveType(ReadField<int32_t>(payload, layout::kProceduralTopology));
    // The field has two meanings: a vertex count for a direct draw, and the ID of a compute buffer
    // for an indirect one. The next field is likewise passed on as an unsigned value in the
    // indirect form.
    const int32_t count = ReadField<int32_t>(payload, layout::kProceduralCount);
    const int32_t instances = ReadField<int32_t>(payload, layout::kProceduralInstances);
    ApplyDrawPasses(draw, context, [&](const VertexChannelBinding&) {
        device.SetShaderPropertiesCopied(block.Get());
        if (indirect)
            DrawProceduralIndirect(topology, ComputeBufferId(count), uint32_t(instances));
        else
            DrawProcedural(topology, count, instances);
    });
}

// Runs one command; true when it changed the render target.
bool ExecuteCommand(const RenderingCommandBuffer& buffer, const Command& command, ShaderPassContext& context, GfxDevice& device,
                    RenderNodeQueue* queue, ShadowSamplingSwitches& shadowSampling)
{
    const uint8_t* payload = command.payload;
    switch (command.type)
    {
        case Type::kDrawRenderer:
            DrawPreparedRenderer(payload, context, queue);
            return false;
        case Type::kDrawMesh:
            DrawPreparedMesh(payload, context, queue, device);
            return false;
        case Type::kDrawProcedural:
        case Type::kDrawProceduralIndirect:
            DrawPreparedProcedural(payload, context, device, command.type == Type::kDrawProceduralIndirect);
            return false;
        case Type::kSetRenderTarget:
        {
            RenderTexture* texture = nullptr;
            // On failure the current target stays bound and no change is reported, so the
            // following commands go on drawing into it.
            if (!ResolvePreparedTarget(buffer, payload, 0, layout::kRenderTargetTexture, "SetRenderTarget", texture))
                return false;
            RenderTexture::SetActive(texture, ReadField<int32_t>(payload, 12), ReadField<int32_t>(payload, 16), ReadField<int32_t>(payload, 20));
            return true;
        }
        case Type::kSetRenderTargetMultiple:
            return SetMultipleTargets(buffer, payload, device);
        case Type::kBlit:
            return RunBlit(buffer, payload, context);
        case Type::kClearRenderTarget:
        {
            // Four colour floats fill bytes 0 to 15, followed by flags at 16, depth at 20 and
            // stencil at 24, 28 bytes in all. The 4-byte start of the payload is enough for
            // reading them as floats.
            const float* color = reinterpret_cast<const float*>(payload);
            ClearActiveRenderTarget(uint32_t(ReadField<int32_t>(payload, 16)), ColorRGBAf(color[0], color[1], color[2], color[3]),
                                    ReadField<float>(payload, 20), uint32_t(ReadField<int32_t>(payload, 24)), context);
            return false;
        }
        case Type::kSetShadowSamplingMode:
        {
            RenderTexture* texture = nullptr;
            // An id can resolve successfully to a null texture, so the second test is needed
            // before dereferencing.
            if (ResolvePreparedTarget(buffer, payload, 0, layout::kShadowSamplingTexture, "Shadowmap", texture) && texture != nullptr)
                shadowSampling.Switch(*texture, ReadField<int32_t>(payload, 12));
            return false;
        }
        case Type::kIssuePluginEvent:
            device.IssuePluginEvent(ReadField<PluginRenderEventFunction>(payload, 0), ReadField<int32_t>(payload, 8));
            return false;
        default:
            // A command to release a temporary also ends up here and does nothing: its texture
            // stays on the buffer until ReleaseCommandBufferResources.
            ApplyGlobalCommand(buffer, command, context);
            return false;
    }
}

// Marks the pass context as running a command buffer for the scope's life.
class CommandBufferExecutingScope
{
public:
    // The former value is kept instead of assuming false, so a nested scope does not clear the
    // flag of the outer one.
    explicit CommandBufferExecutingScope(ShaderPassContext& context) : m_Context(context), m_Previous(context.commandBufferExecuting)
    {
        context.commandBufferExecuting = true;
    }
    ~CommandBufferExecutingScope() { m_Context.commandBufferExecuting = m_Previous; }
    CommandBufferExecutingScope(const CommandBufferExecutingScope&) = delete;
    CommandBufferExecutingScope& operator=(const CommandBufferExecutingScope&) = delete;

private:
    ShaderPassContext& m_Context;
    bool m_Previous;
};

// The shadow-pass form resolves render targets without binding them.
void ResolveTargetsOnly(const RenderingCommandBuffer& buffer, const Command& command)
{
    // The resolved texture is dropped; what these calls leave behind is the message for a target
    // that cannot be found.
    RenderTexture* texture = nullptr;
    if (command.type == Type::kSetRenderTarget)
        ResolvePreparedTarget(buffer, command.payload, 0, layout::kRenderTargetTexture, "SetRenderTarget", texture);
    else if (command.type == Type::kSetRenderTargetMultiple)
        for (int i = 0; i < std::clamp(ReadField<int32_t>(command.payload, 0), 0, kMaxColorTargets); ++i)
        {
            // Loaded anew for each slot, since the call below may have replaced the variable with
            // the previous slot's result.
            texture = ReadField<RenderTexture*>(command.payload, layout::kMultipleColorTextures + 8 * size_t(i));
            ResolveRenderTarget(buffer, ReadField<int32_t>(command.payload, layout::kMultipleColorTypes + 4 * size_t(i)),
                                ReadField<int32_t>(command.payload, layout::kMultipleColorNames + 4 * size_t(i)),
                                "SetRenderTarget color buffer", texture);
        }
}
}

// The type is tested first: the current target, then the built-in slots, and only then the name of
// a temporary. With neither, the caller's texture is kept and counts as success even when null, so
// callers have to handle null after true.
bool ResolveRenderTarget(const RenderingCommandBuffer& buffer, int32_t builtinType, int32_t nameID, const char* operation,
                         RenderTexture*& texture)
{
    if (builtinType == kCurrentTargetType)
    {
        // This is the target at the moment of the call, which is why preparing a blit avoids this
        // branch.
        texture = RenderTexture::GetActive(0);
        return true;
    }
    if (builtinType > kCurrentTargetType && builtinType < kBuiltinRenderTextureSlotCount)
    {
        texture = buffer.builtinTextures[builtinType];
        // The slot right after the current target may be null without being an error; any other
        // empty slot is reported.
        if (texture != nullptr || builtinType == kCurrentTargetType + 1)
            return true;
        PostCommandBufferMessage("CommandBuffer: built-in render texture type %i not found while executing %s (%s)", builtinType,
                                 buffer.name.c_str(), operation);
        return false;
    }
    if (nameID == kNoTemporaryName)
        return true;
    // The lookup overwrites the caller's texture, so it is null after a failure.
    texture = FindTemporary(buffer, nameID);
    if (texture != nullptr)
        return true;
    PostCommandBufferMessage("CommandBuffer: temporary render texture %s not found while executing %s (%s)", FastPropertyName::GetName(nameID),
                             buffer.name.c_str(), operation);
    return false;
}

void PrepareCommandBuffer(RenderingCommandBuffer& buffer, ShaderPassContext&, RenderNodeQueue* queue, const CameraRenderLoopState* camera)
{
    if (buffer.GetSize() == 0)
        return;
    // Every slot is written on each call, so without a camera they become null instead of keeping
    // textures from an earlier preparation.
    for (int slot = 0; slot < kBuiltinRenderTextureSlotCount; ++slot)
        buffer.builtinTextures[slot] = camera != nullptr ? GetBuiltinRenderTexture(*camera, slot) : nullptr;
    // Draws need a queue to put their nodes in; without one they stay unprepared.
    std::optional<PageCursor> cursor;
    if (queue != nullptr)
        cursor.emplace(queue->GetPageAllocator()).StartPage(kNodeDataPageSize);
    // A malformed command ends this walk, and the execute walk stops at the same place because it
    // reads the same types and sizes. No command behind it is run unprepared.
    CommandWalker walker(buffer);
    for (Command command; walker.Next(command);)
        PrepareCommand(buffer, command, queue, cursor ? &*cursor : nullptr);
}

void ExecuteCommandBuffer(RenderingCommandBuffer& buffer, ShaderPassContext& context, RenderNodeQueue* queue)
{
    if (buffer.GetSize() == 0)
        return;
    GfxDevice& device = GetMainGfxDevice();
    // Locals are destroyed in reverse order: the shadow sampling switches first, then the
    // executing flag, the targets, and the matrices last. Moving a declaration changes that order.
    ScopedDeviceMatrices matrices(device);
    ActiveTargetsRestorer targets(device);
    CommandBufferExecutingScope executing(context);
    ShadowSamplingSwitches shadowSampling;
    CommandWalker walker(buffer);
    for (Command command; walker.Next(command);)
        targets.changed |= ExecuteCommand(buffer, command, context, device, queue, shadowSampling);
}

void ExecuteCommandBufferGlobals(RenderingCommandBuffer& buffer, ShaderPassContext& context)
{
    // Buffers without the flag are left out of this form. The others must have been prepared,
    // since global textures and temporaries come from the prepared data. Targets and matrices are
    // not saved here, because no command binds or draws anything.
    if (buffer.shadowPassFlag == 0 || buffer.GetSize() == 0)
        return;
    CommandBufferExecutingScope executing(context);
    CommandWalker walker(buffer);
    for (Command command; walker.Next(command);)
        if (!ApplyGlobalCommand(buffer, command, context))
            ResolveTargetsOnly(buffer, command);
}

void PrepareEventCommandBuffers(const CommandBufferEventLists& lists, int event, ShaderPassContext& context, RenderNodeQueue* queue,
                                const CameraRenderLoopState* camera)
{
    for (RenderingCommandBuffer* buffer : lists.GetList(event))
        PrepareCommandBuffer(*buffer, context, queue, camera);
}

void ExecuteEventCommandBuffers(const CommandBufferEventLists& lists, int event, ShaderPassContext& context, RenderNodeQueue* queue)
{
    for (RenderingCommandBuffer* buffer : lists.GetList(event))
        ExecuteCommandBuffer(*buffer, context, queue);
}

void RunEventCommandBuffers(const CommandBufferEventLists& lists, int event, ShaderPassContext& context, RenderNodeQueue* queue,
                            const CameraRenderLoopState* camera)
{
    // All buffers of the event are prepared before the first one runs, so a buffer cannot rely on
    // what an earlier one does while executing. Temporaries are looked up per buffer and are not
    // shared between them either.
    PrepareEventCommandBuffers(lists, event, context, queue, camera);
    ExecuteEventCommandBuffers(lists, event, context, queue);
}

void RunCameraEvent(CameraRenderLoopState& state, int event)
{
    // Without a loop context the queue is null: renderer and mesh draws are then skipped, while
    // the other commands still run.
    RenderNodeQueue* nodes = state.context != nullptr ? &state.context->GetNodes() : nullptr;
    RunEventCommandBuffers(*state.commandBuffers, event, GetGlobalShaderPassContext(), nodes, &state);
}

void ExecuteEventCommandBuffersGlobals(const CommandBufferEventLists& lists, int event, ShaderPassContext& context)
{
    // Nothing is prepared here, so the event's buffers must have gone through
    // PrepareEventCommandBuffers first.
    for (RenderingCommandBuffer* buffer : lists.GetList(event))
        ExecuteCommandBufferGlobals(*buffer, context);
}

void ReleaseCommandBufferResources(const CommandBufferEventLists& lists)
{
    // All events are covered, including those prepared but never executed, as their textures and
    // references were taken while preparing.
    for (int event = 0; event < lists.GetEventCount(); ++event)
        for (RenderingCommandBuffer* buffer : lists.GetList(event))
        {
            for (const RenderingCommandBuffer::Temporary& temporary : buffer->temporaries)
                GetRenderBufferManager().ReleaseTempBuffer(temporary.texture);
            // Emptying the lists keeps a second call from releasing anything twice. The payloads
            // still hold the old pointers, so a buffer has to be prepared again before its next
            // execution.
            buffer->temporaries.clear_dealloc();
            for (SharedMaterialData* material : buffer->acquiredMaterials)
                material->Release();
            buffer->acquiredMaterials.clear_dealloc();
        }
}
