/*
 * Keeps a world's actor lists and steps it in two halves. simulate prepares the world on the
 * calling thread and lets m_StepTask go, which calls RunStep and sets m_StepDone at its release;
 * fetchResults waits for that flag, ends the step and hands the pending events to the callback.
 * m_Simulating is touched by the calling side alone, while the atomic m_StepDone passes between
 * the threads. The two actor lists in m_World must change together, since getNbActors subtracts
 * one size from the other.
 */
#include "Platform/PhysicsKit/Scene.h"

#include <algorithm>
#include <thread>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/KitMemory.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/SceneWorld.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Platform/PhysicsKit/SimulationEvents.h"

namespace PhysicsKit
{
Scene::Scene(const SceneDesc& desc)
    : m_Desc(desc)
    , m_TaskManager(*desc.cpuDispatcher)
    , m_StepTask(*this)
    , m_World(KitNew<SceneWorld>(*this))
{
    m_World->world.setGravity(ToBullet(desc.gravity));
}

Scene::~Scene()
{
    // The actors stay their owner's; they only leave the world.
    while (!m_World->actors.empty())
        removeActor(*m_World->actors.back());
    KitDelete(m_World);
}

void Scene::release()
{
    // A running step still uses m_World, so it is waited for before the memory goes. Its events
    // are delivered on the way.
    if (m_Simulating)
        fetchResults(true);
    KitDelete(this);
}

void Scene::setGravity(const Vec3& gravity)
{
    if (!gravity.IsFinite())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Scene::setGravity: gravity is not valid.");
        return;
    }
    m_Desc.gravity = gravity;
    m_World->world.setGravity(ToBullet(gravity));
}

SimulationEventCallback* Scene::getSimulationEventCallback(uint32_t client) const
{
    return client == 0 ? m_Desc.simulationEventCallback : nullptr;
}

void Scene::setSimulationEventCallback(SimulationEventCallback* callback, uint32_t client)
{
    if (client == 0)
        m_Desc.simulationEventCallback = callback;
}

void Scene::addActor(RigidActor& actor)
{
    if (actor.getScene() != nullptr)
    {
        PHYSICSKIT_REPORT(kErrorInvalidOperation, "Scene::addActor: actor already belongs to a scene");
        return;
    }
    m_World->actors.push_back(&actor);
    if (actor.isDynamic())
    {
        RigidDynamic& body = static_cast<RigidDynamic&>(actor);
        m_World->dynamicActors.push_back(&body);
        m_World->solverIterationsStale = true;
        // A target set before the body joined is queued now, so the next step can apply it.
        if (body.HasKinematicTarget())
            m_World->AimLater(body);
    }
    actor.AddedToScene(*this);
}

void Scene::removeActor(RigidActor& actor)
{
    std::vector<RigidActor*>& actors = m_World->actors;
    auto found = std::find(actors.begin(), actors.end(), &actor);
    if (found == actors.end())
        return;
    actor.RemovedFromScene();
    actors.erase(found);
    if (actor.isDynamic())
    {
        RigidDynamic& body = static_cast<RigidDynamic&>(actor);
        std::vector<RigidDynamic*>& bodies = m_World->dynamicActors;
        bodies.erase(std::find(bodies.begin(), bodies.end(), &body));
        m_World->solverIterationsStale = true;
        // simulate goes through raw pointers of bodies with a target, so one that leaves must not
        // stay queued.
        if (body.HasKinematicTarget())
            m_World->ForgetTarget(body);
    }
}

uint32_t Scene::getNbActors(uint32_t selection) const
{
    // With 5 actors, 2 of them dynamic, both bits give 2 + 3 = 5, the static bit alone gives 3 and
    // no bit gives 0. Kinematic bodies count as dynamic here.
    const size_t dynamicCount = m_World->dynamicActors.size();
    size_t count = 0;
    if (selection & kActorSelectRigidDynamic)
        count += dynamicCount;
    if (selection & kActorSelectRigidStatic)
        count += m_World->actors.size() - dynamicCount;
    return static_cast<uint32_t>(count);
}

