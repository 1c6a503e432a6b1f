/*
 * Gives the tests a small kit world with a task dispatcher and recorders for errors and events.
 * Step starts the simulation, whose tasks go through ThreadDispatcher to its workers or, without
 * any, are run by Drain on the calling thread; fetchResults then delivers events into
 * RecordingEvents, which notes any that come outside that call or on another thread. The scene
 * holds pointers to the world's dispatcher and events, so it must be released before those members
 * go.
 */
#include "KitTestWorld.h"

using namespace PhysicsKit;

void RecordingErrors::reportError(int32_t code, const char* message, const char* file, int line)
{
    errors.push_back({code, message, file ? file : "", line});
}

ThreadDispatcher::ThreadDispatcher(uint32_t workers)
{
    for (uint32_t i = 0; i < workers; ++i)
    {
        m_Threads.emplace_back([this] {
            for (;;)
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                // The condition is checked under the lock before sleeping, so a task queued or a
                // stop set earlier isn't missed.
                m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
                // Reached with an empty queue only after a stop, so workers finish the queued
                // tasks before they exit.
                if (m_Queue.empty())
                    return;
                BaseTask* task = m_Queue.front();
                m_Queue.pop_front();
                // Run without the lock, or other workers would stall and a task that submits
                // another would deadlock.
                lock.unlock();
                Run(*task);
            }
        });
    }
}

ThreadDispatcher::~ThreadDispatcher()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Set under the mutex so that no worker can check the condition, miss the change and then
        // sleep through the notification.
        m_Stop = true;
    }
    m_Wake.notify_all();
    for (std::thread& thread : m_Threads)
        thread.join();
}

void ThreadDispatcher::submitTask(BaseTask& task)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Only the pointer is queued, so the task must stay alive until it has run.
        m_Queue.push_back(&task);
    }
    m_Wake.notify_one();
}

// Looks at the queue afresh after each task, so tasks submitted by a running one are run too. It
// doesn't wait for tasks a worker has already taken.
void ThreadDispatcher::Drain()
{
    for (;;)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Queue.empty())
            return;
        BaseTask* task = m_Queue.front();
        m_Queue.pop_front();
        lock.unlock();
        Run(*task);
    }
}

void RecordingEvents::onContact(const ContactPair* pairs, uint32_t count)
{
    // Both flags are sticky: one wrong delivery stays visible however many correct ones follow.
    deliveredOutsideFetch |= !insideFetch;
    deliveredOnOtherThread |= std::this_thread::get_id() != fetchThread;
    contacts.insert(contacts.end(), pairs, pairs + count);
}

void RecordingEvents::onTrigger(const TriggerPair* pairs, uint32_t count)
{
    deliveredOutsideFetch |= !insideFetch;
    deliveredOnOtherThread |= std::this_thread::get_id() != fetchThread;
    triggers.insert(triggers.end(), pairs, pairs + count);
}

// Compares the whole value, so a contact pair whose events combine two bits counts for neither
// alone.
int RecordingEvents::Count(uint32_t event) const
{
    int count = 0;
    for (const ContactPair& pair : contacts)
        count += pair.events == event;
    for (const TriggerPair& pair : triggers)
        count += pair.status == event;
    return count;
}

namespace
{
// Shared by all worlds and never reset, so a test has to compare the count before and after.
int g_ShaderCalls = 0;
}

FilterFlags ReportingFilterShader(FilterObjectAttributes a0, FilterData, FilterObjectAttributes a1, FilterData, PairFlags& flags, const void*, uint32_t)
{
    ++g_ShaderCalls;
    // One trigger among the two objects is enough to make the pair a trigger pair.
    const bool trigger = ((a0 | a1) & kFilterObjectTrigger) != 0;
    flags = trigger ? kPairTriggerDefault : (kPairContactDefault | kPairNotifyTouchFound | kPairNotifyTouchPersists | kPairNotifyTouchLost | kPairNotifyContactPoints);
    return kFilterDefault;
}

int ReportingFilterShaderCalls() { return g_ShaderCalls; }

Transform At(float x, float y, float z) { return {Quat{}, Vec3{x, y, z}}; }

KitTestWorld::KitTestWorld(uint32_t workers, SimulationFilterShader shader)
    : dispatcher(workers)
{
    foundation = CreateFoundation(kVersion, allocator, errors);
    physics = CreatePhysics(kVersion, *foundation, TolerancesScale());
    SceneDesc desc(physics->getTolerancesScale());
    desc.gravity = Vec3{0.0f, -9.81f, 0.0f};
    desc.filterShader = shader ? shader : &ReportingFilterShader;
    desc.cpuDispatcher = &dispatcher;
    desc.simulationEventCallback = &events;
    scene = physics->createScene(desc);
    material = physics->createMaterial(0.6f, 0.6f, 0.0f);
    // Events are expected on the thread that builds the world, so Step has to be called from
    // there.
    events.fetchThread = std::this_thread::get_id();
}

KitTestWorld::~KitTestWorld()
{
    // Releases every actor AddBox made, so a test that releases one itself must also take it out
    // of the list.
    for (RigidActor* actor : actors)
        actor->release();
    scene->release();
    physics->release();
    foundation->release();
}

void KitTestWorld::Step(float dt)
{
    scene->simulate(dt);
    // With no workers nobody else would run the queued tasks, and fetchResults would have no
    // finished step to fetch.
    if (dispatcher.getWorkerCount() == 0)
        dispatcher.Drain();
    events.insideFetch = true;
    scene->fetchResults(true);
    events.insideFetch = false;
}

RigidActor* KitTestWorld::AddBox(Kind kind, bool trigger, const Transform& pose)
{
    // The two pointer types have no common type, so one is cast to the base for the conditional to
    // compile.
    RigidActor* actor = kind == kStatic ? static_cast<RigidActor*>(physics->createRigidStatic(pose)) : physics->createRigidDynamic(pose);
    if (kind == kKinematic)
        static_cast<RigidDynamic*>(actor)->setRigidBodyFlag(kRigidBodyKinematic, true);
    // A dynamic box then stays where a test puts it instead of falling.
    if (kind == kDynamic)
        actor->setActorFlag(kActorDisableGravity, true);
    actor->createShape(Geometry::Box(0.5f, 0.5f, 0.5f), *material, Transform(),
                       trigger ? (kShapeTrigger | kShapeSceneQuery) : (kShapeSimulation | kShapeSceneQuery));
    scene->addActor(*actor);
    actors.push_back(actor);
    return actor;
}

// A kinematic actor gets a target; others are placed at once, and a dynamic one also loses its
// velocities so that earlier motion doesn't carry it off the new pose.
void KitTestWorld::MoveTo(RigidActor& actor, const Transform& pose)
{
    if (actor.isDynamic() && actor.IsKinematic())
    {
        static_cast<RigidDynamic&>(actor).setKinematicTarget(pose);
        return;
    }
    actor.setGlobalPose(pose);
    if (actor.isDynamic())
    {
        static_cast<RigidDynamic&>(actor).setLinearVelocity(Vec3{});
        static_cast<RigidDynamic&>(actor).setAngularVelocity(Vec3{});
    }
}
