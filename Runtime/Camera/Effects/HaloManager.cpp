/*
 * Keeps a list of halos addressed by handle and turns those a camera sees into one triangle strip.
 * Render filters them through CollectVisible, which also stores each halo's view-space position;
 * jobs then read those positions and fill separate stretches of one dynamic vertex chunk. The view
 * position lives in the shared halo itself, so collecting for a second camera overwrites the first
 * one's, and the vertices have to be built before that.
 */
#include "Runtime/Camera/Cameras/ForEachJob.h"
#include "Runtime/Camera/Effects/HaloManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Camera/Lights/LightColors.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
HaloManager* s_HaloManager = nullptr;

// How far in front of the halo's view position the centre is raised, as a fraction of its size.
constexpr float kCentreLift = 0.333f;

struct RingPoint
{
    // Offsets in units of the halo's size, with u = (dx + 1) / 2 and v = (dy + 1) / 2, so the ring
    // is the outline of a square that shows the whole texture.
    float dx, dy, u, v;
};
// West, south-west, ... around to west again.
constexpr RingPoint kRing[9] = {
    {-1, 0, 0, 0.5f}, {-1, -1, 0, 0}, {0, -1, 0.5f, 0}, {1, -1, 1, 0}, {1, 0, 1, 0.5f},
    {1, 1, 1, 1},     {0, 1, 0.5f, 1}, {-1, 1, 0, 1},    {-1, 0, 0, 0.5f},
};

// The strip vertices of up to 64 halos per job, each job writing its own halos' vertices.
struct HaloGeometryJob
{
    const Halo* const* halos;
    int count;
    EffectVertex* vertices;
};

// Job 1 covers halos 64 to 127 and writes from vertex 64 * 21 = 1344 on. The stretches never
// overlap, so the jobs need no locking.
void BuildHaloRange(void* userData, unsigned index)
{
    const HaloGeometryJob& job = *static_cast<const HaloGeometryJob*>(userData);
    const int begin = static_cast<int>(index) * HaloManager::kHalosPerJob;
    const int end = std::min(job.count, begin + HaloManager::kHalosPerJob);
    for (int i = begin; i < end; ++i)
        BuildHaloVertices(*job.halos[i], job.vertices + i * HaloManager::kVerticesPerHalo);
}

// Fades linearly from full colour at twice the size in front of the camera to black at one size.
// At z = -1.5 * size, e is 129 and a channel of 200 becomes 200 * 129 / 256 = 100. Nearer than one
// size e turns negative or zero, which the clamp brings to 0.
ColorRGBA32 FadedColor(const ColorRGBA32& color, float z, float size)
{
    if (z <= -2.0f * size)
        return color;
    const int e = static_cast<int>(std::floor((-z * 255.0f) / size - 255.0f + 0.5f)) + 1;
    const auto scale = [e](uint8_t channel) { return static_cast<uint8_t>(std::clamp((channel * e) / 256, 0, 255)); };
    return ColorRGBA32(scale(color.r), scale(color.g), scale(color.b), scale(color.a));
}
}

HaloManager* HaloManager::Get()
{
    return s_HaloManager;
}

void HaloManager::Create()
{
    if (s_HaloManager == nullptr)
        s_HaloManager = QUORL_NEW(HaloManager, kMemRenderer);
}

// Clearing the pointer makes Get return null again and lets a later Create build a new manager.
void HaloManager::Destroy()
{
    QUORL_DELETE(s_HaloManager, kMemRenderer);
    s_HaloManager = nullptr;
}

int32_t HaloManager::AddHalo()
{
    Halo halo;
    // New halos go to the back and erasing keeps the order, so handles ascend through the list and
    // the last one is the largest. With 1, 2, 3 in use, deleting 2 makes the next handle 4, while
    // deleting 3 hands out 3 again.
    halo.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(halo);
    return halo.handle;
}

// The pointer leads into the vector, so it holds only until a halo is added or deleted.
Halo* HaloManager::Find(int32_t handle)
{
    const auto found = std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const Halo& halo) { return halo.handle == handle; });
    return found == m_Halos.end() ? nullptr : &*found;
}

