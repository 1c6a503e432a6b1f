/*
 * Owns the tree wind module's shared objects and advances the winds once per player-loop update.
 * RegisterStartup queues Initialize and Cleanup; Initialize interns the property names, creates
 * the manager and layouts, and hooks UpdateTreeWinds into the loop. Each update sums the
 * directional sources first, because local winds start from that sum before adding the spherical
 * sources in reach. A wind moves only if its user marked it since the last update, and the mark is
 * cleared afterwards.
 */
#include "Runtime/Meshes/TreeWindManager.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Pools/FixedBlockPool.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
// Wind sums up to this length count as calm, which also keeps AdvanceWind from dividing by zero.
constexpr float kSmallestWind = 0.000001f;
constexpr int kWindOutputCount = TreeWind::kOutputCount;
constexpr int kWindAnimationName = kWindOutputCount;
constexpr int kWindEnabledName = kWindOutputCount + 1;

// The first fifteen names must stay in the order of TreeWind::Output, since outputs index this
// table directly.
constexpr const char* kPropertyNames[kWindOutputCount + 2] = {
    "_ST_WindVector",         "_ST_WindGlobal",      "_ST_WindBranch",      "_ST_WindBranchTwitch", "_ST_WindBranchWhip",
    "_ST_WindBranchAnchor",   "_ST_WindBranchAdherences", "_ST_WindTurbulences", "_ST_WindLeaf1Ripple", "_ST_WindLeaf1Tumble",
    "_ST_WindLeaf1Twitch",    "_ST_WindLeaf2Ripple", "_ST_WindLeaf2Tumble", "_ST_WindLeaf2Twitch",  "_ST_WindFrondRipple",
    "_ST_WindAnimation",      "_WindEnabled",
};
int32_t s_PropertyNames[kWindOutputCount + 2];

struct TreeWindModuleState
{
    FixedBlockPool* localWindPool = nullptr;
    TreeWindManager* manager = nullptr;
    ShaderPropertySheet* fullLayout = nullptr;
    ShaderPropertySheet* reducedLayout = nullptr;
};
TreeWindModuleState s_Module;

void InternPropertyNames()
{
    // Both RegisterStartup and Initialize call this, whichever comes first does the work.
    static bool interned = false;
    if (interned)
        return;
    interned = true;
    for (int i = 0; i < kWindOutputCount + 2; ++i)
    {
        // Static storage starts at 0, so each slot is given the marker for an unset name before
        // Init gets it.
        s_PropertyNames[i] = FastPropertyName::kNotInitialized;
        FastPropertyName::Init(s_PropertyNames[i], kPropertyNames[i]);
    }
}

ShaderPropertySheet* MakeLayout(int vectorCount, const int* vectors)
{
    auto* sheet = QUORL_NEW(ShaderPropertySheet, kMemShader, kMemShader);
    sheet->SetFloat(s_PropertyNames[kWindEnabledName], 0.0f);
    for (int i = 0; i < vectorCount; ++i)
        sheet->SetVector(s_PropertyNames[vectors[i]], Vector4f(0, 0, 0, 0));
    // Hashed last, so that the hash is taken with all of the layout's properties in place.
    sheet->ComputeHash();
    return sheet;
}

void UpdateTreeWinds()
{
    TimeManager* time = TimeManager::Get();
    // The hook stays set after Cleanup, so a missing manager has to be accepted here.
    if (s_Module.manager != nullptr && time != nullptr)
        s_Module.manager->Update(time->GetCurTime());
}

// Whether a spherical source reaches the position, and the wind it adds there.
bool SphericalWindAt(const WindSource& source, const Vector3f& position, float height, Vector3f& wind)
{
    const Vector3f offset = position - source.position;
    // Distance decides only whether the source reaches, not how strongly it blows: with radius 10,
    // a distance of 6 leaves 0.64 and gets full strength, while a distance of 10 leaves 0 and gets
    // none. The radius test comes first to avoid dividing by zero.
    if (source.radius <= 0.0f || 1.0f - SqrMagnitude(offset) / (source.radius * source.radius) <= 0.0f)
        return false;
    // Reach is measured to the position itself, but the wind points at half the height above it.
    const Vector3f toward = Vector3f(position.x, position.y + height * 0.5f, position.z) - source.position;
    const float length = Magnitude(toward);
    wind = length > 0.0f ? toward / length * source.strength : Vector3f(0, 0, 0);
    return true;
}
}

