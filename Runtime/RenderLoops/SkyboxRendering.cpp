/*
 * Draws the sky of a camera through the main device. A full draw replaces the projection and world
 * matrices, sets the sun as light, picks box or sphere by the pass count of the active sub-shader,
 * and sends the vertices through one shared draw helper. Vertex buffers and formats sit in one
 * file-wide record without a lock, filled on first use; releasing clears the buffers, so a later
 * draw makes them again. The sphere starts as an octahedron, is subdivided on the unit sphere and
 * then refined near the horizon.
 */
#include "Runtime/RenderLoops/SkyboxRendering.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Runtime/Camera/Cameras/BuiltinStateValues.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lights/LightSetup.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/MeshBuffers.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/RenderLoops/BuiltinStateTrackers.h"
#include "Runtime/RenderLoops/DevicePropertySheet.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int kSkyboxFaceCount = 6;
constexpr int kVerticesPerSkyboxFace = 6;
constexpr int kSkyboxVertexCount = kSkyboxFaceCount * kVerticesPerSkyboxFace;
constexpr float kSkyboxFarScale = 10.0f;
constexpr float kSkyboxNearFraction = 0.01f;
constexpr int kSkySphereSubdivisions = 3;
constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

// The layout is repeated as byte offsets in SkyVertexFormat: position at 0, colour at 12, texture
// coordinate at 16. A change here needs the same change there; the size check alone does not catch
// swapped members.
struct SkyboxBoxVertex
{
    Vector3f position;
    uint8_t colour[4];
    float uv[2];
};
static_assert(sizeof(SkyboxBoxVertex) == 24);

// Shares the first 16 bytes with the box vertex, so one format function serves both; the texture
// coordinate just has three components instead of two.
struct SkySphereVertex
{
    Vector3f position;
    uint8_t colour[4];
    Vector3f direction;
};
static_assert(sizeof(SkySphereVertex) == 28);

// Corners A, B, C, D of each face (+z, -z, +x, -x, +y, -y), drawn as (A, B, C) and (A, C, D).
constexpr float kSkyboxFaceCorners[kSkyboxFaceCount][4][3] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},
    {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},
    {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},
    {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
};
// Indexed by corner, not by vertex: A is (0, 1), B (1, 1), C (1, 0), D (0, 0). On the four side
// faces v = 1 is therefore the edge at y = +1.
constexpr float kSkyboxCornerUVs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
constexpr int kSkyboxFaceCornerOrder[kVerticesPerSkyboxFace] = {0, 1, 2, 0, 2, 3};

// The buffers and the formats end at different times: ReleaseSkyboxBuffers clears the buffers and
// the sphere's count, while the formats stay cached until the cleanup callback.
struct SkyGeometryBuffers
{
    GfxBuffer* box = nullptr;
    GfxBuffer* sphere = nullptr;
    uint32_t sphereVertexCount = 0;
    MeshVertexFormat* boxFormat = nullptr;
    MeshVertexFormat* sphereFormat = nullptr;
};
SkyGeometryBuffers s_SkyGeometry;

std::array<SkyboxBoxVertex, kSkyboxVertexCount> SkyboxBoxVertices()
{
    std::array<SkyboxBoxVertex, kSkyboxVertexCount> vertices {};
    for (int face = 0; face < kSkyboxFaceCount; ++face)
    {
        for (int i = 0; i < kVerticesPerSkyboxFace; ++i)
        {
            const int corner = kSkyboxFaceCornerOrder[i];
            const float* p = kSkyboxFaceCorners[face][corner];
            // Faces lie one after another, which DrawSkyboxFace relies on for its first vertex:
            // face 2 fills vertices 12 to 17 of the 36.
            SkyboxBoxVertex& vertex = vertices[size_t(face * kVerticesPerSkyboxFace + i)];
            vertex.position = Vector3f(p[0], p[1], p[2]);
            std::copy(kWhite, kWhite + 4, vertex.colour);
            vertex.uv[0] = kSkyboxCornerUVs[corner][0];
            vertex.uv[1] = kSkyboxCornerUVs[corner][1];
        }
    }
    return vertices;
}

// Answers null when the device makes no buffer. The callers test their cached pointer for null, so
// the next draw tries again.
GfxBuffer* CreateFilledVertexBuffer(const void* data, uint32_t size)
{
    GfxDevice& device = GetMainGfxDevice();
    GfxBuffer* buffer = device.CreateVertexBuffer();
    if (buffer != nullptr)
        device.UpdateBuffer(buffer, 0, 0, size, data, 0);
    return buffer;
}

