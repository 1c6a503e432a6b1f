/*
 * Draws the flares of one camera in two steps: first their brightness is updated, then the visible
 * ones become quads in one dynamic vertex chunk. The quads are listed in slot order on the calling
 * thread and split in two independent ways: into records of whole flares, which jobs fill with
 * vertices, and into runs of equal texture, which become draw calls. The asset and element
 * pointers in the list are used only until the jobs finish.
 */
#include <algorithm>

#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Effects/FlareManager.h"
#include "Runtime/Camera/Cameras/ForEachJob.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
// A directional light's flare sits this many near-plane distances in front of the camera.
constexpr float kDirectionalFlareNearFactor = 2.0f;

const FastPropertyName kFlareTexture("_FlareTexture");

// One element's quad to build: what BuildFlareElementQuad takes.
struct FlareQuad
{
    const FlareElement* element;
    float intensity;
    ColorRGBAf slotColor;
    int32_t layout;
    Vector3f position;
    Vector2f halfTexel;
};

// The quads of whole flares, at most 64 per job.
struct FlareGeometryJob
{
    const FlareQuad* quads;
    const int* recordStarts; // one more entry than there are records
    EffectVertex* vertices;
};

void BuildFlareRecord(void* userData, unsigned index)
{
    const FlareGeometryJob& job = *static_cast<const FlareGeometryJob*>(userData);
    // Quad i owns vertices 4i to 4i + 3, so records can be built in any order without writing over
    // each other.
    for (int i = job.recordStarts[index]; i < job.recordStarts[index + 1]; ++i)
    {
        const FlareQuad& q = job.quads[i];
        BuildFlareElementQuad(*q.element, q.intensity, q.slotColor, q.layout, q.position, q.halfTexel, job.vertices + i * kVerticesPerQuad);
    }
}

// A run of quads drawn with one texture.
struct FlareTextureRun
{
    const Texture* texture;
    int firstQuad;
    int quadCount;
};

float FlareFrameDeltaTime()
{
    const TimeManager* time = TimeManager::Get();
    // Without a time manager a frame counts as a full second, so at the default fade speed of 3 a
    // flare reaches its target at once.
    return time != nullptr ? time->GetDeltaTime() : 1.0f;
}
}

void FlareManager::RenderFlares(Camera& camera, ShaderPassContext& context)
{
    std::vector<float>* brightness = GetCameraBrightness(camera);
    if (brightness == nullptr)
        return;
    // The visibility jobs index this array by handle, so it must cover every slot.
    brightness->resize(m_Slots.size(), 0.0f);
    std::vector<FlareViewPoint> points(m_Slots.size());
    const Vector3f cameraPosition = camera.GetWorldPosition();
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        const FlareSlot& slot = m_Slots[i];
        FlareViewPoint& point = points[i];
        // A directional light has no position, so a point from the camera towards the light stands
        // in for it; only its place on the screen matters.
        point.worldPosition = slot.directional ? cameraPosition - slot.position : slot.position;
        point.viewport = camera.WorldToViewportPoint(point.worldPosition);
        point.cameraPosition = cameraPosition;
        point.farClip = camera.GetFar();
    }
    // Brightness is updated before the material is looked up, so fading goes on even in frames
    // where no flare can be drawn.
    UpdateVisibility(*brightness, points.data(), FlareFrameDeltaTime(), GetPhysicsRaycastInterface());
    DrawFlares(camera, *brightness, context);
}

