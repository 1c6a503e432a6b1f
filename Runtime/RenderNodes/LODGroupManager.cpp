/*
 * Chooses, per camera, which detail levels of each LOD group are shown and how far a fade between
 * them has come. UpdateCamera turns the camera into one value per group, which grows with distance
 * in perspective, and SelectLODLevel compares it with the group's switch values to update a mask
 * (bit n for level n) and a fade. Both persist in the camera's state, because animated fades
 * continue from the previous update. GetLODFade later turns them into the fade of a single
 * renderer.
 */
#include "Runtime/RenderNodes/LODGroupManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "Runtime/RenderNodes/SceneNode.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/VersionedIdPool.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/Time/MonotonicClock.h"

namespace
{
LODGroupManager* s_Manager = nullptr;

VersionedIdPool& GetManagerIdPool()
{
    static VersionedIdPool pool(kMemRenderer);
    return pool;
}

const InitCleanupRegistration s_Registration([](void*) { CreateLODGroupManager(); }, [](void*) { DestroyLODGroupManager(); });

float AsFloat(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Ignores bit 1, so 0x80000001 and 0x80000003 match while the percentage word 0x80000000 does not.
bool IsAnimatedFade(uint32_t parameter)
{
    return (parameter & ~2u) == kLODFadeAnimatedCoarser;
}

// Cross-fading over frames towards the neighbouring level; false when it does not apply.
bool AnimateCrossFade(uint32_t bit, uint32_t parameter, float step, uint8_t& mask, float& fade)
{
    // Without elapsed time a fade could not advance, so the caller switches at once.
    if (step <= 0.0f)
        return false;
    // With bit 1 set, the change from the next finer level is animated as well. While two levels
    // show, fade is the share of the finer one, so here it falls from 1 to 0.
    if ((parameter & 2u) != 0)
    {
        if (mask == (bit >> 1))
        {
            mask = static_cast<uint8_t>(bit | (bit >> 1));
            fade = 1.0f;
            return true;
        }
        if (mask == (bit | (bit >> 1)))
        {
            fade -= step;
            if (!(fade > 0.0f))
            {
                mask = static_cast<uint8_t>(bit);
                fade = 0.0f;
            }
            return true;
        }
    }
    // Coming from the coarser level, this level is the finer of the two, so its share rises from 0
    // to 1. With a step of 0.1 that takes about ten updates after the one that starts it.
    if (mask == (bit << 1))
    {
        mask = static_cast<uint8_t>(bit | (bit << 1));
        fade = 0.0f;
        return true;
    }
    if (mask == (bit | (bit << 1)))
    {
        fade += step;
        if (fade >= 1.0f)
        {
            mask = static_cast<uint8_t>(bit);
            fade = 0.0f;
        }
        return true;
    }
    // Other masks, such as one two levels away or this level already shown alone, are left to the
    // caller, which sets the level directly.
    return false;
}

// Beyond the cull value (or every level above the maximum): culled, or the last level fading out.
void SelectCulledLevel(const LODGroupRecord& group, float step, uint8_t& mask, float& fade)
{
    // The count is tested first because it guards the index of the last level.
    if (group.lodCount <= 0 || !IsAnimatedFade(group.fadeParameters[group.lodCount - 1]))
    {
        mask = 0;
        fade = 0.0f;
        return;
    }
    // The bit after the last level stands for "culled". With three levels the last is 4 and culled
    // is 8, so the mask goes 4, 12, 8 while fade falls from 1 to 0.
    const uint32_t culled = 1u << group.lodCount;
    const uint32_t last = culled >> 1;
    if (step <= 0.0f)
    {
        mask = static_cast<uint8_t>(culled);
        fade = 0.0f;
    }
    else if (mask == last)
    {
        mask = static_cast<uint8_t>(culled | last);
        fade = 1.0f;
    }
    else if (mask == static_cast<uint8_t>(culled | last))
    {
        fade -= step;
        if (!(fade > 0.0f))
        {
            mask = static_cast<uint8_t>(culled);
            fade = 0.0f;
        }
    }
    else
    {
        mask = static_cast<uint8_t>(culled);
        fade = 0.0f;
    }
}
}

void SelectLODLevel(const LODGroupRecord& group, float value, int maximumLevel, uint32_t startBit, float step, uint8_t& mask,
                    float& fade)
{
    // A forced mask wins over everything else, including culling.
    if (group.forcedMask != 0)
    {
        mask = static_cast<uint8_t>(group.forcedMask);
        fade = 0.0f;
        return;
    }
    // Written as a negation so that a NaN value also ends up culled.
    if (!(group.lodCount > maximumLevel && value < group.cullValue))
    {
        SelectCulledLevel(group, step, mask, fade);
        return;
    }
    // Must be the bit of maximumLevel, as it is shifted in step with the loop's level.
    uint32_t bit = startBit;
    for (int level = maximumLevel; level < group.lodCount && level < kMaximumLODLevels; ++level, bit <<= 1)
    {
        const float switchValue = group.switchValues[level];
        if (value >= switchValue)
            continue;
        const uint32_t parameter = group.fadeParameters[level];
        if (IsAnimatedFade(parameter) && AnimateCrossFade(bit, parameter, step, mask, fade))
            return;
        mask = static_cast<uint8_t>(bit);
        fade = 0.0f;
        // The special words read as floats are negative or minus zero, so only a real band width
        // passes. With a switch value of 10 and a band of 2, a value of 8.5 shows both levels with
        // a fade of 0.75, which reaches 0 at the switch.
        if (AsFloat(parameter) > 0.0f && switchValue - value < AsFloat(parameter))
        {
            mask = static_cast<uint8_t>(bit | (bit << 1));
            fade = (switchValue - value) / AsFloat(parameter);
        }
        else if (parameter == kLODFadePercentage)
        {
            // Progress through the level's own range: between switch values 10 and 20, a value of
            // 15 gives 0.5. The mask keeps a single level.
            const float lower = level == 0 ? group.startValue : group.switchValues[level - 1];
            fade = (value - lower) / (switchValue - lower);
        }
        return;
    }
    // Below the cull value but past the last switch value: nothing is shown.
    mask = 0;
    fade = 0.0f;
}

float GetLODFade(const LODCameraResult* lodData, const SceneNode& node)
{
    const uint32_t rendererMask = node.lodMask;
    if (rendererMask == 0 || lodData == nullptr)
        return 0.0f;
    const LODCameraResult& result = lodData[node.lodGroupManagerIndex];
    // A group added after the camera's last update has no entry in its arrays yet.
    if (node.lodGroupIndex >= result.groupCount)
        return 0.0f;
    const uint32_t shown = result.masks[node.lodGroupIndex];
    const float fade = result.fades[node.lodGroupIndex];
    const int shownCount = std::popcount(shown);
    // A single level reports its fade negated, which keeps it apart from the positive two-level
    // fades.
    if (shownCount == 1)
        return fade < 0.0f ? 0.0f : -fade;
    // A renderer that belongs to both shown levels stays fully drawn throughout the change.
    if ((rendererMask & shown) == shown || shownCount >= 3 || shownCount == 0)
        return 0.0f;
    // Isolates the lowest set bit, the finer level: 6 gives 2.
    const uint32_t lowerLevel = shown & (~shown + 1);
    // The two levels get complementary shares; a fade of 0.3 gives 0.3 to the finer and 0.7 to the
    // coarser.
    const float f = (rendererMask & lowerLevel) != 0 ? fade : 1.0f - fade;
    // Keeps the result off 0, 0.5 and 1, so a cross-fade is never mistaken for the 0 that means no
    // fade.
    return f <= 0.5f ? std::clamp(f, 0.0001f, 0.4999f) : std::clamp(f, 0.5001f, 0.9999f);
}

LODGroupManager::LODGroupManager(int managerIndex) : m_ManagerIndex(managerIndex), m_Groups(kMemRenderer), m_CameraStates(kMemRenderer)
{
    m_Groups.push_back(LODGroupRecord());
}

LODGroupManager::~LODGroupManager()
{
    while (!m_CameraStates.empty())
        RemoveStateAt(m_CameraStates.size() - 1);
}

int LODGroupManager::AddGroup(const LODGroupRecord& record)
{
    m_Groups.push_back(record);
    return static_cast<int>(m_Groups.size()) - 1;
}

LODGroupManager::CameraState& LODGroupManager::FindOrMakeState(const Camera* camera)
{
    for (CameraState* state : m_CameraStates)
    {
        if (state->camera == camera)
            return *state;
    }
    // The time of -1 marks a state that was never updated, which lets its first update past the
    // interval test. States are allocated one by one, so references to them survive growth of the
    // pointer array.
    CameraState* state = QUORL_NEW(CameraState, kMemRenderer, camera, -1.0, dynamic_array<uint8_t>(kMemRenderer), dynamic_array<float>(kMemRenderer));
    m_CameraStates.push_back(state);
    return *state;
}

void LODGroupManager::RemoveStateAt(size_t index)
{
    CameraState* state = m_CameraStates[index];
    // The last state takes the freed place, so the order of states is not kept.
    m_CameraStates[index] = m_CameraStates.back();
    m_CameraStates.pop_back();
    QUORL_DELETE(state, kMemRenderer);
}

LODCameraResult LODGroupManager::UpdateCamera(const LODParameters& parameters, const Camera* camera, float deltaTime)
{
    CameraState& state = FindOrMakeState(camera);
    // Groups added since the state was made start with nothing shown.
    if (state.masks.size() < m_Groups.size())
    {
        state.masks.resize_initialized(m_Groups.size(), 0);
        state.fades.resize_initialized(m_Groups.size(), 0.0f);
    }
    // Taken after the resize, which may move the arrays. The pointers stay usable until the state
    // grows again or is removed.
    const LODCameraResult result{state.masks.data(), state.fades.data(), static_cast<int32_t>(state.masks.size())};
    const double now = GetMonotonicSeconds();
    if (state.lastUpdate >= 0.0 && now - state.lastUpdate < kMinimumUpdateInterval)
        return result;
    state.lastUpdate = now;

    // Half the view height at distance 1 in perspective. A 60 degree field of view gives about
    // 0.577, so with a bias of 1 a group 10 units away has the value 11.5; a bias of 2 halves that
    // and keeps finer levels longer.
    const float size = parameters.orthographic ? parameters.orthographicSize
                                               : std::tan(parameters.fieldOfView * 3.14159265358979f / 360.0f);
    const float factor = 2.0f * size / m_LODBias;
    const uint32_t startBit = m_MaximumLODLevel > 7 ? 0x80u : 1u << m_MaximumLODLevel;
    const float step = deltaTime / kFadeTime;
    state.fades[0] = 0.0f;
    for (size_t i = 1; i < m_Groups.size(); ++i)
    {
        const LODGroupRecord& group = m_Groups[i];
        const float value =
            parameters.orthographic ? factor : factor * Magnitude(group.referencePosition - parameters.cameraPosition);
        SelectLODLevel(group, value, m_MaximumLODLevel, startBit, step, state.masks[i], state.fades[i]);
    }
    return result;
}

void LODGroupManager::RemoveCamera(const Camera* camera)
{
    for (size_t i = 0; i < m_CameraStates.size(); ++i)
    {
        if (m_CameraStates[i]->camera == camera)
        {
            RemoveStateAt(i);
            return;
        }
    }
}

void LODGroupManager::ExpireCameraStates()
{
    const double now = GetMonotonicSeconds();
    // Runs backwards because a removal moves the last state into the gap, and that one has already
    // been checked.
    for (size_t i = m_CameraStates.size(); i-- > 0;)
    {
        if (now - m_CameraStates[i]->lastUpdate > kFadeTime)
            RemoveStateAt(i);
    }
}

LODGroupManager* GetLODGroupManager()
{
    return s_Manager;
}

void CreateLODGroupManager()
{
    if (s_Manager != nullptr)
        return;
    // Pool indices start at 1 and manager indices at 0; DestroyLODGroupManager adds the 1 back
    // when freeing.
    const int index = static_cast<int>(GetManagerIdPool().AllocateIndex()) - 1;
    s_Manager = QUORL_NEW(LODGroupManager, kMemRenderer, index);
}

void DestroyLODGroupManager()
{
    if (s_Manager == nullptr)
        return;
    GetManagerIdPool().FreeIndex(static_cast<uint32_t>(s_Manager->GetManagerIndex() + 1));
    QUORL_DELETE(s_Manager, kMemRenderer);
    s_Manager = nullptr;
}

int CollectLODManagers(LODGroupManager** managers, int capacity)
{
    std::fill(managers, managers + capacity, nullptr);
    // Returns 0 when the manager's slot does not fit; otherwise the count reaches just past that
    // slot.
    if (s_Manager == nullptr || capacity <= s_Manager->GetManagerIndex())
        return 0;
    managers[s_Manager->GetManagerIndex()] = s_Manager;
    return s_Manager->GetManagerIndex() + 1;
}