GfxBuffer* SkyboxBoxBuffer()
{
    if (s_SkyGeometry.box == nullptr)
    {
        const auto vertices = SkyboxBoxVertices();
        s_SkyGeometry.box = CreateFilledVertexBuffer(vertices.data(), uint32_t(sizeof(vertices)));
    }
    return s_SkyGeometry.box;
}

// Position, white and a first texture coordinate of two (box) or three (sphere) components.
MeshVertexFormat* SkyVertexFormat(MeshVertexFormat*& cached, uint8_t texCoordDimension)
{
    MeshVertexFormatManager* formats = MeshVertexFormatManager::Get();
    // Without a format manager the cache stays null and the draw is skipped, to be tried again
    // later. Once filled, the cache ignores the dimension, so a given cache must be passed the
    // same dimension on every call.
    if (cached == nullptr && formats != nullptr)
    {
        ChannelInfo channels[kVertexChannelCount] = {};
        channels[kVertexChannelPosition] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        channels[kVertexChannelColor] = ChannelInfo{0, 12, kChannelFormatUNorm8, 4};
        channels[kVertexChannelTexCoord0] = ChannelInfo{0, 16, kChannelFormatFloat, texCoordDimension};
        cached = &formats->GetFormat(channels);
    }
    return cached;
}

// Also sets the vertex count that DrawSkySphere passes to its draws, so it has to run before that
// count is read.
GfxBuffer* SkySphereBuffer()
{
    if (s_SkyGeometry.sphere == nullptr)
    {
        const SkySphereTriangles positions = GenerateSkySphere();
        dynamic_array<SkySphereVertex> vertices(kMemTempAlloc);
        vertices.resize_uninitialized(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            vertices[i].position = positions[i];
            std::copy(kWhite, kWhite + 4, vertices[i].colour);
            // On a unit sphere around the origin a vertex's position is also its direction, so the
            // same vector serves as the texture coordinate.
            vertices[i].direction = positions[i];
        }
        s_SkyGeometry.sphere = CreateFilledVertexBuffer(vertices.data(), uint32_t(vertices.size() * sizeof(SkySphereVertex)));
        s_SkyGeometry.sphereVertexCount = uint32_t(vertices.size());
    }
    return s_SkyGeometry.sphere;
}

struct SkyDrawSource
{
    GfxBuffer* buffer;
    uint32_t stride;
    MeshVertexFormat* format;
};

void DrawSkyVertices(const SkyDrawSource& source, const VertexChannelBinding& pass, uint32_t firstVertex, uint32_t vertexCount)
{
    if (source.buffer == nullptr || source.format == nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    MeshBuffers buffers;
    buffers.AppendStream(source.buffer, source.stride);
    DrawBuffersRange range;
    range.topology = kPrimitiveTriangles;
    range.firstVertex = firstVertex;
    range.vertexCount = vertexCount;
    // Runs before the draw because it is given the stream list and the range that the draw then
    // reads. It takes both masks: the channels the pass reads and those the sky's format has.
    AddDefaultVertexStreams(device, buffers, range, pass.sourceMask, source.format->GetChannelMask());
    VertexDeclaration* declaration = source.format->GetVertexDeclaration(pass.sourceMask);
    device.DrawBuffers(nullptr, buffers.streams, int32_t(buffers.streamCount), &range, 1, declaration, pass.sourceMask);
}

// The shader comes back through the reference even when the answer is null. Callers need it for
// ApplyPassForShader, so that the pass and the shader come from the same lookup.
const Glazework::SubShader* ActiveSubShader(const Material& material, const Shader*& shader)
{
    shader = material.GetShaderOrDefault();
    const Glazework::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr)
        return nullptr;
    const int32_t active = shader->GetActiveSubShaderIndex();
    // The index is checked at both ends, so a negative one gives null instead of wrapping round to
    // a huge size_t.
    if (active < 0 || size_t(active) >= parsed->subShaders.size())
        return nullptr;
    return parsed->subShaders[size_t(active)];
}

bool DrawsSkySphere(const Glazework::Pass& pass)
{
    const PassLightMode mode = pass.GetLightMode();
    return pass.GetKind() == Glazework::kPassNormal &&
           (mode == kPassLightModeAlways || mode == kPassLightModeVertex || mode == kPassLightModeForwardBase);
}

// Uniform scale of ten far planes around the camera.
Matrix4x4f SkyboxWorldMatrix(const Camera& camera)
{
    // With a far plane of 1000 the box's faces lie 10000 units away. SkyboxProjection keeps such
    // distances from being cut off by the camera's own far plane.
    const float scale = kSkyboxFarScale * camera.GetFar();
    Matrix4x4f world;
    world.SetTRS(camera.GetWorldPosition(), Quaternionf::Identity(), Vector3f(scale, scale, scale));
    return world;
}