void HaloManager::UpdateHalo(int32_t handle, const Vector3f& position, ColorRGBA32 color, int32_t layerMask, float size)
{
    Halo* halo = Find(handle);
    if (halo == nullptr)
        return;
    halo->position = position;
    halo->color = color;
    halo->layerMask = layerMask;
    halo->size = size;
}

void HaloManager::DeleteHalo(int32_t handle)
{
    std::erase_if(m_Halos, [handle](const Halo& halo) { return halo.handle == handle; });
}

// The view position is written even for halos that are then rejected. The camera looks down
// negative z: with size 2, a halo at z = -2 is kept and one at -1.5 is dropped. The collected
// pointers lead into m_Halos, which must not change while they are in use.
void HaloManager::CollectVisible(const Matrix4x4f& worldToCamera, uint32_t cullingMask, std::vector<const Halo*>& out)
{
    out.clear();
    for (Halo& halo : m_Halos)
    {
        halo.viewPosition = worldToCamera.MultiplyPoint3(halo.position);
        if (halo.viewPosition.z <= -halo.size && (static_cast<uint32_t>(halo.layerMask) & cullingMask) != 0)
            out.push_back(&halo);
    }
}

void BuildHaloVertices(const Halo& halo, EffectVertex* out)
{
    const Vector3f& p = halo.viewPosition;
    const float b = halo.size;
    const ColorRGBA32 color = GammaToActiveColorSpace(FadedColor(halo.color, p.z, b));
    const EffectVertex centre{Vector3f(p.x, p.y, p.z + kCentreLift * b), color, Vector2f(0.5f, 0.5f)};
    // The doubled centres at both ends give triangles without area where one halo's strip runs
    // into the next; a single one would stretch a visible sliver between them. In between, every
    // ring point is followed by the centre, which makes 8 wedges. The count is 2 + 9 * 2 + 1 = 21
    // and has to match kVerticesPerHalo.
    int written = 0;
    out[written++] = centre;
    out[written++] = centre;
    for (int i = 0; i < 9; ++i)
    {
        const RingPoint& ring = kRing[i];
        out[written++] = EffectVertex{Vector3f(p.x + ring.dx * b, p.y + ring.dy * b, p.z), color, Vector2f(ring.u, ring.v)};
        out[written++] = centre;
    }
    out[written] = centre;
}

void HaloManager::Render(const Matrix4x4f& worldToCamera, uint32_t cullingMask, ShaderPassContext& context, bool replacementShader)
{
    if (m_Halos.empty() || replacementShader)
        return;
    Material* material = GetBuiltinShaderMaterial(kBuiltinShaderLightHalo, m_Material, 1, kBuiltinMaterialHideFlags);
    if (material == nullptr)
        return;
    std::vector<const Halo*> visible;
    CollectVisible(worldToCamera, cullingMask, visible);
    if (visible.empty())
        return;
    GfxDevice& device = GetMainGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const uint32_t vertexCount = static_cast<uint32_t>(visible.size()) * kVerticesPerHalo;
    DynamicVBOChunkHandle chunk;
    if (!vbo.BeginChunk(sizeof(EffectVertex), vertexCount, 0, kPrimitiveTriangleStrip, chunk))
        return;
    HaloGeometryJob job{visible.data(), static_cast<int>(visible.size()), static_cast<EffectVertex*>(chunk.vertexData)};
    // Rounds up so that a partial batch gets its own job: 150 halos make (150 + 63) / 64 = 3 jobs,
    // the last with 22. The jobs use the local array and the mapped chunk, so they must be
    // finished before EndChunk.
    const int jobCount = (job.count + kHalosPerJob - 1) / kHalosPerJob;
    RunForEachJobAndWait(&BuildHaloRange, &job, jobCount);
    vbo.EndChunk(chunk, vertexCount, 0);

    // The vertices are already in view space, so the world-to-camera transform must not be applied
    // to them again.
    const ViewSpaceDrawingScope viewSpace(device);
    const VertexChannelBinding* pass = material->ApplyPass(0, context);
    if (pass == nullptr)
        return;
    vbo.DrawChunk(chunk, pass->sourceMask, GetEffectVertexChannels(), GetEffectVertexDeclaration(device), nullptr, 0);
}