void Scene::getSimulationStatistics(SimulationStatistics& statistics) const
{
    statistics = SimulationStatistics();
    for (const RigidActor* actor : m_World->actors)
    {
        statistics.nbShapes += actor->getNbShapes();
        if (!actor->isDynamic())
            ++statistics.nbStaticBodies;
        else if (actor->IsKinematic())
            ++statistics.nbKinematicBodies;
        else
        {
            ++statistics.nbDynamicBodies;
            statistics.nbActiveDynamicBodies += actor->IsActive();
        }
    }
    statistics.nbTouchingPairs = static_cast<uint32_t>(m_World->touching.size());
    statistics.nbFilteredPairs = m_World->filteredPairs;
}

bool Scene::simulate(float dt, LightCpuTask* completion)
{
    // Written as !(dt > 0) so that a NaN, for which the comparison is false, is refused too.
    if (m_Simulating || !(dt > 0.0f))
    {
        PHYSICSKIT_REPORT(kErrorInvalidOperation, "Scene::simulate: a step is in flight or the time step is not positive");
        return false;
    }
    m_World->PlacePendingActors();
    // The bodies that move by forces are not touched: the step count tells them their pose moved.
    for (RigidDynamic* body : m_World->bodiesToAim)
        body->ApplyKinematicTarget();
    m_World->bodiesToAim.clear();
    ++m_World->stepCount;
    m_World->world.getSolverInfo().m_numIterations = static_cast<int>(m_World->SolverIterations());
    m_StepDelta = dt;
    m_Simulating = true;
    // Must come before removeReference: the task may finish on another thread at once, and a later
    // reset would wipe its true and leave a blocking fetchResults waiting for good.
    m_StepDone.store(false, std::memory_order_relaxed);
    m_StepTask.setContinuation(m_TaskManager, completion);
    m_StepTask.removeReference();
    return true;
}

void Scene::RunStep()
{
    // Zero substeps makes Bullet take a single step of the given length, without cutting it into
    // fixed pieces: 0.02 stays one step of 0.02.
    m_World->world.stepSimulation(m_StepDelta, 0);
    m_World->RecordTouches();
}

bool Scene::checkResults(bool block)
{
    // Before the first simulate m_StepDone is still false, so without this test a blocking call
    // would never return.
    if (!m_Simulating)
        return true;
    // Acquire pairs with the release store in StepTask::release, so what the step wrote is visible
    // once the loop ends.
    while (!m_StepDone.load(std::memory_order_acquire))
    {
        if (!block)
            return false;
        std::this_thread::yield();
    }
    return true;
}

bool Scene::fetchResults(bool block)
{
    if (!checkResults(block))
        return false;
    m_Simulating = false;
    if (m_World->bodiesWithOwnObjects != 0)
    {
        for (RigidDynamic* actor : m_World->dynamicActors)
            actor->PlaceOwnObjects();
    }
    DeliverEvents();
    return true;
}

void Scene::DeliverEvents()
{
    std::vector<TriggerPair> triggers;
    std::vector<ContactPair> contacts;
    // Taken out of the world first: events queued while a callback runs wait for the next delivery
    // and cannot move the arrays being read. With no callback set, the events are dropped.
    triggers.swap(m_World->pendingTriggers);
    contacts.swap(m_World->pendingContacts);
    SimulationEventCallback* callback = m_Desc.simulationEventCallback;
    if (callback == nullptr)
        return;
    if (!contacts.empty())
        callback->onContact(contacts.data(), static_cast<uint32_t>(contacts.size()));
    if (!triggers.empty())
        callback->onTrigger(triggers.data(), static_cast<uint32_t>(triggers.size()));
}

void Scene::OnShapeRemoved(Shape& shape)
{
    m_World->ReportRemovedShape(shape);
    m_World->ForgetDecisionsOf(shape);
}

void Scene::OnShapeFilterChanged(Shape& shape)
{
    m_World->ForgetDecisionsOf(shape);
    // Pairs of whole objects are filtered when the broadphase makes them: make them again.
    btCollisionObject* object = shape.GetOwnObject();
    // A shape without its own object may be the whole shape of the actor's body. For a child of a
    // compound neither holds, so object stays null and no proxy is remade.
    if (object == nullptr && shape.getActor()->GetBody()->getCollisionShape() == shape.GetBulletShape())
        object = shape.getActor()->GetBody();
    if (object != nullptr && object->getBroadphaseHandle() != nullptr)
        m_World->world.refreshBroadphaseProxy(object);
}
}