// Depth just inside the far plane however far the sky's geometry lies.
Matrix4x4f SkyboxProjection(Camera& camera)
{
    const float nearPlane = kSkyboxNearFraction * camera.GetNear();
    Matrix4x4f projection = Matrix4x4f::Identity();
    // An orthographic camera keeps the identity for the other elements; the three written below
    // still make w depend on depth, so its sky is drawn with perspective.
    if (!camera.GetOrthographic())
        camera.GetSkyboxProjection(nearPlane, projection);
    // Where w equals the distance d, depth becomes 0.999999 - 1.999999 * near / d: -1 at the near
    // plane, rising towards 0.999999 but never reaching 1. With a camera near of 0.3 the near
    // plane here is 0.003, and a point at 3000 gets about 0.999997.
    projection[10] = -0.999999f;
    projection[11] = -1.0f;
    projection[14] = -1.999999f * nearPlane;
    return projection;
}

struct SkyHarmonicsNames
{
    FastPropertyName names[kSHBuiltinVectorCount] = {
        FastPropertyName("quorl_SHAr"), FastPropertyName("quorl_SHAg"), FastPropertyName("quorl_SHAb"),
        FastPropertyName("quorl_SHBr"), FastPropertyName("quorl_SHBg"), FastPropertyName("quorl_SHBb"),
        FastPropertyName("quorl_SHC")};
};

// The sun (its local -z in the world, and its colour) as the only light; no ambient. A reflection
// probe's capture takes the sky without the sun's colour.
void SetupSkyLighting(GfxDevice& device)
{
    const RenderSettings* settings = RenderSettings::Get();
    const Light* sun = settings != nullptr ? settings->GetSun() : nullptr;
    BuiltinShaderState& builtins = device.GetBuiltinState();
    // Used when there is no sun, so the shader still gets a unit vector. The w of 0 marks a
    // direction rather than a position.
    Vector4f direction(0.0f, 0.0f, -1.0f, 0.0f);
    Vector4f colour;
    if (sun != nullptr)
    {
        const SharedLightData& light = sun->GetSharedData();
        const Vector3f towards = light.GetForward() * -1.0f;
        direction = Vector4f(towards.x, towards.y, towards.z, 0.0f);
        // The direction is set either way; during a probe capture just the colour keeps its
        // default.
        if (!ReflectionProbes::IsRenderingProbe())
            colour = light.vertexLight.color;
    }
    SetBuiltinVector(builtins, "_WorldSpaceLightPos0", direction);
    SetBuiltinVector(builtins, "_LightColor0", colour);
    // Called with no lights, so passes of the vertex light mode are set up without any of the
    // scene's lights.
    SetupVertexLitLights(0, nullptr, builtins, GetGlobalShaderPassContext().keywords);
    // Built on the first call and kept, so the seven names are not constructed again for every
    // sky.
    static const SkyHarmonicsNames harmonics;
    DevicePropertySheet sheet(device);
    for (const FastPropertyName& name : harmonics.names)
        sheet.SetBuiltinVector(name.index, Vector4f());
    sheet.Apply();
}

// The midpoint of an edge pushed out to length 1: (1, 0, 0) and (0, 1, 0) give (0.5, 0.5, 0), then
// about (0.707, 0.707, 0). The ends must not be opposite points, whose sum has no direction.
// Swapping them gives the same result, so two triangles sharing an edge get the same new vertex.
Vector3f OnSphere(const Vector3f& a, const Vector3f& b)
{
    return Normalize((a + b) * 0.5f);
}

