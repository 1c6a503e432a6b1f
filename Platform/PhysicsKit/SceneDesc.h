/*
 * Gathers the settings a scene is made from. Some length and speed defaults are derived from a
 * TolerancesScale, the others are fixed values. A fresh description is not yet valid, because the
 * dispatcher and the filter shader start as null and must be set by the caller. The scene's
 * setters later write to its own copy, so the caller's object does not follow them.
 */
#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class CpuDispatcher;
class SimulationEventCallback;

enum BroadPhaseType : int32_t { kBroadPhaseSweepAndPrune = 0, kBroadPhaseMultiBoxPruning = 1 };
enum FrictionType : int32_t { kFrictionPatch = 0, kFrictionOneDirectional = 1, kFrictionTwoDirectional = 2 };
enum PruningStructure : int32_t { kPruningStaticAabbTree = 0, kPruningNone = 1, kPruningDynamicAabbTree = 2 };
enum SimulationOrder : int32_t { kSimulationCollideSolve = 0, kSimulationSolveCollide = 1 };

// Everything a scene is made from. The scene keeps a copy, readable with getSceneDesc.
struct SceneDesc
{
    // With a scale of length 100 and speed 1000 the contact margin is 1, the correlation distance
    // 2.5, the bounce threshold 200 and the friction offset threshold 4.
    explicit SceneDesc(const TolerancesScale& scale)
        : meshContactMargin(0.01f * scale.length)
        , contactCorrelationDistance(0.025f * scale.length)
        , bounceThresholdVelocity(0.2f * scale.speed)
        , frictionOffsetThreshold(0.04f * scale.length)
    {
    }

    Vec3 gravity;
    SimulationEventCallback* simulationEventCallback = nullptr;
    SimulationFilterShader filterShader = nullptr;
    // Copying the description copies this pointer, not the data behind it.
    const void* filterShaderData = nullptr;
    uint32_t filterShaderDataSize = 0;
    BroadPhaseType broadPhaseType = kBroadPhaseSweepAndPrune;
    uint32_t maxActors = 0; // 0: unlimited
    float meshContactMargin;
    FrictionType frictionType = kFrictionPatch;
    float contactCorrelationDistance;
    float bounceThresholdVelocity;
    float frictionOffsetThreshold;
    uint32_t flags = 0; // SceneFlag bits
    CpuDispatcher* cpuDispatcher = nullptr;
    PruningStructure staticStructure = kPruningDynamicAabbTree;
    PruningStructure dynamicStructure = kPruningDynamicAabbTree;
    uint32_t dynamicTreeRebuildRateHint = 100;
    void* userData = nullptr;
    uint32_t solverBatchSize = 128;
    uint32_t nbContactDataBlocks = 1;
    uint32_t maxNbContactDataBlocks = 65536;
    uint32_t contactReportStreamBufferSize = 8192;
    uint32_t ccdMaxPasses = 1;
    SimulationOrder simulationOrder = kSimulationCollideSolve;
    float wakeCounterResetValue = 0.4f;

    // A scene needs a dispatcher and a filter shader.
    bool IsValid() const { return cpuDispatcher != nullptr && filterShader != nullptr && gravity.IsFinite(); }
};
}
