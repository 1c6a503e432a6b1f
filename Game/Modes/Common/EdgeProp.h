#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace QuorlEngine
{
struct Camera;
}

// The small decorations along the four screen edges during a visit: each spawn puts one on a
// random point of a random edge that holds fewer than four, with a high blip; the end of the visit
// fades them all out (0.5 s later, 10 % a frame) and each goes 1.8 s after its fade began. The
// edge points come from the main camera once, at the first spawn.
namespace Game
{
// Where a prop goes: a point on an edge, or none.
struct EdgeSpawn
{
    QuorlEngine::Vector3 position;
    int32_t edge;
    bool none;

    static EdgeSpawn None() { return EdgeSpawn {QuorlEngine::Vector3 {}, -1, true}; }
};

struct EdgeProp : QuorlEngine::MonoBehaviour
{
    using Vector3 = QuorlEngine::Vector3;

    static constexpr int32_t kEdges = 4;
    static constexpr int32_t kPerEdge = 4;
    static constexpr float kMarginPixels = 200.0f;
    // How far in front of the camera the edges are taken: the screen edges at no depth would all
    // be the camera's own position.
    static constexpr float kEdgeDepth = 4.0f;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFadeSeconds = 1.8f;
    static constexpr float kFadePerFrame = 0.9f;
    static constexpr float kPitchMin = 1.1f;
    static constexpr float kPitchMax = 2.0f;

    float fadeStart;
    float destroyTime;
    QuorlEngine::Material* material;
    bool fading;

    static inline VArrayOf<Vector3>* edgePoints = nullptr;
    static inline VArrayOf<VList<EdgeProp*>*>* edgeLists = nullptr;

    static void Spawn();
    static EdgeSpawn ChooseSpawn(QuorlEngine::Camera* camera);
    static void ComputeEdges(QuorlEngine::Camera* camera);
    static void PlaySpawnSound();
    static void FadeOutAll();
    void Awake();
    void StartFade();
    void Update();

private:
    static void InitStatics();
    static void EnsureLists();
    static Vector3& Point(int32_t index) { return Vaxo::ArrayAt<Vector3>(edgePoints, index); }
    static VList<EdgeProp*>* EdgeList(int32_t edge) { return Vaxo::ArrayAt<VList<EdgeProp*>*>(edgeLists, edge); }
};

void RegisterEdgeProp(const char* image);
}