void AppendTriangle(SkySphereTriangles& out, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// The triangle (v, p, q) split at the midpoints of its edges meeting at v: the small triangle
// at v and the rest cut along its shorter diagonal.
void SplitTowardsEdge(SkySphereTriangles& out, const Vector3f& v, const Vector3f& p, const Vector3f& q)
{
    const Vector3f vp = OnSphere(v, p);
    const Vector3f vq = OnSphere(v, q);
    AppendTriangle(out, v, vp, vq);
    // Squared lengths are enough to compare the two diagonals of the quad vp, p, q, vq; a tie
    // takes the one from vp to q. Both branches keep the winding of (v, p, q).
    if (SqrMagnitude(vp - q) <= SqrMagnitude(p - vq))
    {
        AppendTriangle(out, vp, p, q);
        AppendTriangle(out, vp, q, vq);
    }
    else
    {
        AppendTriangle(out, vp, p, vq);
        AppendTriangle(out, p, q, vq);
    }
}

void InitSkyboxReleaseAtQuit(void*)
{
    GlobalCallbacks::Get().playerQuit.Register(&ReleaseSkyboxBuffers);
}

void StopSkyboxReleaseAtQuit(void*)
{
    GlobalCallbacks::Get().playerQuit.Unregister(&ReleaseSkyboxBuffers);
    // These point at formats the manager handed out, so they are forgotten, not deleted. A later
    // draw asks the manager again.
    s_SkyGeometry.boxFormat = nullptr;
    s_SkyGeometry.sphereFormat = nullptr;
}

const InitCleanupRegistration s_SkyboxBuffersRegistration(&InitSkyboxReleaseAtQuit, &StopSkyboxReleaseAtQuit);
}

void RenderSkybox(Material& material, Camera& camera)
{
    GfxDevice& device = GetMainGfxDevice();
    // Made ahead of the two calls below, because they overwrite the matrices it saves. The light
    // values written by SetupSkyLighting are not put back here.
    ScopedDeviceMatrices savedMatrices(device);
    device.SetProjectionMatrix(SkyboxProjection(camera));
    device.SetWorldMatrix(SkyboxWorldMatrix(camera));
    SetupSkyLighting(device);
    if (IsSixSidedSkybox(material))
    {
        for (int32_t face = 0; face < kSkyboxFaceCount; ++face)
            DrawSkyboxFace(material, face);
    }
    else
        DrawSkySphere(material);
}

bool IsSixSidedSkybox(const Material& material)
{
    const Shader* shader = nullptr;
    const Glazework::SubShader* subShader = ActiveSubShader(material, shader);
    // The count alone decides. Six passes of any kind select the box, and a pass that is not a
    // normal one then leaves its face undrawn.
    return subShader != nullptr && subShader->GetPassCount() == kSkyboxFaceCount;
}

void DrawSkyboxFace(Material& material, int32_t face)
{
    const Shader* shader = nullptr;
    const Glazework::SubShader* subShader = ActiveSubShader(material, shader);
    // The face is both the pass index and the box face index, so it must fit both; the pass count
    // matters for callers that have not asked IsSixSidedSkybox first.
    if (subShader == nullptr || face < 0 || face >= kSkyboxFaceCount || face >= subShader->GetPassCount())
        return;
    Glazework::Pass& pass = *subShader->passes[size_t(face)];
    if (pass.GetKind() != Glazework::kPassNormal)
        return;
    const VertexChannelBinding* binding = material.ApplyPassForShader(pass, GetGlobalShaderPassContext(), shader, face);
    if (binding == nullptr)
        return;
    const SkyDrawSource source {SkyboxBoxBuffer(), uint32_t(sizeof(SkyboxBoxVertex)), SkyVertexFormat(s_SkyGeometry.boxFormat, 2)};
    // Face 4 (+y), for example, draws the six vertices from 24 on.
    DrawSkyVertices(source, *binding, uint32_t(face * kVerticesPerSkyboxFace), kVerticesPerSkyboxFace);
}

void DrawSkySphere(Material& material)
{
    const Shader* shader = nullptr;
    const Glazework::SubShader* subShader = ActiveSubShader(material, shader);
    if (subShader == nullptr)
        return;
    // Built once before the loop: this makes the buffer if needed and with it the vertex count
    // used below. A null buffer or format is caught in DrawSkyVertices.
    const SkyDrawSource source {SkySphereBuffer(), uint32_t(sizeof(SkySphereVertex)), SkyVertexFormat(s_SkyGeometry.sphereFormat, 3)};
    for (int32_t index = 0; index < subShader->GetPassCount(); ++index)
    {
        Glazework::Pass& pass = *subShader->passes[size_t(index)];
        if (!DrawsSkySphere(pass))
            continue;
        if (const VertexChannelBinding* binding = material.ApplyPassForShader(pass, GetGlobalShaderPassContext(), shader, index))
            DrawSkyVertices(source, *binding, 0, s_SkyGeometry.sphereVertexCount);
    }
    // Native test runs check that nothing of a test outlives it: the sphere is made again at its
    // next draw.
    if (IsRunningNativeTests())
        ReleaseSkyboxBuffers();
}

