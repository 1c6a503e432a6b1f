#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/PPtr.h"

class Material;
class RenderNodeQueue;
class SharedMaterialData;
struct PageCursor;
struct VertexChannelBinding;

// What a projector gives its render node: the frustum settings, the layers it ignores, its
// material, and its game object's layer and world-to-local matrix without scale.
struct ProjectorRecord
{
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    int32_t ignoreLayers = 0;
    PPtr<Material> material;
    int32_t layer = 0;
    Matrix4x4f worldToLocal = Matrix4x4f::Identity();
};

// A projector node's data, in the queue's frame memory: the material's shared data (one
// reference held), the four matrices, the pass count of the shader's first sub-shader and the
// receiving nodes.
struct ProjectorNodeData
{
    SharedMaterialData* material;
    Matrix4x4f textureMatrix;
    Matrix4x4f distanceMatrix;
    Matrix4x4f clipMatrix;
    Matrix4x4f viewProjection;
    int32_t passCount;
    int32_t* receivers;
    int32_t receiverCount;
};

void ComputeProjectorMatrices(const ProjectorRecord& projector, ProjectorNodeData& out);
// Adds the projector's node at the index when the current camera sees its layer and its frustum
// reaches at least one node of the queue; 1 when a node was added, else 0.
int AddProjectorNode(int32_t key, int nodeIndex, const ProjectorRecord& projector, RenderNodeQueue& queue, PageCursor& cursor);
// Every registered projector's node after the queue's renderer nodes, in key order.
void AddProjectorNodes(RenderNodeQueue& queue);
// Draws each receiver again with every pass of the projector material, its sub-meshes whose
// shader ignores projectors left out.
void DrawProjectorNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex);
