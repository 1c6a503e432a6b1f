/*
 * Turns registered projectors into render nodes that draw the geometry they reach a second time.
 * AddProjectorNodes reserves slots behind the renderer nodes and lets AddProjectorNode fill them;
 * that step computes the matrices, culls the renderer nodes against the projector's frustum and
 * stores the indices of those that remain. When the queue draws such a node, DrawProjectorNode
 * walks the stored indices and calls each receiver's own draw callback with the projector
 * material's passes. The node holds a reference on the material's shared data, which its cleanup
 * callback gives back.
 */
#include "Runtime/RenderLoops/ProjectorNodes.h"

#include <new>

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
Matrix4x4f MultiplyMatrices(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

Matrix4x4f ScaleMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f TranslateMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

// The identity whose first row is (0, 0, 1, 0): x becomes z.
Matrix4x4f DepthToX()
{
    Matrix4x4f m = Matrix4x4f::Identity();
    m.Get(0, 0) = 0.0f;
    m.Get(0, 2) = 1.0f;
    return m;
}

// Gives 0 for a null shader, one without a parsed form or one with no sub-shader, so the pass loop
// in DrawProjectorNode then runs zero times.
int32_t FirstSubShaderPassCount(const Shader* shader)
{
    const Glazework::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    return parsed != nullptr && !parsed->subShaders.empty() ? parsed->subShaders[0]->GetPassCount() : 0;
}

// A slot without shared data, shader or parsed form counts as not ignoring projectors, so it is
// still drawn.
bool IgnoresProjectors(const RenderNodeMaterial& material)
{
    const Shader* shader = material.sharedData != nullptr ? material.sharedData->shader : nullptr;
    const Glazework::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    return parsed != nullptr && parsed->ignoreProjector;
}

// Balances the AcquireSharedData call in AddProjectorNode. The node data itself lies in the
// queue's frame memory and is not freed here.
void CleanupProjectorNode(RenderNodeQueue& queue, int nodeIndex)
{
    static_cast<ProjectorNodeData*>(queue.GetNode(nodeIndex).customData)->material->Release();
}

// A name that is not a built-in matrix parameter leaves the device state untouched.
void SetDeviceBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& value)
{
    int32_t index = 0;
    if (FindMatrixParam(name, index))
        device.GetBuiltinState().matrices[index] = value;
}

// Without a registry or a current camera every bit is set, so the layer test in AddProjectorNode
// then passes for any layer.
uint32_t CurrentCameraCullingMask()
{
    const CameraRegistry* registry = GetCameraRegistryIfExists();
    const Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    return camera != nullptr ? camera->GetCullingMask() : 0xffffffffu;
}
}

void ComputeProjectorMatrices(const ProjectorRecord& projector, ProjectorNodeData& out)
{
    Matrix4x4f projection;
    if (projector.orthographic)
    {
        // The orthographic size is half the height: size 10 with aspect 2 spans -20 to 20 across
        // and -10 to 10 up.
        const float halfWidth = projector.orthographicSize * projector.aspectRatio;
        projection.SetOrtho(-halfWidth, halfWidth, -projector.orthographicSize, projector.orthographicSize, projector.nearClipPlane,
                            projector.farClipPlane);
    }
    else
        projection.SetPerspective(projector.fieldOfView, projector.aspectRatio, projector.nearClipPlane, projector.farClipPlane);
    const Matrix4x4f& w = projector.worldToLocal;
    // The projector looks along its local +z, while the projection expects the view direction
    // along -z, hence the flip before projecting.
    const Matrix4x4f flipZ = ScaleMatrix(1.0f, 1.0f, -1.0f);
    // Maps world positions to texture coordinates after the divide by w. Halving x and y before
    // the projection and adding half of w after it turns the range -1 to 1 into 0 to 1: an edge at
    // -1 gives -0.5 + 0.5 = 0, one at 1 gives 0.5 + 0.5 = 1.
    out.textureMatrix = MultiplyMatrices(MultiplyMatrices(MultiplyMatrices(TranslateMatrix(0.5f, 0.5f, 0.0f), projection), MultiplyMatrices(flipZ, ScaleMatrix(0.5f, 0.5f, 1.0f))), w);
    const float farPlane = projector.farClipPlane, nearPlane = projector.nearClipPlane;
    // The x result is local depth divided by the far distance: depth 25 with a far plane of 100
    // gives 0.25.
    out.distanceMatrix = MultiplyMatrices(MultiplyMatrices(DepthToX(), ScaleMatrix(1.0f / farPlane, 1.0f / farPlane, 1.0f / farPlane)), w);
    const float range = 1.0f / (farPlane - nearPlane);
    // The x result runs from 0 at the near plane to 1 at the far plane. With near 10 and far 110,
    // depth 60 gives (60 - 10) / 100 = 0.5. The translation has to apply before the scale.
    out.clipMatrix = MultiplyMatrices(MultiplyMatrices(DepthToX(), ScaleMatrix(range, range, range)), MultiplyMatrices(TranslateMatrix(-nearPlane, -nearPlane, -nearPlane), w));
    out.viewProjection = MultiplyMatrices(MultiplyMatrices(projection, flipZ), w);
}

