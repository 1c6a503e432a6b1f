/*
 * Holds the registered flares and, for each camera with a flare layer, one brightness per slot.
 * Every brightness array has the same length and order as the slots, so a handle indexes both;
 * adding a flare or a camera keeps that true. Each frame the visibility jobs move the brightness
 * towards 0 or 1, and the quad builder later turns it into size and colour. The free functions at
 * the end keep no state and can run on several jobs at once.
 */
#include "Runtime/Camera/Effects/FlareManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Cameras/ForEachJob.h"
#include "Runtime/Camera/Lights/LightColors.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/IRaycast.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

namespace
{
FlareManager* s_FlareManager = nullptr;

constexpr float kDirectionalRayLength = 10000.0f;
constexpr float kMinRotateLength = 0.00001f;
// Close to the square root of 2, the distance from a square's centre to its corner when half its
// side is 1.
constexpr float kRotatedCornerScale = 1.4f;
constexpr float kElementSizeScale = 0.01f;

// The flares of one visibility job.
struct FlareVisibilityJob
{
    const FlareManager* manager;
    const int32_t* slots;
    int32_t slotCount;
    const FlareViewPoint* points;
    float* brightness;
    float deltaTime;
    const IRaycast* raycast;
};

// Handles ten entries of the packed slot list: with 23 flares, job 2 takes entries 20 to 22. Each
// handle occurs once in the list, so no two jobs write the same brightness and no lock is needed.
void RunFlareVisibility(void* userData, unsigned index)
{
    FlareVisibilityJob& job = *static_cast<FlareVisibilityJob*>(userData);
    const int begin = static_cast<int>(index) * FlareManager::kFlaresPerVisibilityJob;
    const int end = std::min(job.slotCount, begin + FlareManager::kFlaresPerVisibilityJob);
    for (int i = begin; i < end; ++i)
    {
        const int32_t handle = job.slots[i];
        const FlareSlot& slot = job.manager->GetSlots()[handle];
        const float target = IsFlareVisible(slot, job.points[handle], job.raycast) ? 1.0f : 0.0f;
        job.brightness[handle] = FadeFlareBrightness(job.brightness[handle], target, slot.fadeSpeed, job.deltaTime);
    }
}

Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t)
{
    return a + (b - a) * t;
}
}

FlareManager& FlareManager::Get()
{
    if (s_FlareManager == nullptr)
        s_FlareManager = QUORL_NEW(FlareManager, kMemRenderer);
    return *s_FlareManager;
}

FlareManager* FlareManager::GetIfExists()
{
    return s_FlareManager;
}

// The pointer is cleared so that GetIfExists reports null; a later Get would create a new, empty
// manager.
void FlareManager::Destroy()
{
    QUORL_DELETE(s_FlareManager, kMemRenderer);
    s_FlareManager = nullptr;
}

int32_t FlareManager::AddFlare()
{
    const auto unused = std::find_if(m_Slots.begin(), m_Slots.end(), [](const FlareSlot& slot) { return !slot.inUse; });
    if (unused != m_Slots.end())
    {
        unused->inUse = true;
        const int32_t handle = static_cast<int32_t>(unused - m_Slots.begin());
        // A reused slot still has the brightness of its former flare, so it is reset for every
        // camera and the new flare fades in from nothing.
        for (auto& [camera, brightness] : m_CameraBrightness)
            brightness[handle] = 0.0f;
        return handle;
    }
    m_Slots.push_back(FlareSlot());
    for (auto& [camera, brightness] : m_CameraBrightness)
        brightness.push_back(0.0f);
    return static_cast<int32_t>(m_Slots.size()) - 1;
}

// The asset pointer is kept, not the asset, so the asset has to stay alive while the slot may be
// drawn. An unknown handle is ignored.
void FlareManager::UpdateFlare(int32_t handle, const FlareAsset* flare, const Vector3f& position, bool directional,
                               const ColorRGBAf& color, int32_t layerMask, int32_t ignoreLayers, float brightness, float fadeSpeed)
{
    if (handle < 0 || handle >= static_cast<int32_t>(m_Slots.size()))
        return;
    FlareSlot& slot = m_Slots[handle];
    slot.flare = flare;
    slot.position = position;
    slot.directional = directional;
    slot.color = color;
    slot.layerMask = layerMask;
    slot.ignoreLayers = ignoreLayers;
    slot.brightness = brightness;
    slot.fadeSpeed = fadeSpeed;
}

