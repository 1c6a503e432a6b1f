// The skinned-walker probe looks at the skinned mesh renderer behind its game object, which the
// script API does not expose; like the procedural probe it lives apart from the other demo scripts.
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinJob.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Tools/DemoBundle/DemoScripts.h"

namespace
{
// The arm's last vertex: the top of the strip at the hand.
constexpr int kSkinnedWalkerHandVertex = 5;
// Enough frames for the wave to raise the arm.
constexpr int kSkinnedWalkerReportFrame = 10;

Vector3f SkinnedWalkerPosition(const uint8_t* vertices, int index, int stride)
{
    Vector3f position;
    std::memcpy(&position, vertices + size_t(index) * size_t(stride), sizeof(position));
    return position;
}
}

void Demo::SkinnedWalkerProbe::LateUpdate()
{
    if (reported || ++frames < kSkinnedWalkerReportFrame)
        return;
    reported = true;
    const auto* self = static_cast<const ::Quorl::Component*>(GetNativePointer());
    ::GameObject* gameObject = self != nullptr ? self->GetGameObjectPtr() : nullptr;
    auto* renderer = gameObject != nullptr ? static_cast<::SkinnedMeshRenderer*>(gameObject->FindComponentDerivedFrom(::SkinnedMeshRenderer::kClassID))
                                           : nullptr;
    Mesh* mesh = renderer != nullptr ? renderer->GetCachedMesh() : nullptr;
    SkinJob* job = mesh != nullptr ? renderer->PrepareSkinJob(::SkinnedMeshRenderer::kSkinNoOutputBuffer | ::SkinnedMeshRenderer::kSkinIntoMemory)
                                   : nullptr;
    if (job == nullptr)
    {
        LogString("SkinnedWalkerProbe: the walker's mesh could not be skinned");
        return;
    }
    // Waits for the matrices the animator's skeleton gives, then deforms here.
    DeformSkinnedMesh(*job);
    const int stride = job->outputStride;
    const int bones = job->boneCount;
    FreeSkinJob(job);
    const Vector3f rest = SkinnedWalkerPosition(mesh->GetVertexData().GetData() + mesh->GetVertexData().GetStream(0).offset,
                                                kSkinnedWalkerHandVertex, stride);
    const Vector3f skinned = SkinnedWalkerPosition(renderer->GetSkinnedVertices().data(), kSkinnedWalkerHandVertex, stride);
    const dynamic_array<uint16_t>& nodes = renderer->GetSkeletonBoneIndices();
    const AABB& bounds = renderer->GetRendererData().worldBounds;
    // Visible renderers are skinned by the frame's pass into their own vertex buffer.
    const bool framePass = renderer->IsInVisibleList() && renderer->GetSkinnedVertexBuffer() != nullptr;
    LogString(FormatString("SkinnedWalkerProbe: frame %d, %d bones on skeleton nodes %d and %d; the hand vertex skinned from (%.3f, %.3f, %.3f) "
                           "to (%.3f, %.3f, %.3f); bounds centre (%.3f, %.3f, %.3f) extent (%.3f, %.3f, %.3f); skinned by the frame's pass: %s",
                           frames, bones, nodes.size() > 0 ? nodes[0] : -1, nodes.size() > 1 ? nodes[1] : -1, rest.x, rest.y, rest.z,
                           skinned.x, skinned.y, skinned.z, bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z,
                           bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z, framePass ? "yes" : "no")
                  .c_str());
}
