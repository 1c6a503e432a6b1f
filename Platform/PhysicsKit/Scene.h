#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/SceneDesc.h"
#include "Platform/PhysicsKit/SceneQuery.h"
#include "Platform/PhysicsKit/Tasks.h"

namespace PhysicsKit
{
class RigidActor;
class Shape;
class SimulationEventCallback;
struct SceneWorld;

struct SimulationStatistics
{
    uint32_t nbActiveDynamicBodies = 0;
    uint32_t nbDynamicBodies = 0;
    uint32_t nbStaticBodies = 0;
    uint32_t nbKinematicBodies = 0;
    uint32_t nbShapes = 0;
    uint32_t nbTouchingPairs = 0;
    uint32_t nbFilteredPairs = 0; // pairs the filter shader was asked about
};

// One simulated world. simulate starts a step on the dispatcher's threads; fetchResults ends it
// and delivers the step's events on the calling thread. Actors and filter data change only
// between fetchResults and the next simulate.
class Scene
{
public:
    const SceneDesc& getSceneDesc() const { return m_Desc; }
    Vec3 getGravity() const { return m_Desc.gravity; }
    void setGravity(const Vec3& gravity);
    float getBounceThresholdVelocity() const { return m_Desc.bounceThresholdVelocity; }
    void setBounceThresholdVelocity(float velocity) { m_Desc.bounceThresholdVelocity = velocity; }
    uint32_t getFlags() const { return m_Desc.flags; }
    SimulationEventCallback* getSimulationEventCallback(uint32_t client = 0) const;
    void setSimulationEventCallback(SimulationEventCallback* callback, uint32_t client = 0);
    CpuDispatcher* getCpuDispatcher() const { return m_Desc.cpuDispatcher; }
    TaskManager& getTaskManager() { return m_TaskManager; }

    void addActor(RigidActor& actor);
    void removeActor(RigidActor& actor);
    // Selection: ActorTypeSelection bits.
    uint32_t getNbActors(uint32_t selection) const;
    void getSimulationStatistics(SimulationStatistics& statistics) const;

    // Every query shape the ray meets within distance, filtered and handed to the callback (see
    // HitCallback); true when it reported anything.
    bool raycast(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastCallback& hits, uint32_t hitFlags = kHitDefault,
                 const QueryFilterData& filterData = {}, QueryFilterCallback* filter = nullptr) const;
    // Every query shape whose geometry shares a point with the given one.
    bool overlap(const Geometry& geometry, const Transform& pose, OverlapCallback& hits, const QueryFilterData& filterData = {},
                 QueryFilterCallback* filter = nullptr) const;
    // The nearest blocking hit along the ray within distance; false when there is none.
    bool raycastSingle(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastHit& hit,
                       const FilterData& queryData = {}, QueryFilterCallback* filter = nullptr) const;
    // The query shapes whose geometry overlaps the given one; at most maxHits are written, the
    // count of all is answered.
    uint32_t overlapMultiple(const Geometry& geometry, const Transform& pose, Shape** hits, uint32_t maxHits,
                             const FilterData& queryData = {}, QueryFilterCallback* filter = nullptr) const;

    // Starts one step of exactly dt; the completion task (may be null) runs after it. False, with
    // an invalid-operation report, while a step is in flight or dt is not positive.
    bool simulate(float dt, LightCpuTask* completion = nullptr);
    bool checkResults(bool block = false);
    // Ends the step: false (without blocking) while it still runs. Delivers its events. Blocking
    // only waits: a dispatcher whose tasks need the caller's thread must have run them first.
    bool fetchResults(bool block = false);
    void release();

    // Kit internals.
    explicit Scene(const SceneDesc& desc);
    ~Scene();
    SceneWorld& GetWorld() { return *m_World; }
    void RunStep();
    void OnShapeRemoved(Shape& shape);
    void OnShapeFilterChanged(Shape& shape);

private:
    class StepTask : public LightCpuTask
    {
    public:
        explicit StepTask(Scene& scene) : m_Scene(scene) {}
        void run() override { m_Scene.RunStep(); }
        const char* getName() const override { return "PhysicsKit.step"; }
        // The step counts as done only once the task is left alone, so the next simulate may
        // prepare it again.
        void release() override
        {
            LightCpuTask::release();
            m_Scene.m_StepDone.store(true, std::memory_order_release);
        }

    private:
        Scene& m_Scene;
    };

    void DeliverEvents();

    SceneDesc m_Desc;
    TaskManager m_TaskManager;
    StepTask m_StepTask;
    SceneWorld* m_World;
    float m_StepDelta = 0.0f;
    bool m_Simulating = false;
    std::atomic<bool> m_StepDone{false};
};
}