void FlareManager::DrawFlares(Camera& camera, const std::vector<float>& brightness, ShaderPassContext& context)
{
    Material* material = GetBuiltinShaderMaterial(kBuiltinShaderLensFlare, m_Material, 1, kBuiltinMaterialHideFlags);
    if (material == nullptr)
        return;
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    const float nearClip = camera.GetNear();
    std::vector<FlareQuad> quads;
    std::vector<int> recordStarts{0};
    std::vector<FlareTextureRun> runs;
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        const FlareSlot& slot = m_Slots[i];
        // The per-camera brightness reaches exactly 0 once a hidden flare has faded out, and from
        // then on it costs no quads.
        if (!slot.inUse || brightness[i] <= 0.0f || slot.flare == nullptr || slot.flare->texture == nullptr)
            continue;
        const FlareAsset& flare = *slot.flare;
        // A direction is only rotated into view space, without the camera's translation. With a
        // near plane of 0.3 and a unit direction, the flare sits 0.6 units from the camera; as
        // quad size follows depth, this closeness does not enlarge it on screen.
        const Vector3f position = slot.directional ? worldToCamera.MultiplyVector3(slot.position * (-kDirectionalFlareNearFactor * nearClip))
                                                   : worldToCamera.MultiplyPoint3(slot.position);
        const Vector2f halfTexel(flare.texture->GetTexelSizeX() * 0.5f, flare.texture->GetTexelSizeY() * 0.5f);
        size_t elementCount = flare.elements.size();
        if (elementCount > static_cast<size_t>(kElementsPerGeometryJob))
        {
            static bool reported = false;
            if (!reported)
                ErrorString("A lens flare has more than 64 elements; only its first 64 are drawn.");
            reported = true;
            elementCount = kElementsPerGeometryJob;
        }
        // Starts a new record when this flare would take the current one past 64 quads. Flares of
        // 30, 30 and 10 elements give starts 0 and 60, with 70 added at the end. The cap above
        // ensures that a single flare always fits.
        if (static_cast<int>(quads.size()) - recordStarts.back() + static_cast<int>(elementCount) > kElementsPerGeometryJob)
            recordStarts.push_back(static_cast<int>(quads.size()));
        // Only neighbouring flares share a run, which keeps the drawing in slot order: textures A,
        // A, B, A make three runs.
        if (runs.empty() || runs.back().texture != flare.texture)
            runs.push_back({flare.texture, static_cast<int>(quads.size()), 0});
        for (size_t e = 0; e < elementCount; ++e)
            quads.push_back({&flare.elements[e], brightness[i] * slot.brightness, slot.color, flare.textureLayout, position, halfTexel});
        runs.back().quadCount += static_cast<int>(elementCount);
    }
    if (quads.empty())
        return;
    // Closes the last record, since a job reads the start after its own as its end.
    recordStarts.push_back(static_cast<int>(quads.size()));

    GfxDevice& device = GetMainGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const uint32_t vertexCount = static_cast<uint32_t>(quads.size()) * kVerticesPerQuad;
    DynamicVBOChunkHandle chunk;
    if (!vbo.BeginChunk(sizeof(EffectVertex), vertexCount, 0, kPrimitiveQuads, chunk))
        return;
    FlareGeometryJob job{quads.data(), recordStarts.data(), static_cast<EffectVertex*>(chunk.vertexData)};
    const int recordCount = static_cast<int>(recordStarts.size()) - 1;
    RunForEachJobAndWait(&BuildFlareRecord, &job, recordCount);
    // The chunk may be closed only now, when every job has finished writing to its memory.
    vbo.EndChunk(chunk, vertexCount, 0);

    // The vertices are already in view space, so the camera's matrices must not be applied again.
    // The scope lasts until all runs are drawn.
    const ViewSpaceDrawingScope viewSpace(device);
    VertexDeclaration* declaration = GetEffectVertexDeclaration(device);
    for (const FlareTextureRun& run : runs)
    {
        // The texture is set before the pass is applied, so that the pass picks up this run's
        // texture.
        context.properties.SetTexture(kFlareTexture.index, run.texture);
        const VertexChannelBinding* pass = material->ApplyPass(0, context);
        if (pass == nullptr)
            continue;
        ChunkDrawRange range;
        range.stride = sizeof(EffectVertex);
        range.vertexCount = vertexCount;
        // All runs share the chunk's vertices and differ only in their index range. Each quad has
        // six 16-bit indices, so a run starting at quad 10 begins at byte 120.
        range.firstIndexByte = static_cast<uint32_t>(run.firstQuad * kIndicesPerQuad * sizeof(uint16_t));
        range.indexCount = static_cast<uint32_t>(run.quadCount * kIndicesPerQuad);
        vbo.DrawChunk(chunk, pass->sourceMask, GetEffectVertexChannels(), declaration, &range, 1);
    }
}