void ReleaseSkyboxBuffers()
{
    // Buffers can be deleted just through a device; without one the record is left as it is.
    if (!HasMainGfxDevice())
        return;
    GfxDevice& device = GetMainGfxDevice();
    // Clearing each pointer lets the next draw make the buffer again and makes a second release do
    // nothing.
    for (GfxBuffer** buffer : {&s_SkyGeometry.box, &s_SkyGeometry.sphere})
    {
        if (*buffer != nullptr)
            device.DeleteBuffer(*buffer);
        *buffer = nullptr;
    }
    s_SkyGeometry.sphereVertexCount = 0;
}

// One triangle per octant, eight in all, each with a corner on the x, y and z axis.
SkySphereTriangles OctahedronTriangles()
{
    const Vector3f axes[6] = {Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, -1, 0), Vector3f(0, 0, 1), Vector3f(0, 0, -1)};
    SkySphereTriangles triangles(kMemTempAlloc);
    for (int xs = 0; xs < 2; ++xs)
    {
        for (int ys = 0; ys < 2; ++ys)
        {
            for (int zs = 0; zs < 2; ++zs)
            {
                const Vector3f& x = axes[xs];
                const Vector3f& y = axes[2 + ys];
                const Vector3f& z = axes[4 + zs];
                // Wound like the box's faces: their normal faces the centre.
                const bool outward = Dot(Cross(y - x, z - x), x + y + z) > 0.0f;
                // For +x, +y, +z the cross product is (1, 1, 1) and the dot product 3, so y and z
                // are swapped. With one axis negated it is -3 and the order stays.
                if (outward)
                    AppendTriangle(triangles, x, z, y);
                else
                    AppendTriangle(triangles, x, y, z);
            }
        }
    }
    return triangles;
}

void SubdivideSkySphere(SkySphereTriangles& triangles)
{
    // Built in a second list because the corners below are references into the first; appending to
    // that one could move them.
    SkySphereTriangles finer(kMemTempAlloc);
    finer.reserve(triangles.size() * 4);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector3f& a = triangles[i];
        const Vector3f& b = triangles[i + 1];
        const Vector3f& c = triangles[i + 2];
        const Vector3f ab = OnSphere(a, b), bc = OnSphere(b, c), ca = OnSphere(c, a);
        AppendTriangle(finer, a, ab, ca);
        AppendTriangle(finer, ab, b, bc);
        AppendTriangle(finer, ca, bc, c);
        // The middle triangle; like the three at the corners it keeps the parent's winding.
        AppendTriangle(finer, ab, bc, ca);
    }
    triangles.swap(finer);
}

void RefineSkySphereHorizon(SkySphereTriangles& triangles, float threshold)
{
    SkySphereTriangles refined(kMemTempAlloc);
    // The most that can come out: three triangles for each one that goes in.
    refined.reserve(triangles.size() * 3);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector3f corners[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
        // One corner above the threshold is enough to keep the triangle whole.
        const float highest = std::max({std::fabs(corners[0].y), std::fabs(corners[1].y), std::fabs(corners[2].y)});
        if (highest > threshold)
        {
            AppendTriangle(refined, corners[0], corners[1], corners[2]);
            continue;
        }
        // The vertex opposite the edge whose ends differ least in height, the others in winding order.
        int opposite = 0;
        float flattest = INFINITY;
        for (int k = 0; k < 3; ++k)
        {
            // Edge k runs between the two corners other than k. Heights 0, 0 and 0.2 give rises of
            // 0.2, 0.2 and 0, so corner 2 is chosen and the level edge stays unsplit. On a tie the
            // first edge wins.
            const float rise = std::fabs(corners[(k + 1) % 3].y - corners[(k + 2) % 3].y);
            if (rise < flattest)
            {
                flattest = rise;
                opposite = k;
            }
        }
        // Going round from the chosen corner keeps the winding: corner 2 is followed by 0 and 1.
        SplitTowardsEdge(refined, corners[opposite], corners[(opposite + 1) % 3], corners[(opposite + 2) % 3]);
    }
    triangles.swap(refined);
}

SkySphereTriangles GenerateSkySphere()
{
    SkySphereTriangles triangles = OctahedronTriangles();
    // Three rounds take the 8 triangles to 32, 128 and 512, or 1536 vertices before the horizon is
    // refined.
    for (int round = 0; round < kSkySphereSubdivisions; ++round)
        SubdivideSkySphere(triangles);
    // The wide band goes first, so a triangle within 0.25 is split in both rounds and can become
    // nine. Some pieces may miss the second split, as midpoints pushed onto the sphere can rise
    // above 0.25.
    RefineSkySphereHorizon(triangles, 0.5f);
    RefineSkySphereHorizon(triangles, 0.25f);
    return triangles;
}
