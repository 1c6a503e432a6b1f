#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Meshes/TreeWind.h"

class ShaderPropertySheet;

// A source of wind in the scene: directional (blows along its forward direction everywhere) or
// spherical (blows outwards from its position within its radius).
struct WindSource
{
    static constexpr int kModeDirectional = 0;
    static constexpr int kModeSpherical = 1;

    Vector3f position;
    Vector3f forward = Vector3f(0, 0, 1);
    int mode = kModeDirectional;
    float radius = 0.0f;
    float strength = 0.0f;
};

// The scene's wind sources (read by tree winds and by particle external forces).
std::vector<WindSource*>& GetWindSourceList();

// A wind at one place (a tree's own wind), as a block of the "SpeedTreeLocalWind" pool.
struct SpeedTreeLocalWind
{
    Vector3f position;
    float reserved0 = 0.0f;
    float height = 0.0f;
    float reserved1 = 0.0f;
    TreeWind wind;
    bool usedThisFrame = false;
};

// Advances the winds their users marked this frame: global winds by the sum of the directional
// sources, local winds by that plus the spherical sources that reach them.
class TreeWindManager
{
public:
    struct GlobalWind
    {
        TreeWind* wind;
        bool usedThisFrame;
    };

    void Update(double time);

    dynamic_array<GlobalWind>& GetGlobalWinds() { return m_GlobalWinds; }
    std::vector<SpeedTreeLocalWind*>& GetLocalWinds() { return m_LocalWinds; }
    const Vector3f& GetCachedGlobalWind() const { return m_GlobalWind; }

private:
    void AdvanceWind(TreeWind& wind, const Vector3f& sum, double time);

    dynamic_array<GlobalWind> m_GlobalWinds { kMemDefault };
    std::vector<SpeedTreeLocalWind*> m_LocalWinds;
    Vector3f m_GlobalWind;
    float m_CacheTime = -1.0f;
    float m_LastUpdateTime = 0.0f;
};

namespace TreeWindModule
{
// Queues the module's start-up and shut-down with the runtime's init and cleanup table (once).
void RegisterStartup();
// The pool, the manager, the player-loop hook and the two property-sheet layouts.
void Initialize();
void Cleanup();
TreeWindManager* GetManager();
// Full layout: "_WindEnabled" and the fifteen wind vectors; reduced: "_WindEnabled",
// "_ST_WindVector", "_ST_WindGlobal" and "_ST_WindBranchAdherences".
const ShaderPropertySheet* GetFullLayout();
const ShaderPropertySheet* GetReducedLayout();
// The interned id of a wind property: the fifteen outputs in order, then "_ST_WindAnimation"
// and "_WindEnabled".
int32_t GetPropertyName(int index);
}