// The slot is only marked as free. Erasing it would shift the later slots and make their handles
// point at other flares.
void FlareManager::DeleteFlare(int32_t handle)
{
    if (handle >= 0 && handle < static_cast<int32_t>(m_Slots.size()))
        m_Slots[handle].inUse = false;
}

void FlareManager::AddCamera(const Camera& camera)
{
    std::vector<float>& brightness = m_CameraBrightness[&camera];
    // Adding a camera that is already present also starts all its flares again from 0.
    brightness.assign(m_Slots.size(), 0.0f);
}

void FlareManager::RemoveCamera(const Camera& camera)
{
    m_CameraBrightness.erase(&camera);
}

std::vector<float>* FlareManager::GetCameraBrightness(const Camera& camera)
{
    const auto found = m_CameraBrightness.find(&camera);
    return found == m_CameraBrightness.end() ? nullptr : &found->second;
}

// Both arrays are indexed by handle and need an entry for every slot, including free ones. The
// call waits for its jobs because they read the job data and the slot list from this stack frame.
void FlareManager::UpdateVisibility(std::vector<float>& brightness, const FlareViewPoint* points, float deltaTime, const IRaycast* raycast)
{
    std::vector<int32_t> inUse;
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (m_Slots[i].inUse)
            inUse.push_back(static_cast<int32_t>(i));
    }
    FlareVisibilityJob job{this, inUse.data(), static_cast<int32_t>(inUse.size()), points, brightness.data(), deltaTime, raycast};
    // Rounds up, so 23 flares need 3 jobs and none need 0.
    const int jobCount = (job.slotCount + kFlaresPerVisibilityJob - 1) / kFlaresPerVisibilityJob;
    RunForEachJobAndWait(&RunFlareVisibility, &job, jobCount);
}

bool IsFlareVisible(const FlareSlot& slot, const FlareViewPoint& point, const IRaycast* raycast)
{
    const Vector3f& v = point.viewport;
    // A directional light has no distance, so the far plane does not apply to it. A flare exactly
    // on the screen's edge counts as hidden.
    const bool onScreen = (slot.directional || v.z < point.farClip) && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
    if (!onScreen)
        return false;
    if (raycast == nullptr)
        return true;
    Ray ray;
    ray.origin = point.cameraPosition;
    float length;
    if (slot.directional)
    {
        // For a directional light the position holds its forward direction, so the ray towards the
        // light runs the opposite way.
        ray.direction = slot.position * -1.0f;
        length = kDirectionalRayLength;
    }
    else
    {
        const Vector3f toFlare = point.worldPosition - point.cameraPosition;
        length = Magnitude(toFlare);
        // A flare exactly at the camera gets a zero direction instead of a division by zero.
        ray.direction = length > 0.0f ? toFlare / length : Vector3f();
    }
    RaycastHit hit;
    // The ray ends at the flare, so a collider behind it does not hide it. The mask is inverted
    // because the slot names the layers to ignore.
    return !raycast->Raycast(ray, hit, ~static_cast<uint32_t>(slot.ignoreLayers), kQueryTriggerUseGlobal, length);
}

// At speed 3 and a frame of 0.1 seconds, brightness rises by 0.3 or falls by 0.15. The limits stop
// a long frame from overshooting the range 0 to 1.
float FadeFlareBrightness(float brightness, float target, float fadeSpeed, float deltaTime)
{
    if (target > brightness)
        return std::min(brightness + fadeSpeed * deltaTime, 1.0f);
    if (target < brightness)
        return std::max(brightness - fadeSpeed * deltaTime * 0.5f, 0.0f);
    return brightness;
}

