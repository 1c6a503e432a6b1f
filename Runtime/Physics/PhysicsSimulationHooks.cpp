/*
 * Runs one blocking step of the physics scene and fills the player loop's physics slots with the
 * functions that drive fixed steps and interpolation.
 */
#include "Runtime/Physics/PhysicsSimulationHooks.h"

#include <thread>

#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Physics/CompletionTask.h"
#include "Runtime/Physics/PhysicsFixedStep.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
// Physics has nothing to do in a frame whose time stands still, nor after the frame's updates.
void NothingToDo() {}
}

void StepPhysicsScene(float dt)
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    SyncPhysicsTransforms();
    CompletionTask& completion = GetPhysicsCompletionTask();
    // The completion task has to be prepared before simulate receives it.
    completion.Prepare(*scene);
    if (!scene->simulate(dt, &completion))
        return;
    // Given up only after simulate has started the step, so the task can finish once the step's
    // work is done.
    completion.removeReference();
    while (!completion.IsDone())
    {
        // Running queued jobs here lets the wait help the step along; the thread yields only when
        // there is no job.
        if (!ExecuteOneJob())
            std::this_thread::yield();
    }
    scene->fetchResults(true);
}

void InstallPhysicsSimulationHooks()
{
    PlayerLoopCallbacks& callbacks = GetPlayerLoopCallbacks();
    callbacks.PhysicsFirstFixedStep = &RestorePhysicsPoses;
    callbacks.PhysicsSimulate = &SimulateFixedStep;
    callbacks.PhysicsInterpolate = &InterpolateRigidbodies;
    callbacks.PhysicsPausedUpdate = &NothingToDo;
    callbacks.PhysicsRenderUpdate = &NothingToDo;
}
