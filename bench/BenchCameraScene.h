#pragma once
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

// What the camera benchmarks stand on: the engine's classes, a device that draws nothing with a
// screen of the given size, and cameras at the origin looking along +z.
template<class T>
T* MakeBenchObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

inline void SetUpEngineWithNullScreen(int width, int height)
{
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    CreateMessageDispatchTable();
    ClassRegistry::CallStaticInitializers();
    BuildMessageDispatchTable();
    auto* device = QUORL_NEW(GfxDeviceNull, kMemGfxDevice);
    device->SetScreenSize(width, height);
    SetMainGfxDevice(device);
}

// An active camera with default settings, entered in the registry.
inline Camera* MakeBenchCamera()
{
    GameObject* owner = MakeBenchObject<GameObject>();
    owner->AddComponentInternal(MakeBenchObject<Transform>());
    Camera* camera = MakeBenchObject<Camera>();
    camera->ResetToDefaults();
    owner->AddComponentInternal(camera);
    owner->Activate();
    return camera;
}

// The worker job queue with the run's worker count, for the run's duration.
class WorkerScope
{
public:
    explicit WorkerScope(int workers) : m_Workers(workers)
    {
        if (m_Workers > 0)
            CreateWorkerJobQueue(static_cast<uint32_t>(m_Workers));
    }
    ~WorkerScope()
    {
        if (m_Workers > 0)
            DestroyWorkerJobQueue();
    }

private:
    int m_Workers;
};
