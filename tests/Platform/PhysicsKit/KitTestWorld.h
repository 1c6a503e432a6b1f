#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/PhysicsKit/DefaultCallbacks.h"
#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Platform/PhysicsKit/SimulationEvents.h"

// A kit with a malloc allocator, a recording error callback and a dispatcher of N threads (0: the
// thread that waits runs the tasks).
using MallocAllocator = PhysicsKit::DefaultAllocator;

struct ReportedError
{
    int32_t code;
    std::string message;
    std::string file;
    int line;
};

class RecordingErrors : public PhysicsKit::ErrorCallback
{
public:
    void reportError(int32_t code, const char* message, const char* file, int line) override;
    std::vector<ReportedError> errors;
};

class ThreadDispatcher : public PhysicsKit::CpuDispatcher
{
public:
    explicit ThreadDispatcher(uint32_t workers);
    ~ThreadDispatcher() override;
    void submitTask(PhysicsKit::BaseTask& task) override;
    uint32_t getWorkerCount() const override { return static_cast<uint32_t>(m_Threads.size()); }
    // Runs queued tasks on the calling thread (used when there are no workers).
    void Drain();

private:
    void Run(PhysicsKit::BaseTask& task) { task.run(); task.release(); }
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<PhysicsKit::BaseTask*> m_Queue;
    std::vector<std::thread> m_Threads;
    bool m_Stop = false;
};

// Contacts and triggers as the test reads them, with where they were delivered.
class RecordingEvents : public PhysicsKit::SimulationEventCallback
{
public:
    void onContact(const PhysicsKit::ContactPair* pairs, uint32_t count) override;
    void onTrigger(const PhysicsKit::TriggerPair* pairs, uint32_t count) override;
    int Count(uint32_t event) const;

    std::vector<PhysicsKit::ContactPair> contacts;
    std::vector<PhysicsKit::TriggerPair> triggers;
    bool deliveredOutsideFetch = false;
    bool deliveredOnOtherThread = false;
    bool insideFetch = false;
    std::thread::id fetchThread;
};

class KitTestWorld
{
public:
    explicit KitTestWorld(uint32_t workers = 0, PhysicsKit::SimulationFilterShader shader = nullptr);
    ~KitTestWorld();
    // One step: simulate, run the tasks, fetch.
    void Step(float dt = 0.02f);
    enum Kind { kStatic, kKinematic, kDynamic };
    // An actor in the scene with one unit box (a trigger when asked), released with the world.
    PhysicsKit::RigidActor* AddBox(Kind kind, bool trigger, const PhysicsKit::Transform& pose);
    // Moves an actor as its kind allows: a pose, a kinematic target, or a pose at rest.
    void MoveTo(PhysicsKit::RigidActor& actor, const PhysicsKit::Transform& pose);

    MallocAllocator allocator;
    RecordingErrors errors;
    ThreadDispatcher dispatcher;
    RecordingEvents events;
    PhysicsKit::Foundation* foundation = nullptr;
    PhysicsKit::Physics* physics = nullptr;
    PhysicsKit::Scene* scene = nullptr;
    PhysicsKit::Material* material = nullptr;
    std::vector<PhysicsKit::RigidActor*> actors;
};

// Answers the contact default for bodies and the trigger default for triggers, each with touch
// found, persists and lost reported; counts its calls.
PhysicsKit::FilterFlags ReportingFilterShader(PhysicsKit::FilterObjectAttributes a0, PhysicsKit::FilterData d0,
                                              PhysicsKit::FilterObjectAttributes a1, PhysicsKit::FilterData d1,
                                              PhysicsKit::PairFlags& flags, const void*, uint32_t);
int ReportingFilterShaderCalls();

PhysicsKit::Transform At(float x, float y = 0.0f, float z = 0.0f);