int AddProjectorNode(int32_t key, int nodeIndex, const ProjectorRecord& projector, RenderNodeQueue& queue, PageCursor& cursor)
{
    Material* material = projector.material.Get();
    if (material == nullptr || (CurrentCameraCullingMask() & (1u << (projector.layer & 31))) == 0)
        return 0;
    ProjectorNodeData matrices{};
    ComputeProjectorMatrices(projector, matrices);
    Plane frustum[kCullingPlaneCount];
    ExtractCullingPlanes(matrices.viewProjection, frustum);
    const int rendererNodes = queue.GetNodeCount();
    // Sized for the case that every node is a receiver, since the count is known only after
    // culling; at least one element is requested even for an empty queue.
    auto* receivers = static_cast<int32_t*>(AllocateNodeData(cursor, sizeof(int32_t) * uint32_t(rendererNodes > 0 ? rendererNodes : 1)));
    auto* data = static_cast<ProjectorNodeData*>(AllocateNodeData(cursor, sizeof(ProjectorNodeData)));
    if (receivers == nullptr || data == nullptr)
        return 0;
    int32_t receiverCount = 0;
    for (int i = 0; i < rendererNodes; ++i)
    {
        const RenderNode& node = queue.GetNode(i);
        // A node is kept when its layer bit is clear in the ignore mask and its world bounds touch
        // the frustum.
        if ((projector.ignoreLayers & (1 << (node.layer & 31))) == 0 && IntersectAABBFrustum(node.rendererData.worldBounds, frustum))
            receivers[receiverCount++] = i;
    }
    if (receiverCount == 0)
        return 0;
    *data = matrices;
    // The reference is taken after the last early return, because a projector that adds no node
    // has no cleanup callback to release it. The assignment above must come first, as it
    // overwrites the whole struct.
    data->material = material->AcquireSharedData();
    data->passCount = FirstSubShaderPassCount(material->GetShader());
    data->receivers = receivers;
    data->receiverCount = receiverCount;
    // The slot came from an uninitialized resize, so the node is constructed in place before its
    // fields are set.
    RenderNode& node = *new (&queue.GetNode(nodeIndex)) RenderNode();
    node.kind = RenderNode::kKindProjector;
    node.layer = key;
    node.customData = data;
    node.draw = &DrawProjectorNode;
    node.cleanup = &CleanupProjectorNode;
    return 1;
}

void AddProjectorNodes(RenderNodeQueue& queue)
{
    const CameraRegistry* registry = GetCameraRegistryIfExists();
    if (registry == nullptr || registry->GetProjectors().empty())
        return;
    const int rendererNodes = queue.GetNodeCount();
    // Reserves one slot per projector up front, so the array does not have to grow while nodes are
    // being added.
    queue.GetNodes().resize_uninitialized(size_t(rendererNodes) + registry->GetProjectors().size());
    PageCursor cursor(queue.GetPageAllocator());
    int added = 0;
    // Skipped projectors leave no gap: with 10 renderer nodes and three projectors of which the
    // second is rejected, the nodes land at 10 and 11 and the added count is 2.
    for (const auto& [key, projector] : registry->GetProjectors())
        added += AddProjectorNode(key, rendererNodes + added, *projector, queue, cursor);
    queue.SetCounts(rendererNodes, added);
}

void DrawProjectorNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding&, int)
{
    const auto& data = *static_cast<const ProjectorNodeData*>(queue.GetNode(nodeIndex).customData);
    GfxDevice& device = GetMainGfxDevice();
    // Drawing receivers changes the device's world matrix, so both matrices are saved here and
    // restored at the end.
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    const Matrix4x4f savedView = device.GetViewMatrix();
    ShaderPassContext& context = GetGlobalShaderPassContext();
    const Shader* shader = data.material->shader;
    const Glazework::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    for (int r = 0; r < data.receiverCount && parsed != nullptr && !parsed->subShaders.empty(); ++r)
    {
        const RenderNode& receiver = queue.GetNode(data.receivers[r]);
        const Matrix4x4f& world = receiver.rendererData.worldMatrix;
        // The stored matrices start from world space; multiplying by the receiver's world matrix
        // lets them take its object-space vertices. They therefore have to be set again for each
        // receiver.
        SetDeviceBuiltinMatrix(device, "quorl_Projector", MultiplyMatrices(data.textureMatrix, world));
        SetDeviceBuiltinMatrix(device, "quorl_ProjectorDistance", MultiplyMatrices(data.distanceMatrix, world));
        SetDeviceBuiltinMatrix(device, "quorl_ProjectorClip", MultiplyMatrices(data.clipMatrix, world));
        SetDeviceWorldMatrixAndType(receiver);
        for (int passIndex = 0; passIndex < data.passCount; ++passIndex)
        {
            Glazework::Pass& pass = *parsed->subShaders[0]->passes[size_t(passIndex)];
            const VertexChannelBinding* binding = data.material->ApplyPassWithKeywords(context, shader, pass, passIndex);
            // A pass that yields no binding, or a receiver without a draw callback, draws nothing.
            for (int slot = 0; binding != nullptr && receiver.draw != nullptr && slot < receiver.materialCount; ++slot)
            {
                if (IgnoresProjectors(receiver.materials[slot]))
                    continue;
                // Without a subset table the material slot number is the subset number.
                const int subset = receiver.subsetIndices != nullptr ? int(receiver.subsetIndices[slot]) : slot;
                receiver.draw(queue, data.receivers[r], *binding, subset);
            }
        }
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}
