#pragma once
#include <vector>

#include "CameraFixture.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "TestSupport/TestRenderer.h"
#include "VisibilityRecorder.h"

namespace cameratest
{
// Cameras and renderers on game objects in the renderer scene, rendered frame by frame the way
// the player loop does it. Renderers still alive at the end are destroyed with their game objects.
class RendererSceneTest : public CameraTest
{
protected:
    struct RenderedObject
    {
        GameObject* gameObject;
        TestRenderer* renderer;
        VisibilityRecorder* recorder;
    };

    void TearDown() override
    {
        // The recorders' actions refer to the test's locals, gone by now.
        for (InstanceID id : m_Objects)
        {
            if (auto* gameObject = static_cast<GameObject*>(GetInstanceIDMap().Find(id)))
                static_cast<VisibilityRecorder*>(gameObject->FindComponentByExactClassID(VisibilityRecorder::kClassID))->onMessage = nullptr;
        }
        for (InstanceID id : m_Objects)
        {
            if (Object* gameObject = GetInstanceIDMap().Find(id))
                DestroyObjectImmediate(gameObject);
        }
        Renderer::FlushPendingRegistrations(true);
        CameraTest::TearDown();
    }

    // A renderer of a unit box at the position, with a message recorder, on an active game object.
    RenderedObject MakeRenderedObject(const Vector3f& position, uint32_t layer = 0)
    {
        auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        auto* transform = static_cast<Transform*>(Object::Produce(Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        auto* renderer = &Produce<TestRenderer>();
        auto* recorder = &Produce<VisibilityRecorder>();
        gameObject->AddComponentInternal(transform);
        gameObject->AddComponentInternal(renderer);
        gameObject->AddComponentInternal(recorder);
        gameObject->SetLayer(layer);
        transform->SetLocalPosition(position);
        gameObject->Activate();
        m_Objects.push_back(gameObject->GetInstanceID());
        return {gameObject, renderer, recorder};
    }

    // One rendered frame: the visibility pass, the late flush, then every camera.
    static void RenderFrame()
    {
        GetRendererScene().EndFrameVisibility();
        Renderer::FlushPendingRegistrations(true);
        GetCameraRegistry().RenderOffscreenCameras();
        GetCameraRegistry().RenderOnscreenCameras(0);
    }

    // Every entry's renderer knows its own handle.
    static bool HandlesAreConsistent()
    {
        RendererScene& scene = GetRendererScene();
        for (int handle = 0; handle < scene.GetRendererCount(); ++handle)
        {
            auto* renderer = static_cast<Renderer*>(scene.GetNode(handle).renderer);
            if (renderer->GetSceneHandle() != handle)
                return false;
        }
        return true;
    }

private:
    std::vector<InstanceID> m_Objects;
};
}
