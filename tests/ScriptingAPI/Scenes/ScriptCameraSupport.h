#pragma once
#include <vector>

#include "Runtime/Objects/IRaycast.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"

// Cameras made through the scripting API for the camera and mouse-event tests, and a scene query
// that hits one chosen game object when the cast's layer mask holds its layer.
namespace scenetests
{
class TestSceneQuery : public IRaycast
{
public:
    GameObject* target = nullptr;
    int casts = 0;
    uint32_t lastMask = 0;
    float lastDistance = 0.0f;
    Ray lastRay {};

    int QueryParticleCollisions(const dynamic_array<ParticleCollisionRay>&, dynamic_array<ParticleCollisionHit>&, uint32_t, bool, int, int, bool) const override
    {
        return 0;
    }
    void QueryParticleTriggers(dynamic_array<ParticleTriggerTest>&, Collider* const*, int) const override {}
    bool Raycast(const Ray& ray, RaycastHit&, uint32_t layerMask, int, float maximumDistance) const override;
    void RaycastAllInto(const Ray&, dynamic_array<RaycastHit>&, uint32_t, int, float) const override {}
    GameObject* GetHitGameObject(const RaycastHit&) const override { return target; }
};

// Installs the query for its lifetime; the physics module's own comes back afterwards. The
// cameras and game objects it made are destroyed with it.
class CameraScene
{
public:
    CameraScene();
    ~CameraScene();
    CameraScene(const CameraScene&) = delete;
    CameraScene& operator=(const CameraScene&) = delete;

    TestSceneQuery query;

    // A camera with default settings at the origin, looking along +z over the whole screen.
    QuorlEngine::Camera* MakeCamera(const char* name, float depth = 0.0f);
    // A game object on the layer carrying the mouse test script.
    QuorlEngine::GameObject* MakeMouseTarget(const char* name, int32_t layer = 0);
    static GameObject& NativeOf(QuorlEngine::GameObject* gameObject);

private:
    IRaycast* m_Previous;
    std::vector<QuorlEngine::GameObject*> m_Made;
};
}