std::vector<WindSource*>& GetWindSourceList()
{
    static std::vector<WindSource*> sources;
    return sources;
}

void TreeWindManager::AdvanceWind(TreeWind& wind, const Vector3f& sum, double time)
{
    const float strength = Magnitude(sum);
    // A calm wind has no direction to normalise, so the old target direction stays and only the
    // strength fades to 0.
    if (strength <= kSmallestWind)
        wind.SetWind(wind.GetTargetDirection(), 0.0f);
    else
        wind.SetWind(sum / strength, strength);
    wind.Advance(true, time);
}

void TreeWindManager::Update(double time)
{
    // Compares the time of the last update with the one the sum was built for, not with the new
    // time. Three first updates all at time 5 build the sum twice, and the third reuses it.
    if (m_CacheTime != m_LastUpdateTime)
    {
        m_GlobalWind = Vector3f(0, 0, 0);
        for (const WindSource* source : GetWindSourceList())
            if (source->mode == WindSource::kModeDirectional && SqrMagnitude(source->forward) > 0.0f)
                m_GlobalWind += Normalize(source->forward) * source->strength;
        m_CacheTime = m_LastUpdateTime;
    }
    for (GlobalWind& entry : m_GlobalWinds)
    {
        // An unmarked wind only has its clock moved on, so that when it's used again its first
        // step doesn't cover the whole pause.
        if (entry.usedThisFrame)
            AdvanceWind(*entry.wind, m_GlobalWind, time);
        else
            entry.wind->SetLastTime(time);
        entry.usedThisFrame = false;
    }
    for (SpeedTreeLocalWind* local : m_LocalWinds)
    {
        if (!local->usedThisFrame)
        {
            local->wind.SetLastTime(time);
            continue;
        }
        Vector3f sum = m_GlobalWind;
        for (const WindSource* source : GetWindSourceList())
        {
            Vector3f added;
            if (source->mode == WindSource::kModeSpherical && SphericalWindAt(*source, local->position, local->height, added))
                sum += added;
        }
        AdvanceWind(local->wind, sum, time);
        local->usedThisFrame = false;
    }
    m_LastUpdateTime = float(time);
}

namespace TreeWindModule
{
void RegisterStartup()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    InternPropertyNames();
    // After the shader system, whose name table the layouts use.
    constexpr int kAfterShaderSystem = 1;
    RegisterInitAndCleanup([](void*) { Initialize(); }, [](void*) { Cleanup(); }, kAfterShaderSystem);
}

void Initialize()
{
    // A second call would otherwise replace the live objects without releasing them.
    if (s_Module.manager != nullptr)
        return;
    InternPropertyNames();
    s_Module.localWindPool = QUORL_NEW(FixedBlockPool, kMemDefault, false, "SpeedTreeLocalWind", uint32_t(sizeof(SpeedTreeLocalWind)),
                                       64 * 1024, kMemDefault, 16);
    s_Module.manager = QUORL_NEW(TreeWindManager, kMemDefault);
    GetPlayerLoopCallbacks().TreeWindUpdate = &UpdateTreeWinds;
    int all[kWindOutputCount];
    for (int i = 0; i < kWindOutputCount; ++i)
        all[i] = i;
    const int reduced[3] = {TreeWind::kOutputVector, TreeWind::kOutputGlobal, TreeWind::kOutputBranchAdherences};
    s_Module.fullLayout = MakeLayout(kWindOutputCount, all);
    s_Module.reducedLayout = MakeLayout(3, reduced);
}

void Cleanup()
{
    if (s_Module.fullLayout != nullptr)
        s_Module.fullLayout->Release();
    if (s_Module.reducedLayout != nullptr)
        s_Module.reducedLayout->Release();
    QUORL_DELETE(s_Module.manager, kMemDefault);
    QUORL_DELETE(s_Module.localWindPool, kMemDefault);
    // Clearing the pointers lets Initialize run again and makes the update hook do nothing until
    // then.
    s_Module = TreeWindModuleState {};
}

TreeWindManager* GetManager()
{
    return s_Module.manager;
}

const ShaderPropertySheet* GetFullLayout()
{
    return s_Module.fullLayout;
}

const ShaderPropertySheet* GetReducedLayout()
{
    return s_Module.reducedLayout;
}

// The index isn't checked and must lie in 0 to 16: 15 is the animation name and 16 the enabled
// flag. Ids are valid only once the names have been interned.
int32_t GetPropertyName(int index)
{
    return s_PropertyNames[index];
}
}