void GetFlareImageRect(int32_t layout, int32_t image, const Vector2f& halfTexel, float rect[4])
{
    float uL = 0.0f, vT = 0.0f, uR = 1.0f, vB = 1.0f;
    bool insetAll = true;
    if (layout == 0)
    {
        // Layout 0 has image 0 across the top half and images 1 to 4 as two rows of two below, odd
        // ones on the left. Image 3 is in row 1, with u from 0 to 0.5 and v from 0.75 to 1.
        if (image == 0)
            vB = 0.5f;
        else
        {
            const int row = (image - 1) >> 1;
            uL = (image & 1) ? 0.0f : 0.5f;
            uR = uL + 0.5f;
            vT = 0.5f + row * 0.25f;
            vB = vT + 0.25f;
        }
    }
    else if (layout == 1)
    {
        // In layout 1 the three large images are inset only at their right and bottom edges.
        // Images 1 and 2 are stacked at the lower left; from 3 on, small images fill the lower
        // right in pairs, so image 5 starts at u 0.5, v 0.625.
        insetAll = image > 2;
        if (image == 0)
            vB = 0.5f;
        else if (image <= 2)
        {
            uR = 0.5f;
            vT = image == 1 ? 0.5f : 0.75f;
            vB = vT + 0.25f;
        }
        else
        {
            const int row = (image - 3) >> 1;
            uL = (image & 1) ? 0.5f : 0.75f;
            uR = uL + 0.25f;
            vT = 0.5f + row * 0.125f;
            vB = vT + 0.125f;
        }
    }
    else
    {
        // Other layouts are square grids with layout - 1 cells per side. Layout 4 is 3 by 3, where
        // image 5 falls in column 2, row 1.
        const int cells = layout - 1;
        const float step = 1.0f / static_cast<float>(cells);
        uL = static_cast<float>(image % cells) * step;
        vT = static_cast<float>(image / cells) * step;
        uR = uL + step;
        vB = vT + step;
    }
    rect[0] = insetAll ? uL + halfTexel.x : uL;
    rect[1] = insetAll ? vT + halfTexel.y : vT;
    rect[2] = uR - halfTexel.x;
    rect[3] = vB - halfTexel.y;
}

void BuildFlareElementQuad(const FlareElement& element, float intensity, const ColorRGBAf& slotColor, int32_t layout,
                           const Vector3f& p, const Vector2f& halfTexel, EffectVertex* out)
{
    const float t = element.position;
    // Position 0 lies on the light, 1 at the screen centre and 2 mirrored on the far side, all at
    // the light's depth.
    const Vector3f centre = Lerp(Vector3f(p.x, p.y, p.z), Vector3f(0.0f, 0.0f, p.z), t);
    // Scaling by depth cancels perspective, so the size on screen does not depend on distance. A
    // negative p.z makes h negative as well, which puts the first corner at the top right, where
    // its texture coordinate belongs.
    float h = element.size * p.z * kElementSizeScale;
    if (element.zoom)
        h *= intensity;
    Vector3f offsets[4];
    if (!element.rotate)
    {
        offsets[0] = Vector3f(-h, -h, 0.0f);
        offsets[1] = Vector3f(h, -h, 0.0f);
        offsets[2] = Vector3f(h, h, 0.0f);
        offsets[3] = Vector3f(-h, h, 0.0f);
    }
    else
    {
        // Turns the quad so that one diagonal follows the line from the screen centre to the
        // light. For p.x = 3 and p.y = 4 the direction is (0.6, 0.8), so a is 0.84h and b is
        // 1.12h. A light at the centre has no direction and uses (1, 0).
        const float length = std::sqrt(p.x * p.x + p.y * p.y);
        const float cx = length > kMinRotateLength ? p.x / length : 1.0f;
        const float cy = length > kMinRotateLength ? p.y / length : 0.0f;
        const float a = kRotatedCornerScale * h * cx;
        const float b = kRotatedCornerScale * h * cy;
        offsets[0] = Vector3f(-a, -b, 0.0f);
        offsets[1] = Vector3f(b, -a, 0.0f);
        offsets[2] = Vector3f(a, b, 0.0f);
        offsets[3] = Vector3f(-b, a, 0.0f);
    }
    const float k = LinearToGammaSpace(intensity);
    const ColorRGBAf& c = element.color;
    ColorRGBAf color;
    if (element.useLightColor)
    {
        // An element with the light's colour dims only if it is set to fade; otherwise it keeps
        // full colour until the flare is no longer drawn. Elements with their own colour always
        // dim.
        const float scale = element.fade ? k : 1.0f;
        color = ColorRGBAf(c.r * slotColor.r * scale, c.g * slotColor.g * scale, c.b * slotColor.b * scale, c.a * slotColor.a * scale);
    }
    else
        color = ColorRGBAf(c.r * k, c.g * k, c.b * k, c.a * k);
    const ColorRGBA32 packed = GammaToActiveColorSpace(ToColorRGBA32(color));
    float rect[4];
    GetFlareImageRect(layout, element.imageIndex, halfTexel, rect);
    const float uL = rect[0], vT = rect[1], uR = rect[2], vB = rect[3];
    // The rectangle counts v from the top, while the vertices need it from the bottom, hence 1 -
    // v.
    const Vector2f uvs[4] = {Vector2f(uR, 1.0f - vT), Vector2f(uL, 1.0f - vT), Vector2f(uL, 1.0f - vB), Vector2f(uR, 1.0f - vB)};
    for (int i = 0; i < 4; ++i)
        out[i] = EffectVertex{centre + offsets[i], packed, uvs[i]};
}
