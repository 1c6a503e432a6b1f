/*
 * Gives camera tests a null graphics device with a known screen size, cameras on real game
 * objects, and a record of logged messages. SetUp installs the device before anything else, since
 * setting the screen size goes through the main device. MakeCamera builds an owner, a transform
 * and a camera and hands them to the fixture, which disables the cameras, frees the objects and
 * destroys the device last. Objects that a test makes by other means are its own to free.
 */
#pragma once
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace cameratest
{
// Scenes of cameras on a device whose screen is 1024 x 768, with the game objects, the device and
// the log messages of the test cleaned up after it.
class CameraTest : public ::testing::Test
{
protected:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    void SetUp() override
    {
        SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice));
        SetScreenSize(kScreenWidth, kScreenHeight);
        GlobalCallbacks::Get().logMessage.Register(&CollectLogMessage);
        // The list is static and outlives each test, so messages from the previous one have to be
        // dropped here.
        LoggedMessages().clear();
    }
    void TearDown() override
    {
        GlobalCallbacks::Get().logMessage.Unregister(&CollectLogMessage);
        // As a destroy does, the cameras leave the registry first.
        for (Camera* camera : m_Cameras)
            camera->SetEnabled(false);
        // The newest object comes first in this list, so a camera is freed before its transform,
        // and the transform before the game object that holds them.
        for (Object* object : m_Made)
            Object::DestroyAndFree(object);
        DestroyMainGfxDevice();
    }

    static void SetScreenSize(int width, int height)
    {
        // The cast is unchecked: the main device must be a GfxDeviceNull or derive from it, also
        // when a test installs its own.
        static_cast<GfxDeviceNull&>(GetMainGfxDevice()).SetScreenSize(width, height);
    }

    // A camera with reset settings on an active game object at the origin, entered in the registry.
    Camera& MakeCamera(float depth = 0.0f, bool active = true)
    {
        GameObject& owner = *static_cast<GameObject*>(Keep(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        owner.AddComponentInternal(static_cast<Component*>(Keep(Object::Produce(Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault))));
        Camera& camera = *static_cast<Camera*>(Keep(Object::Produce(Camera::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        camera.ResetToDefaults();
        // Set after the reset, which could overwrite it, and before activation, so that the camera
        // already has its depth when it enters the registry.
        camera.SetDepth(depth);
        owner.AddComponentInternal(&camera);
        m_Cameras.push_back(&camera);
        if (active)
            owner.Activate();
        return camera;
    }

    static Transform& TransformOf(const Camera& camera)
    {
        return *static_cast<Transform*>(camera.GetGameObject().FindTransformComponent());
    }

    // Compares the whole message, so the expected text must match to the last character.
    static bool Logged(const std::string& message)
    {
        for (const std::string& logged : LoggedMessages())
        {
            if (logged == message)
                return true;
        }
        return false;
    }

private:
    static std::vector<std::string>& LoggedMessages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    // Static, because the same plain function pointer is registered in SetUp and unregistered in
    // TearDown.
    static void CollectLogMessage(const char* message, const char*, LogType, bool) { LoggedMessages().push_back(message); }

    Object* Keep(Object* object)
    {
        m_Made.insert(m_Made.begin(), object);
        return object;
    }

    std::vector<Object*> m_Made;
    // Used just for disabling the cameras; the objects themselves are freed through m_Made, so a
    // test must not free them.
    std::vector<Camera*> m_Cameras;
};
}
