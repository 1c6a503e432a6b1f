#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/RenderNodes/SceneNode.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class Shader;
struct VisibleNodeList;

// What a caller asks culling for.
struct CameraCullingParameters
{
    // Cull even when the camera or its game object is inactive.
    static constexpr uint32_t kCullInactive = 1;
    static constexpr uint32_t kUseOcclusion = 2;
    static constexpr uint32_t kCullLights = 4;
    static constexpr uint32_t kStereo = 8;

    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    uint32_t flags = 0;
};

enum LayerCullMode : int32_t
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

constexpr int kCullingPlaneCount = 6;
constexpr int kOptimizedCullingPlaneFloats = 2 * 16;
constexpr int kLayerCount = 32;
// The most LOD group managers culling reads results of.
constexpr int kMaxLODGroupManagers = 8;

// A range's surviving node indices, which a culling callback may shrink.
struct CullingRangeResult
{
    int32_t* indices;
    int32_t count;
};
using CullingCallback = void (*)(const AABB* bounds, const SceneNode* nodes, CullingRangeResult& result, void* userData);

// Everything the culling jobs read: written by the camera before the jobs start, read-only after.
struct SceneCullingParameters
{
    LODParameters lodParameters;
    int32_t cameraPixelHeight = 0;
    Plane cullingPlanes[kCullingPlaneCount];
    int32_t cullingPlaneCount = kCullingPlaneCount;
    uint32_t cullingMask = 0xffffffffu;
    float layerCullDistances[kLayerCount] = {};
    int32_t layerCullMode = kLayerCullNone;
    float optimizedPlanes[kOptimizedCullingPlaneFloats] = {};
    int32_t optimizedPlaneCount = 0;
    Matrix4x4f cullingMatrix = Matrix4x4f::Identity();
    Vector3f cameraPosition;
    RendererSource renderers[kRendererSourceCount];
    LODCameraResult lodResults[kMaxLODGroupManagers];
    bool cullLights = false;
    bool stereo = false;
    int32_t renderingPath = 0;
    CullingCallback cullingCallback = nullptr;
    void* cullingCallbackData = nullptr;
};

// The six planes of a culling matrix (left, right, bottom, top, near, far), normals of unit length.
void ExtractCullingPlanes(const Matrix4x4f& cullingMatrix, Plane planes[kCullingPlaneCount]);
// The node test alone: layer in the culling mask, renderer present and not being removed, LOD level.
bool PassesNodeTest(const SceneCullingParameters& parameters, const SceneNode& node);
// The node test, box test and layer-distance test of one node.
bool IsSceneNodeVisible(const SceneCullingParameters& parameters, const SceneNode& node, const AABB& bounds);
