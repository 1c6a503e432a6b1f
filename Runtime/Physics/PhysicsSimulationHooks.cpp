#include "Runtime/Physics/PhysicsSimulationHooks.h"

#include <thread>

#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Physics/CompletionTask.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"

namespace
{
void SimulateFixedStep()
{
    if (TimeManager* time = TimeManager::Get())
        StepPhysicsScene(time->GetFixedTimestep());
}
}

void StepPhysicsScene(float dt)
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    CompletionTask& completion = GetPhysicsCompletionTask();
    completion.Prepare(*scene);
    if (!scene->simulate(dt, &completion))
        return;
    completion.removeReference();
    while (!completion.IsDone())
    {
        if (!ExecuteOneJob())
            std::this_thread::yield();
    }
    scene->fetchResults(true);
}

void InstallPhysicsSimulationHooks()
{
    GetPlayerLoopCallbacks().PhysicsSimulate = &SimulateFixedStep;
}
